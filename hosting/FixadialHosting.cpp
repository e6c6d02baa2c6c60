// SPDX-License-Identifier: MIT
#include "FixadialHosting_p.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace fxd {

// The control a host owns. Its bounds follow the host's contents; a size it asks for itself
// becomes the host's size hint instead. Its events go to the host while it has one: a control
// left behind by a host deleted from inside its own code tells nobody anything more.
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

    // The host's own resizing, which is no request of the control's.
    void FollowHost(const QRect& contents) {
        FFollowing = true;
        SetBounds(contents.left(), contents.top(), contents.width(), contents.height());
        FFollowing = false;
    }

    void SetBounds(int left, int top, int width, int height) override {
        if (!FFollowing && FHost) {
            // Within the class library's bound, as the control would take it: the host's hint
            // never asks a layout for more (an auto-size of a huge font and wide limits would).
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
    // The host draws its own frame round the window, in place of the control's own line.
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

namespace {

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

} // namespace

TFixadialHosting::TFixadialHosting(QObject& owner, const char* hostName)
    : FOwner(owner), FHostName(hostName),
      FControl(std::make_unique<THostedFixadial>(static_cast<IControlHost&>(*this))) {
    FDigitPos = FControl->DigitPos();
    FEditStart = FControl->Value();
}

TFixadialHosting::~TFixadialHosting() {
    FControl->Detach();
    if (FEmitting > 0 || ClassLibraryBusy()) {
        // Deleted from inside a call into the class library (a slot of valueChanged, say): the
        // control's code is still on the stack. Its window leaves the host now; the control
        // goes once that call is over.
        FControl->SetHostWindow(0);
        DeleteWhenIdle(std::move(FControl));
    }
}

TFixadial& TFixadialHosting::Control() const {
    return *FControl;
}

void TFixadialHosting::PlaceIn(QObject& host) {
    FControl->SetHostWindow(reinterpret_cast<THostWindow>(&host));
    FControl->HandleNeeded();
}

void TFixadialHosting::FollowHost() {
    FControl->FollowHost(ContentsRect());
}

// ---- The control's reports ----

QRect TFixadialHosting::SizeAsked(int width, int height) {
    if (QSize(width, height) != FControlHint) {
        FControlHint = QSize(width, height);
        HintChanged();
    }
    return ContentsRect();
}

void TFixadialHosting::WindowMade() {
    // A new border style, or the first window: the place inside the frame, and the frame's
    // share of the hint, may both be new.
    FollowHost();
    HintChanged();
    Repaint();
}

void TFixadialHosting::Changed() {
    if (FBatching) {
        FBatchChanged = true;
        return;
    }
    Emit([this] { ValueChanged(FControl->Value()); });
}

void TFixadialHosting::IncrementSet() {
    if (!Emit([this] { IncrementChanged(FControl->Increment()); })) return;
    if (FControl->DigitPos() == FDigitPos) return;
    FDigitPos = FControl->DigitPos();
    Emit([this] { DigitPositionChanged(FDigitPos); });
}

void TFixadialHosting::FocusEntered() {
    FEditStart = FControl->Value();
    Repaint();
}

void TFixadialHosting::FocusLeft() {
    Repaint();
    if (FControl->Value() != FEditStart) FinishEditing();
}

bool TFixadialHosting::FinishEditing() {
    FEditStart = FControl->Value();
    return Emit([this] { EditingFinished(); });
}

// ---- Writes ----

void TFixadialHosting::SetRange(double minimum, double maximum) {
    TFixadial& control = *FControl;
    const double before = control.Value();
    // Each limit write clamps on its own, to limits half old and half new; the value is
    // written again once both are in, and only the end of it all is reported.
    struct TBatch {
        TFixadialHosting& H;
        explicit TBatch(TFixadialHosting& h) : H(h) {
            H.FBatching = true;
            H.FBatchChanged = false;
        }
        ~TBatch() { H.FBatching = false; }
    };
    {
        const TBatch batch(*this);
        control.SetMinValue(minimum);
        control.SetMaxValue(maximum);
        control.SetValue(before);
    }
    if (FBatchChanged && control.Value() != before)
        Emit([this] { ValueChanged(FControl->Value()); });
}

void TFixadialHosting::Step(int steps) {
    const QPointer<QObject> alive(&FOwner);
    for (long long left = std::abs(static_cast<long long>(steps)); left > 0; --left) {
        const double before = FControl->Value();
        if (steps > 0)
            FControl->StepUp(nullptr);
        else
            FControl->StepDown(nullptr);
        if (alive.isNull()) return;
        // A step that changed nothing is where the next would leave it too.
        if (FControl->Value() == before) return;
    }
}

QChar TFixadialHosting::ThousandSeparator() const {
    return QChar(static_cast<char16_t>(static_cast<unsigned char>(FControl->ThousandSeparator())));
}

void TFixadialHosting::SetThousandSeparator(QChar separator) {
    if (separator.unicode() > 0xFF) return;
    TFixadial& control = *FControl;
    control.SetThousandSeparator(static_cast<char>(separator.unicode()));
    // The control keeps its size when only the separator changes; a host's hint follows its
    // text.
    control.SetAutoSize(control.AutoSize());
}

QString TFixadialHosting::Prefix() const {
    return FromLatin1(FControl->Prefix());
}

QString TFixadialHosting::Suffix() const {
    return FromLatin1(FControl->Suffix());
}

void TFixadialHosting::SetPrefix(const QString& prefix) {
    WriteAffix("prefix", prefix, &TFixadial::Prefix, &TFixadial::SetPrefix);
}

void TFixadialHosting::SetSuffix(const QString& suffix) {
    WriteAffix("suffix", suffix, &TFixadial::Suffix, &TFixadial::SetSuffix);
}

// The prefix's or the suffix's write (`name`): a text beyond Latin-1 is refused with a warning
// and the control keeps its own. The control takes its new width itself (its AutoSize write),
// and with it the hint.
void TFixadialHosting::WriteAffix(const char* name, const QString& text,
                                  const std::string& (TFixadial::*get)() const,
                                  void (TFixadial::*set)(std::string_view)) {
    TFixadial& control = *FControl;
    const std::optional<std::string> latin1 = Latin1Text(text);
    if (!latin1) {
        qWarning("%s: the %s \"%s\" has a character beyond Latin-1; the %s stays \"%s\"", FHostName,
                 name, qUtf8Printable(text), name, qUtf8Printable(FromLatin1((control.*get)())));
        return;
    }
    (control.*set)(*latin1);
}

bool TFixadialHosting::Framed() const {
    return FControl->BorderStyle() == bsSingle;
}

void TFixadialHosting::SetFramed(int style) {
    if (style != 0 && style != 1) {
        qWarning("%s: borderStyle %d names no BorderStyle; the border stays %s", FHostName, style,
                 Framed() ? "SingleBorder" : "NoBorder");
        return;
    }
    // The new window places itself inside the new frame (WindowMade).
    FControl->SetBorderStyle(style == 1 ? bsSingle : bsNone);
}

} // namespace fxd
