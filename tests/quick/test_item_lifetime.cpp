// SPDX-License-Identifier: MIT
// The item's lifetime in a program without widgets: deleted from a slot of its own signal, or
// with the window it is in, it takes its control and the control's window along, and the
// guest backend goes with the last item.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QQuickWindow>
#include <QtTest/QTest>

#include "PinnedState.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/quick/FixadialItem.h"

namespace {

class ItemLifetimeTest : public PinnedTest {
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void ShowAndFocus(FixadialItem& item) {
        Window.show();
        Window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        item.forceActiveFocus();
    }

    QQuickWindow Window;
};

TEST_F(ItemLifetimeTest, AnItemDeletedFromItsOwnSignalGoesOnceTheControlIsDone) {
    auto* item = new FixadialItem(Window.contentItem());
    ShowAndFocus(*item);
    ASSERT_NE(fxd::Backend(), nullptr) << "the item made the guest backend";
    QObject::connect(item, &FixadialItem::valueChanged, item, [item] { delete item; });
    // As the window system gives it (QTest's helpers take the application for a QApplication
    // where the widgets' library is linked).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window, &press);
    EXPECT_TRUE(Window.contentItem()->childItems().isEmpty());
    // The control and its window go from the event loop; then the last item's backend.
    EXPECT_TRUE(QTest::qWaitFor([] { return fxd::Backend() == nullptr; }));
}

TEST_F(ItemLifetimeTest, ItemsShareOneBackendWhichGoesWithTheLast) {
    auto* first = new FixadialItem(Window.contentItem());
    fxd::IBackend* const backend = fxd::Backend();
    ASSERT_NE(backend, nullptr);
    auto* second = new FixadialItem(Window.contentItem());
    EXPECT_EQ(fxd::Backend(), backend);
    delete first;
    EXPECT_EQ(fxd::Backend(), backend) << "the second item still uses it";
    second->setValue(3);
    EXPECT_EQ(second->value(), 3);
    delete second;
    EXPECT_EQ(fxd::Backend(), nullptr);
}

} // namespace
