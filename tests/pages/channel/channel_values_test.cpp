// Item values of the output-channel page: what its controls hand the main window and what
// they show for the unit's values. Expected values are worked by hand from the level,
// master, delay and switch rules.
#include "pages/channel/channel_values.h"

#include "controls/value_box_logic.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelValues, LevelItemsCarryLevelAndPhase)
{
    struct Case {
        double dB;
        int phaseCheck;
        int value;
    };
    const Case cases[] = {
        {-60.0, 1, 5000}, {-60.0, 2, 0},   {-20.5, 1, 5795}, {0.0, 2, 1000},
        {0.0, 1, 6000},   {-59.9, 2, 401}, {-0.1, 1, 5999},  {-33.3, 2, 667},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelItemValue(c.dB, c.phaseCheck), c.value) << c.dB << " dB, check " << c.phaseCheck;
}

// A phase item keeps the level the channel holds, also one the level box shows only
// clamped (+10 dB, 1100) or below its OFF (350).
TEST(ChannelValues, PhaseItemsChangeOnlyThePhase)
{
    struct Case {
        int level;
        int phaseCheck;
        int value;
    };
    const Case cases[] = {
        {5900, 2, 900}, {900, 1, 5900}, {6100, 2, 1100}, {0, 1, 5000}, {5000, 2, 0}, {350, 1, 5350}, {5795, 1, 5795},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhaseItemValue(c.level, c.phaseCheck), c.value) << c.level << ", check " << c.phaseCheck;
}

TEST(ChannelValues, MasterDividesTheFaderInDouble)
{
    // Fader values in tenths of a dB (scale 10). An integer division would give whole dB:
    // -203 / 10 = -20 and 5800 instead of 5797.
    struct Case {
        int fader;
        int value;
    };
    const Case cases[] = {{-600, 5000}, {60, 6060}, {0, 6000}, {-205, 5795}, {-203, 5797}, {-599, 5401}, {-1, 5999}};
    for (const Case& c : cases)
        EXPECT_EQ(MasterItemValue(c.fader, 10), c.value) << c.fader;
    // Outside the master range the value stays at the ends.
    EXPECT_EQ(MasterItemValue(-1000, 10), 5000);
    EXPECT_EQ(MasterItemValue(100, 10), 6060);
}

TEST(ChannelValues, FaderAndBoxCopiesKeepTenths)
{
    for (int tenths = -600; tenths <= 60; ++tenths) {
        const double dB = BoxDbOfFader(tenths, 10);
        EXPECT_EQ(FaderValueOfBox(dB, 10), tenths);
    }
    EXPECT_DOUBLE_EQ(BoxDbOfFader(-203, 10), -20.3);
    EXPECT_DOUBLE_EQ(BoxDbOfFader(7, 0), 7.0);  // a scale of 0 counts as 1
}

TEST(ChannelValues, ReportedLevelsShowInTheControlsRange)
{
    struct Case {
        int value;
        double maxDb;
        double shown;
        int phaseCheck;
    };
    const Case cases[] = {
        {5795, 0.0, -20.5, 1}, {795, 0.0, -20.5, 2},  {0, 0.0, -60.0, 2},     {5000, 0.0, -60.0, 1},
        {400, 0.0, -60.0, 2},  {1000, 0.0, 0.0, 2},   {1055, 0.0, 0.0, 2},    {6060, 6.0, 6.0, 1},
        {6100, 6.0, 6.0, 1},   {5401, 6.0, -59.9, 1}, {65535, 0.0, -46.5, 1}, {4999, 0.0, 0.0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ShownLevelDb(c.value, c.maxDb), c.shown) << c.value;
        EXPECT_EQ(PhaseCheckOf(c.value), c.phaseCheck) << c.value;
    }
}

TEST(ChannelValues, DelayItemsInMicroseconds)
{
    // The box reads (samples x 10000 / 48 + 5) / 10000 ms.
    struct Case {
        int samples;
        int us;
    };
    const Case cases[] = {{0, 0}, {1, 21}, {48, 1000}, {195, 4062}, {771, 16062}, {777, 16187}, {960, 20000}};
    for (const Case& c : cases) {
        ValueBoxState box;
        box.m_nMin = 0;
        box.m_nMax = 960;
        box.m_nDivisor = 1;
        box.m_nValue = c.samples;
        for (int type : {DISPLAY_SAMPLES_MS, DISPLAY_SAMPLES_CM, DISPLAY_SAMPLES_INCH}) {
            box.m_nDisplayType = type;
            EXPECT_EQ(DelayItemValue(box.GetValue()), c.us) << c.samples << " samples, type " << type;
            // And back: the shown value gives the same samples in every unit.
            EXPECT_EQ(box.DisplayToRaw(ShownDelayMs(c.us), QString()), c.samples) << c.samples;
        }
    }
    EXPECT_EQ(DelayItemValue(-1.0), 0);
    EXPECT_DOUBLE_EQ(ShownDelayMs(1000), 1.0);
}

TEST(ChannelValues, SwitchesUnitsAndTypes)
{
    EXPECT_EQ(SwitchItemValue(1), 0);
    EXPECT_EQ(SwitchItemValue(2), 1);
    EXPECT_EQ(SwitchItemValue(0), 1);
    EXPECT_EQ(SwitchCheckOf(0), 1);
    EXPECT_EQ(SwitchCheckOf(1), 2);
    EXPECT_EQ(SwitchCheckOf(300), 2);

    EXPECT_EQ(DelayDisplayTypeOfUnit(0), DISPLAY_SAMPLES_MS);
    EXPECT_EQ(DelayDisplayTypeOfUnit(1), DISPLAY_SAMPLES_CM);
    EXPECT_EQ(DelayDisplayTypeOfUnit(2), DISPLAY_SAMPLES_INCH);
    EXPECT_EQ(DelayDisplayTypeOfUnit(3), -1);
    EXPECT_EQ(DelayDisplayTypeOfUnit(-1), -1);

    EXPECT_TRUE(IsShownSpeakerType(0));
    EXPECT_TRUE(IsShownSpeakerType(31));
    EXPECT_FALSE(IsShownSpeakerType(32));
    EXPECT_FALSE(IsShownSpeakerType(40));
    EXPECT_FALSE(IsShownSpeakerType(-1));
}

}  // namespace
