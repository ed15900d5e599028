// CWin_InVOL: the input volumes dialog.
#include "pages/settings/ui/input_volumes.h"

#include "device/params/param_store.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/settings/settings_values.h"
#include "pages/settings/ui/redraw_slider.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <QLabel>
#include <QStringList>

namespace {

// The dialog's pixels are those of the reference dialog font; they grow with a wider one.
QRect Scaled(const QWidget* dialog, int x, int y, int width, int height)
{
    const DialogBaseUnits u = DialogUnitsOf(dialog);
    return QRect(ReferencePixelsX(x, u), ReferencePixelsY(y, u), ReferencePixelsX(width, u),
                 ReferencePixelsY(height, u));
}

// Every text a slider's label can show: both forms at every position.
QStringList AllLabels(int lang, int k)
{
    QStringList texts;
    for (int position = 0; position < INPUT_VOLUME_POSITIONS; ++position)
        texts << QString::fromStdString(InputVolumeOpenLabel(lang, k, position))
              << QString::fromStdString(InputVolumeLabel(lang, k, position));
    return texts;
}

}  // namespace

CWin_InVOL::CWin_InVOL(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    setFixedSize(Scaled(this, 0, 0, 280, 140).size());
    m_sliderOptCoax = new RedrawSlider(this);
    m_sliderUsb = new RedrawSlider(this);
    m_sliderBt = new RedrawSlider(this);
    for (int k = 0; k < INPUT_VOLUME_SLIDERS; ++k) {
        m_staticLabel[k] = new QLabel(this);
        Slider(k)->onRedraw = [this, k](int position) { OnNMCustomdrawVolume(k, position); };
        Slider(k)->onUserMove = [this, k](int position) { OnVolumeMoved(k, position); };
    }
}

CWin_InVOL::~CWin_InVOL() = default;

RedrawSlider* CWin_InVOL::Slider(int k) const { return k == 0 ? m_sliderOptCoax : k == 1 ? m_sliderUsb : m_sliderBt; }

BOOL CWin_InVOL::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lang = CurrentLanguage();
    SetWindowText(Text(TXT_INPUT_VOL, 0, lang));
    for (int k = 0; k < INPUT_VOLUME_SLIDERS; ++k) {
        RedrawSlider* slider = Slider(k);
        slider->setRange(0, INPUT_VOLUME_POSITIONS - 1);
        slider->setValue(InputVolumePosition(g_Param[InputVolumeParam(k)].value));
        m_staticLabel[k]->setText(QString::fromStdString(InputVolumeOpenLabel(lang, k, slider->value())));
        m_staticLabel[k]->setGeometry(Scaled(this, 10, 20 + 42 * k, 100, 22));
        slider->setGeometry(Scaled(this, 112, 20 + 42 * k, 150, 22));
    }
    WidenLabelColumn(this, {{m_staticLabel[0], WidestTextWidth(m_staticLabel[0], AllLabels(lang, 0))},
                            {m_staticLabel[1], WidestTextWidth(m_staticLabel[1], AllLabels(lang, 1))},
                            {m_staticLabel[2], WidestTextWidth(m_staticLabel[2], AllLabels(lang, 2))}});
    CenterOnOwner(this);
    return TRUE;
}

// Opening the dialog or drawing it again writes nothing: a volume between two slider steps
// stays as the unit holds it until the user moves that slider.
void CWin_InVOL::OnNMCustomdrawVolume(int k, int position)
{
    m_staticLabel[k]->setText(QString::fromStdString(InputVolumeLabel(CurrentLanguage(), k, position)));
}

void CWin_InVOL::OnVolumeMoved(int k, int position)
{
    StoreSliderMove(*Slider(k), InputVolumeParam(k), InputVolumeValue(position));
}
