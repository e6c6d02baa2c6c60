// SPDX-License-Identifier: MIT
#pragma once
// Where a window of the class library shows on Qt: the QWidget of a form, a hosted window or a
// memo (TQtWindowWidget), or a Qt Quick item. A window reaches the place it shows in through
// the few calls of the first part alone: a repaint, the size, the pixel ratio, the palette, the
// focus, the screen's coordinates and what assistive technology finds around it. The second
// part, which window drawn there gets which of Qt's events, is the same for every host.
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>

class QAccessibleInterface;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRegion;
class QWheelEvent;
class QWindow;

namespace fxd {

class TQtWindow;

class TQtWindowHost {
public:
    TQtWindowHost() = default;
    virtual ~TQtWindowHost() = default;
    TQtWindowHost(const TQtWindowHost&) = delete;
    TQtWindowHost& operator=(const TQtWindowHost&) = delete;

    // ---- What a window asks of the place it shows in ----
    // The object that holds Qt's keyboard focus for the host (QGuiApplication::focusObject()
    // names it, or an object inside it) and that assistive technology knows it by.
    virtual QObject* HostObject() const = 0;
    // Draws a part of the host (its coordinates) anew at Qt's next paint.
    virtual void RepaintHost(const QRect& part) = 0;
    virtual QSize HostSize() const = 0;
    // The screen's pixels to a logical pixel where the host shows.
    virtual double HostPixelRatio() const = 0;
    // The palette the host's windows take their system colours from.
    virtual QPalette HostPalette() const = 0;
    // Whether the host shows on the screen, as far as Qt knows.
    virtual bool HostVisible() const = 0;
    virtual bool HostHasFocus() const = 0;
    // Asks Qt for the keyboard focus (FocusEntered follows), or gives it up (FocusLeft).
    virtual void TakeHostFocus() = 0;
    virtual void DropHostFocus() = 0;
    // A hosted window's Tab out: the focus moves on from the host along the program's own
    // focus chain. Answers whether it moved.
    virtual bool PassFocusOn(bool forward) = 0;
    virtual QPoint HostToGlobal(QPoint point) const = 0;
    virtual QPoint HostFromGlobal(QPoint point) const = 0;
    // The Qt window the host is in; null while it is in none.
    virtual QWindow* HostWindow() const = 0;
    // The interface assistive technology finds the host itself under.
    virtual QAccessibleInterface* AccessibleParent() const = 0;

    // ---- The windows drawn here ----
    // The window the host shows (null before one is made in it, and once it went).
    TQtWindow* Window() const { return FWindow; }
    // The window drawn here that has the keyboard focus while the host has Qt's: the host's own
    // window unless the focus was moved to one drawn in it; null once that one went.
    TQtWindow* FocusWindow() const { return FFocus; }
    // The host shows this window from now on.
    void Attach(TQtWindow& window);
    // Moves the keyboard focus to a window drawn here: at once, with its focus events, when the
    // host has Qt's focus already; else through Qt, which tells whoever had it first.
    void MoveFocusTo(TQtWindow& window);
    // A window drawn here goes: it has the focus and the mouse no more (nor, for the host's
    // own, the host).
    void Forget(const TQtWindow& window);

    // ---- Qt's events, each for the window drawn here it is for ----
    // Draws the host's window and the child windows in it inside `area` (host coordinates).
    void PaintWindows(QPainter& painter, const QRegion& area);
    // The host's size changed: its window's surface is drawn anew.
    void HostResized();
    // Answers whether the window with the focus used the key (or the characters it typed).
    bool KeyPressed(const QKeyEvent& event);
    void KeyReleased(const QKeyEvent& event);
    // Whether the host takes a key before the program's shortcuts: the clipboard keys.
    bool TakesShortcut(const QKeyEvent& event) const;
    // To the window under the pointer, or to the one a held button pressed on until every
    // button is up. Answers whether a window took it (none outside the host's window).
    bool MouseEvent(const QMouseEvent& event, bool doubleClick);
    // From the window under the pointer outward until one uses the turn; answers whether one
    // did.
    bool WheelTurned(const QWheelEvent& event);
    void FocusEntered();
    void FocusLeft();
    // The host's palette changed: the windows drawn here take their colours anew.
    void PaletteChanged();

private:
    // Whether a point of the host lies on its window (the input there is the window's).
    bool Covers(QPoint point) const;
    // The window a mouse event is for: the one a held button pressed on, else the one under
    // the pointer (none outside the host's window).
    TQtWindow* MouseTarget(const QMouseEvent& event, QPoint point);

    TQtWindow* FWindow = nullptr;
    TQtWindow* FFocus = nullptr;
    // The window a button was pressed on, which has the mouse until every button is up.
    TQtWindow* FMouseGrab = nullptr;
};

} // namespace fxd

// A host that is not a widget is a QObject that says it is one of these (Q_INTERFACES): the
// backend finds it behind TCreateParams::Host.
Q_DECLARE_INTERFACE(fxd::TQtWindowHost, "org.fixadial.QtWindowHost/1")
