// SPDX-License-Identifier: MIT
#include "QtBackend_p.h"

#include "fixadial/qt/QtBackend.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "QtAccessible_p.h"
#include "QtColors_p.h"
#include "QtFont_p.h"
#include "QtSettings_p.h"
#include "QtText_p.h"
#include "QtWindowHost_p.h"
#include "QtWindowWidget_p.h"
#include "QtWindow_p.h"
#include "X11Keyboard_p.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/platform/Clipboard.h"
#include "fixadial/text/Locale.h"

namespace fxd {

std::unique_ptr<IBackend> MakeQtBackend() {
    return std::make_unique<TQtBackend>(TQtBackend::TRole::Program);
}

// The backend's own QObject: the locale-change filter on the application, and the context of
// its deferred calls (deleted with it, so none runs after the backend is gone).
class TQtBackendObject final : public QObject {
public:
    explicit TQtBackendObject(TQtBackend& backend) : FBackend(backend) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            FBackend.LocaleChanged();
        return false;
    }

private:
    TQtBackend& FBackend;
};

namespace {

// The window and every window inside it, the inner ones first and, among the windows of one
// parent, the last made first (each then leaves the end of its parent's list).
void CollectInnerFirst(TQtWindow& window, std::vector<TQtWindow*>& out) {
    for (TQtWindow* child = window.LastChild(); child; child = child->PrevSibling())
        CollectInnerFirst(*child, out);
    out.push_back(&window);
}

// A hosted window going away leaves its host widget without a focus proxy.
void LeaveHost(TQtWindow& window) {
    if (window.Kind() != TWindowKind::Hosted || window.Widget() == nullptr) return;
    QWidget* host = window.Widget()->parentWidget();
    if (host && host->focusProxy() == window.Widget()) host->setFocusProxy(nullptr);
}

} // namespace

namespace {

bool InWidgetApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// What has Qt's keyboard focus: the focus window's focus object (a Quick item, a widget); in a
// widget program the focus widget, which keeps it while a popup (a context menu) is open. A
// widget window names itself while nothing in it has the focus: then nothing has.
QObject* FocusObject() {
    if (InWidgetApplication())
        if (QWidget* widget = QApplication::focusWidget()) return widget;
    QObject* focused = QGuiApplication::focusObject();
    if (const auto* widget = qobject_cast<const QWidget*>(focused); widget && !widget->hasFocus())
        return nullptr;
    return focused;
}

} // namespace

TQtBackend::TQtBackend(TRole role) {
    if (QCoreApplication::instance() == nullptr) {
        if (role == TRole::Guest)
            throw std::logic_error(
                "A guest Qt backend needs the host's QGuiApplication made first");
        FArgv = {FArgv0.data(), nullptr};
        FOwnApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
    } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("The Qt backend needs a QGuiApplication, not a core application");
    }
    // Only QuitLoop ends the loop: a form's window is destroyed rather than closed, and an
    // error box closing before any form shows must not end the program.
    if (role == TRole::Program) QGuiApplication::setQuitOnLastWindowClosed(false);
    FObject = std::make_unique<TQtBackendObject>(*this);
    QCoreApplication::instance()->installEventFilter(FObject.get());
    FFonts = std::make_unique<TQtFontCache>();
    FBlinkTimer = std::make_unique<QTimer>();
    QObject::connect(FBlinkTimer.get(), &QTimer::timeout, FObject.get(), [this] { BlinkCaret(); });
    ReadKeyboardSettings();
    ReadDecimalSeparator();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) FKeyReleaseGraceMs = 25;
    InstallAccessibleFactory();
}

TQtBackend::~TQtBackend() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(FObject.get());
    FBlinkTimer.reset();
    FTimers.clear();
    FRetiredTimers.clear();
    DestroyAllWindows();
    FFonts.reset();
    FObject.reset();
    RemoveAccessibleFactory();
}

void TQtBackend::DestroyAllWindows() {
    // Retired windows hold no windows of the map, but may be inside one: they go first, in
    // the order retired (inner before outer).
    FRetiredWindows.clear();
    // Every other window is inside a form or a hosted window, which goes with what it holds,
    // in the order they were made.
    std::vector<TWindowId> outermost;
    for (const auto& [id, window] : FWindows)
        if (window->Parent() == nullptr) outermost.push_back(id);
    std::sort(outermost.begin(), outermost.end());
    for (const TWindowId id : outermost)
        DestroyNativeWindow(id);
    // Now, even those a call in progress would have kept until it was over.
    FRetiredWindows.clear();
}

// ---- Dispatch and deferred deletion ----

void TQtBackend::Dispatch(const std::function<void()>& call) {
    ++FDispatchDepth;
    try {
        call();
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unknown error");
    }
    --FDispatchDepth;
    if (FDispatchDepth == 0) ScheduleFlush();
}

void TQtBackend::ScheduleFlush() {
    if (FFlushScheduled || (FRetiredWindows.empty() && FRetiredTimers.empty())) return;
    FFlushScheduled = true;
    // From the event loop, once Qt has left the event during which they were destroyed.
    QTimer::singleShot(0, FObject.get(), [this] {
        FFlushScheduled = false;
        FlushRetired();
    });
}

void TQtBackend::FlushRetired() {
    // Inside a call into the class library (a nested loop, say) a retired object may still be
    // on the stack; the end of that call schedules the flush again.
    if (FDispatchDepth > 0) return;
    FRetiredWindows.clear();
    FRetiredTimers.clear();
}

// ---- Windows ----

TQtWindow* TQtBackend::Find(TWindowId window) const {
    const auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second.get();
}

QWidget* TQtBackend::Widget(TWindowId window) const {
    const TQtWindow* w = Find(window);
    return w ? w->Widget() : nullptr;
}

const TQtWindow* TQtBackend::Window(TWindowId window) const {
    return Find(window);
}

QAccessibleInterface* TQtBackend::Accessible(TWindowId window) const {
    TQtWindow* w = Find(window);
    return w ? AccessibleInterfaceOf(*w) : nullptr;
}

bool TQtBackend::CanMakeWidgets(const char* what) {
    if (InWidgetApplication()) return true;
    ReportError(std::string(what) + " needs a QApplication; this program runs a QGuiApplication");
    return false;
}

TWindowId TQtBackend::CreateNativeWindow(const TCreateParams& params, IWindowEvents* events) {
    TQtWindow* parent = nullptr;
    QWidget* hostWidget = nullptr;
    TQtWindowHost* host = nullptr;
    if (params.Kind == TWindowKind::Hosted) {
        QObject* const hostObject = reinterpret_cast<QObject*>(params.Host);
        if (hostObject == nullptr) return 0;
        hostWidget = qobject_cast<QWidget*>(hostObject);
        if (hostWidget == nullptr) {
            host = qobject_cast<TQtWindowHost*>(hostObject);
            if (host == nullptr) return 0;
        } else if (!CanMakeWidgets("A window hosted in a widget")) {
            return 0;
        }
    } else if (params.Kind != TWindowKind::TopLevel) {
        parent = Find(params.Parent);
        if (parent == nullptr) return 0;
        // A memo is a widget, inside the widget its parent shows in.
        if (params.Kind == TWindowKind::Memo) {
            if (!CanMakeWidgets("A memo")) return 0;
            if (parent->HostWidget() == nullptr) {
                ReportError("A memo needs a window drawn in a widget");
                return 0;
            }
        }
    } else if (!CanMakeWidgets("A form")) {
        return 0;
    }
    const TWindowId id = FNextWindow++;
    if (FNextWindow == 0) FNextWindow = 1;
    auto window = std::make_unique<TQtWindow>(*this, id, params, events, parent, hostWidget, host);
    if (hostWidget) {
        // A new child joins the end of its window's focus chain; the hosted window's place is
        // right after its host (a host that takes no focus keeps it out of the chain). The
        // proxy comes after: setTabOrder treats a host with a proxy inside as a compound.
        QWidget::setTabOrder(hostWidget, window->Widget());
        hostWidget->setFocusProxy(window->Widget());
    }
    if (TQtWindowHost* own = window->OwnHost()) FHosts[own->HostObject()] = own;
    FWindows.emplace(id, std::move(window));
    return id;
}

TQtWindowHost* TQtBackend::HostOf(const QObject* object) const {
    const auto it = FHosts.find(object);
    return it == FHosts.end() ? nullptr : it->second;
}

void TQtBackend::Forget(std::unique_ptr<TQtWindow> window, bool repaint) {
    if (TQtWindowHost* own = window->OwnHost()) {
        const auto it = FHosts.find(own->HostObject());
        if (it != FHosts.end() && it->second == own) FHosts.erase(it);
    }
    window->Detach(repaint);
    if (FDispatchDepth > 0) FRetiredWindows.push_back(std::move(window));
}

void TQtBackend::HostGone(TQtWindowHost& host) {
    const auto registered = FHosts.find(host.HostObject());
    if (registered != FHosts.end() && registered->second == &host) FHosts.erase(registered);
    TQtWindow* const window = host.Window();
    if (window == nullptr) return;
    const auto it = FWindows.find(window->Id());
    if (it == FWindows.end() || it->second.get() != window) return;
    // The window and the windows inside it go now, or once the call into the class library
    // in progress is over (one of them may be on its stack).
    std::vector<TQtWindow*> gone;
    CollectInnerFirst(*window, gone);
    for (TQtWindow* w : gone) {
        auto found = FWindows.find(w->Id());
        if (found == FWindows.end()) continue;
        std::unique_ptr<TQtWindow> owned = std::move(found->second);
        FWindows.erase(found);
        Forget(std::move(owned), false);
    }
}

void TQtBackend::DestroyNativeWindow(TWindowId window) {
    TQtWindow* root = Find(window);
    if (root == nullptr) return;
    // Nothing retired can be on the stack outside every call into the class library.
    if (FDispatchDepth == 0) FlushRetired();
    // The windows drawn in a widget that goes too need not be repainted.
    const bool repaint = root->Widget() == nullptr;
    std::vector<TQtWindow*> doomed;
    CollectInnerFirst(*root, doomed);
    for (TQtWindow* doomedWindow : doomed) {
        auto it = FWindows.find(doomedWindow->Id());
        std::unique_ptr<TQtWindow> w = std::move(it->second);
        FWindows.erase(it);
        LeaveHost(*w);
        if (FDispatchDepth > 0) {
            if (QWidget* widget = w->Widget()) {
                widget->hide();
                // A retired window is the backend's alone: its host may go before the flush.
                if (w->Kind() == TWindowKind::Hosted) widget->setParent(nullptr);
            }
        }
        Forget(std::move(w), repaint);
    }
}

void TQtBackend::SetWindowBounds(TWindowId window, int x, int y, int width, int height) {
    if (TQtWindow* w = Find(window)) w->SetBounds(x, y, width, height);
}

void TQtBackend::ShowWindow(TWindowId window, bool visible) {
    if (TQtWindow* w = Find(window)) w->SetVisible(visible);
}

void TQtBackend::SetWindowCaption(TWindowId window, const std::string& caption) {
    if (TQtWindow* w = Find(window)) w->SetCaption(Latin1ToQString(caption));
}

void TQtBackend::FocusWindow(TWindowId window) {
    if (window == 0) {
        QObject* const focused = FocusObject();
        if (auto* widget = qobject_cast<QWidget*>(focused))
            widget->clearFocus();
        else if (TQtWindowHost* host = HostOf(focused))
            host->DropHostFocus();
        return;
    }
    TQtWindow* w = Find(window);
    if (w == nullptr) return;
    // A memo's focus is its editor's; any other window's its widget's, moved to it there.
    if (w->Kind() == TWindowKind::Memo) {
        if (QWidget* edit = w->Widget()->MemoEdit()) edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (TQtWindowHost* host = w->Host()) host->MoveFocusTo(*w);
}

bool TQtBackend::MoveHostFocus(TWindowId window, bool forward) {
    TQtWindow* w = Find(window);
    return w != nullptr && w->Kind() == TWindowKind::Hosted && w->OwnHost() &&
           w->OwnHost()->PassFocusOn(forward);
}

TWindowId TQtBackend::FocusedWindow() const {
    // The focus object, or the object inside a host that has it (a memo's editor).
    const QObject* const focused = FocusObject();
    for (const QObject* o = focused; o; o = o->parent()) {
        if (const TQtWindowHost* host = HostOf(o)) {
            if (o == focused && !host->HostHasFocus()) return 0;
            const TQtWindow* focus = host->FocusWindow();
            return focus && !focus->Detached() ? focus->Id() : 0;
        }
    }
    return 0;
}

QImage TQtBackend::PaintBand(int width, int height, double ratio) {
    const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (FPaintBand.size() < needed)
        FPaintBand.resize(std::max<std::size_t>(needed, kPaintBandPixels));
    QImage band(reinterpret_cast<uchar*>(FPaintBand.data()), width, height,
                static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
    band.setDevicePixelRatio(ratio);
    return band;
}

void TQtBackend::InvalidateWindow(TWindowId window) {
    if (TQtWindow* w = Find(window)) w->Invalidate();
}

void TQtBackend::PresentWindow(TWindowId window, const TPixelImage& clientSurface,
                               const TRect& changed) {
    if (TQtWindow* w = Find(window)) w->Present(clientSurface, changed);
}

void TQtBackend::SetMemoLines(TWindowId window, const std::vector<std::string>& lines,
                              const TFont& font, TColor background) {
    TQtWindow* w = Find(window);
    if (w == nullptr || w->Kind() != TWindowKind::Memo || w->Widget() == nullptr) return;
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += Latin1ToQString(lines[i]);
    }
    const TSystemColors colors = w->SystemColors();
    w->Widget()->SetMemo(text, FFonts->Resolve(font)->Font(), ToQColor(colors.Resolve(background)),
                         ToQColor(colors.Resolve(font.Color())));
}

// ---- Assistive technology ----

void TQtBackend::AccessibleChanged(TWindowId window, TAccessibleChange change) {
    if (TQtWindow* w = Find(window)) NotifyAccessibleChange(*w, change);
}

// ---- Caret ----

void TQtBackend::CaretChanged(const TCaretState& caret) {
    const TCaretState old = FCaret;
    FCaret = caret;
    // Every change shows the caret at once, its blink starting over.
    FCaretOn = true;
    RestartBlink();
    UpdateCaretArea(old);
    UpdateCaretArea(FCaret);
}

void TQtBackend::RestartBlink() {
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (FCaret.Owner != 0 && FCaret.Visible && flash > 0)
        FBlinkTimer->start(std::max(flash / 2, 1));
    else
        FBlinkTimer->stop();
}

void TQtBackend::BlinkCaret() {
    FCaretOn = !FCaretOn;
    UpdateCaretArea(FCaret);
}

void TQtBackend::UpdateCaretArea(const TCaretState& caret) {
    if (TQtWindow* w = Find(caret.Owner)) w->UpdateCaretArea(caret);
}

// ---- Timers ----

TTimerId TQtBackend::StartTimer(unsigned intervalMs, std::function<void()> tick) {
    if (FDispatchDepth == 0) FlushRetired();
    const TTimerId id = FNextTimer++;
    if (FNextTimer == 0) FNextTimer = 1;
    TTimerEntry entry;
    entry.Timer = std::make_unique<QTimer>();
    entry.Timer->setTimerType(Qt::PreciseTimer);
    entry.Tick = std::make_shared<const std::function<void()>>(std::move(tick));
    QObject::connect(entry.Timer.get(), &QTimer::timeout, FObject.get(),
                     [this, id] { TimerTick(id); });
    entry.Timer->start(static_cast<int>(std::min<unsigned>(intervalMs, 0x7FFFFFFF)));
    FTimers.emplace(id, std::move(entry));
    return id;
}

void TQtBackend::StopTimer(TTimerId timer) {
    const auto it = FTimers.find(timer);
    if (it == FTimers.end()) return;
    std::unique_ptr<QTimer> qtimer = std::move(it->second.Timer);
    FTimers.erase(it);
    qtimer->stop();
    qtimer->disconnect();
    // A tick may stop its own timer, while Qt is still delivering its timeout.
    if (FDispatchDepth > 0) FRetiredTimers.push_back(std::move(qtimer));
}

void TQtBackend::TimerTick(TTimerId timer) {
    const auto it = FTimers.find(timer);
    if (it == FTimers.end()) return;
    // Held for the call: the tick may stop or restart the timer and so drop its entry.
    const std::shared_ptr<const std::function<void()>> tick = it->second.Tick;
    if (*tick) Dispatch(*tick);
}

// ---- Fonts ----

std::shared_ptr<const TFontFace> TQtBackend::ResolveFont(const TFont& font) {
    return FFonts->Resolve(font);
}

// ---- Screen and settings ----

TSize TQtBackend::ScreenSize() const {
    // Without a screen (none attached yet) a large desktop stands in.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {8192, 8192};
    const QSize size = screen->virtualSize();
    return {size.width(), size.height()};
}

TSystemColors TQtBackend::WindowSystemColors(TWindowId window, bool enabled) const {
    TQtWindow* w = Find(window);
    return w ? w->SystemColors(enabled) : SystemColorsOf(QGuiApplication::palette(), enabled);
}

double TQtBackend::WindowPixelRatio(TWindowId window) const {
    const TQtWindow* w = Find(window);
    return w ? w->PixelRatio() : 1;
}

void TQtBackend::ReadKeyboardSettings() {
    FKeyboardDelay = kDefaultKeyboardDelaySetting;
    FKeyboardSpeed = kDefaultKeyboardSpeedSetting;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    void* display = nullptr;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        display = x11->display();
    if (const auto repeat = ReadX11KeyboardRepeat(display)) {
        FKeyboardDelay = KeyboardDelaySettingOf(repeat->DelayMs);
        FKeyboardSpeed = KeyboardSpeedSettingOf(repeat->IntervalMs);
    }
}

void TQtBackend::ReadDecimalSeparator() {
    FDecimalSeparator = DecimalSeparatorOf(QLocale::system().decimalPoint());
    SetDecimalSeparator(FDecimalSeparator);
}

void TQtBackend::LocaleChanged() {
    ReadDecimalSeparator();
    SystemSettingsChanged();
}

// ---- Clipboard and signal ----

std::string TQtBackend::ClipboardText() const {
    return QStringTo8Bit(QGuiApplication::clipboard()->text(), kCharBeyond8Bits);
}

void TQtBackend::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(Latin1ToQString(text));
}

void TQtBackend::Beep() {
    ++FBeeps;
    if (InWidgetApplication()) QApplication::beep();
}

// ---- Errors and the loop ----

void TQtBackend::ReportError(const std::string& message) {
    FReportedErrors.push_back(message);
    const std::string platform = QGuiApplication::platformName().toStdString();
    if (!InWidgetApplication() ||
        !ModalErrorsWanted(platform, qEnvironmentVariableIsSet("FIXADIAL_NO_MODAL_ERRORS"))) {
        std::cerr << message << std::endl;
        return;
    }
    if (FPaintDepth > 0) {
        QTimer::singleShot(0, FObject.get(), [this, message] { ShowErrorBox(message); });
        return;
    }
    ShowErrorBox(message);
}

void TQtBackend::ShowErrorBox(const std::string& message) {
    QString title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty()) title = QStringLiteral("Error");
    QMessageBox::critical(QApplication::activeWindow(), title, Latin1ToQString(message));
}

void TQtBackend::RunLoop() {
    if (FQuitRequested) {
        FQuitRequested = false;
        return;
    }
    FInLoop = true;
    QGuiApplication::exec();
    FInLoop = false;
    FQuitRequested = false;
}

void TQtBackend::QuitLoop() {
    if (FInLoop)
        QCoreApplication::exit(0);
    else
        FQuitRequested = true;
}

} // namespace fxd
