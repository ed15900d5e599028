// CPassWord: the password check.
#include "pages/passwords/ui/password_check.h"

#include "pages/common/dialog_units.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/passwords/lock_passwords.h"
#include "pages/passwords/password_texts.h"
#include "text/lang_text.h"
#include "text/ui/dialog_message.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The edits have no validator: letters can be typed, so a password the unit holds with letters can
// still be matched.
QLineEdit* PasswordEdit(QWidget* parent, DluRect r)
{
    auto* edit = NewInDialogUnits<QLineEdit>(parent, r);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

CPassWord::CPassWord(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    SetDialogSizeInUnits(this, 238, 126);
    m_staticPassword = NewInDialogUnits<QLabel>(this, {10, 15, 63, 15});
    m_editCurrent = PasswordEdit(this, {80, 15, 137, 15});
    m_staticNew = NewInDialogUnits<QLabel>(this, {10, 45, 63, 15});
    m_editNew = PasswordEdit(this, {80, 45, 137, 15});
    m_staticAgain = NewInDialogUnits<QLabel>(this, {10, 75, 63, 15});
    m_editAgain = PasswordEdit(this, {80, 75, 137, 15});
    m_btnOk = NewInDialogUnits<QPushButton>(this, {7, 100, 70, 19});
    m_btnOk->setDefault(true);
    m_btnChange = NewInDialogUnits<QPushButton>(this, {84, 100, 70, 19});
    m_btnExit = NewInDialogUnits<QPushButton>(this, {161, 100, 70, 19});
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(m_btnExit, &QPushButton::clicked, this, [this] { OnBnClickedCancel(); });
    connect(m_btnChange, &QPushButton::clicked, this, [this] { OnBnClickedChangePassword(); });
}

CPassWord::~CPassWord() = default;

// The new-password edits and their labels switch together; they start disabled so that only a
// checked current password opens them.
void CPassWord::EnableChangeFields(bool enable)
{
    for (QWidget* w : {static_cast<QWidget*>(m_editNew), static_cast<QWidget*>(m_editAgain),
                       static_cast<QWidget*>(m_staticNew), static_cast<QWidget*>(m_staticAgain)})
        w->setEnabled(enable);
}

BOOL CPassWord::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableChangeFields(false);
    // Keeps the check above the other windows while it waits.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int lang = CurrentLanguage();
    SetWindowText(TXT_PW_PASSWORD[lang]);
    m_staticPassword->setText(QString::fromUtf8(TXT_PW_PASSWORD[lang]) + QLatin1Char(':'));
    m_btnOk->setText(QString::fromUtf8(TXT_PW_OK[lang]));
    m_btnExit->setText(QString::fromUtf8(TXT_PW_EXIT[lang]));
    m_btnChange->setText(QString::fromUtf8(TXT_PW_CHANGE[lang]));
    m_staticNew->setText(QString::fromUtf8(TXT_PW_NEW[lang]));
    m_staticAgain->setText(QString::fromUtf8(TXT_PW_CONFIRM[lang]));
    // Read once when the dialog opens; every check in this dialog compares against this copy.
    m_strExpected = ExpectedLockPassword();
    m_editCurrent->setFocus();
    CenterOnOwner(this);
    return TRUE;
}

void CPassWord::OnBnClickedOk()
{
    switch (CheckCurrentPassword(m_editCurrent->text().toStdString(), m_strExpected)) {
    case CurrentPasswordOutcome::Master:
        // The master password puts the default lock password back into the unit.
        StoreLockPassword(DefaultLockPassword());
        EndDialog(IDOK);
        return;
    case CurrentPasswordOutcome::User:
        EndDialog(IDOK);
        return;
    case CurrentPasswordOutcome::Wrong:
        // The dialog stays open for another try.
        ShowDialogMessage(this, TXT_PW_WRONG.Get());
        return;
    }
}

// The exit button and Escape, through OnCancel, both end with IDCANCEL.
void CPassWord::OnBnClickedCancel() { EndDialog(IDCANCEL); }

void CPassWord::OnBnClickedChangePassword()
{
    const int lang = CurrentLanguage();
    // First stage: the same check as OK, and both the user and the master password pass, but here
    // the master password does not restore the default.
    if (!m_bConfirmStage) {
        if (CheckCurrentPassword(m_editCurrent->text().toStdString(), m_strExpected) == CurrentPasswordOutcome::Wrong) {
            ShowDialogMessage(this, TXT_PW_WRONG.Get());
            return;
        }
        EnableChangeFields(true);
        m_bConfirmStage = true;
        m_btnChange->setText(QString::fromUtf8(TXT_PW_SURE[lang]));
        return;
    }
    PasswordWords words;
    // Needs six ASCII digits typed the same twice; on Ok, words holds them packed.
    switch (CheckNewPassword(m_editNew->text().toStdString(), m_editAgain->text().toStdString(), &words)) {
    case NewPasswordOutcome::NotSixDigits:
        ShowDialogMessage(this, TXT_PW_SIX_FIGURES.Get());
        return;
    case NewPasswordOutcome::Mismatch:
        ShowDialogMessage(this, TXT_PW_MISMATCH.Get());
        return;
    case NewPasswordOutcome::Ok:
        // Stores at once, then returns to the first stage with the fields disabled; the dialog
        // stays open.
        StoreLockPassword(words);
        m_bConfirmStage = false;
        m_btnChange->setText(QString::fromUtf8(TXT_PW_CHANGE[lang]));
        EnableChangeFields(false);
        return;
    }
}
