// SPDX-License-Identifier: MIT
#pragma once
// What the Qt backend tests share: a recording IWindowEvents, event-loop waits with a
// deadline, and pixel reading of grabbed widgets.
#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QtBackend_p.h"
#include "QtWindowWidget_p.h"
#include "QtWindow_p.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/platform/Backend.h"

using namespace fxd;

// One call the backend made, with the fields that call has.
struct TRecordedEvent {
    std::string Kind;
    std::uint16_t Key = 0;
    TShiftState Shift = 0;
    char Char = 0;
    TMouseButton Button = mbLeft;
    int X = 0;
    int Y = 0;
    bool DoubleClick = false;
    int Delta = 0;
    friend bool operator==(const TRecordedEvent&, const TRecordedEvent&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TRecordedEvent& e) {
    return out << e.Kind << "(key " << e.Key << ", shift " << int(e.Shift) << ", char "
               << int(static_cast<unsigned char>(e.Char)) << ", button " << int(e.Button) << ", "
               << e.X << "," << e.Y << (e.DoubleClick ? ", double" : "") << ", delta " << e.Delta
               << ")";
}

// Records every call; WindowPaint runs OnPaint (a test presents its surface there, as the
// class library does) and the others run OnEvent after recording.
class TRecordingEvents final : public IWindowEvents {
public:
    std::vector<TRecordedEvent> Events;
    int Paints = 0;
    // The window's surface: a test draws and presents it here, since a backend may read a
    // presented image until the next presentation, as it reads a control's surface.
    TPixelImage Surface;
    std::function<void()> OnPaint;
    std::function<void(const TRecordedEvent&)> OnEvent;
    // What WindowMouseWheel answers: whether the window used the wheel.
    bool UsesWheel = false;
    // What WindowLetSurfaceGo answers: whether the surface is let go (it is then emptied here).
    bool LetsSurfaceGo = false;
    int PicturesKept = 0;

    void WindowPaint() override {
        ++Paints;
        if (OnPaint) OnPaint();
    }
    // What WindowKeyDown and WindowChar answer: whether the window used the key.
    bool UsesKeys = true;

    bool WindowKeyDown(std::uint16_t key, TShiftState shift) override {
        Record({.Kind = "KeyDown", .Key = key, .Shift = shift});
        return UsesKeys;
    }
    void WindowKeyUp(std::uint16_t key, TShiftState shift) override {
        Record({.Kind = "KeyUp", .Key = key, .Shift = shift});
    }
    bool WindowChar(char ch) override {
        Record({.Kind = "Char", .Char = ch});
        return UsesKeys;
    }
    void WindowMouseDown(TMouseButton button, TShiftState shift, int x, int y,
                         bool doubleClick) override {
        Record({.Kind = "MouseDown",
                .Shift = shift,
                .Button = button,
                .X = x,
                .Y = y,
                .DoubleClick = doubleClick});
    }
    void WindowMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        Record({.Kind = "MouseUp", .Shift = shift, .Button = button, .X = x, .Y = y});
    }
    void WindowMouseMove(TShiftState shift, int x, int y) override {
        Record({.Kind = "MouseMove", .Shift = shift, .X = x, .Y = y});
    }
    bool WindowMouseWheel(TShiftState shift, int delta, int x, int y) override {
        Record({.Kind = "MouseWheel", .Shift = shift, .X = x, .Y = y, .Delta = delta});
        return UsesWheel;
    }
    void WindowFocusIn() override { Record({.Kind = "FocusIn"}); }
    void WindowFocusOut() override { Record({.Kind = "FocusOut"}); }
    void WindowCloseRequested() override { Record({.Kind = "CloseRequested"}); }
    bool WindowLetSurfaceGo() override {
        ++PicturesKept;
        if (LetsSurfaceGo) Surface = TPixelImage();
        return LetsSurfaceGo;
    }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : Events)
            kinds.push_back(e.Kind);
        return kinds;
    }

private:
    void Record(const TRecordedEvent& event) {
        Events.push_back(event);
        if (OnEvent) OnEvent(event);
    }
};

// Runs the event loop until done() holds or the deadline passes; answers done().
inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A wheel turn as the window system delivers it: angleDelta (0, delta) at a point of the
// widget. Spontaneous, so that Qt passes an ignored one on to the parent widgets; delivered
// through notify as QTest delivers its input, since sendEvent would clear that mark.
inline void SendWheel(QWidget* widget, QPoint at, int delta,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, int horizontal = 0) {
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(),
                      QPoint(horizontal, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

// The widget as it paints, in 0x00RRGGBB.
inline QImage GrabImage(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline std::uint32_t PixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0x00FFFFFFu;
}

// Where a window of the Qt backend shows: the widget that draws it (its own, or for a child
// window the widget of the window it is in) and its rectangle, border included, there.
struct TShownPlace {
    QWidget* Widget = nullptr;
    QRect Rect;
    // A point of the window (its top-left corner is (0, 0)) in the widget.
    QPoint At(QPoint windowPoint) const { return Rect.topLeft() + windowPoint; }
};

inline TShownPlace PlaceOf(const TQtBackend& backend, TWindowId window) {
    const TQtWindow* w = backend.Window(window);
    if (w == nullptr) return {};
    return {w->HostWidget(), w->RectInHost()};
}

// The window as it paints, in 0x00RRGGBB: its part of the widget it shows in.
inline QImage GrabWindow(const TQtBackend& backend, TWindowId window) {
    const TShownPlace place = PlaceOf(backend, window);
    return place.Widget->grab(place.Rect).toImage().convertToFormat(QImage::Format_RGB32);
}
