/*
 * Shows one slider and one label per input volume, and each slider reads and writes its own entry
 * of the parameter store. The constructor creates the widgets and binds each slider's redraw and
 * move callbacks to that slider's index. OnInitDialog then sets the title, each slider's range,
 * its starting position from g_Param, the labels and the layout. A redraw only re-texts its label,
 * while a move by the user converts the position back to a value and stores it through SetParam.
 */
#include "pages/ui/win_in_vol.h"

#include "device/params/param_store.h"
#include "pages/settings_values.h"
#include "pages/ui/dialog_frame.h"
#include "pages/ui/redraw_slider.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <QLabel>

CWin_InVOL::CWin_InVOL(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    setFixedSize(280, 140);
    m_sliderOptCoax = new RedrawSlider(this);
    m_sliderUsb = new RedrawSlider(this);
    m_sliderBt = new RedrawSlider(this);
    for (int k = 0; k < INPUT_VOLUME_SLIDERS; ++k) {
        m_staticLabel[k] = new QLabel(this);
        // Each lambda captures k by value, so every callback knows which slider fired it.
        Slider(k)->onRedraw = [this, k](int position) { OnNMCustomdrawVolume(k, position); };
        Slider(k)->onUserMove = [this, k](int position) { OnVolumeMoved(k, position); };
    }
}

CWin_InVOL::~CWin_InVOL() = default;

RedrawSlider* CWin_InVOL::Slider(int k) const
{
    // Index 0 is the optical/coaxial slider, 1 the USB one, and any other index the Bluetooth one.
    return k == 0 ? m_sliderOptCoax : k == 1 ? m_sliderUsb : m_sliderBt;
}

BOOL CWin_InVOL::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lang = CurrentLanguage();
    SetWindowText(Text(TXT_INPUT_VOL, 0, lang));
    for (int k = 0; k < INPUT_VOLUME_SLIDERS; ++k) {
        RedrawSlider* slider = Slider(k);
        // Positions run from 0 to INPUT_VOLUME_POSITIONS - 1; InputVolumePosition converts the
        // stored parameter value into one of them.
        slider->setRange(0, INPUT_VOLUME_POSITIONS - 1);
        slider->setValue(InputVolumePosition(g_Param[InputVolumeParam(k)].value));
        m_staticLabel[k]->setText(QString::fromStdString(InputVolumeOpenLabel(lang, k, slider->value())));
        // Each row sits 42 pixels below the one before it, with the label at x 10 and the slider
        // at x 112, so k 0, 1 and 2 land at y 20, 62 and 104.
        m_staticLabel[k]->setGeometry(10, 20 + 42 * k, 100, 22);
        slider->setGeometry(112, 20 + 42 * k, 150, 22);
    }
    return TRUE;
}

// Opening the dialog or drawing it again writes nothing: a volume between two slider steps
// stays as the unit holds it until the user moves that slider.
void CWin_InVOL::OnNMCustomdrawVolume(int k, int position)
{
    m_staticLabel[k]->setText(QString::fromStdString(InputVolumeLabel(CurrentLanguage(), k, position)));
}

// Only a move made by the user reaches this handler, and it stores the position converted back by
// InputVolumeValue.
void CWin_InVOL::OnVolumeMoved(int k, int position) { SetParam(InputVolumeParam(k), InputVolumeValue(position)); }
