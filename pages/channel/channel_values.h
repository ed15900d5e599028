// What the output-channel page's controls read and show, as plain numbers: the item
// values it hands the main window and the values it shows for what the unit reports.
#pragma once

// Button check types the page's toggles use (as the image button's CHECK_OFF / CHECK_ON).
inline constexpr int CHAN_CHECK_OFF = 1;
inline constexpr int CHAN_CHECK_ON = 2;

// Level items: the level box's dB and the phase button's check type (1 = 0 degrees, which
// carries the phase flag; 2 = 180 degrees). -60.0 dB is OFF.
int LevelItemValue(double boxDb, int phaseCheck);
// Phase items: the level value the channel holds (levelValue) with the phase button's check
// type; a click on the phase changes only the phase, also of a level the box cannot show.
int PhaseItemValue(int levelValue, int phaseCheck);
// Master volume item from the master fader's value and scale, divided in double.
int MasterItemValue(int faderValue, int faderScale);
// Delay item in microseconds from the milliseconds a delay box reads in any unit.
int DelayItemValue(double boxMs);
// Switch items (mute, master mute, 3D, DBB, bridge) from a check type, and back.
int SwitchItemValue(int check);
int SwitchCheckOf(int value);

// A reported level value as the dB the level controls show, kept to their range
// (-60.0 .. maxDb): the unit's OFF (0 and 5000 decode to -100 dB) shows at -60.0 dB.
double ShownLevelDb(int value, double maxDb);
// The phase check type a reported level value carries: 1 (0 degrees) from 5000 up, else 2.
int PhaseCheckOf(int value);
// The milliseconds a delay box is given for a reported delay in microseconds.
double ShownDelayMs(int value);

// The copies between a level box (dB) and its fader (dB x scale): the box's reading times
// the fader's scale, truncated; the fader's value over its scale in double.
int FaderValueOfBox(double boxDb, int faderScale);
double BoxDbOfFader(int faderValue, int faderScale);

// The value-box display type of a delay unit (0 ms, 1 cm, 2 inch); -1 for any other unit.
int DelayDisplayTypeOfUnit(int unit);

// A speaker type the page keeps (0..31); the unit may report others, which are ignored.
bool IsShownSpeakerType(int value);
