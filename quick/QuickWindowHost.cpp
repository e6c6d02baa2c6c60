// SPDX-License-Identifier: MIT
#include "QuickWindowHost_p.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QtWindow_p.h"
#include "fixadial/core/Types.h"

namespace fxd {

namespace {

// Item.palette's colours, group by group, role by role, over the application's: Qt Quick
// keeps them in an object of its own (QQuickPalette), read here through its properties.
QPalette PaletteOf(const QQuickItem& item) {
    // Starting from the application's palette means that roles not listed, and groups Qt Quick
    // does not give, keep the application's colours.
    QPalette palette = QGuiApplication::palette();
    const QObject* quick = item.property("palette").value<QObject*>();
    // Without a palette object the application's palette is answered as it is.
    if (quick == nullptr) return palette;
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active},
        {"inactive", QPalette::Inactive},
        {"disabled", QPalette::Disabled},
    };
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"window", QPalette::Window},
        {"windowText", QPalette::WindowText},
        {"base", QPalette::Base},
        {"text", QPalette::Text},
        {"button", QPalette::Button},
        {"buttonText", QPalette::ButtonText},
        {"light", QPalette::Light},
        {"mid", QPalette::Mid},
        {"dark", QPalette::Dark},
        {"highlight", QPalette::Highlight},
        {"highlightedText", QPalette::HighlightedText},
    };
    for (const auto& [groupName, group] : groups) {
        const QObject* colours = quick->property(groupName).value<QObject*>();
        // A group Qt Quick does not give is skipped, and the application's colours stay for it.
        if (colours == nullptr) continue;
        for (const auto& [roleName, role] : roles) {
            const QVariant colour = colours->property(roleName);
            // Only a value that converts to a colour overwrites the application's.
            if (colour.canConvert<QColor>()) palette.setColor(group, role, colour.value<QColor>());
        }
    }
    return palette;
}

int BoundedExtent(qreal extent) {
    // The negated test also turns NaN into 0, along with zero and negative extents.
    if (!(extent > 0)) return 0;
    // 120.7 becomes 120, and an extent beyond kMaxExtent becomes kMaxExtent.
    return static_cast<int>(std::min<qreal>(std::floor(extent), kMaxExtent));
}

} // namespace

TQuickWindowHost::TQuickWindowHost(QQuickItem& item, std::function<void(const QRect&)> repaint)
    : QObject(&item), FItem(item), FRepaint(std::move(repaint)) {}

TQuickWindowHost::~TQuickWindowHost() {
    if (TQtWindow* window = Window()) window->Backend().HostGone(*this);
}

QSize TQuickWindowHost::HostSize() const {
    // Within the class library's bound, whatever size the item is given.
    return QSize(BoundedExtent(FItem.width()), BoundedExtent(FItem.height()));
}

double TQuickWindowHost::HostPixelRatio() const {
    // An item in no window takes the application's ratio.
    if (const QQuickWindow* window = FItem.window()) return window->effectiveDevicePixelRatio();
    return qGuiApp->devicePixelRatio();
}

QPalette TQuickWindowHost::HostPalette() const {
    return PaletteOf(FItem);
}

bool TQuickWindowHost::HostVisible() const {
    // Visible only when the item itself is visible, is in a window, and that window is shown.
    return FItem.isVisible() && FItem.window() && FItem.window()->isVisible();
}

bool TQuickWindowHost::PassFocusOn(bool forward) {
    QQuickItem* next = FItem.nextItemInFocusChain(forward);
    // A focus chain that is empty or leads back to the item itself moves nothing, and the answer
    // is false.
    if (next == nullptr || next == &FItem) return false;
    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QPoint TQuickWindowHost::HostToGlobal(QPoint point) const {
    // The mapped point is rounded to whole pixels by toPoint().
    return FItem.mapToGlobal(QPointF(point)).toPoint();
}

QPoint TQuickWindowHost::HostFromGlobal(QPoint point) const {
    return FItem.mapFromGlobal(QPointF(point)).toPoint();
}

QAccessibleInterface* TQuickWindowHost::AccessibleParent() const {
    if (QQuickItem* parent = FItem.parentItem()) {
        // The window's content item stands for the window.
        if (FItem.window() && parent == FItem.window()->contentItem())
            return QAccessible::queryAccessibleInterface(FItem.window());
        return QAccessible::queryAccessibleInterface(parent);
    }
    // An item without a parent item has no accessible parent.
    return nullptr;
}

} // namespace fxd
