// CInPutPassWord: the lock button's password prompt.
#include "pages/passwords/ui/lock_prompt.h"

#include "pages/common/dialog_units.h"
#include "pages/common/factory_reset_question.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/common/unit_gate.h"
#include "pages/passwords/lock_passwords.h"
#include "pages/passwords/password_texts.h"
#include "text/lang_text.h"
#include "text/ui/dialog_message.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// Texts are not set here because they depend on m_nMode, which the opener sets before the dialog
// opens.
CInPutPassWord::CInPutPassWord(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    SetDialogSizeInUnits(this, 155, 83);
    m_staticPrompt = NewInDialogUnits<QLabel>(this, {7, 7, 141, 14});
    m_editPassword = NewInDialogUnits<QLineEdit>(this, {7, 28, 141, 17});
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setAlignment(Qt::AlignCenter);
    // Lets only ASCII digits in, of any count; the length of six is checked when OK is pressed.
    m_editPassword->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editPassword));
    m_btnOk = NewInDialogUnits<QPushButton>(this, {7, 56, 61, 20});
    m_btnOk->setDefault(true);
    m_btnReset = NewInDialogUnits<QPushButton>(this, {87, 56, 61, 20});
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(m_btnReset, &QPushButton::clicked, this, [this] { OnBnClickedReset(); });
}

CInPutPassWord::~CInPutPassWord() = default;

BOOL CInPutPassWord::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lang = CurrentLanguage();
    SetWindowText(TXT_PW_TIP[lang]);
    m_staticPrompt->setText(QString::fromUtf8(TXT_PW_ENTER_SIX[lang]));
    // Mode 1 shows unlock and reset; mode 0 shows OK and exit.
    m_btnOk->setText(QString::fromUtf8(m_nMode == 1 ? TXT_PW_UNLOCK[lang] : TXT_PW_OK[lang]));
    m_btnReset->setText(QString::fromUtf8(m_nMode == 1 ? TXT_PW_RESET[lang] : TXT_PW_EXIT[lang]));
    m_editPassword->setFocus();
    CenterOnOwner(this);
    return TRUE;
}

void CInPutPassWord::OnBnClickedOk()
{
    const std::string typed = m_editPassword->text().toStdString();
    // The unit's password is read again on each press, from the current parameter values.
    switch (CheckLockPrompt(m_nMode, typed, ExpectedLockPassword())) {
    case LockPromptOutcome::WrongLength:
        ShowDialogMessage(this, TXT_PW_SIX_FIGURES.Get());
        // Cleared, so the next try starts from an empty box.
        m_editPassword->clear();
        return;
    case LockPromptOutcome::Wrong:
        return;  // the prompt stays open, silently
    case LockPromptOutcome::Accept:
        // Only the set mode hands the digits back; unlocking leaves m_strPassword as it was.
        if (m_nMode != 1)
            m_strPassword = typed;
        EndDialog(IDOK);
        return;
    }
}

void CInPutPassWord::OnBnClickedReset()
{
    // In mode 0 this button is "exit" and just cancels.
    if (m_nMode == 1) {
        // The reset erases the unit: it needs the unit and asks first, as the menu's reset
        // does. Refused or answered No, the prompt stays open for the password.
        if (!UnitReadyForCommand() || !AskFactoryReset()) {
            m_editPassword->setFocus();
            return;
        }
        // Set only after the unit is ready and the user said Yes; the dialog still closes with
        // IDCANCEL, so the opener reads this flag to tell a reset from an exit.
        m_bResetRequested = 1;
    }
    EndDialog(IDCANCEL);
}
