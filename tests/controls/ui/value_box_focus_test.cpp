// Where the focus goes while the user types into a value box: a menu or a box the link opens
// on its own takes it only for a moment, and what was typed stays; leaving the box commits it.
#include "controls/ui/value_box.h"
#include "platform/ui/qt_message_queue.h"
#include "support/patience.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"
#include "text/ui/qt_message_box_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr UINT kId = 5024;
using Seen = std::vector<Notification>;

class ValueBoxFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        UiMessageQueue();  // the link's boxes come to the UI thread through it
        dlg.show();
        box.Create(&dlg, RECT{103, 109, 151, 129}, kId);
        box.SetTextStyle(12, QStringLiteral("DejaVu Sans"), 0xFAFAFF);
        box.SetIndex(4);
        box.SetRange(-600, 0);
        box.SetDivisor(10);
        box.SetFormat(QStringLiteral("%0.1fdB"));
        box.SetDisplayType(DISPLAY_OFF_AT_MIN);
        box.SetRawValue(-205);
        box.Compose();
        other.setGeometry(160, 109, 80, 20);
        other.show();
        QWidget::setTabOrder(box.Edit(), &other);
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    // The user clicks into the box and types.
    void StartTyping(const QString& text)
    {
        box.show();
        box.SetRawValue(-205);
        QApplication::setActiveWindow(&dlg);
        box.Edit()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box.Edit()->hasFocus());
        ev::Type(box.Edit(), text);
        dlg.Take();
    }

    // What the box shows on screen, and its own picture of the stored value.
    QImage Shot() { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage Picture()
    {
        box.Compose();
        return box.ComposedImage().convertToFormat(QImage::Format_RGB32);
    }

    // The edit's own menu: a right-click on the text opens it; `whileOpen` runs, then
    // Escape closes it without a choice.
    void EditMenu(const std::function<void()>& whileOpen)
    {
        const QPoint at(box.Edit()->width() / 2, box.Edit()->height() / 2);
        QContextMenuEvent right(QContextMenuEvent::Mouse, at, box.Edit()->mapToGlobal(at));
        QApplication::sendEvent(box.Edit(), &right);
        ev::Pump(2);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the edit's menu is open";
        whileOpen();
        ev::Key(menu, Qt::Key_Escape);
        ev::Pump(2);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // A menu of the window pops up and is closed without a choice.
    void WindowMenu(const std::function<void()>& whileOpen)
    {
        QMenu menu(&dlg);
        menu.addAction(QStringLiteral("Save"));
        menu.popup(dlg.mapToGlobal(QPoint(10, 10)));
        ev::Pump(2);
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        whileOpen();
        ev::Key(&menu, Qt::Key_Escape);
        ev::Pump(2);
    }

    // A box shown by the program's own Qt host, asked for from the link's thread (or, with
    // `uiThread`, by the window at the user's command). Once it has the activation
    // `whileUp` runs; then its OK button closes it, and the window becomes active again.
    void MessageBox(const std::function<void()>& whileUp, bool uiThread = false)
    {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (ran || !shown || QApplication::activeWindow() != shown)
                return;
            ran = true;
            whileUp();
            shown->buttons().front()->click();
        });
        poll.start(2);
        MessageBoxRequest request;
        request.text = "Save successfully!";
        request.caption = "TALO XR480";
        request.owner = dlg.GetSafeHwnd();
        std::atomic<int> result{-1};
        if (uiThread) {
            result = RunMessageBox(request);
        } else {
            QtMessageBoxHost host;
            std::thread link([&] { result = host.Show(request); });
            const qint64 limit = testsupport::Patient(std::chrono::milliseconds(5000)).count();
            QElapsedTimer t;
            t.start();
            while (result == -1 && t.elapsed() < limit)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            link.join();
        }
        poll.stop();
        EXPECT_TRUE(ran) << "the box was shown";
        EXPECT_EQ(result.load(), IDOK);
        QApplication::setActiveWindow(&dlg);
        ev::Pump(2);
    }

    RecordingParent dlg;
    CMy_Edit_0 box;
    QLineEdit other{&dlg};
};

// The edit's own menu, a menu of the window and a box the link opens on its own take the
// focus from the typing for a moment: what was typed stays in the box, on screen and
// uncommitted, and nothing reaches the page meanwhile. Afterwards Enter commits it and
// Escape cancels it, as if the focus had never gone.
TEST_F(ValueBoxFocus, AMenuOrABoxTheLinkOpensLeavesTheTypingAsItWas)
{
    using Away = std::function<void(const std::function<void()>&)>;
    const std::pair<const char*, Away> aways[] = {
        {"the edit's own menu", [this](const auto& meanwhile) { EditMenu(meanwhile); }},
        {"a menu of the window", [this](const auto& meanwhile) { WindowMenu(meanwhile); }},
        {"a box the link opens", [this](const auto& meanwhile) { MessageBox(meanwhile); }},
    };
    for (const auto& [name, away] : aways) {
        for (const bool enter : {true, false}) {
            SCOPED_TRACE(std::string(name) + (enter ? ", then Enter" : ", then Escape"));
            StartTyping(QStringLiteral("-7.5"));
            away([&] {
                EXPECT_TRUE(dlg.seen.empty()) << "nothing committed as the focus went";
                EXPECT_EQ(box.Edit()->text(), QStringLiteral("-7.5"));
                EXPECT_NE(Shot(), Picture()) << "the typed text stays on screen, not the stored value";
            });
            EXPECT_TRUE(box.Edit()->hasFocus()) << "the focus came back";
            EXPECT_EQ(box.Edit()->text(), QStringLiteral("-7.5")) << "the typed text stays";
            EXPECT_TRUE(box.Edit()->isModified());
            EXPECT_TRUE(dlg.seen.empty()) << "nothing committed";
            EXPECT_EQ(box.RawValue(), -205);

            if (enter) {
                EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
                EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -75}})) << "Enter commits what was typed";
                EXPECT_EQ(box.RawValue(), -75);
                EXPECT_EQ(box.Edit()->text(), QStringLiteral("-7.5dB"));
            } else {
                EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Escape)) << "there is typing to cancel";
                EXPECT_EQ(box.Edit()->text(), QStringLiteral("-20.5dB"));
                EXPECT_FALSE(box.Edit()->isModified());
                other.setFocus(Qt::MouseFocusReason);
                EXPECT_TRUE(dlg.seen.empty()) << "nothing committed, then or on leaving";
                EXPECT_EQ(box.RawValue(), -205);
            }
            other.setFocus(Qt::MouseFocusReason);
            dlg.Take();
        }
    }
}

// Leaving the box commits what was typed, as before: Tab, a click elsewhere, the user
// switching to another window, a box the window opens at the user's command, and a box of
// the link after which the focus comes back to another control (the box was hidden meanwhile).
TEST_F(ValueBoxFocus, LeavingTheBoxCommitsTheTyping)
{
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"Tab", [this] { QTest::keyClick(box.Edit(), Qt::Key_Tab); }},
        {"a click elsewhere", [this] { QTest::mouseClick(&other, Qt::LeftButton); }},
        {"another window", [] { QApplication::setActiveWindow(nullptr); }},
        {"a box at the user's command", [this] { MessageBox([] {}, true); }},
        {"a box of the link, the focus back elsewhere", [this] { MessageBox([this] { box.hide(); }); }},
    };
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        StartTyping(QStringLiteral("-7.5"));
        leave();
        EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -75}})) << "committed once";
        EXPECT_EQ(box.RawValue(), -75);
        box.show();
        QApplication::setActiveWindow(&dlg);
        box.Edit()->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(box.Edit()->text(), QStringLiteral("-7.5dB")) << "the box shows the value again";
        EXPECT_FALSE(box.Edit()->isModified());
        other.setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(dlg.Take().empty());
    }
}

}  // namespace
