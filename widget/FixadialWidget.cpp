// SPDX-License-Identifier: MIT
#include "fixadial/widget/FixadialWidget.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <utility>

#include "GuestBackend_p.h"
#include "QtFont_p.h"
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

// What the control tells the widget hosting it.
class IControlHost {
public:
    virtual ~IControlHost() = default;
    // The control asks for a size of its own (its auto-size); answers the size it gets.
    virtual QSize SizeAsked(int width, int height) = 0;
    virtual void Changed() = 0;
    virtual void IncrementSet() = 0;
};

// The control the widget owns. Its bounds follow the widget; a size it asks for itself becomes
// the widget's size hint instead. Its events go to the widget while it has one: a control left
// behind by a widget deleted from inside its own code tells nobody anything more.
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
    void FollowWidget(QSize size) {
        FFollowing = true;
        SetBounds(0, 0, size.width(), size.height());
        FFollowing = false;
    }

    void SetBounds(int left, int top, int width, int height) override {
        if (!FFollowing && FHost) {
            // Within the class library's bound, as the control would take it: the widget's
            // hint never asks a layout for more (an auto-size of a huge font and wide limits
            // would).
            const QSize given = FHost->SizeAsked(std::clamp(width, 0, kMaxExtent),
                                                 std::clamp(height, 0, kMaxExtent));
            left = 0;
            top = 0;
            width = given.width();
            height = given.height();
        }
        TFixadial::SetBounds(left, top, width, height);
    }

private:
    IControlHost* FHost;
    bool FFollowing = false;
};

} // namespace

class FixadialWidget::TPrivate final : public IControlHost {
public:
    explicit TPrivate(FixadialWidget& widget) : Widget(widget) {}

    QSize SizeAsked(int width, int height) override {
        if (QSize(width, height) != Hint) {
            Hint = QSize(width, height);
            Widget.updateGeometry();
        }
        return BoundedSize(Widget);
    }

    void Changed() override {
        Emit([this] { Q_EMIT Widget.valueChanged(Control->Value()); });
    }

    void IncrementSet() override {
        if (!Emit([this] { Q_EMIT Widget.incrementChanged(Control->Increment()); })) return;
        if (Control->DigitPos() == DigitPos) return;
        DigitPos = Control->DigitPos();
        Emit([this] { Q_EMIT Widget.digitPositionChanged(DigitPos); });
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

    FixadialWidget& Widget;
    // Declared before the control: the backend is there before it is made and after it goes.
    TGuestBackendUse BackendUse;
    std::unique_ptr<THostedFixadial> Control = std::make_unique<THostedFixadial>(*this);
    QSize Hint;
    int Emitting = 0;
    int DigitPos = 0;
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

TFixadial& FixadialWidget::control() {
    return *d->Control;
}
const TFixadial& FixadialWidget::control() const {
    return *d->Control;
}

QSize FixadialWidget::sizeHint() const {
    return d->Hint.isValid() ? d->Hint : QWidget::sizeHint();
}

QSize FixadialWidget::minimumSizeHint() const {
    const TFixadial& control = *d->Control;
    if (control.AutoSize() && control.MinValue() != control.MaxValue()) return sizeHint();
    return QSize(0, sizeHint().height());
}

void FixadialWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->Control->FollowWidget(BoundedSize(*this));
}

void FixadialWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!d) return;
    switch (event->type()) {
    case QEvent::FontChange:
        // The control measures itself again and asks for its new size.
        TakeQtFont(d->Control->Font(), font());
        break;
    case QEvent::EnabledChange:
        d->Control->SetEnabled(isEnabled());
        break;
    default:
        break;
    }
}
