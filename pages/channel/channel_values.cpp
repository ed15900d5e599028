/*
 * Converts between the page's control readings and 16-bit parameter values. Levels, master volume
 * and switches go through the shared encoders; delay, fader and unit conversions are done here.
 */
#include "pages/channel/channel_values.h"

#include "controls/control_types.h"
#include "controls/value_box_logic.h"
#include "pages/common/speaker_types.h"
#include "pages/common/value_encodings.h"

namespace {

// A reported value is a 16-bit parameter value.
int AsParam(int value) { return static_cast<int>(static_cast<u16>(value)); }

// A zero fader scale is treated as 1, so BoxDbOfFader never divides by zero.
int ScaleOrOne(int scale) { return scale != 0 ? scale : 1; }

}  // namespace

int LevelItemValue(double boxDb, int phaseCheck) { return EncodeLevel(boxDb, phaseCheck == CHAN_CHECK_OFF); }

int PhaseItemValue(int levelValue, int phaseCheck)
{
    return WithPhase(static_cast<u16>(AsParam(levelValue)), phaseCheck == CHAN_CHECK_OFF);
}

int MasterItemValue(int faderValue, int faderScale) { return EncodeMasterVolume(BoxDbOfFader(faderValue, faderScale)); }

int DelayItemValue(double boxMs)
{
    const double us = boxMs * 1000.0;
    // The negated test sends zero, negative and NaN readings to 0. A reading of 2.5 ms gives 2500,
    // and anything from 65.535 ms up is held at 65535.
    if (!(us > 0))
        return 0;
    return us >= 65535.0 ? 65535 : TruncToInt(us);
}

int SwitchItemValue(int check) { return EncodeSwitch(check); }

int SwitchCheckOf(int value) { return DecodeSwitch(static_cast<u16>(value)); }

double ShownLevelDb(int value, double maxDb)
{
    // Once the phase flag is stripped, 1000 stands for 0 dB and each step above or below it is a
    // tenth of a dB.
    const double dB = (AsParam(value) % LEVEL_PHASE_FLAG - 1000) / 10.0;
    if (dB < LEVEL_MIN_DB)
        return LEVEL_MIN_DB;
    return dB > maxDb ? maxDb : dB;
}

int PhaseCheckOf(int value) { return AsParam(value) >= LEVEL_PHASE_FLAG ? CHAN_CHECK_OFF : CHAN_CHECK_ON; }

double ShownDelayMs(int value) { return AsParam(value) / 1000.0; }

int FaderValueOfBox(double boxDb, int faderScale) { return TruncToInt(boxDb * faderScale); }

double BoxDbOfFader(int faderValue, int faderScale) { return static_cast<double>(faderValue) / ScaleOrOne(faderScale); }

int DelayDisplayTypeOfUnit(int unit)
{
    switch (unit) {
    case 0:
        return DISPLAY_SAMPLES_MS;
    case 1:
        return DISPLAY_SAMPLES_CM;
    case 2:
        return DISPLAY_SAMPLES_INCH;
    default:
        return -1;
    }
}

bool IsShownSpeakerType(int value) { return value >= 0 && value < SPEAKER_TYPE_COUNT; }
