// SPDX-License-Identifier: MIT
#include "fixadial/widget/FixadialWidget.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "FixadialHosting_p.h"
#include "QtFont_p.h"
#include "WidgetFrame_p.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

// The widget's size within the class library's bound, read without the int arithmetic of
// QRect::width(): a host may place the widget so that its edges lie at the ends of int.
QSize BoundedSize(const QWidget& widget) {
    // The extent is right - left + 1 taken in long long, so that edges at the ends of int cannot
    // overflow, and then clamped into 0..kMaxExtent. For example, left 0 and right -1 (an empty
    // widget) give 0, and left INT_MIN with right INT_MAX gives 2^32, which is cut to kMaxExtent.
    const QRect r = widget.geometry();
    const auto extent = [](long long first, long long last) {
        return static_cast<int>(
            std::clamp(last - first + 1, 0LL, static_cast<long long>(kMaxExtent)));
    };
    return QSize(extent(r.left(), r.right()), extent(r.top(), r.bottom()));
}

// QWidget::rect() within the bound, for the same reason.
QRect BoundedRect(const QWidget& widget) {
    return QRect(QPoint(0, 0), BoundedSize(widget));
}

// A context menu entry's text: the shortcut after a tab, as Qt's own widgets show it, unless
// the application shows none in context menus.
QString MenuText(const QString& text, const QKeySequence& keys) {
    // With this application attribute set, the entry keeps its plain text.
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) return text;
    return text + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

} // namespace

// The hosting side of the widget: TFixadialHosting calls its overrides when the control's size
// hint, drawing, value, step, active digit or editing state change, and each override forwards to
// the widget as a geometry update, a repaint or a signal. It also holds the widget's measured
// heights and its open menu.
class FixadialWidget::TPrivate final : public TFixadialHosting {
public:
    explicit TPrivate(FixadialWidget& widget)
        : TFixadialHosting(widget, "FixadialWidget"), Widget(widget) {}

    // Where the control goes: the widget inside the frame.
    QRect ContentsRect() const override {
        // Margins are taken from the bounded size and each side is kept at least 0. For example, a
        // 100x30 widget with 2-pixel margins places the control at (2,2), 96x26.
        const QMargins m = Margins();
        const QSize size = BoundedSize(Widget);
        return QRect(m.left(), m.top(), std::max(size.width() - m.left() - m.right(), 0),
                     std::max(size.height() - m.top() - m.bottom(), 0));
    }
    void HintChanged() override { Widget.updateGeometry(); }
    void Repaint() override { Widget.update(); }
    void ValueChanged(double value) override { Q_EMIT Widget.valueChanged(value); }
    void IncrementChanged(double increment) override { Q_EMIT Widget.incrementChanged(increment); }
    void DigitPositionChanged(int position) override {
        Q_EMIT Widget.digitPositionChanged(position);
    }
    void EditingFinished() override { Q_EMIT Widget.editingFinished(); }

    // Without a frame the margins are zero; with one they are the style's line-edit margins for
    // the widget's current frame option.
    QMargins Margins() const {
        if (!Framed()) return {};
        QStyleOptionFrame option;
        Widget.initStyleOption(&option);
        return FrameMargins(Widget, option);
    }

    // Measured once and cached until StyleOrFontChanged clears the cache, so sizeHint does not
    // build probe spin boxes on every call.
    const TSpinBoxHeights& Heights() {
        if (!SpinBoxHeights) {
            QFont font = Widget.font();
            // Measured in the font the control draws: one Qt renders no larger than the control's
            // largest (a size far beyond what a screen shows would only measure Qt's overflow).
            const int shown = std::abs(Control().Font().Height());
            if (shown >= kMaxFontPixelSize) font.setPixelSize(shown);
            SpinBoxHeights = MeasureSpinBoxHeights(Widget, font);
        }
        return *SpinBoxHeights;
    }

    // The style or the font changed: measured again, and the control placed inside the frame.
    void StyleOrFontChanged() {
        // Cleared first, so that the updateGeometry below leads to a fresh measure in the new
        // style or font.
        SpinBoxHeights.reset();
        FollowHost();
        Widget.updateGeometry();
        Widget.update();
    }

    void ShowMenu(const QPoint& globalPos) {
        // Only one menu is open at a time. The earlier menu deletes itself on close, and the
        // QPointer then reads null.
        if (Menu) Menu->close();
        auto* menu = new QMenu(&Widget);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        TFixadial& control = Control();
        const bool editor = control.EditorEnabled();
        // Equal limits mean no limits, so neither step entry is then disabled by the value.
        const bool limited = control.MinValue() != control.MaxValue();
        // The enabled states are decided once, when the menu opens, from this value and the limits
        // at that moment.
        const double value = control.Value();
        const auto add = [&](const QString& text, const QKeySequence& keys, bool enabled,
                             auto&& run) {
            QAction* action = menu->addAction(MenuText(text, keys));
            action->setEnabled(enabled);
            // The widget is the connection's context, so the action runs nothing once the widget
            // is gone.
            QObject::connect(action, &QAction::triggered, &Widget, run);
            return action;
        };
        add(FixadialWidget::tr("&Copy"), QKeySequence(QKeySequence::Copy), true,
            [this] { Control().CopyToClipboard(); });
        // Paste is offered only while typing is allowed and the clipboard holds text.
        add(FixadialWidget::tr("&Paste"), QKeySequence(QKeySequence::Paste),
            editor && !QGuiApplication::clipboard()->text().isEmpty(),
            [this] { Control().PasteFromClipboard(); });
        menu->addSeparator();
        // With limits, Step Up is disabled at the maximum. For example, maximum 10 with value 10
        // disables it, while value 9.5 leaves it enabled.
        add(FixadialWidget::tr("Step &Up"), QKeySequence(Qt::Key_Up),
            !limited || value < control.MaxValue(), [this] { Step(1); });
        add(FixadialWidget::tr("Step &Down"), QKeySequence(Qt::Key_Down),
            !limited || value > control.MinValue(), [this] { Step(-1); });
        menu->addSeparator();
        // As Ctrl+0 and a double click, whether or not typing is allowed.
        add(FixadialWidget::tr("&Zero Digits to the Right"), QKeySequence(Qt::CTRL | Qt::Key_0),
            true, [this] { Control().ZeroRightDigits(); });
        Menu = menu;
        menu->popup(globalPos);
    }

    // Where the menu key opens the menu: under the active digit, as a line edit's opens under
    // its cursor; inside the widget whatever the layout.
    QPoint KeyboardMenuPlace() const {
        // With no valid layout the fallback is the centre of the contents. Otherwise the place is
        // the active cell's bottom-left, moved from control coordinates into widget coordinates by
        // the contents' origin.
        const QRect contents = ContentsRect();
        QPoint place = contents.center();
        if (Control().LayoutValid()) {
            const TRect& cell = Control().ActiveRect();
            place = contents.topLeft() + QPoint(cell.Left, cell.Bottom + 1);
        }
        const QRect r = BoundedRect(Widget);
        // std::max keeps each clamp's upper bound at or above its lower one when the widget is
        // empty (right is left - 1), because std::clamp needs lo <= hi.
        return QPoint(std::clamp(place.x(), r.left(), std::max(r.left(), r.right())),
                      std::clamp(place.y(), r.top(), std::max(r.top(), r.bottom())));
    }

    FixadialWidget& Widget;
    // Empty until Heights first measures the heights, and again after each style or font change.
    std::optional<TSpinBoxHeights> SpinBoxHeights;
    // Tracks the open menu without owning it, because the menu belongs to the widget and deletes
    // itself on close.
    QPointer<QMenu> Menu;
};

FixadialWidget::FixadialWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TPrivate>(*this)) {
    // Set before the control's window is made, which then takes this widget's place in the
    // window's Tab chain as its focus proxy.
    setFocusPolicy(Qt::StrongFocus);
    // As a spin box: as wide as the layout likes, as high as the text.
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::SpinBox));

    TFixadial& control = d->Control();
    // The control takes the widget's font and enabled state before it is placed in the widget.
    TakeQtFont(control.Font(), font());
    control.SetEnabled(isEnabled());
    d->PlaceIn(*this);
}

FixadialWidget::~FixadialWidget() = default;

double FixadialWidget::value() const {
    return d->Control().Value();
}
void FixadialWidget::setValue(double value) {
    d->Control().SetValue(value);
}
double FixadialWidget::minimum() const {
    return d->Control().MinValue();
}
void FixadialWidget::setMinimum(double minimum) {
    d->Control().SetMinValue(minimum);
}
double FixadialWidget::maximum() const {
    return d->Control().MaxValue();
}
void FixadialWidget::setMaximum(double maximum) {
    d->Control().SetMaxValue(maximum);
}

void FixadialWidget::setRange(double minimum, double maximum) {
    // Goes through the hosting object rather than two limit writes, so that valueChanged comes at
    // most once, as the header states.
    d->SetRange(minimum, maximum);
}

int FixadialWidget::decimals() const {
    return d->Control().Decimals();
}
void FixadialWidget::setDecimals(int decimals) {
    d->Control().SetDecimals(decimals);
}
double FixadialWidget::increment() const {
    return d->Control().Increment();
}
void FixadialWidget::setIncrement(double increment) {
    d->Control().SetIncrement(increment);
}
int FixadialWidget::digitPosition() const {
    return d->Control().DigitPos();
}
void FixadialWidget::setDigitPosition(int position) {
    d->Control().SetDigitPos(position);
}

QChar FixadialWidget::thousandSeparator() const {
    return d->ThousandSeparator();
}
void FixadialWidget::setThousandSeparator(QChar separator) {
    d->SetThousandSeparator(separator);
}
QString FixadialWidget::prefix() const {
    return d->Prefix();
}
void FixadialWidget::setPrefix(const QString& prefix) {
    d->SetPrefix(prefix);
}
QString FixadialWidget::suffix() const {
    return d->Suffix();
}
void FixadialWidget::setSuffix(const QString& suffix) {
    d->SetSuffix(suffix);
}

bool FixadialWidget::autoSize() const {
    return d->Control().AutoSize();
}

void FixadialWidget::setAutoSize(bool on) {
    d->Control().SetAutoSize(on);
    // The minimum depends on it.
    updateGeometry();
}

FixadialWidget::BorderStyle FixadialWidget::borderStyle() const {
    return d->Framed() ? SingleBorder : NoBorder;
}

void FixadialWidget::setBorderStyle(BorderStyle style) {
    // Passed as int, so that a value naming no BorderStyle still reaches SetFramed, which can
    // refuse it.
    d->SetFramed(static_cast<int>(style));
}

bool FixadialWidget::trackSpin() const {
    return d->Control().TrackSpin();
}
void FixadialWidget::setTrackSpin(bool on) {
    d->Control().SetTrackSpin(on);
}
bool FixadialWidget::editorEnabled() const {
    return d->Control().EditorEnabled();
}
void FixadialWidget::setEditorEnabled(bool on) {
    d->Control().SetEditorEnabled(on);
}

void FixadialWidget::stepUp() {
    stepBy(1);
}
void FixadialWidget::stepDown() {
    stepBy(-1);
}
void FixadialWidget::stepBy(int steps) {
    d->Step(steps);
}

TFixadial& FixadialWidget::control() {
    return d->Control();
}
const TFixadial& FixadialWidget::control() const {
    return d->Control();
}

QSize FixadialWidget::sizeHint() const {
    // Until the control has a valid hint, QWidget's default hint stands.
    if (!d->ControlHint().isValid()) return QWidget::sizeHint();
    const QMargins m = d->Margins();
    const TSpinBoxHeights& heights = d->Heights();
    const int height = borderStyle() == SingleBorder ? heights.Framed : heights.Frameless;
    // The sum is taken in long long so that a wide hint plus the margins cannot overflow int. For
    // example, a hint of 120 with margins of 2 and 2 gives 124.
    const long long width = static_cast<long long>(d->ControlHint().width()) + m.left() + m.right();
    return QSize(static_cast<int>(std::clamp(width, 0LL, static_cast<long long>(kMaxExtent))),
                 std::clamp(height, 0, kMaxExtent));
}

QSize FixadialWidget::minimumSizeHint() const {
    const TFixadial& control = d->Control();
    // With autoSize and limits, the whole hint is the minimum so the widest limit's text fits.
    // Otherwise only the frame's width is required.
    if (control.AutoSize() && control.MinValue() != control.MaxValue()) return sizeHint();
    const QMargins m = d->Margins();
    return QSize(m.left() + m.right(), sizeHint().height());
}

void FixadialWidget::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = BoundedRect(*this);
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    // The focus look follows the control, whose window holds the keyboard focus, rather than the
    // widget itself.
    option->state.setFlag(QStyle::State_HasFocus, d->Control().Focused());
    option->features = QStyleOptionFrame::None;
}

void FixadialWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->FollowHost();
}

void FixadialWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // If d is not set yet, there is no control to forward the change to.
    if (!d) return;
    switch (event->type()) {
    case QEvent::FontChange:
        // The control measures itself again and asks for its new size.
        TakeQtFont(d->Control().Font(), font());
        d->StyleOrFontChanged();
        break;
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // A layout direction change is handled as a style change: the heights are measured again
        // and the control is placed again.
        d->StyleOrFontChanged();
        break;
    case QEvent::EnabledChange:
        d->Control().SetEnabled(isEnabled());
        update();
        break;
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}

void FixadialWidget::paintEvent(QPaintEvent*) {
    // Without a frame nothing is drawn here; the control's window draws everything inside.
    if (borderStyle() != SingleBorder) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

void FixadialWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Left ignored: the host's default button takes the key next.
        event->ignore();
        // The check limits editingFinished to a key press that arrives while the widget has the
        // focus.
        if (hasFocus()) d->FinishEditing();
        return;
    case Qt::Key_Menu: {
        event->accept();
        // The same place is given in widget and in global coordinates, as a keyboard-made context
        // menu event carries both.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, d->KeyboardMenuPlace(),
                               mapToGlobal(d->KeyboardMenuPlace()), event->modifiers());
        contextMenuEvent(&menu);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

void FixadialWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The event is accepted so that it does not propagate to the parent, which could open a second
    // menu.
    event->accept();
    d->ShowMenu(event->globalPos());
}

bool FixadialWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        // The frame's mouse-over look.
        if (d) update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
