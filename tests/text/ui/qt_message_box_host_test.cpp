/*
 * Runs the Qt message box host against real QMessageBox windows. Each test arranges for the next
 * modal box to be found on the UI thread's event loop, recorded into a Seen and answered by button
 * text. The checks cover the button texts chosen from a request's language id, plain-text display,
 * modality, icon and owner, the keys that press the default button, and the hand-off of a box
 * asked for on another thread. The fixture's TearDown undoes the main window, the host, a closed
 * bridge and the language.
 */
#include "platform/messages.h"
#include "platform/ui/message_window.h"
#include "platform/ui/qt_message_queue.h"
#include "support/box_keys.h"
#include "text/lang_text.h"
#include "text/message_boxes.h"
#include "text/ui/dialog_message.h"
#include "text/ui/qt_message_box_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// What a box showed.
struct Seen {
    QString title, text;
    QStringList buttons;
    QWidget* parent = nullptr;
    bool modal = false;
    bool plainText = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Waits on the UI thread's event loop for the next box, records it and presses the button
// with the given text (or closes the box when the text is empty).
void AnswerNextBox(Seen& seen, const QString& press)
{
    // The timer is heap-allocated and polls every 5 ms, because the box appears only once Show
    // enters its own modal loop; it removes itself with deleteLater after the first box it finds.
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.parent = box->parentWidget();
        seen.modal = box->isModal();
        seen.plainText = box->textFormat() == Qt::PlainText;
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // Sorted, so the check does not depend on the order in which the buttons are laid out.
        seen.buttons.sort();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) {
                b->click();
                return;
            }
        // With no match the box is closed, which gives its cancelling answer: IDOK for MB_OK, IDNO
        // for MB_YESNO and IDCANCEL for MB_OKCANCEL in the cases below.
        box->close();
    });
    timer->start(5);
}

MessageBoxRequest Request(UINT type, int languageId, HWND owner = 0)
{
    MessageBoxRequest r;
    r.owner = owner;
    // The text holds markup, so the tests can see that it is shown literally rather than
    // formatted.
    r.text = "<b>Save Failed!</b>";
    r.caption = "TALO XR480";
    r.type = type;
    r.languageId = languageId;
    return r;
}

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallQtMessageBoxHost();
        savedLanguage = g_Language.load();
    }
    void TearDown() override
    {
        ClearMainWindow();
        SetMessageBoxHost(nullptr);
        OpenMessageBridge();
        g_Language = savedLanguage;
    }
    QtMessageBoxHost host;
    std::int8_t savedLanguage = LANG_EN;
};

TEST_F(QtHostTest, ButtonsSpeakTheLanguageOfTheBox)
{
    struct Case {
        UINT type;
        int languageId;
        QString press;
        int result;
        QStringList buttons;
    };
    const Case cases[] = {
        {MB_OK, LANGID_ZH_CN, "确定", IDOK, {"确定"}},
        {MB_OK, LANGID_EN_US, "", IDOK, {"OK"}},
        {MB_YESNO, LANGID_ZH_CN, "否", IDNO, {"否", "是"}},
        {MB_YESNO, LANGID_ZH_TW, "是", IDYES, {"否", "是"}},
        {MB_YESNO, LANGID_EN_US, "", IDNO, {"No", "Yes"}},
        {MB_OKCANCEL, LANGID_ZH_TW, "取消", IDCANCEL, {"取消", "確定"}},
        {MB_OKCANCEL, LANGID_EN_US, "", IDCANCEL, {"Cancel", "OK"}},
        {MB_YESNOCANCEL, LANGID_EN_US, "Yes", IDYES, {"Cancel", "No", "Yes"}},
    };
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(seen, c.press);
        // MB_ICONWARNING is added to every type, so each box should show the warning icon whatever
        // its buttons.
        EXPECT_EQ(host.Show(Request(c.type | MB_ICONWARNING, c.languageId)), c.result) << c.press.toStdString();
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.title, "TALO XR480");
        EXPECT_EQ(seen.text, "<b>Save Failed!</b>");
        EXPECT_TRUE(seen.plainText) << "texts from files and the unit are never read as markup";
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
}

TEST_F(QtHostTest, BoxBelongsToItsOwner)
{
    MessageWindow mainWindow;
    mainWindow.setWindowTitle("Main title");
    // The main window's handle and the UI thread's queue let ShowMessage give the box a parent and
    // read the title there.
    SetMainWindow(mainWindow.GetSafeHwnd(), &UiMessageQueue(), [&] { return mainWindow.windowTitle().toStdString(); });
    g_Language = LANG_ZH_TW;
    Seen seen;
    AnswerNextBox(seen, "確定");
    // The text is shown as given, here Simplified text in a Traditional box; the language only
    // chooses the button texts.
    EXPECT_EQ(ShowMessage(MB_OK, "无文件。"), IDOK);
    EXPECT_EQ(seen.parent, &mainWindow);
    EXPECT_EQ(seen.title, "Main title");
    EXPECT_EQ(seen.text, "无文件。");

    MessageWindow dialog(&mainWindow, Qt::Dialog);
    dialog.setWindowTitle("提示!");
    g_Language = LANG_EN;
    Seen fromDialog;
    AnswerNextBox(fromDialog, "OK");
    // A dialog's box is parented to that dialog and takes the dialog's window title as its
    // caption, not the main window's.
    EXPECT_EQ(ShowDialogMessage(&dialog, "Password only for six figures!"), IDOK);
    EXPECT_EQ(fromDialog.parent, &dialog);
    EXPECT_EQ(fromDialog.title, "提示!");
    EXPECT_EQ(fromDialog.buttons, QStringList{"OK"});
}

// The default button named by the type holds the focus: Enter and Space press it, Escape
// the box's cancelling button; without a name the first button is the default.
TEST_F(QtHostTest, KeysPressTheDefaultButton)
{
    struct Case {
        UINT type;
        int languageId;
        const char* defaultButton;
        int enter, space, escape;
    };
    const Case cases[] = {
        {MB_YESNO, LANGID_EN_US, "Yes", IDYES, IDYES, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, LANGID_EN_US, "No", IDNO, IDNO, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, LANGID_ZH_CN, "否", IDNO, IDNO, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, LANGID_ZH_TW, "否", IDNO, IDNO, IDNO},
        {MB_OKCANCEL, LANGID_EN_US, "OK", IDOK, IDOK, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, LANGID_EN_US, "Cancel", IDCANCEL, IDCANCEL, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, LANGID_ZH_TW, "取消", IDCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, LANGID_EN_US, "Cancel", IDCANCEL, IDCANCEL, IDCANCEL},
        {MB_OK | MB_DEFBUTTON2, LANGID_EN_US, "OK", IDOK, IDOK, IDOK},  // no second button
    };
    for (const Case& c : cases) {
        // Each key is pressed on a fresh box built from the same request; Escape gives the box's
        // cancelling answer.
        const std::pair<int, int> keys[] = {
            {Qt::Key_Return, c.enter}, {Qt::Key_Space, c.space}, {Qt::Key_Escape, c.escape}};
        for (const auto& [key, expected] : keys) {
            boxkeys::Seen seen;
            EXPECT_EQ(boxkeys::PressKey(Request(c.type, c.languageId), key, &seen), expected)
                << c.type << " key " << key << " " << c.defaultButton;
            EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.type;
            EXPECT_EQ(seen.focusButton, c.defaultButton) << c.type;
            // Every key must close the box, so no press leaves the caller waiting.
            EXPECT_FALSE(seen.stayedOpen) << c.type << " key " << key;
        }
    }
}

// A box asked for on the link thread runs on the UI thread; the link waits for the answer.
TEST_F(QtHostTest, LinkThreadBoxRunsOnTheUiThread)
{
    Seen seen;
    AnswerNextBox(seen, "Yes");
    std::atomic<int> result{-1};
    // Show is called off the UI thread, yet the box is built on this thread, where AnswerNextBox's
    // timer finds it.
    std::thread link([&] { result = host.Show(Request(MB_YESNO, LANGID_EN_US)); });
    QEventLoop loop;
    QTimer poll;
    // A local loop on this thread runs the posted box and the answering timer until the link
    // thread holds a result.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (result.load() != -1)
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    link.join();
    EXPECT_EQ(result.load(), IDYES);
    EXPECT_EQ(seen.buttons, (QStringList{"No", "Yes"}));
}

// When the link is stopping the bridge closes: the waiting caller gets 0 and no box follows.
TEST_F(QtHostTest, ClosingTheBridgeReleasesTheLink)
{
    std::atomic<int> result{-1};
    std::thread link([&] { result = host.Show(Request(MB_OK, LANGID_EN_US)); });
    // The UI thread does not run its loop yet; the caller waits until the bridge closes.
    CloseMessageBridge();
    link.join();
    EXPECT_EQ(result.load(), 0);
    OpenMessageBridge();
    // Runs anything the released call left queued; no modal box may come of it.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
