#include "app/ui/about_dlg.h"

#include "app/about_texts.h"
#include "app/ui/program_icon.h"
#include "device/link/link_state.h"
#include "pages/common/ui/dialog_frame.h"
#include "text/lang_text.h"

#include <QLabel>

namespace {

// The box is 170 x 62 dialog units of a 9-point face; its lines are 114 units wide and
// 8 high, or as wide as their text.
constexpr double kFontPoints = 9.0;

QLabel* Line(QWidget* parent, int x, int y) { return NewInDialogUnits<QLabel>(parent, {x, y, 114, 8}); }

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(parent)
{
    QFont f = font();
    f.setPointSizeF(kFontPoints);
    setFont(f);
    SetDialogSizeInUnits(this, 170, 62);
    auto* icon = NewInDialogUnits<QLabel>(this, {14, 14, 20, 20});
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    m_lblDevice = Line(this, 42, 14);
    m_lblSoftware = Line(this, 42, 24);
    m_lblBuild = Line(this, 42, 34);
}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lang = CurrentLanguage();
    SetWindowText(AboutCaption(lang));
    m_lblDevice->setText(QString::fromStdString(AboutDeviceLine(lang, ToldDeviceVersion())));
    m_lblSoftware->setText(QString::fromStdString(AboutSoftwareLine(lang)));
    m_lblBuild->setText(QString::fromStdString(AboutBuildLine(lang)));
    // The version lines are what a support call asks for: each is shown whole.
    WidenLabelColumn(this, {{m_lblDevice, WidestTextWidth(m_lblDevice, {m_lblDevice->text()})},
                            {m_lblSoftware, WidestTextWidth(m_lblSoftware, {m_lblSoftware->text()})},
                            {m_lblBuild, WidestTextWidth(m_lblBuild, {m_lblBuild->text()})}});
    CenterOnOwner(this);
    return TRUE;
}
