// SPDX-License-Identifier: MIT
#include "fixadial/quick/FixadialItem.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FixadialHosting_p.h"
#include "QtAccessible_p.h"
#include "QtFont_p.h"
#include "QuickWindowHost_p.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

// What Accessible.name gives the item: Qt Quick keeps the attached object as a child of the
// item.
QString AttachedAccessibleName(const QQuickItem* item) {
    // A null item, which the QPointer in the name callback becomes once the item is deleted, gives
    // an empty name.
    if (item == nullptr) return {};
    for (const QObject* child : item->children()) {
        // The attached object is recognised by its meta-object's class name, and its name is read
        // through Qt's property system; the first matching child answers.
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("name").toString();
    }
    // Without such a child the name is empty, and the accessible host falls back on what it has.
    return {};
}

// The item is a spin box to assistive technology: its own interface, which Qt asks this
// factory for before Qt Quick's (installed as the library loads, before any window).
QAccessibleInterface* ItemAccessible(const QString&, QObject* object) {
    // The factory is asked about every object; answering null for anything that is not a
    // FixadialItem leaves it to the other factories.
    auto* item = qobject_cast<FixadialItem*>(object);
    if (item == nullptr) return nullptr;
    // The window host is made with the item as its QObject parent, so it is a direct child;
    // without it the item gets no interface of its own.
    auto* host = item->findChild<TQuickWindowHost*>(QString(), Qt::FindDirectChildrenOnly);
    if (host == nullptr) return nullptr;
    // The callback holds a QPointer rather than the raw item, so a name asked for after the item
    // is deleted reads null instead of freed memory.
    return new TQtAccessibleHost(*item, *host, [item = QPointer<const QQuickItem>(item)] {
        return AttachedAccessibleName(item);
    });
}

void InstallItemAccessibility() {
    QAccessible::installFactory(ItemAccessible);
}
Q_CONSTRUCTOR_FUNCTION(InstallItemAccessibility)

} // namespace

// The item's side of the hosting. It turns the control's size requests into the item's implicit
// size, and keeps the picture that paint() shows together with the region still to be drawn into
// it. It also draws the frame. The window host it owns reports its repaints back through
// Repaint(part).
class FixadialItem::TPrivate final : public TFixadialHosting {
public:
    // Members are destroyed before the base, so Host goes, and with it the window's tie to its
    // host, before TFixadialHosting frees the control.
    explicit TPrivate(FixadialItem& item)
        : TFixadialHosting(item, "FixadialItem"), Item(item),
          Host(std::make_unique<TQuickWindowHost>(item,
                                                  [this](const QRect& part) { Repaint(part); })) {}

    // The frame's width on each side.
    int Margin() const { return Framed() ? 1 : 0; }

    // A framed item of 100x24 gives QRect(1, 1, 98, 22); a framed 1x1 item gives a width and
    // height of max(-1, 0) = 0, never a negative size.
    QRect ContentsRect() const override {
        const int m = Margin();
        const QSize size = Host->HostSize();
        return QRect(m, m, std::max(size.width() - 2 * m, 0), std::max(size.height() - 2 * m, 0));
    }

    // HintChanged is called by the hosting and by this file after the font or the placement
    // changes.
    void HintChanged() override {
        // Before the control asks for a size of its own, the size it has.
        const TFixadial& control = Control();
        // With a frame, a control hint of 80x21 makes an implicit size of 82x23.
        const QSize hint =
            ControlHint().isValid() ? ControlHint() : QSize(control.Width(), control.Height());
        const int m = Margin();
        Item.setImplicitSize(hint.width() + 2 * m, hint.height() + 2 * m);
    }

    // The whole item, frame included.
    void Repaint() override { Repaint(QRect(QPoint(0, 0), Host->HostSize())); }
    void ValueChanged(double value) override { Q_EMIT Item.valueChanged(value); }
    void IncrementChanged(double increment) override { Q_EMIT Item.incrementChanged(increment); }
    void DigitPositionChanged(int position) override { Q_EMIT Item.digitPositionChanged(position); }
    void EditingFinished() override { Q_EMIT Item.editingFinished(); }

    // A part of the item is drawn anew before the next frame (updatePolish), on the item's own
    // thread: the class library is asked for its pictures there, never on Qt Quick's render
    // thread.
    void Repaint(const QRect& part) {
        // Parts asked for before the next polish accumulate in Dirty, and polish() only schedules,
        // so many repaints in one frame make a single Render.
        Dirty += part;
        Item.polish();
    }

    void Render() {
        // At a ratio of 1.5, an item of 101x25 needs a picture of ceil(151.5) x ceil(37.5) =
        // 152x38 pixels.
        const double ratio = Host->HostPixelRatio();
        const QSize size = Host->HostSize();
        const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                           static_cast<int>(std::ceil(size.height() * ratio)));
        // A new size or ratio makes a fresh picture, filled with the window colour. The whole item
        // is then marked dirty because nothing of the old picture is kept.
        if (Picture.size() != pixels || Picture.devicePixelRatio() != ratio) {
            Picture = QImage(pixels, QImage::Format_RGB32);
            Picture.setDevicePixelRatio(ratio);
            Picture.fill(Host->HostPalette().color(QPalette::Window));
            Dirty = QRegion(QRect(QPoint(0, 0), size));
        }
        // Only the current size is drawn, so parts asked for outside a shrunk item are dropped.
        const QRegion dirty = Dirty & QRect(QPoint(0, 0), size);
        // Dirty is cleared before drawing, so a part asked for while painting stays for a later
        // Render rather than being lost.
        Dirty = QRegion();
        // A zero-sized item gives a null picture, and nothing is drawn.
        if (dirty.isEmpty() || Picture.isNull()) return;
        {
            // The painter's block closes before update(), so the picture is finished when paint()
            // next reads it.
            QPainter painter(&Picture);
            // The frame is drawn in full each time, whatever the dirty region; the windows are
            // drawn only within it.
            DrawFrame(painter, size);
            Host->PaintWindows(painter, dirty);
        }
        // Qt Quick is asked to redraw only the bounding rectangle of what changed.
        Item.update(dirty.boundingRect());
    }

    void DrawFrame(QPainter& painter, const QSize& size) const {
        if (!Framed() || size.isEmpty()) return;
        const QPalette palette = Host->HostPalette();
        // A disabled item takes its colour from the disabled group. Highlight is used only while
        // the control has the focus and the item is enabled, and Mid otherwise.
        const QPalette::ColorGroup group = Item.isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor colour = palette.color(
            group, Control().Focused() && Item.isEnabled() ? QPalette::Highlight : QPalette::Mid);
        const QRect r(QPoint(0, 0), size);
        // For a 100x24 item the lines are at y = 0 and y = 23 (QRect's bottom is top + height -
        // 1), and at x = 0 and x = 99.
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    }

    FixadialItem& Item;
    const std::unique_ptr<TQuickWindowHost> Host;
    // Starts as the application font; setFont compares against this copy.
    QFont Font = QGuiApplication::font();
    // What paint() shows: the control and its frame at the window's pixel ratio.
    QImage Picture;
    QRegion Dirty;
};

FixadialItem::FixadialItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), d(std::make_unique<TPrivate>(*this)) {
    // Every pixel is covered, because the RGB32 picture is filled before anything is drawn into
    // it.
    setOpaquePainting(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    // Moves arrive without a button held, as the class library expects.
    setAcceptHoverEvents(true);
    // Tab gives the item the active focus, which it needs to take keys.
    setActiveFocusOnTab(true);
    // The window host learns of the new palette first, so the whole-item repaint that follows
    // reads the new colours.
    QObject::connect(this, &QQuickItem::paletteChanged, this, [this] {
        d->Host->PaletteChanged();
        d->Repaint();
    });

    // The font and the enabled state are given before PlaceIn, so the window is made with them.
    // HintChanged comes last, when the control hint is still invalid, so the control's own width
    // and height set the first implicit size.
    TFixadial& control = d->Control();
    TakeQtFont(control.Font(), d->Font);
    control.SetEnabled(isEnabled());
    d->PlaceIn(*d->Host);
    d->HintChanged();
}

// Defined here, where TPrivate is complete, so the unique_ptr can delete it.
FixadialItem::~FixadialItem() = default;

double FixadialItem::value() const {
    return d->Control().Value();
}
// The write goes straight to the control; valueChanged comes back through the hosting's handling
// of the control's report, not from here.
void FixadialItem::setValue(double value) {
    d->Control().SetValue(value);
}
double FixadialItem::minimum() const {
    return d->Control().MinValue();
}
void FixadialItem::setMinimum(double minimum) {
    d->Control().SetMinValue(minimum);
}
double FixadialItem::maximum() const {
    return d->Control().MaxValue();
}
void FixadialItem::setMaximum(double maximum) {
    d->Control().SetMaxValue(maximum);
}
// Unlike setMinimum followed by setMaximum, the hosting gathers the control's reports, so at most
// one valueChanged is emitted.
void FixadialItem::setRange(double minimum, double maximum) {
    d->SetRange(minimum, maximum);
}
int FixadialItem::decimals() const {
    return d->Control().Decimals();
}
void FixadialItem::setDecimals(int decimals) {
    d->Control().SetDecimals(decimals);
}
double FixadialItem::increment() const {
    return d->Control().Increment();
}
void FixadialItem::setIncrement(double increment) {
    d->Control().SetIncrement(increment);
}
int FixadialItem::digitPosition() const {
    return d->Control().DigitPos();
}
void FixadialItem::setDigitPosition(int position) {
    d->Control().SetDigitPos(position);
}

QString FixadialItem::thousandSeparator() const {
    const QChar separator = d->ThousandSeparator();
    // A null QChar, meaning no separator, is shown as an empty text.
    return separator.isNull() ? QString() : QString(separator);
}

void FixadialItem::setThousandSeparator(const QString& separator) {
    // A text of two or more characters is dropped without a warning, and the separator stays as it
    // was.
    if (separator.size() > 1) return;
    d->SetThousandSeparator(separator.isEmpty() ? QChar() : separator.front());
}

QString FixadialItem::prefix() const {
    return d->Prefix();
}
void FixadialItem::setPrefix(const QString& prefix) {
    d->SetPrefix(prefix);
}
QString FixadialItem::suffix() const {
    return d->Suffix();
}
void FixadialItem::setSuffix(const QString& suffix) {
    d->SetSuffix(suffix);
}
bool FixadialItem::autoSize() const {
    return d->Control().AutoSize();
}
void FixadialItem::setAutoSize(bool on) {
    d->Control().SetAutoSize(on);
}
FixadialItem::BorderStyle FixadialItem::borderStyle() const {
    // Only a frame counts as SingleBorder; the hosting's Framed() decides.
    return d->Framed() ? SingleBorder : NoBorder;
}
void FixadialItem::setBorderStyle(BorderStyle style) {
    // The plain int is passed on, so a value naming no BorderStyle reaches SetFramed's check and
    // is refused there.
    d->SetFramed(static_cast<int>(style));
}
bool FixadialItem::trackSpin() const {
    return d->Control().TrackSpin();
}
void FixadialItem::setTrackSpin(bool on) {
    d->Control().SetTrackSpin(on);
}
bool FixadialItem::editorEnabled() const {
    return d->Control().EditorEnabled();
}
void FixadialItem::setEditorEnabled(bool on) {
    d->Control().SetEditorEnabled(on);
}

void FixadialItem::stepUp() {
    stepBy(1);
}
void FixadialItem::stepDown() {
    stepBy(-1);
}
void FixadialItem::stepBy(int steps) {
    d->Step(steps);
}

QFont FixadialItem::font() const {
    return d->Font;
}

void FixadialItem::setFont(const QFont& font) {
    // An equal font changes nothing: there is no new measurement and no repaint.
    if (font == d->Font) return;
    d->Font = font;
    // The control measures itself again and asks for its new size.
    TakeQtFont(d->Control().Font(), font);
    // The control takes its contents rectangle again, then the implicit size follows the new hint,
    // then the whole item is redrawn.
    d->FollowHost();
    d->HintChanged();
    d->Repaint();
}

TFixadial& FixadialItem::control() {
    return d->Control();
}
const TFixadial& FixadialItem::control() const {
    return d->Control();
}

// ---- Drawing ----

void FixadialItem::updatePolish() {
    // Runs on the item's thread before the frame is drawn; this is where the class library draws
    // into the picture.
    d->Render();
}

void FixadialItem::paint(QPainter* painter) {
    // On the render thread while the item's own waits: the picture is only read here.
    painter->drawImage(QPointF(0, 0), d->Picture);
}

void FixadialItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move alone changes neither the contents rectangle nor the picture.
    if (newGeometry.size() == oldGeometry.size()) return;
    // The control is placed first, then the window host learns of the new size, then the whole
    // item is redrawn.
    d->FollowHost();
    d->Host->HostResized();
    d->Repaint();
}

void FixadialItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    switch (change) {
    case ItemEnabledHasChanged:
        // The control follows the item's effective enabled state, which includes its parents'.
        d->Control().SetEnabled(isEnabled());
        d->Repaint();
        break;
    case ItemDevicePixelRatioHasChanged:
    case ItemSceneChange:
        // Another screen or another window: drawn anew at its ratio.
        d->Host->HostResized();
        d->Repaint();
        break;
    default:
        break;
    }
}

// ---- Input: through the host's routing ----

bool FixadialItem::event(QEvent* event) {
    // Accepting the ShortcutOverride makes Qt deliver the key as a key press to the item instead
    // of firing an application shortcut.
    if (event->type() == QEvent::ShortcutOverride &&
        d->Host->TakesShortcut(static_cast<const QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QQuickPaintedItem::event(event);
}

void FixadialItem::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Left ignored: whatever is around the item takes the key next.
        event->ignore();
        // FinishEditing's answer is not needed, because nothing of the item is used after it, even
        // if a slot deleted the item.
        if (hasActiveFocus()) d->FinishEditing();
        return;
    default:
        // Accepted only when the host's routing used the key, so unused keys go on to the item's
        // parents.
        event->setAccepted(d->Host->KeyPressed(*event));
        return;
    }
}

void FixadialItem::keyReleaseEvent(QKeyEvent* event) {
    d->Host->KeyReleased(*event);
    // A release is always accepted, whatever the host did with it.
    event->accept();
}

void FixadialItem::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(d->Host->MouseEvent(*event, false));
}

void FixadialItem::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(d->Host->MouseEvent(*event, false));
}

void FixadialItem::mouseDoubleClickEvent(QMouseEvent* event) {
    // The flag tells the host this press is the second of a double click.
    event->setAccepted(d->Host->MouseEvent(*event, true));
}

void FixadialItem::mouseMoveEvent(QMouseEvent* event) {
    event->setAccepted(d->Host->MouseEvent(*event, false));
}

void FixadialItem::hoverMoveEvent(QHoverEvent* event) {
    // The hover move is turned into a mouse move with no button held, at the same positions and
    // modifiers.
    const QMouseEvent move(QEvent::MouseMove, event->position(), event->scenePosition(),
                           event->globalPosition(), Qt::NoButton, Qt::NoButton, event->modifiers());
    d->Host->MouseEvent(move, false);
    event->accept();
}

void FixadialItem::wheelEvent(QWheelEvent* event) {
    // A wheel turn the host did not use goes on to the parents.
    event->setAccepted(d->Host->WheelTurned(*event));
}

void FixadialItem::focusInEvent(QFocusEvent* event) {
    // Qt Quick's own focus handling runs first, then the host tells the class library.
    QQuickPaintedItem::focusInEvent(event);
    d->Host->FocusEntered();
}

void FixadialItem::focusOutEvent(QFocusEvent* event) {
    QQuickPaintedItem::focusOutEvent(event);
    // The host is told after Qt Quick's own handling, so it can act on the focus being gone.
    d->Host->FocusLeft();
}
