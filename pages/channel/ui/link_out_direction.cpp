// CWinK300Joint: the Link Out direction question.
#include "pages/channel/ui/link_out_direction.h"

#include "pages/common/ui/dialog_frame.h"
#include "text/text_table.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString Str(TextId id) { return QString::fromUtf8(Text(id)); }

}  // namespace

CWinK300Joint::CWinK300Joint(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    m_text = NewInDialogUnits<QLabel>(this, {7, 7, 178, 14});
    m_text->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        m_radio[i] = NewInDialogUnits<QRadioButton>(this, {21, i == 0 ? 25 : 46, 144, 10});
        m_radio[i]->setObjectName(QStringLiteral("radio_%1").arg(1000 + i));
    }
    // OK pairs the channels and copies the keyed side's settings over the others: it is
    // pressed by a click only, never by Enter or by Space on a focused button.
    m_btnOk = NewInDialogUnits<QPushButton>(this, {7, 74, 73, 17});
    m_btnCancel = NewInDialogUnits<QPushButton>(this, {112, 74, 73, 17});
    for (QPushButton* b : {m_btnOk, m_btnCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    connect(m_btnOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    SetDialogSizeInUnits(this, 192, 98);
}

CWinK300Joint::~CWinK300Joint() = default;

BOOL CWinK300Joint::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Named for the button that opens it.
    setWindowTitle(Str(TXT_LINK_OUT));
    m_text->setText(Str(TXT_CHOOSE_BENCHMARK));
    m_radio[0]->setText(Str(TXT_COPY_LEFT_TO_RIGHT));
    m_radio[1]->setText(Str(TXT_COPY_RIGHT_TO_LEFT));
    m_btnOk->setText(Str(TXT_OK));
    m_btnCancel->setText(Str(TXT_EXIT));
    m_radio[0]->setChecked(true);
    m_nDirection = JOINT_LEFT_TO_RIGHT;
    CenterOnOwner(this);
    return TRUE;
}

void CWinK300Joint::Confirm()
{
    if (m_radio[1]->isChecked())
        m_nDirection = JOINT_RIGHT_TO_LEFT;
    EndDialog(IDOK);
}
