#include "app/ui/about_dlg.h"

#include "app/about_texts.h"
#include "app/ui/program_icon.h"
#include "device/link/link_state.h"
#include "text/lang_text.h"

#include <QLabel>

namespace {

// The box is 170 x 62 dialog units of a 9-point face: about 1.5 pixels per unit across
// and 1.625 down.
int Dx(int units) { return units * 3 / 2; }
int Dy(int units) { return units * 13 / 8; }

QLabel* Line(QWidget* parent, int x, int y)
{
    auto* label = new QLabel(parent);
    label->setGeometry(Dx(x), Dy(y), Dx(114), Dy(8) + 2);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(parent)
{
    setFixedSize(Dx(170), Dy(62));
    auto* icon = new QLabel(this);
    icon->setGeometry(Dx(14), Dy(14), 32, 32);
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
    m_lblDevice->setText(QString::fromStdString(AboutDeviceLine(lang, g_DeviceVersion.load())));
    m_lblSoftware->setText(QString::fromStdString(AboutSoftwareLine(lang)));
    m_lblBuild->setText(QString::fromStdString(AboutBuildLine()));
    return TRUE;
}
