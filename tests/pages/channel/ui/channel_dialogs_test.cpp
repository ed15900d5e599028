// The channel dialogs run modally: the output-map question, the Link Out direction and the
// link-group editor, scripted through the modal hook.
#include "pages/channel/ui/link_group_dialog.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"
#include "support/widget_events.h"
#include "text/lang_text.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// SetUp fixes English because the expected texts are English. TearDown removes the hook so a
// script cannot drive a later test's dialogs, and it restores the language that the texts test
// changes.
class ChannelDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { g_Language = LANG_EN; }
    void TearDown() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        g_Language = LANG_EN;
    }
    // DoModal passes the running dialog to the hook. The reference dynamic_cast throws
    // std::bad_cast if the dialog is not a D, so a script only ever meets the dialog type it was
    // written for.
    template <class D>
    static void Script(std::function<void(D&)> drive)
    {
        CDialog::SetModalHookForTesting([drive](CDialog& d) { drive(dynamic_cast<D&>(d)); });
    }
    // Sends a single KeyPress straight to w, synchronously, with no release and no focus routing.
    static void Key(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(ChannelDialogsTest, OutputMapQuestion)
{
    struct Case {
        const char* what;
        std::function<void(CMyMessBox&)> drive;
        int result;
        int choice;
    };
    // In the last case, Return on the Emptied button (which is not auto-default) ends the dialog
    // with IDOK, yet m_nResult stays MESS_BOX_CANCEL, the same choice Cancel leaves.
    const Case cases[] = {
        {"Emptied", [](CMyMessBox& b) { b.m_btn[0]->click(); }, IDOK, MESS_BOX_EMPTY},
        {"Default", [](CMyMessBox& b) { b.m_btn[1]->click(); }, IDOK, MESS_BOX_DEFAULT},
        {"Cancel", [](CMyMessBox& b) { b.m_btn[2]->click(); }, IDCANCEL, MESS_BOX_CANCEL},
        {"Escape", [](CMyMessBox& b) { Key(&b, Qt::Key_Escape); }, IDCANCEL, MESS_BOX_CANCEL},
        {"close box", [](CMyMessBox& b) { b.close(); }, IDCANCEL, MESS_BOX_CANCEL},
        {"Enter on Emptied", [](CMyMessBox& b) { Key(b.m_btn[0], Qt::Key_Return); }, IDOK, MESS_BOX_CANCEL},
    };
    for (const Case& c : cases) {
        // A new box per case, so each run starts from the box's initial m_nResult.
        CMyMessBox box;
        Script<CMyMessBox>(c.drive);
        EXPECT_EQ(box.DoModal(), c.result) << c.what;
        EXPECT_EQ(box.m_nResult, c.choice) << c.what;
    }
}

TEST_F(ChannelDialogsTest, OutputMapQuestionTexts)
{
    for (int lang : {LANG_EN, LANG_ZH_CN}) {
        g_Language = static_cast<std::int8_t>(lang);
        CMyMessBox box;
        Script<CMyMessBox>([lang](CMyMessBox& b) {
            EXPECT_EQ(b.size(), QSize(360, 175));
            EXPECT_FALSE(b.m_btn[0]->autoDefault());
            // Only three buttons are made, so the fourth slot stays null.
            EXPECT_EQ(b.m_btn[3], nullptr);
            if (lang == LANG_EN) {
                EXPECT_EQ(b.windowTitle(), QStringLiteral("Tip!"));
                EXPECT_EQ(b.m_static->text(), QStringLiteral("The output map emptied or restore default!"));
                EXPECT_EQ(b.m_btn[0]->text(), QStringLiteral("Emptied"));
                EXPECT_EQ(b.m_btn[1]->text(), QStringLiteral("Default"));
                EXPECT_EQ(b.m_btn[2]->text(), QStringLiteral("Cancel"));
            } else {
                EXPECT_EQ(b.m_static->text(), QStringLiteral("输出配置清空或者恢复默认!"));
                EXPECT_EQ(b.m_btn[1]->text(), QStringLiteral("默认"));
            }
            // The Default button keeps the same geometry in both languages.
            EXPECT_EQ(b.m_btn[1]->geometry(), QRect(135, 101, 90, 26));
            // Cancel ends the modal loop; the result is not checked, since all checks run inside
            // the script.
            b.m_btn[2]->click();
        });
        box.DoModal();
    }
}

TEST_F(ChannelDialogsTest, LinkOutDirection)
{
    struct Case {
        const char* what;
        std::function<void(CWinK300Joint&)> drive;
        int result;
        int direction;
    };
    const Case cases[] = {
        {"OK untouched", [](CWinK300Joint& d) { d.m_btnOk->click(); }, IDOK, 0},
        {"right to left",
         [](CWinK300Joint& d) {
             d.m_radio[1]->click();
             d.m_btnOk->click();
         },
         IDOK, 1},
        // Enter confirms nothing: the question stays until a button is clicked.
        {"Enter",
         [](CWinK300Joint& d) {
             Key(&d, Qt::Key_Return);
             // Return leaves the dialog open, so the Cancel click is queued to run when the modal
             // loop resumes. With &d as context, the queued click is dropped if the dialog is
             // destroyed first.
             QTimer::singleShot(0, &d, [&d] { d.m_btnCancel->click(); });
         },
         IDCANCEL, 0},
        {"exit", [](CWinK300Joint& d) { d.m_btnCancel->click(); }, IDCANCEL, 0},
        {"Escape", [](CWinK300Joint& d) { Key(&d, Qt::Key_Escape); }, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        CWinK300Joint d;
        // The cases array outlives each DoModal, so capturing the case by reference suffices.
        // Every run first checks that the first direction is chosen and that the texts are in
        // English.
        Script<CWinK300Joint>([&c](CWinK300Joint& dialog) {
            EXPECT_TRUE(dialog.m_radio[0]->isChecked());
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Link Out")) << "named for the button that opens it";
            EXPECT_EQ(dialog.m_text->text(), QStringLiteral("Choose what channel as a benchmark"));
            EXPECT_EQ(dialog.m_radio[1]->text(), QStringLiteral("Copy from right to left."));
            EXPECT_EQ(dialog.m_btnCancel->text(), QStringLiteral("exit"));
            c.drive(dialog);
        });
        EXPECT_EQ(d.DoModal(), c.result) << c.what;
        // The direction is read only for accepted runs.
        if (c.result == IDOK) {
            EXPECT_EQ(d.m_nDirection, c.direction) << c.what;
        }
    }
}

TEST_F(ChannelDialogsTest, LinkGroupEditorDrawsAndEditsGroups)
{
    CJointCH editor;
    // Current channel 1 is circle 0. Group slots store the head's 1-based number, so 10 in slots 9
    // and 10 means CH10 heads CH11.
    editor.m_nCount = 16;
    editor.m_nCurrent = 1;
    editor.m_nGroup[9] = 10;  // another group: CH10 heads CH11
    editor.m_nGroup[10] = 10;
    QImage drawn;
    Script<CJointCH>([&](CJointCH& d) {
        // Events land on a circle's centre. A release reports no buttons held, while a press
        // reports the pressed button itself.
        auto mouse = [&d](QEvent::Type type, Qt::MouseButton button, int ch) {
            const RECT c = d.m_rcCircle[ch];
            const QPoint at((c.left + c.right) / 2, (c.top + c.bottom) / 2);
            QMouseEvent e(type, QPointF(at), d.mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
            QApplication::sendEvent(&d, &e);
        };
        // The current channel in the middle, channel 5 on the ring.
        EXPECT_EQ(LinkGroupEditor::CentreX(d.m_rcCircle[0]), d.width() / 2);
        EXPECT_EQ(LinkGroupEditor::CentreY(d.m_rcCircle[0]), d.height() / 2);
        // Joining answers the left button's release, and leaving answers the right button's press.
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 5);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 6);
        EXPECT_EQ(d.m_nGroup[0], 1);
        EXPECT_EQ(d.m_nGroup[5], 1);
        mouse(QEvent::MouseButtonPress, Qt::RightButton, 6);
        EXPECT_EQ(d.m_nGroup[6], 0);
        // Rendered while the dialog still runs, so the pixels can be checked after DoModal
        // returns.
        drawn = d.Render();
        d.m_btnOk->click();
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    // Channel 0 heads channel 5 as group 1, and the other head's group is kept as it was.
    const int expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(editor.m_nGroup[i], expected[i]) << i;

    // The picture: a red line from the centre to circle 5, none to circle 6, and the
    // current channel's circle outlined in blue.
    ASSERT_FALSE(drawn.isNull());
    const RECT c0 = editor.m_rcCircle[0], c5 = editor.m_rcCircle[5], c6 = editor.m_rcCircle[6];
    // Averages both circles' four edges, which gives the midpoint between their centres.
    auto mid = [](const RECT& a, const RECT& b) {
        return QPoint((a.left + a.right + b.left + b.right) / 4, (a.top + a.bottom + b.top + b.bottom) / 4);
    };
    EXPECT_EQ(ev::Rgb(drawn, mid(c0, c5).x(), mid(c0, c5).y()), 0xFF0000u);
    // 0xF0F0F0 is the background: channel 6 left the group, so no line is drawn to it.
    EXPECT_EQ(ev::Rgb(drawn, mid(c0, c6).x(), mid(c0, c6).y()), 0xF0F0F0u);
    const QPoint m910 = mid(editor.m_rcCircle[9], editor.m_rcCircle[10]);
    EXPECT_EQ(ev::Rgb(drawn, m910.x(), m910.y()), 0xFF0000u);
    // Along the current circle's middle row, its outline is blue and no red shows through.
    int blue = 0, red = 0;
    // Scans the current circle's middle row, starting and ending 2 pixels outside it.
    for (int x = c0.left - 2; x <= c0.right + 2; ++x) {
        const unsigned px = ev::Rgb(drawn, x, (c0.top + c0.bottom) / 2);
        // Pixels are 0xRRGGBB. A pixel counts as blue when the low byte is high and the red byte
        // low, and as red the other way round.
        blue += (px & 0xFF) > 0xC0 && ((px >> 16) & 0xFF) < 0x60;
        red += ((px >> 16) & 0xFF) > 0xC0 && (px & 0xFF) < 0x60;
    }
    // At least two blue pixels are needed, where the row crosses the outline on each side.
    EXPECT_GE(blue, 2);
    EXPECT_EQ(red, 0);
    // Creates the output directory so that saving the picture as a file succeeds.
    QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    EXPECT_TRUE(drawn.save(ORVAN_TEST_OUTPUT_DIR "/link_group_editor.png"));
}

TEST_F(ChannelDialogsTest, LinkGroupEditorWithoutAGroupCancels)
{
    // 3 is a valid current channel whose own circle is circle 2; 0 and 17 lie outside 1..16, so
    // those runs have no current channel.
    for (int current : {3, 0, 17}) {
        CJointCH editor;
        editor.m_nCount = 16;
        editor.m_nCurrent = current;
        Script<CJointCH>([](CJointCH& d) {
            // A click on the current channel's own circle changes nothing.
            const RECT c = d.m_rcCircle[2];
            const QPoint at(c.left + 5, c.top + 5);
            QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), d.mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&d, &e);
            // OK still yields IDCANCEL, because no group was formed.
            d.m_btnOk->click();
        });
        EXPECT_EQ(editor.DoModal(), IDCANCEL) << current;
        // Every group slot stays 0.
        for (int g : editor.m_nGroup)
            EXPECT_EQ(g, 0) << current;
    }
}

}  // namespace
