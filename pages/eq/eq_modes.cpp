/*
 * Holds the EQ page's rules that touch no window: which mode a check type means and its texts, the
 * Qs a mode switch leaves, Reset EQ's values by speaker type, what the bypass toggles show and
 * save, and where keyboard navigation goes next. None of these functions keeps state of its own.
 * The bypass functions write saved gains into arrays the caller owns, and ToggleEqBypass applies
 * ToggleBandBypass to each band in turn.
 */
#include "pages/eq/eq_modes.h"

#include "controls/value_grids.h"
#include "pages/common/speaker_types.h"
#include "pages/eq/eq_items.h"

EqMode EqModeOfCheck(int checkType)
{
    // Any check type other than 2 reads as graphic EQ.
    return checkType == EQ_MODE_CHECK_PARAMETRIC ? EqMode::Parametric : EqMode::Graphic;
}

signed char CheckOfEqMode(EqMode mode)
{
    return mode == EqMode::Parametric ? EQ_MODE_CHECK_PARAMETRIC : EQ_MODE_CHECK_GRAPHIC;
}

TextId EqModeCaption(EqMode mode) { return mode == EqMode::Parametric ? TXT_PEQ : TXT_GEQ; }

TextId EqModeQuestion(EqMode target) { return target == EqMode::Graphic ? TXT_ASK_PEQ_TO_GEQ : TXT_ASK_GEQ_TO_PEQ; }

bool BandBoxesEditable(EqMode mode) { return mode == EqMode::Parametric; }

void ConvertBandQs(EqMode target, double (&q)[EQ_BANDS])
{
    if (target != EqMode::Graphic)
        return;
    for (double& v : q)
        v = EQ_GRAPHIC_Q;
}

EqResetValues ResetEqValues(int speakerType)
{
    EqResetValues r{};
    for (int b = 0; b < EQ_BANDS; ++b)
        r.freq[b] = g_IsoBandFrequencies[b];
    r.q = EQ_GRAPHIC_Q;
    r.gain = 0.0;
    // A negative type, or one of SPEAKER_TYPE_COUNT and above, has no row to read.
    const bool hasRow = speakerType >= 0 && speakerType < SPEAKER_TYPE_COUNT;
    r.hpFreq = hasRow ? HpDefaultFreq(speakerType) : 20;
    r.lpFreq = hasRow ? LpDefaultFreq(speakerType) : 20000;
    return r;
}

EqBypassView BypassView(const double (&gains)[EQ_BANDS])
{
    EqBypassView v{};
    bool any = false;
    for (int b = 0; b < EQ_BANDS; ++b) {
        // The comparison is exact: a gain of 0.1 dB counts as active and turns the EQ bypass off.
        v.bandOn[b] = gains[b] == 0;
        any = any || !v.bandOn[b];
    }
    v.eqBypassOn = !any;
    v.eqEnabled = any;
    return v;
}

double ToggleBandBypass(bool nowOn, double gain, double& backup)
{
    // Turning on overwrites the backup with the current gain, whatever was saved before.
    if (nowOn) {
        backup = gain;
        return 0.0;
    }
    return backup;
}

void ToggleEqBypass(bool nowOn, double (&gains)[EQ_BANDS], double (&backups)[EQ_BANDS])
{
    for (int b = 0; b < EQ_BANDS; ++b)
        gains[b] = ToggleBandBypass(nowOn, gains[b], backups[b]);
}

EqFocusStep NextEqFocus(int lastItem, int delta, const EqGroupsEditable& editable)
{
    const bool groups[3] = {editable.freq, editable.q, editable.gain};
    int p = lastItem + delta;
    // Each pass moves p into another group or out of the band boxes, so three passes end it.
    while (p >= 0 && p < EQ_ITEM_HP_FREQ) {
        const int group = p / EQ_BAND_ITEMS;
        if (groups[group])
            return EqFocusStep{p, p};
        // Jumps to the first item of the next group or to the last item of the previous one. For
        // example, going forward from item 30 with the Qs not editable, p goes to 31 and then to
        // 62, the first gain.
        p = delta > 0 ? (group + 1) * EQ_BAND_ITEMS : group * EQ_BAND_ITEMS - 1;
    }
    if (!editable.limiter && p >= EQ_ITEM_LIM_THRESHOLD && p <= EQ_ITEM_LIM_RELEASE)
        p = delta > 0 ? EQ_ITEM_LIM_RELEASE + 1 : EQ_ITEM_LIM_THRESHOLD - 1;
    if (p >= EQ_ITEM_HP_FREQ && p <= EQ_ITEM_LAST)
        return EqFocusStep{p, p};
    // Leaving the page sets where the next step starts at the far end: past item 0 it is 101, and
    // past 101 it is 0.
    return EqFocusStep{-1, p < 0 ? EQ_ITEM_LAST : 0};
}
