// The EQ page's rules without its windows: the graphic and parametric EQ modes and what a
// switch between them does, Reset EQ by speaker type, the bypass toggles with the gains they
// save, and the order keyboard navigation takes over the page's items.
#pragma once

#include "device/params/param_map.h"
#include "text/text_table.h"

// ---- modes
// The mode toggle's check type is the mode: 1 graphic EQ (the start), 2 parametric EQ.
enum class EqMode { Graphic, Parametric };
inline constexpr signed char EQ_MODE_CHECK_GRAPHIC = 1;
inline constexpr signed char EQ_MODE_CHECK_PARAMETRIC = 2;
// The Q every band of the edited channel takes when the page switches to graphic EQ.
inline constexpr double EQ_GRAPHIC_Q = 7.6;

EqMode EqModeOfCheck(int checkType);
signed char CheckOfEqMode(EqMode mode);
// Caption of the mode toggle in a mode.
TextId EqModeCaption(EqMode mode);
// The question asked before switching into a mode.
TextId EqModeQuestion(EqMode target);
// Band frequencies and Qs are typed only in parametric EQ; gains always.
bool BandBoxesEditable(EqMode mode);

// What a confirmed switch into a mode does to the edited channel's bands: the Q each band
// takes (graphic EQ sets 7.6; parametric EQ keeps them). Frequencies and gains never change.
// Every band's Q item is sent either way.
void ConvertBandQs(EqMode target, double (&q)[EQ_BANDS]);

// ---- Reset EQ
struct EqResetValues {
    int freq[EQ_BANDS];  // the third-octave centres
    double q;            // 7.6
    double gain;         // 0 dB
    int hpFreq;          // the crossovers of the channel's speaker type
    int lpFreq;
};
// A speaker type without a row of its own (32 and above, as the unit may report) resets
// to the full range, 20 Hz and 20000 Hz.
EqResetValues ResetEqValues(int speakerType);

// ---- bypass
// What the toggles show for a channel's gains (as the gain boxes read them): a band with
// gain 0 shows its bypass on; the EQ bypass is on when every gain is 0, and then the graph
// shows "EQ PASS".
struct EqBypassView {
    bool bandOn[EQ_BANDS];
    bool eqBypassOn;
    bool eqEnabled;  // the graph's curves as edited (not "EQ PASS")
};
EqBypassView BypassView(const double (&gains)[EQ_BANDS]);

// A band's bypass toggle has flipped: on saves the gain and gives 0; off gives back what was
// saved. Returns the band's new gain.
double ToggleBandBypass(bool nowOn, double gain, double& backup);
// The EQ bypass toggle has flipped: on saves every gain and zeroes it; off gives every band
// back what was saved. The two bypasses share the saved gains, so a band bypassed by its own
// toggle before saves 0 here and stays at 0 afterwards.
void ToggleEqBypass(bool nowOn, double (&gains)[EQ_BANDS], double (&backups)[EQ_BANDS]);

// ---- keyboard navigation
// Items 0..92 are three groups of band boxes (frequencies, Qs, gains); a group is passed
// over as a whole when its boxes take no input. 93..101 are the crossover and limiter
// controls; the limiter's (99..101) are passed over while they are parked off the page.
// Beyond either end the focus leaves the page.
struct EqFocusStep {
    int item;      // the item whose control takes the focus; -1 when the focus leaves the page
    int lastItem;  // where the next step starts
};
struct EqGroupsEditable {
    bool freq = true;
    bool q = true;
    bool gain = true;
    bool limiter = true;  // the limiter's controls are in reach
};
EqFocusStep NextEqFocus(int lastItem, int delta, const EqGroupsEditable& editable);
