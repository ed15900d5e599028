// The two password prompts, offscreen, with the master password in the per-user settings:
// correct, wrong, master, empty and non-digit input, reset and exit, the change flow, and
// that no password reaches the screen or a message box.
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/passwords/lock_passwords.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/passwords/ui/password_check.h"
#include "support/dialog_script.h"
#include "support/temp_folders.h"
#include "support/widget_events.h"
#include "text/lang_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using dlgtest::RunModal;
using dlgtest::Settle;

// hashlib.pbkdf2_hmac('sha256', b'123456', bytes.fromhex('0011..ff'), 1000): master 123456.
const char kMaster123456[] = "pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
                             "5f96a43ec085d7e812c2d0fc4b797107078dce886b2ddcb376e63c5b07cdbac0";

// Sends one key press per character: digits and lower-case letters get their own Qt key codes,
// anything else gets Key_Space, and each event carries the character itself as its text.
void Type(QWidget* edit, const std::string& text)
{
    for (char c : text) {
        const int key = (c >= '0' && c <= '9')   ? Qt::Key_0 + (c - '0')
                        : (c >= 'a' && c <= 'z') ? Qt::Key_A + (c - 'a')
                                                 : Qt::Key_Space;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(edit, &press);
    }
}

// Types into the prompt and confirms; when the prompt stays open, `whileOpen` looks at it and
// the prompt is left with Escape.
int RunPrompt(CInPutPassWord& dlg, const std::string& typed, bool pressEnter,
              const std::function<void()>& whileOpen = {})
{
    // Runs the prompt modally; the callback runs inside its event loop, types the text, then
    // confirms either with Enter or with the OK button.
    return RunModal(dlg, [&](CDialog& d) {
        Settle();
        Type(dlg.m_editPassword, typed);
        if (pressEnter)
            ev::Key(dlg.m_editPassword, Qt::Key_Return);
        else
            dlg.m_btnOk->click();
        // The zero-delay timer fires once control is back in the event loop; if the prompt stayed
        // open after the confirm, whileOpen sees it in that state, and Escape then closes it, so a
        // refused entry ends as IDCANCEL.
        QTimer::singleShot(0, &d, [&] {
            if (whileOpen)
                whileOpen();
            ev::Key(&dlg, Qt::Key_Escape);
        });
    });
}

// Fixture with the master password 123456 and the default 246810 in Settings.ini, English texts,
// and the unit's password words holding 975310; boxes records every message box the dialogs raise.
class PasswordDialogs : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        WriteText(User() + "Settings.ini",
                  std::string("[Settings]\nMasterPasswordHash=") + kMaster123456 + "\nDefaultLockPassword=246810\n");
        // Forgetting the cache makes the dialogs read the file just written instead of settings
        // left over from an earlier test.
        ForgetLockPasswordSettingsForTesting();
        g_Language = LANG_EN;
        // Starting from clean dirty flags lets each test see whether a dialog stored a password.
        StoreUnitPassword(0x97, 0x5310);  // the unit holds 975310
    }
    void TearDown() override
    {
        ForgetLockPasswordSettingsForTesting();
        SetDefaultLockPasswordBcd(0, 0);
        g_LiveSend = 1;
        TempFolders::TearDown();
    }
    // Writes the two words straight into the parameters and clears both dirty flags; for example
    // 0x97 and 0x5310 read back as 975310.
    static void StoreUnitPassword(std::uint16_t hi, std::uint16_t lo)
    {
        g_Param[PARAM_PASSWORD_HI].value = hi;
        g_Param[PARAM_PASSWORD_LO].value = lo;
        g_Param[PARAM_PASSWORD_HI].dirty = 0;
        g_Param[PARAM_PASSWORD_LO].dirty = 0;
    }
    // No text the user can see holds a password: titles, labels, buttons, boxes, the boxes' text.
    void ExpectNothingSecretShown(QWidget& dlg, const std::vector<std::string>& secrets)
    {
        // Besides gathering the texts, the check requires every line edit to be in password echo
        // mode, so only its masked display text is compared.
        std::vector<std::string> shown = boxes.Texts();
        shown.push_back(dlg.windowTitle().toStdString());
        for (const QLabel* l : dlg.findChildren<QLabel*>())
            shown.push_back(l->text().toStdString());
        for (const QPushButton* b : dlg.findChildren<QPushButton*>())
            shown.push_back(b->text().toStdString());
        for (const QLineEdit* e : dlg.findChildren<QLineEdit*>()) {
            EXPECT_EQ(e->echoMode(), QLineEdit::Password);
            shown.push_back(e->displayText().toStdString());
        }
        for (const auto& box : boxes.All())
            shown.push_back(box.caption);
        // Each gathered text is searched for each secret, and every hit fails with the text that
        // held it.
        for (const auto& text : shown)
            for (const auto& secret : secrets)
                EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }

    dlgtest::Boxes boxes;
};

}  // namespace

TEST_F(PasswordDialogs, UnlockPromptAcceptsTheUnitsPasswordAndTheMasterPassword)
{
    const struct {
        const char* what;
        int mode;
        std::string typed;
        bool pressEnter;
        int result;
        std::string password;  // set mode: what the creator reads back
        std::vector<std::string> boxes;
        std::string left;  // text left when the prompt stays open
        // The counts show the master check costs one derivation and is made only in unlock mode,
        // for six digits that are not the unit's password.
        int hashes;        // master-password hashes the check made: none for the unit's password
    } cases[] = {
        {"unit's password", 1, "975310", false, IDOK, "", {}, "", 0},
        {"Enter confirms", 1, "975310", true, IDOK, "", {}, "", 0},
        {"one place differs", 1, "975311", false, IDCANCEL, "", {}, "975311", 1},
        {"master password", 1, "123456", false, IDOK, "", {}, "", 1},
        {"five digits", 1, "97531", false, IDCANCEL, "", {"Password only for six figures!"}, "", 0},
        {"empty", 1, "", true, IDCANCEL, "", {"Password only for six figures!"}, "", 0},
        {"letters are not typed", 1, "97ab5310", false, IDOK, "", {}, "", 0},
        {"set mode, six digits", 0, "135790", false, IDOK, "135790", {}, "", 0},
        {"set mode, master", 0, "123456", false, IDOK, "123456", {}, "", 0},
        {"set mode, seven digits", 0, "1357902", false, IDCANCEL, "", {"Password only for six figures!"}, "", 0},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        CInPutPassWord dlg;
        dlg.m_nMode = c.mode;
        std::string left;
        // The derivation counter is global, so each case compares its change across one prompt.
        const int hashesBefore = PasswordKeyDerivations();
        const int result = RunPrompt(dlg, c.typed, c.pressEnter, [&] {
            left = dlg.m_editPassword->text().toStdString();
            // An empty typed text is replaced by 975310, because searching for an empty string
            // always succeeds at position 0 and would fail every check.
            ExpectNothingSecretShown(dlg, {"975310", "123456", c.typed.empty() ? "975310" : c.typed});
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(PasswordKeyDerivations() - hashesBefore, c.hashes) << c.what;
        EXPECT_EQ(dlg.m_strPassword, c.password) << c.what;
        EXPECT_EQ(dlg.m_bResetRequested, 0) << c.what;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        // The remaining text is compared only for a prompt that stayed open: a wrong six-digit
        // entry stays in the box, while a wrong length leaves the box empty.
        if (c.result == IDCANCEL) {
            EXPECT_EQ(left, c.left) << c.what;
        }
        // Every box the prompt raises must be a plain OK notice titled "Tip!" and owned by the
        // prompt.
        for (const auto& box : boxes.All()) {
            EXPECT_EQ(box.caption, "Tip!") << c.what;
            EXPECT_EQ(box.owner, dlg.GetSafeHwnd()) << c.what;
            EXPECT_EQ(box.type, MB_OK) << c.what;
        }
    }
}

TEST_F(PasswordDialogs, LettersStoredInTheUnitCanNeverBeTypedAtTheUnlockPrompt)
{
    // Stored as hi 0x12 and lo 0xAB34, the password reads back as 12AB34; the prompt never takes
    // letters as a password, so no typed text unlocks it, whether the lower-case spelling or
    // digits in place of the letters.
    StoreUnitPassword(0x12, 0xAB34);  // reads back as 12AB34
    for (const char* typed : {"12ab34", "123434", "120034"}) {
        CInPutPassWord dlg;
        dlg.m_nMode = 1;
        bool open = false;
        // open proves whileOpen ran, meaning the prompt was still open after the confirm.
        EXPECT_EQ(RunPrompt(dlg, typed, false, [&] { open = true; }), IDCANCEL) << typed;
        EXPECT_TRUE(open) << typed;
    }
}

TEST_F(PasswordDialogs, ResetOnlyInUnlockModeAndExitEndsWithCancel)
{
    // A connected, unpaused unit lets the reset button in mode 1 reach its question.
    g_Connected = 1;  // a unit is there
    g_LinkPause = 0;
    for (int mode : {0, 1}) {
        CInPutPassWord dlg;
        dlg.m_nMode = mode;
        // The reset button ends the prompt with IDCANCEL in both modes, but only in mode 1 does it
        // set m_bResetRequested.
        const int result = RunModal(dlg, [&](CDialog&) {
            Settle();
            EXPECT_EQ(dlg.m_btnReset->text().toStdString(), mode ? "reset" : "exit");
            // Setting a password unlocks nothing: its confirm button says OK.
            EXPECT_EQ(dlg.m_btnOk->text().toStdString(), mode ? "Unlock" : "OK");
            EXPECT_EQ(dlg.m_staticPrompt->text().toStdString(), "Please enter your six-digit password");
            EXPECT_TRUE(dlgtest::SaveShot(dlg, mode ? "dialog_unlock_prompt" : "dialog_lock_prompt"));
            dlg.m_btnReset->click();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_bResetRequested, mode);
        EXPECT_EQ(dlg.GetWindowText(), "Tip!");
        // Exit asks nothing; reset asks the factory-reset question (answered yes here).
        EXPECT_EQ(boxes.Texts(), mode ? std::vector<std::string>{"This operation will restore factory Settings"}
                                      : std::vector<std::string>{});
        boxes.Clear();
    }
    g_Connected = 0;
}

// The unlock prompt's reset erases the unit: it asks the factory-reset question first, No the
// default, and only for a unit that is there. No, or no unit, leaves the prompt open for the
// password and requests nothing; Yes requests the reset.
TEST_F(PasswordDialogs, ResetAsksFirstAndNeedsTheUnit)
{
    // The answers are queued in boxes before the prompt opens and are used by the boxes in order;
    // the cases that show only a notice queue none.
    const struct {
        const char* what;
        std::uint8_t connected, paused;
        std::vector<int> answers;  // of the boxes, in turn
        std::vector<std::string> boxes;
        bool requested;
    } cases[] = {
        {"no", 1, 0, {IDNO}, {"This operation will restore factory Settings"}, false},
        {"no unit", 0, 0, {}, {"No Device!"}, false},
        {"paused",
         1,
         1,
         {},
         {"The link is paused. Resume it first (click the connection button), then try again."},
         false},
        {"yes", 1, 0, {IDYES}, {"This operation will restore factory Settings"}, true},
    };
    for (const auto& c : cases) {
        g_Connected = c.connected;
        g_LinkPause = c.paused;
        for (int a : c.answers)
            boxes.Answer(a);
        CInPutPassWord dlg;
        dlg.m_nMode = 1;
        bool openAfterReset = false;
        RunModal(dlg, [&](CDialog&) {
            Settle();
            dlg.m_btnReset->click();
            // HasEnded tells whether reset closed the prompt; if it did not, the focus must be
            // back in the password box, and the test ends the prompt itself.
            openAfterReset = !dlg.HasEnded();
            if (openAfterReset) {
                EXPECT_TRUE(dlg.m_editPassword->hasFocus()) << c.what;
                dlg.EndDialog(IDCANCEL);
            }
        });
        EXPECT_EQ(openAfterReset, !c.requested) << c.what;
        EXPECT_EQ(dlg.m_bResetRequested, c.requested ? 1 : 0) << c.what;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        const auto all = boxes.All();
        // Only with a connected, unpaused unit is the single box the Yes/No question; the other
        // cases show a notice whose type is not checked.
        if (c.connected && !c.paused) {
            ASSERT_EQ(all.size(), 1u) << c.what;
            EXPECT_EQ(all[0].type & MB_TYPEMASK, MB_YESNO);
            EXPECT_EQ(all[0].type & MB_DEFMASK, MB_DEFBUTTON2) << "No is the default answer";
            EXPECT_EQ(all[0].caption, "Warning");
        }
        boxes.Clear();
    }
    g_Connected = 0;
    g_LinkPause = 0;
}

TEST_F(PasswordDialogs, WithoutAMasterPasswordOnlyTheUnitsPasswordUnlocks)
{
    // An empty hash entry means there is no master password, so 123456 is refused like any other
    // wrong entry.
    WriteText(User() + "Settings.ini", "[Settings]\nMasterPasswordHash=\n");
    ForgetLockPasswordSettingsForTesting();
    for (const char* typed : {"123456", "000000", "999999"}) {
        CInPutPassWord dlg;
        dlg.m_nMode = 1;
        EXPECT_EQ(RunPrompt(dlg, typed, false), IDCANCEL) << typed;
    }
    CInPutPassWord dlg;
    dlg.m_nMode = 1;
    EXPECT_EQ(RunPrompt(dlg, "975310", false), IDOK);
}

TEST_F(PasswordDialogs, PasswordCheckAcceptsTheUnitsOrTheMasterPassword)
{
    g_LiveSend = 0;  // the master path marks the words whatever this says
    // Only the master path writes the default lock password 246810 back into both words and marks
    // them dirty; a matching unit password leaves the words untouched.
    const struct {
        const char* what;
        const char* typed;
        int result;
        std::uint16_t hi, lo;
        int dirty;
        std::vector<std::string> boxes;
        int hashes;  // master-password hashes the check made: none for the unit's password
    } cases[] = {
        {"unit's password", "975310", IDOK, 0x97, 0x5310, 0, {}, 0},
        {"master password writes the default back", "123456", IDOK, 0x24, 0x6810, 1, {}, 1},
        {"wrong", "975311", IDCANCEL, 0x97, 0x5310, 0, {"Wrong password!"}, 1},
        {"empty", "", IDCANCEL, 0x97, 0x5310, 0, {"Wrong password!"}, 0},
    };
    for (const auto& c : cases) {
        // The words and flags are reset before each case because the master case overwrites them.
        StoreUnitPassword(0x97, 0x5310);
        boxes.Clear();
        CPassWord dlg;
        const int hashesBefore = PasswordKeyDerivations();
        const int result = RunModal(dlg, [&](CDialog& d) {
            Settle();
            // The expected text comes from the unit's words, 0x97 and 0x5310 giving 975310; the
            // new-password fields stay disabled until the change flow's first stage passes.
            EXPECT_EQ(dlg.m_strExpected, "975310");
            EXPECT_FALSE(dlg.m_editNew->isEnabled());
            EXPECT_FALSE(dlg.m_staticAgain->isEnabled());
            EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
            dlg.m_editCurrent->setText(c.typed);
            dlg.m_btnOk->click();
            // After OK, the timer checks what is left on screen and leaves with Exit; for a
            // refused entry that gives IDCANCEL.
            QTimer::singleShot(0, &d, [&] {
                ExpectNothingSecretShown(dlg, {"975310", "123456"});
                dlg.m_btnExit->click();
            });
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(PasswordKeyDerivations() - hashesBefore, c.hashes) << c.what;
        EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].value, c.hi) << c.what;
        EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].value, c.lo) << c.what;
        EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].dirty, c.dirty) << c.what;
        EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].dirty, c.dirty) << c.what;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        // Every box this dialog raises must carry the caption "Password".
        for (const auto& box : boxes.All())
            EXPECT_EQ(box.caption, "Password") << c.what;
    }
}

// The change button works in two stages: first it checks the current password and enables the new
// fields under the label "Sure to modify", then it checks and stores the new password and goes
// back to "Change PW".
TEST_F(PasswordDialogs, ChangeFlow)
{
    CPassWord dlg;
    const int result = RunModal(dlg, [&](CDialog& d) {
        Settle();
        EXPECT_EQ(dlg.m_btnChange->text().toStdString(), "Change PW");
        // First stage needs the current password (or the master password).
        dlg.m_editCurrent->setText("111111");
        dlg.m_btnChange->click();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Wrong password!"}));
        EXPECT_FALSE(dlg.m_editNew->isEnabled());

        dlg.m_editCurrent->setText("975310");
        const int hashesBefore = PasswordKeyDerivations();
        dlg.m_btnChange->click();
        // Matching the unit's own password needs no key derivation.
        EXPECT_EQ(PasswordKeyDerivations(), hashesBefore) << "the unit's password needs no hash";
        EXPECT_EQ(dlg.m_btnChange->text().toStdString(), "Sure to modify");
        EXPECT_TRUE(dlg.m_editNew->isEnabled() && dlg.m_editAgain->isEnabled());
        EXPECT_TRUE(dlg.m_staticNew->isEnabled() && dlg.m_staticAgain->isEnabled());
        EXPECT_TRUE(dlgtest::SaveShot(dlg, "dialog_password_change"));

        const struct {
            const char* typed;
            const char* again;
            const char* box;
        } refused[] = {
            {"13579", "13579", "Password only for six figures!"},
            {"13579a", "13579a", "Password only for six figures!"},  // letters would be packed as digits
            {"135790", "135791", "The new passwords don't match!"},
        };
        // Each refused new password must raise its own box and leave the HI word clean, which
        // shows that nothing was stored.
        for (const auto& r : refused) {
            boxes.Clear();
            dlg.m_editNew->setText(r.typed);
            dlg.m_editAgain->setText(r.again);
            dlg.m_btnChange->click();
            EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{r.box})) << r.typed;
            EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].dirty, 0) << r.typed;
        }

        boxes.Clear();
        dlg.m_editNew->setText("135790");
        dlg.m_editAgain->setText("135790");
        dlg.m_btnChange->click();
        EXPECT_TRUE(boxes.Texts().empty());
        // 135790 packs into hi 0x13 and lo 0x5790, and both words are marked dirty.
        EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].value, 0x13);
        EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].value, 0x5790);
        EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].dirty, 1);
        EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].dirty, 1);
        EXPECT_EQ(dlg.m_btnChange->text().toStdString(), "Change PW");
        EXPECT_FALSE(dlg.m_editNew->isEnabled());

        // A second change again needs the old password (or the master password) in the box.
        dlg.m_editCurrent->setText("123456");
        // The master password in the current box also opens the second stage.
        dlg.m_btnChange->click();
        dlg.m_editNew->setText("864200");
        dlg.m_editAgain->setText("864200");
        dlg.m_btnChange->click();
        EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].value, 0x86);
        EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].value, 0x4200);

        ExpectNothingSecretShown(dlg, {"975310", "123456", "135790", "864200"});
        // OK still compares with the password the dialog opened with.
        dlg.m_editCurrent->setText("975310");
        dlg.m_btnOk->click();
        (void)d;
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(PasswordDialogs, CancelAndTextsInChinese)
{
    // The title and labels switch to traditional Chinese when g_Language is LANG_ZH_TW; English is
    // restored at the end because g_Language is global.
    g_Language = LANG_ZH_TW;
    CPassWord dlg;
    const int result = RunModal(dlg, [&](CDialog& d) {
        Settle();
        EXPECT_EQ(d.GetWindowText(), "密碼");
        EXPECT_EQ(dlg.m_staticPassword->text().toStdString(), "密碼:");
        EXPECT_EQ(dlg.m_staticAgain->text().toStdString(), "確認密碼:");
        EXPECT_TRUE(dlgtest::SaveShot(dlg, "dialog_password"));
        // Escape ends the dialog with IDCANCEL without any password check.
        ev::Key(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    g_Language = LANG_EN;
}
