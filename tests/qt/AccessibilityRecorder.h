// SPDX-License-Identifier: MIT
#pragma once
// Every event Qt's accessibility is told of, recorded in place of the platform's bridge together
// with what its object's interface answered at that moment. Made, it installs itself as Qt's
// update handler and announces accessibility as on (QAccessible::setActive, which reaches Qt's
// activation observers; whether events flow at all is the platform bridge's decision, see
// QAccessible::isActive); gone, it puts both back as it found them. One at a time.
#include <QAccessible>
#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class TAccessibilityRecorder {
public:
    struct TEvent {
        QAccessible::Event Type = QAccessible::InvalidEvent;
        // Whose event it is: a widget's interface, or a child window's own.
        QAccessibleInterface* Interface = nullptr;
        // A value-change event's value.
        QVariant Value;
        // The object's value text when the event came.
        QString ValueText;
    };

    TAccessibilityRecorder() : FWasActive(QAccessible::isActive()) {
        gCurrent = this;
        FPrevious = QAccessible::installUpdateHandler(&Record);
        QAccessible::setActive(true);
    }
    ~TAccessibilityRecorder() {
        QAccessible::setActive(FWasActive);
        QAccessible::installUpdateHandler(FPrevious);
        gCurrent = nullptr;
    }
    TAccessibilityRecorder(const TAccessibilityRecorder&) = delete;
    TAccessibilityRecorder& operator=(const TAccessibilityRecorder&) = delete;

    // The events of one type for one interface, oldest first.
    std::vector<TEvent> EventsOf(QAccessible::Event type, const QAccessibleInterface* of) const {
        std::vector<TEvent> found;
        for (const TEvent& e : Events)
            if (e.Type == type && e.Interface == of) found.push_back(e);
        return found;
    }
    void Clear() { Events.clear(); }

    std::vector<TEvent> Events;

private:
    static void Record(QAccessibleEvent* event) {
        if (gCurrent == nullptr) return;
        TEvent recorded;
        recorded.Type = event->type();
        recorded.Interface = event->accessibleInterface();
        if (event->type() == QAccessible::ValueChanged)
            recorded.Value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        if (recorded.Interface) recorded.ValueText = recorded.Interface->text(QAccessible::Value);
        gCurrent->Events.push_back(recorded);
    }

    static inline TAccessibilityRecorder* gCurrent = nullptr;
    bool FWasActive;
    QAccessible::UpdateHandler FPrevious = nullptr;
};
