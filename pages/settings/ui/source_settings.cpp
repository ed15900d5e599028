// CDefaultSet: the boot source and attenuation dialog.
#include "pages/settings/ui/source_settings.h"

#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/settings/settings_values.h"
#include "pages/settings/ui/redraw_slider.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>

namespace {

// Every text the attenuation label can show: both forms at every position.
QStringList AttenuationLabels(int lang)
{
    QStringList texts;
    for (int position = 0; position <= ATTENUATION_MAX; ++position)
        texts << QString::fromStdString(AttenuationOpenLabel(lang, position))
              << QString::fromStdString(AttenuationLabel(lang, position));
    return texts;
}

}  // namespace

CDefaultSet::CDefaultSet(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    SetDialogSizeInUnits(this, 171, 57);

    m_staticAttenuation = NewInDialogUnits<QLabel>(this, {7, 10, 157, 14});
    m_staticBootSource = NewInDialogUnits<QLabel>(this, {7, 21, 70, 12});
    m_staticBootSource->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The template's drop-down height (49) is the open list; the closed box is one line.
    m_comboBootSource = NewInDialogUnits<QComboBox>(this, {81, 21, 72, 14});
    m_sliderAttenuation = NewInDialogUnits<RedrawSlider>(this, {7, 36, 157, 14});

    // Only the user's choice stores the boot source: a selection made in code must not.
    connect(m_comboBootSource, &QComboBox::activated, this, [this](int item) { OnCbnSelchangeBootSource(item); });
    m_sliderAttenuation->onRedraw = [this](int position) { OnNMCustomdrawAttenuation(position); };
    m_sliderAttenuation->onUserMove = [this](int position) { OnAttenuationMoved(position); };
}

CDefaultSet::~CDefaultSet() = default;

BOOL CDefaultSet::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    const int lang = CurrentLanguage();

    m_staticBootSource->setText(QString::fromUtf8(Text(TXT_BOOT_DEFAULT_SOURCE, 0, lang)) + QLatin1Char(':'));
    m_comboBootSource->clear();
    m_comboBootSource->addItems({QStringLiteral("AUX"), QString::fromUtf8(Text(TXT_HI_LEVEL, 0, lang)),
                                 QStringLiteral("OPT"), QStringLiteral("COAX"), QStringLiteral("USB")});
    m_comboBootSource->setCurrentIndex(BootSourceItem(g_Param[PARAM_BOOT_SOURCE].value));

    m_sliderAttenuation->setRange(0, ATTENUATION_MAX);
    m_sliderAttenuation->setValue(AttenuationPosition(g_Param[PARAM_SRC_ATTENUATION].value));
    m_staticAttenuation->setText(QString::fromStdString(AttenuationOpenLabel(lang, m_sliderAttenuation->value())));

    const bool attenuationView = m_nMode == 1;
    m_staticBootSource->setVisible(!attenuationView);
    m_comboBootSource->setVisible(!attenuationView);
    m_staticAttenuation->setVisible(attenuationView);
    m_sliderAttenuation->setVisible(attenuationView);

    if (attenuationView)
        WidenLabelColumn(this, {{m_staticAttenuation, WidestTextWidth(m_staticAttenuation, AttenuationLabels(lang))}});
    else
        WidenLabelColumn(this,
                         {{m_staticBootSource, WidestTextWidth(m_staticBootSource, {m_staticBootSource->text()})}});
    CenterOnOwner(this);
    return TRUE;
}

void CDefaultSet::OnCbnSelchangeBootSource(int item)
{
    const int code = BootSourceCode(item);
    // The source chosen again is no edit: nothing to store or send.
    if (code >= 0 && g_Param[PARAM_BOOT_SOURCE].value.load() != code)
        SetParam(PARAM_BOOT_SOURCE, static_cast<std::uint16_t>(code));
}

// Opening the dialog or drawing it again writes nothing: an attenuation the slider cannot
// show (above 100) stays as the unit holds it until the user moves the slider.
void CDefaultSet::OnNMCustomdrawAttenuation(int position)
{
    m_staticAttenuation->setText(QString::fromStdString(AttenuationLabel(CurrentLanguage(), position)));
}

void CDefaultSet::OnAttenuationMoved(int position)
{
    StoreSliderMove(*m_sliderAttenuation, PARAM_SRC_ATTENUATION, static_cast<std::uint16_t>(position));
}
