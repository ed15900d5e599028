// CMyMessBox: the Reset Out question.
#include "pages/channel/ui/reset_out_question.h"

#include "controls/ui/control_support.h"
#include "pages/common/page_faces.h"
#include "pages/common/ui/dialog_frame.h"
#include "text/text_table.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Each text holds three language versions; Get() gives the one shown.
constexpr LangText kQuestion{"输出配置清空或者恢复默认!", "輸出配置清空或者恢復默認!",
                             "The output map emptied or restore default!"};
constexpr LangText kButtons[3] = {
    {"清空", "清空", "Emptied"},
    {"默认", "默認", "Default"},
    {"取消", "取消", "Cancel"},
};
// The rectangles are left, top, right and bottom in pixels: the first button sits at (22, 101), 90
// wide and 26 high.
constexpr RECT kButtonRects[3] = {{22, 101, 112, 127}, {135, 101, 225, 127}, {247, 101, 337, 127}};
constexpr int kWidth = 360;
constexpr int kHeight = 175;

QString Str(const LangText& t) { return QString::fromUtf8(t.Get()); }

}  // namespace

// Nothing is built here; the widgets are made in OnInitDialog.
CMyMessBox::CMyMessBox(QWidget* parent) : CDialog(parent) {}

CMyMessBox::~CMyMessBox() = default;

BOOL CMyMessBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(Str(TextRow(TXT_TIP)));
    m_font = MakeCellFont(PageUiFace(), 20);

    // The null checks let OnInitDialog run again without creating second widgets or connections;
    // text, geometry and font are reapplied each time.
    if (!m_static)
        m_static = new QLabel(this);
    m_static->setObjectName(QStringLiteral("static_%1").arg(IDC_MESS_BOX_TEXT));
    m_static->setText(Str(kQuestion));
    m_static->setAlignment(Qt::AlignCenter);
    m_static->setGeometry(0, 30, 360, 50);
    m_static->setFont(m_font);

    for (int i = 0; i < 3; ++i) {
        if (!m_btn[i]) {
            m_btn[i] = new QPushButton(this);
            const UINT id = IDC_MESS_BOX_FIRST + static_cast<UINT>(i);
            m_btn[i]->setObjectName(QStringLiteral("button_%1").arg(id));
            // No key may press a choice (Emptied wipes every speaker role): the buttons
            // take neither Enter nor the keyboard focus that Space would press.
            m_btn[i]->setAutoDefault(false);
            m_btn[i]->setDefault(false);
            m_btn[i]->setFocusPolicy(Qt::ClickFocus);
            // The button's id is captured, so a click reaches OnCommand just as a command with
            // that id would.
            connect(m_btn[i], &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        }
        const RECT& r = kButtonRects[i];
        m_btn[i]->setText(Str(kButtons[i]));
        m_btn[i]->setGeometry(r.left, r.top, RectWidth(r), RectHeight(r));
        m_btn[i]->setFont(m_font);
    }

    resize(kWidth, kHeight);
    CenterOnOwner(this);
    return TRUE;
}

void CMyMessBox::OnCommand(UINT nId)
{
    switch (nId) {
    case IDC_MESS_BOX_FIRST:
        m_nResult = MESS_BOX_EMPTY;
        EndDialog(IDOK);
        break;
    case IDC_MESS_BOX_FIRST + 1:
        m_nResult = MESS_BOX_DEFAULT;
        EndDialog(IDOK);
        break;
    case IDC_MESS_BOX_FIRST + 2:
        m_nResult = MESS_BOX_CANCEL;
        EndDialog(IDCANCEL);
        break;
    default:
        break;
    }
}
