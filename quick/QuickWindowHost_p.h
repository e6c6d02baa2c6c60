// SPDX-License-Identifier: MIT
#pragma once
// The host a Qt Quick item is to the window of its control (QtWindowHost.h): the item draws the
// window into a picture of its own and hands it the item's input. It is a QObject beside the
// item, so that the backend finds it behind TCreateParams::Host; the item is what Qt's focus
// and assistive technology know.
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

#include "QtWindowHost_p.h"

namespace fxd {

class TQuickWindowHost final : public QObject, public TQtWindowHost {
    Q_OBJECT
    Q_INTERFACES(fxd::TQtWindowHost)

public:
    // `repaint` draws a part of the item anew.
    TQuickWindowHost(QQuickItem& item, std::function<void(const QRect&)> repaint);
    // The window, if any, goes with its host.
    ~TQuickWindowHost() override;

    QObject* HostObject() const override { return &FItem; }
    void RepaintHost(const QRect& part) override { FRepaint(part); }
    QSize HostSize() const override;
    double HostPixelRatio() const override;
    // Item.palette, which the item's parents and its window pass down.
    QPalette HostPalette() const override;
    bool HostVisible() const override;
    bool HostHasFocus() const override { return FItem.hasActiveFocus(); }
    void TakeHostFocus() override { FItem.forceActiveFocus(Qt::OtherFocusReason); }
    void DropHostFocus() override { FItem.setFocus(false); }
    bool PassFocusOn(bool forward) override;
    QPoint HostToGlobal(QPoint point) const override;
    QPoint HostFromGlobal(QPoint point) const override;
    QWindow* HostWindow() const override { return FItem.window(); }
    QAccessibleInterface* AccessibleParent() const override;

private:
    QQuickItem& FItem;
    std::function<void(const QRect&)> FRepaint;
};

} // namespace fxd
