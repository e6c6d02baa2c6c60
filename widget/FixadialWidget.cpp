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

#include "GuestBackend_p.h"
#include "QtFont_p.h"
#include "WidgetFrame_p.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

// The widget's size within the class library's bound, read without the int arithmetic of
// QRect::width(): a host may place the widget so that its edges lie at the ends of int.
QSize BoundedSize(const QWidget& widget) {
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

// What the control tells the widget hosting it.
class IControlHost {
public:
    virtual ~IControlHost() = default;
    // The control asks for a size of its own (its auto-size); answers the place it gets.
    virtual QRect SizeAsked(int width, int height) = 0;
    // The control's window was made (again): for a new border, say.
    virtual void WindowMade() = 0;
    virtual void Changed() = 0;
    virtual void IncrementSet() = 0;
    virtual void FocusEntered() = 0;
    virtual void FocusLeft() = 0;
};

// The control the widget owns. Its bounds follow the widget's contents; a size it asks for
// itself becomes the widget's size hint instead. Its events go to the widget while it has one:
// a control left behind by a widget deleted from inside its own code tells nobody anything
// more.
class THostedFixadial final : public TFixadial {
public:
    explicit THostedFixadial(IControlHost& host) : TFixadial(nullptr), FHost(&host) {
        SetOnChange([this](TObject*) {
            if (FHost) FHost->Changed();
        });
        SetOnSetIncrement([this](TObject*) {
            if (FHost) FHost->IncrementSet();
        });
    }

    void Detach() { FHost = nullptr; }

    // The widget's own resizing, which is no request of the control's.
    void FollowWidget(const QRect& contents) {
        FFollowing = true;
        SetBounds(contents.left(), contents.top(), contents.width(), contents.height());
        FFollowing = false;
    }

    void SetBounds(int left, int top, int width, int height) override {
        if (!FFollowing && FHost) {
            // Within the class library's bound, as the control would take it: the widget's
            // hint never asks a layout for more (an auto-size of a huge font and wide limits
            // would).
            const QRect given = FHost->SizeAsked(std::clamp(width, 0, kMaxExtent),
                                                 std::clamp(height, 0, kMaxExtent));
            left = given.left();
            top = given.top();
            width = given.width();
            height = given.height();
        }
        TFixadial::SetBounds(left, top, width, height);
    }

    void DoEnter() override {
        TFixadial::DoEnter();
        if (FHost) FHost->FocusEntered();
    }

    void DoExit() override {
        TFixadial::DoExit();
        if (FHost) FHost->FocusLeft();
    }

protected:
    // The widget draws the style's frame round the window, in place of the control's own line.
    void CreateParams(TCreateParams& params) override {
        TFixadial::CreateParams(params);
        params.Style &= ~WS_BORDER;
    }

    void CreateWnd() override {
        TFixadial::CreateWnd();
        if (FHost) FHost->WindowMade();
    }

private:
    IControlHost* FHost;
    bool FFollowing = false;
};

// The text as the control's 8-bit text, when every character has its code there.
std::optional<std::string> Latin1Text(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return std::nullopt;
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The prefix's or the suffix's write (`name`): a text beyond Latin-1 is refused with a warning
// and the control keeps its own. The control takes its new width itself (its AutoSize write),
// and with it the hint.
void WriteAffix(TFixadial& control, const char* name, const QString& text,
                const std::string& (TFixadial::*get)() const,
                void (TFixadial::*set)(std::string_view)) {
    const std::optional<std::string> latin1 = Latin1Text(text);
    if (!latin1) {
        qWarning("FixadialWidget: the %s \"%s\" has a character beyond Latin-1; the %s stays "
                 "\"%s\"",
                 name, qUtf8Printable(text), name, qUtf8Printable(FromLatin1((control.*get)())));
        return;
    }
    (control.*set)(*latin1);
}

// A context menu entry's text: the shortcut after a tab, as Qt's own widgets show it, unless
// the application shows none in context menus.
QString MenuText(const QString& text, const QKeySequence& keys) {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) return text;
    return text + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

} // namespace

class FixadialWidget::TPrivate final : public IControlHost {
public:
    explicit TPrivate(FixadialWidget& widget) : Widget(widget) {}

    QRect SizeAsked(int width, int height) override {
        if (QSize(width, height) != ControlHint) {
            ControlHint = QSize(width, height);
            Widget.updateGeometry();
        }
        return ContentsRect();
    }

    void WindowMade() override {
        // A new border style, or the first window: the place inside the frame, and the frame's
        // share of the hint, may both be new.
        Control->FollowWidget(ContentsRect());
        Widget.updateGeometry();
        Widget.update();
    }

    void Changed() override {
        if (Batching) {
            BatchChanged = true;
            return;
        }
        Emit([this] { Q_EMIT Widget.valueChanged(Control->Value()); });
    }

    void IncrementSet() override {
        if (!Emit([this] { Q_EMIT Widget.incrementChanged(Control->Increment()); })) return;
        if (Control->DigitPos() == DigitPos) return;
        DigitPos = Control->DigitPos();
        Emit([this] { Q_EMIT Widget.digitPositionChanged(DigitPos); });
    }

    void FocusEntered() override {
        EditStart = Control->Value();
        Widget.update();
    }

    void FocusLeft() override {
        Widget.update();
        if (Control->Value() != EditStart) EditingFinished();
    }

    // Signals go out through here: a slot may delete the widget, after which nothing of it is
    // touched. Answers whether the widget is still there.
    template <class TSignal> bool Emit(TSignal&& signal) {
        const QPointer<FixadialWidget> alive(&Widget);
        ++Emitting;
        signal();
        if (alive.isNull()) return false;
        --Emitting;
        return true;
    }

    bool EditingFinished() {
        EditStart = Control->Value();
        return Emit([this] { Q_EMIT Widget.editingFinished(); });
    }

    QMargins Margins() const {
        if (Control->BorderStyle() != bsSingle) return {};
        QStyleOptionFrame option;
        Widget.initStyleOption(&option);
        return FrameMargins(Widget, option);
    }

    // Where the control goes: the widget inside the frame.
    QRect ContentsRect() const {
        const QMargins m = Margins();
        const QSize size = BoundedSize(Widget);
        return QRect(m.left(), m.top(), std::max(size.width() - m.left() - m.right(), 0),
                     std::max(size.height() - m.top() - m.bottom(), 0));
    }

    const TSpinBoxHeights& Heights() {
        if (!SpinBoxHeights) {
            QFont font = Widget.font();
            // Measured in the font the control draws: one Qt renders no larger than the control's
            // largest (a size far beyond what a screen shows would only measure Qt's overflow).
            const int shown = std::abs(Control->Font().Height());
            if (shown >= kMaxFontPixelSize) font.setPixelSize(shown);
            SpinBoxHeights = MeasureSpinBoxHeights(Widget, font);
        }
        return *SpinBoxHeights;
    }

    // The style or the font changed: measured again, and the control placed inside the frame.
    void StyleOrFontChanged() {
        SpinBoxHeights.reset();
        Control->FollowWidget(ContentsRect());
        Widget.updateGeometry();
        Widget.update();
    }

    // Steps the active digit |steps| times, each step a Value write; a slot that deletes the
    // widget ends it.
    void Step(int steps) {
        const QPointer<FixadialWidget> alive(&Widget);
        for (long long left = std::abs(static_cast<long long>(steps)); left > 0; --left) {
            const double before = Control->Value();
            if (steps > 0)
                Control->StepUp(nullptr);
            else
                Control->StepDown(nullptr);
            if (alive.isNull()) return;
            // A step that changed nothing is where the next would leave it too.
            if (Control->Value() == before) return;
        }
    }

    void ShowMenu(const QPoint& globalPos) {
        if (Menu) Menu->close();
        auto* menu = new QMenu(&Widget);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const bool editor = Control->EditorEnabled();
        const bool limited = Control->MinValue() != Control->MaxValue();
        const double value = Control->Value();
        const auto add = [&](const QString& text, const QKeySequence& keys, bool enabled,
                             auto&& run) {
            QAction* action = menu->addAction(MenuText(text, keys));
            action->setEnabled(enabled);
            QObject::connect(action, &QAction::triggered, &Widget, run);
            return action;
        };
        add(FixadialWidget::tr("&Copy"), QKeySequence(QKeySequence::Copy), true,
            [this] { Control->CopyToClipboard(); });
        add(FixadialWidget::tr("&Paste"), QKeySequence(QKeySequence::Paste),
            editor && !QGuiApplication::clipboard()->text().isEmpty(),
            [this] { Control->PasteFromClipboard(); });
        menu->addSeparator();
        add(FixadialWidget::tr("Step &Up"), QKeySequence(Qt::Key_Up),
            !limited || value < Control->MaxValue(), [this] { Step(1); });
        add(FixadialWidget::tr("Step &Down"), QKeySequence(Qt::Key_Down),
            !limited || value > Control->MinValue(), [this] { Step(-1); });
        menu->addSeparator();
        // As Ctrl+0 and a double click, whether or not typing is allowed.
        add(FixadialWidget::tr("&Zero Digits to the Right"), QKeySequence(Qt::CTRL | Qt::Key_0),
            true, [this] { Control->ZeroRightDigits(); });
        Menu = menu;
        menu->popup(globalPos);
    }

    // Where the menu key opens the menu: under the active digit, as a line edit's opens under
    // its cursor; inside the widget whatever the layout.
    QPoint KeyboardMenuPlace() const {
        const QRect contents = ContentsRect();
        QPoint place = contents.center();
        if (Control->LayoutValid()) {
            const TRect& cell = Control->ActiveRect();
            place = contents.topLeft() + QPoint(cell.Left, cell.Bottom + 1);
        }
        const QRect r = BoundedRect(Widget);
        return QPoint(std::clamp(place.x(), r.left(), std::max(r.left(), r.right())),
                      std::clamp(place.y(), r.top(), std::max(r.top(), r.bottom())));
    }

    FixadialWidget& Widget;
    // Declared before the control: the backend is there before it is made and after it goes.
    TGuestBackendUse BackendUse;
    std::unique_ptr<THostedFixadial> Control = std::make_unique<THostedFixadial>(*this);
    // The size the control last asked for itself.
    QSize ControlHint;
    std::optional<TSpinBoxHeights> SpinBoxHeights;
    int Emitting = 0;
    int DigitPos = 0;
    // The value when the focus came in, or at the last editingFinished.
    double EditStart = 0;
    // Inside setRange: the control's reports are gathered into one.
    bool Batching = false;
    bool BatchChanged = false;
    QPointer<QMenu> Menu;
};

FixadialWidget::FixadialWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TPrivate>(*this)) {
    // Set before the control's window is made, which then takes this widget's place in the
    // window's Tab chain as its focus proxy.
    setFocusPolicy(Qt::StrongFocus);
    // As a spin box: as wide as the layout likes, as high as the text.
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::SpinBox));

    THostedFixadial& control = *d->Control;
    d->DigitPos = control.DigitPos();
    d->EditStart = control.Value();
    TakeQtFont(control.Font(), font());
    control.SetEnabled(isEnabled());
    control.SetHostWindow(reinterpret_cast<THostWindow>(static_cast<QWidget*>(this)));
    control.HandleNeeded();
}

FixadialWidget::~FixadialWidget() {
    THostedFixadial& control = *d->Control;
    control.Detach();
    if (d->Emitting > 0 || ClassLibraryBusy()) {
        // Deleted from inside a call into the class library (a slot of valueChanged, say): the
        // control's code is still on the stack. Its window leaves this widget now; the control
        // goes once that call is over.
        control.SetHostWindow(0);
        DeleteWhenIdle(std::move(d->Control));
    }
}

double FixadialWidget::value() const {
    return d->Control->Value();
}
void FixadialWidget::setValue(double value) {
    d->Control->SetValue(value);
}
double FixadialWidget::minimum() const {
    return d->Control->MinValue();
}
void FixadialWidget::setMinimum(double minimum) {
    d->Control->SetMinValue(minimum);
}
double FixadialWidget::maximum() const {
    return d->Control->MaxValue();
}
void FixadialWidget::setMaximum(double maximum) {
    d->Control->SetMaxValue(maximum);
}

void FixadialWidget::setRange(double minimum, double maximum) {
    TFixadial& control = *d->Control;
    const double before = control.Value();
    // Each limit write clamps on its own, to limits half old and half new; the value is
    // written again once both are in, and only the end of it all is reported.
    struct TBatch {
        TPrivate& P;
        explicit TBatch(TPrivate& p) : P(p) {
            P.Batching = true;
            P.BatchChanged = false;
        }
        ~TBatch() { P.Batching = false; }
    };
    {
        const TBatch batch(*d);
        control.SetMinValue(minimum);
        control.SetMaxValue(maximum);
        control.SetValue(before);
    }
    if (d->BatchChanged && control.Value() != before)
        d->Emit([this] { Q_EMIT valueChanged(d->Control->Value()); });
}

int FixadialWidget::decimals() const {
    return d->Control->Decimals();
}
void FixadialWidget::setDecimals(int decimals) {
    d->Control->SetDecimals(decimals);
}
double FixadialWidget::increment() const {
    return d->Control->Increment();
}
void FixadialWidget::setIncrement(double increment) {
    d->Control->SetIncrement(increment);
}
int FixadialWidget::digitPosition() const {
    return d->Control->DigitPos();
}
void FixadialWidget::setDigitPosition(int position) {
    d->Control->SetDigitPos(position);
}

QChar FixadialWidget::thousandSeparator() const {
    return QChar(
        static_cast<char16_t>(static_cast<unsigned char>(d->Control->ThousandSeparator())));
}

void FixadialWidget::setThousandSeparator(QChar separator) {
    if (separator.unicode() > 0xFF) return;
    TFixadial& control = *d->Control;
    control.SetThousandSeparator(static_cast<char>(separator.unicode()));
    // The control keeps its size when only the separator changes; a widget's hint follows its
    // text.
    control.SetAutoSize(control.AutoSize());
}

QString FixadialWidget::prefix() const {
    return FromLatin1(d->Control->Prefix());
}

void FixadialWidget::setPrefix(const QString& prefix) {
    WriteAffix(*d->Control, "prefix", prefix, &TFixadial::Prefix, &TFixadial::SetPrefix);
}

QString FixadialWidget::suffix() const {
    return FromLatin1(d->Control->Suffix());
}

void FixadialWidget::setSuffix(const QString& suffix) {
    WriteAffix(*d->Control, "suffix", suffix, &TFixadial::Suffix, &TFixadial::SetSuffix);
}

bool FixadialWidget::autoSize() const {
    return d->Control->AutoSize();
}

void FixadialWidget::setAutoSize(bool on) {
    d->Control->SetAutoSize(on);
    // The minimum depends on it.
    updateGeometry();
}

FixadialWidget::BorderStyle FixadialWidget::borderStyle() const {
    return d->Control->BorderStyle() == bsSingle ? SingleBorder : NoBorder;
}

void FixadialWidget::setBorderStyle(BorderStyle style) {
    if (style != NoBorder && style != SingleBorder) {
        qWarning("FixadialWidget: borderStyle %d names no BorderStyle; the border stays %s",
                 static_cast<int>(style),
                 borderStyle() == SingleBorder ? "SingleBorder" : "NoBorder");
        return;
    }
    // The new window places itself inside the new frame (WindowMade).
    d->Control->SetBorderStyle(style == SingleBorder ? bsSingle : bsNone);
}

bool FixadialWidget::trackSpin() const {
    return d->Control->TrackSpin();
}
void FixadialWidget::setTrackSpin(bool on) {
    d->Control->SetTrackSpin(on);
}
bool FixadialWidget::editorEnabled() const {
    return d->Control->EditorEnabled();
}
void FixadialWidget::setEditorEnabled(bool on) {
    d->Control->SetEditorEnabled(on);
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
    return *d->Control;
}
const TFixadial& FixadialWidget::control() const {
    return *d->Control;
}

QSize FixadialWidget::sizeHint() const {
    if (!d->ControlHint.isValid()) return QWidget::sizeHint();
    const QMargins m = d->Margins();
    const TSpinBoxHeights& heights = d->Heights();
    const int height = borderStyle() == SingleBorder ? heights.Framed : heights.Frameless;
    const long long width = static_cast<long long>(d->ControlHint.width()) + m.left() + m.right();
    return QSize(static_cast<int>(std::clamp(width, 0LL, static_cast<long long>(kMaxExtent))),
                 std::clamp(height, 0, kMaxExtent));
}

QSize FixadialWidget::minimumSizeHint() const {
    const TFixadial& control = *d->Control;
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
    option->state.setFlag(QStyle::State_HasFocus, d->Control->Focused());
    option->features = QStyleOptionFrame::None;
}

void FixadialWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->Control->FollowWidget(d->ContentsRect());
}

void FixadialWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!d) return;
    switch (event->type()) {
    case QEvent::FontChange:
        // The control measures itself again and asks for its new size.
        TakeQtFont(d->Control->Font(), font());
        d->StyleOrFontChanged();
        break;
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        d->StyleOrFontChanged();
        break;
    case QEvent::EnabledChange:
        d->Control->SetEnabled(isEnabled());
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
        if (hasFocus()) d->EditingFinished();
        return;
    case Qt::Key_Menu: {
        event->accept();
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
