// CNoise_Gate: the noise-gate dialog.
#include "pages/settings/ui/noise_gate.h"

#include "controls/skins/skin_manifest.h"
#include "controls/ui/image_button.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/settings/settings_values.h"
#include "pages/settings/ui/redraw_slider.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <QLabel>
#include <QStringList>

namespace {

// OnMessage returns 1 for any message whose code equals this id, without passing it on to CDialog.
constexpr UINT kHiddenButtonId = 1013;

// Every text the label can show: both forms at every position.
QStringList AllLabels(int lang)
{
    QStringList texts;
    // Runs over the same 0..NOISE_GATE_POSITIONS-1 range the slider is given, so every reachable
    // text is measured.
    for (int position = 0; position < NOISE_GATE_POSITIONS; ++position)
        texts << QString::fromStdString(NoiseGateOpenLabel(lang, position))
              << QString::fromStdString(NoiseGateLabel(lang, position));
    return texts;
}

}  // namespace

CNoise_Gate::CNoise_Gate(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    // The size is in dialog units of the font applied just before, so ApplyDialogFont must come
    // first.
    SetDialogSizeInUnits(this, 138, 36);
    m_staticThreshold = NewInDialogUnits<QLabel>(this, {7, 11, 49, 14});
    m_sliderThreshold = NewInDialogUnits<RedrawSlider>(this, {59, 11, 72, 14});
    // A paint only relabels; a position is stored only through onUserMove, which the slider fires
    // from user actions.
    m_sliderThreshold->onRedraw = [this](int position) { OnNMCustomdrawThreshold(position); };
    m_sliderThreshold->onUserMove = [this](int position) { OnThresholdMoved(position); };
}

CNoise_Gate::~CNoise_Gate() = default;

BOOL CNoise_Gate::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lang = CurrentLanguage();
    SetWindowText(Text(TXT_NOISE_GATE, 0, lang));

    // The button is created and given its image, then moved to x = -120 and hidden, so it neither
    // shows nor takes clicks.
    m_btnHidden = new CGDI_Button(this);
    m_btnHidden->Create(this, RECT{120, 17, 174, 43}, kHiddenButtonId);
    m_btnHidden->SetIndex(0);
    m_btnHidden->SetImage(nullptr, IDR_GATE_SWITCH_PNG);

    m_sliderThreshold->setRange(0, NOISE_GATE_POSITIONS - 1);
    // setValue triggers no action, so it does not reach onUserMove, and opening the dialog stores
    // nothing.
    m_sliderThreshold->setValue(NoiseGatePosition(g_Param[PARAM_NOISE_GATE].value));
    // The bare open form stays until the first paint replaces it with the padded form through
    // OnNMCustomdrawThreshold.
    m_staticThreshold->setText(QString::fromStdString(NoiseGateOpenLabel(lang, m_sliderThreshold->value())));

    m_btnHidden->setGeometry(-120, 17, 54, 26);
    m_btnHidden->hide();
    // The label is sized to the widest of all the texts, so it never has to grow while the slider
    // moves.
    WidenLabelColumn(this, {{m_staticThreshold, WidestTextWidth(m_staticThreshold, AllLabels(lang))}});
    CenterOnOwner(this);
    return TRUE;
}

LRESULT CNoise_Gate::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kHiddenButtonId)
        return 1;  // the hidden button does nothing
    return CDialog::OnMessage(msg, wParam, lParam);
}

// Opening the dialog or drawing it again writes nothing: a threshold between two slider
// steps stays as the unit holds it until the user moves the slider.
void CNoise_Gate::OnNMCustomdrawThreshold(int position)
{
    m_staticThreshold->setText(QString::fromStdString(NoiseGateLabel(CurrentLanguage(), position)));
}

void CNoise_Gate::OnThresholdMoved(int position)
{
    // NoiseGateValue turns the slider position into the parameter's encoding before
    // StoreSliderMove compares and stores it.
    StoreSliderMove(*m_sliderThreshold, PARAM_NOISE_GATE, NoiseGateValue(position));
}
