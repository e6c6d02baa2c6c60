// SPDX-License-Identifier: MIT
#pragma once
// What a Qt host of one TFixadial does, whatever it is (FixadialWidget, FixadialItem): it owns
// the control, made and freed with a use of the backend; it places the control where the host
// says and takes the size the control asks for as its hint; it turns the control's reports into
// the host's signals, each guarded against a slot that deletes the host; it keeps
// editingFinished's bookkeeping; and it makes the writes that take more than the control's own
// (the range, the steps, the separator, the prefix and suffix, the border).
#include <QChar>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

#include "GuestBackend_p.h"
#include "fixadial/control/Fixadial.h"

namespace fxd {

class THostedFixadial;

// What the control tells the host it is in.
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

class TFixadialHosting : private IControlHost {
public:
    // `owner` is the host's QObject, whose deletion inside a signal the guards watch for;
    // `hostName` names the host in the warnings of refused writes.
    TFixadialHosting(QObject& owner, const char* hostName);
    // Frees the control; from inside a call into the class library (a slot of the host's own
    // signals) once that call is over, the control's window leaving the host now.
    ~TFixadialHosting() override;
    TFixadialHosting(const TFixadialHosting&) = delete;
    TFixadialHosting& operator=(const TFixadialHosting&) = delete;

    TFixadial& Control() const;
    // Makes the control's window in the host: `host` is what the backend is given as
    // TCreateParams::Host (a QWidget, or an object that is a TQtWindowHost).
    void PlaceIn(QObject& host);

    // ---- What the host does ----
    // Where the control goes in the host (inside the host's frame), in the host's coordinates.
    virtual QRect ContentsRect() const = 0;
    // The size the control asks for itself (ControlHint) or the frame around it changed.
    virtual void HintChanged() = 0;
    // The host's own drawing (its frame) is to be drawn anew.
    virtual void Repaint() = 0;
    virtual void ValueChanged(double value) = 0;
    virtual void IncrementChanged(double increment) = 0;
    virtual void DigitPositionChanged(int position) = 0;
    virtual void EditingFinished() = 0;

    // ---- What the hosts share ----
    // The size the control last asked for itself; invalid until it asks.
    QSize ControlHint() const { return FControlHint; }
    // The control takes the host's new contents rectangle (its resizing, or a new frame): no
    // request of the control's.
    void FollowHost();
    // Signals go out through here: a slot may delete the host, after which nothing of it is
    // touched. Answers whether the host is still there.
    template <class TSignal> bool Emit(TSignal&& signal);
    // editingFinished, as Enter or Return gives it; answers whether the host is still there.
    bool FinishEditing();
    // Both limits, then the value it held, clamped once: one valueChanged at most.
    void SetRange(double minimum, double maximum);
    // Steps the active digit |steps| times, each step a Value write; a slot that deletes the
    // host ends it, as does a step that changes nothing.
    void Step(int steps);
    QChar ThousandSeparator() const;
    // A character beyond Latin-1 is refused; the hint follows the text.
    void SetThousandSeparator(QChar separator);
    QString Prefix() const;
    QString Suffix() const;
    // A text beyond Latin-1 is refused with a warning.
    void SetPrefix(const QString& prefix);
    void SetSuffix(const QString& suffix);
    // Whether the host draws its frame around the control (bsSingle).
    bool Framed() const;
    // 0 (no frame) or 1 (a frame); any other value is refused with a warning. The control's
    // new window places itself inside the new frame.
    void SetFramed(int style);

private:
    QRect SizeAsked(int width, int height) override;
    void WindowMade() override;
    void Changed() override;
    void IncrementSet() override;
    void FocusEntered() override;
    void FocusLeft() override;
    void WriteAffix(const char* name, const QString& text,
                    const std::string& (TFixadial::*get)() const,
                    void (TFixadial::*set)(std::string_view));

    QObject& FOwner;
    const char* const FHostName;
    // Declared before the control: the backend is there before it is made and after it goes.
    TGuestBackendUse FBackendUse;
    std::unique_ptr<THostedFixadial> FControl;
    QSize FControlHint;
    int FEmitting = 0;
    int FDigitPos = 0;
    // The value when the focus came in, or at the last editingFinished.
    double FEditStart = 0;
    // Inside SetRange: the control's reports are gathered into one.
    bool FBatching = false;
    bool FBatchChanged = false;
};

template <class TSignal> bool TFixadialHosting::Emit(TSignal&& signal) {
    const QPointer<QObject> alive(&FOwner);
    ++FEmitting;
    signal();
    if (alive.isNull()) return false;
    --FEmitting;
    return true;
}

} // namespace fxd
