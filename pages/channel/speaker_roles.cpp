/*
 * Holds the speaker-type rules as constexpr tables. A conflict row per type says which types it
 * greys on the other channels, a picture per type comes with a click list per picture, and a
 * SpeakerMenuEntry tree describes the role menu. The lookups range-check their index and give 0,
 * -1 or an empty span outside it. UnavailableTypes and ChannelOfPicture scan all output channels
 * against these tables.
 */
#include "pages/channel/speaker_roles.h"

#include "pages/common/speaker_types.h"

#include <array>
#include <initializer_list>

namespace {

// Sets one bit per listed type; Mask({1, 4, 6}), for example, is 0x52.
constexpr SpeakerTypeMask Mask(std::initializer_list<int> types)
{
    SpeakerTypeMask m = 0;
    for (int t : types)
        m |= SpeakerTypeMask{1} << t;
    return m;
}

// Row t: the types a channel holding type t takes away from the others.
constexpr std::array<SpeakerTypeMask, SPEAKER_TYPE_COUNT> kConflicts = {
    Mask({}),                     // 0 Null
    Mask({1, 4, 6}),              // 1 FL-Tweeter
    Mask({2, 4, 5, 6}),           // 2 FL-MID
    Mask({3, 5, 6}),              // 3 FL-Woofer
    Mask({1, 2, 4, 6}),           // 4 FL-M & T
    Mask({2, 3, 5, 6}),           // 5 FL-M & WF
    Mask({1, 2, 3, 4, 5, 6}),     // 6 FL-Full
    Mask({7, 10, 12}),            // 7 FR-Tweeter
    Mask({8, 10, 11, 12}),        // 8 FR-MID
    Mask({9, 11, 12}),            // 9 FR-Woofer
    Mask({7, 8, 10, 12}),         // 10 FR-M & T
    Mask({8, 9, 11, 12}),         // 11 FR-M & WF
    Mask({7, 8, 9, 10, 11, 12}),  // 12 FR-Full
    Mask({13, 17}),               // 13 RL-Tweeter
    Mask({14, 15, 17}),           // 14 RL-MID
    Mask({15, 16, 17}),           // 15 RL-M & WF
    Mask({15, 16, 17}),           // 16 RL-Woofer
    Mask({13, 14, 15, 16, 17}),   // 17 RL-Full
    Mask({18, 22}),               // 18 RR-Tweeter
    Mask({19, 20, 22}),           // 19 RR-MID
    Mask({20, 21, 22}),           // 20 RR-M & WF
    Mask({20, 21, 22}),           // 21 RR-Woofer
    Mask({18, 19, 20, 21, 22}),   // 22 RR-Full
    Mask({23}),                   // 23 FC-Treble
    Mask({24}),                   // 24 FC-Midrange
    Mask({25}),                   // 25 RC-Treble
    Mask({26}),                   // 26 RC-Midrange
    Mask({27, 29}),               // 27 L-Subwoofer
    Mask({28, 29}),               // 28 R-Subwoofer
    Mask({27, 28, 29}),           // 29 Subwoofer
    Mask({}),                     // 30 L-SURR
    Mask({}),                     // 31 R-SURR
};

// Picture of each type (-1: none).
constexpr std::array<int, SPEAKER_TYPE_COUNT> kPictureOfType = {
    -1, 0, 1, 2, 1, 2, 2, 3, 4, 5, 4, 5, 5, 6, 7, 8, 8, 8, 9, 10, 11, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
};

// The types a click on each picture looks for, in the order they are tried.
constexpr int kClick0[] = {1};
// A picture shared by several types lists each of them. Picture 1 shows for types 2 and 4, so a
// click on it looks for either.
constexpr int kClick1[] = {2, 4};
constexpr int kClick2[] = {3, 5, 6};
constexpr int kClick3[] = {7};
constexpr int kClick4[] = {8, 10};
constexpr int kClick5[] = {9, 11, 12};
constexpr int kClick6[] = {13};
constexpr int kClick7[] = {14, 15};
// Picture 8 shows types 15, 16 and 17. Type 15 is also in picture 7's list, so a channel of that
// type is found from either picture.
constexpr int kClick8[] = {16, 15, 17};
constexpr int kClick9[] = {18};
constexpr int kClick10[] = {19, 20};
constexpr int kClick11[] = {21, 20, 22};
constexpr int kClick12[] = {23, 25};
constexpr int kClick13[] = {24, 26};
constexpr int kClick14[] = {25};
constexpr int kClick15[] = {26};
constexpr int kClick16[] = {27};
constexpr int kClick17[] = {28};
constexpr int kClick18[] = {29};
constexpr int kClick19[] = {30};
constexpr int kClick20[] = {31};
constexpr std::array<std::span<const int>, 21> kPictureClicks = {
    kClick0,  kClick1,  kClick2,  kClick3,  kClick4,  kClick5,  kClick6,  kClick7,  kClick8,  kClick9,  kClick10,
    kClick11, kClick12, kClick13, kClick14, kClick15, kClick16, kClick17, kClick18, kClick19, kClick20,
};

// The role menu.
constexpr SpeakerMenuEntry kFrontLeft[] = {
    {TXT_ROLE_TWEETER, 1, {}},     {TXT_ROLE_MIDRANGE, 2, {}},   {TXT_ROLE_WOOFER, 3, {}},
    {TXT_ROLE_MID_TWEETER, 4, {}}, {TXT_ROLE_MID_WOOFER, 5, {}}, {TXT_ROLE_FULL, 6, {}},
};
constexpr SpeakerMenuEntry kFrontRight[] = {
    {TXT_ROLE_TWEETER, 7, {}},      {TXT_ROLE_MIDRANGE, 8, {}},    {TXT_ROLE_WOOFER, 9, {}},
    {TXT_ROLE_MID_TWEETER, 10, {}}, {TXT_ROLE_MID_WOOFER, 11, {}}, {TXT_ROLE_FULL, 12, {}},
};
constexpr SpeakerMenuEntry kRearLeft[] = {
    {TXT_ROLE_TWEETER, 13, {}}, {TXT_ROLE_MIDRANGE, 14, {}}, {TXT_ROLE_MID_WOOFER, 15, {}},
    {TXT_ROLE_WOOFER, 16, {}},  {TXT_ROLE_FULL, 17, {}},
};
constexpr SpeakerMenuEntry kRearRight[] = {
    {TXT_ROLE_TWEETER, 18, {}}, {TXT_ROLE_MIDRANGE, 19, {}}, {TXT_ROLE_MID_WOOFER, 20, {}},
    {TXT_ROLE_WOOFER, 21, {}},  {TXT_ROLE_FULL, 22, {}},
};
// Front and rear each open a left/right submenu. In the rear, mid & woofer (15, 20) comes before
// woofer (16, 21).
constexpr SpeakerMenuEntry kFront[] = {{TXT_ROLE_LEFT, -1, kFrontLeft}, {TXT_ROLE_RIGHT, -1, kFrontRight}};
constexpr SpeakerMenuEntry kRear[] = {{TXT_ROLE_LEFT, -1, kRearLeft}, {TXT_ROLE_RIGHT, -1, kRearRight}};
constexpr SpeakerMenuEntry kCenter[] = {
    {TXT_ROLE_FC_TREBLE, 23, {}},
    {TXT_ROLE_FC_MIDRANGE, 24, {}},
    {TXT_ROLE_RC_TREBLE, 25, {}},
    {TXT_ROLE_RC_MIDRANGE, 26, {}},
};
constexpr SpeakerMenuEntry kSubwoofer[] = {
    {TXT_ROLE_L_SUBWOOFER, 27, {}},
    {TXT_ROLE_R_SUBWOOFER, 28, {}},
    {TXT_ROLE_SUBWOOFER, 29, {}},
};
constexpr SpeakerMenuEntry kSurround[] = {{TXT_ROLE_L_SURR, 30, {}}, {TXT_ROLE_R_SURR, 31, {}}};
// Null is a direct command (type 0); every other top entry has type -1 and opens its children.
constexpr SpeakerMenuEntry kMenu[] = {
    {TXT_ROLE_NULL, 0, {}},         {TXT_ROLE_FRONT, -1, kFront},         {TXT_ROLE_REAR, -1, kRear},
    {TXT_ROLE_CENTER, -1, kCenter}, {TXT_ROLE_SUBWOOFER, -1, kSubwoofer}, {TXT_ROLE_SURROUND, -1, kSurround},
};

bool IsType(int type) { return type >= 0 && type < SPEAKER_TYPE_COUNT; }

}  // namespace

// CH1..CH4 take the four tweeters (1, 7, 13, 18), CH5..CH8 the front midranges and rear woofers,
// CH9..CH12 the front woofers and centre midranges, and CH13..CH16 the subwoofers and surrounds.
// No entry's type is in another entry's conflict row, so each channel's default stays available on
// its own menu.
const int g_DefaultOutputMap[OUTPUT_CHANNELS] = {1, 7, 13, 18, 2, 8, 16, 21, 3, 9, 24, 26, 27, 28, 30, 31};

SpeakerTypeMask ConflictingTypes(int type) { return IsType(type) ? kConflicts[type] : 0; }

// Each row includes its own type, so a type held elsewhere is greyed too; with type 2 on another
// channel, for example, types 2, 4, 5 and 6 grey. A channel index outside the array excludes no
// entry.
SpeakerTypeMask UnavailableTypes(const int (&types)[OUTPUT_CHANNELS], int channel)
{
    SpeakerTypeMask m = 0;
    for (int j = 0; j < OUTPUT_CHANNELS; ++j)
        if (j != channel)
            m |= ConflictingTypes(types[j]);
    return m & ~SpeakerTypeMask{1};
}

std::span<const SpeakerMenuEntry> SpeakerTypeMenu() { return kMenu; }

// Only check type 1 on Lock Out or check type 2 on Link Out blocks the menu; any other check types
// let it open.
bool TypeMenuOpens(int lockOutCheck, int linkOutCheck) { return lockOutCheck != 1 && linkOutCheck != 2; }

int PictureOfType(int type) { return IsType(type) ? kPictureOfType[type] : -1; }

// Picture numbers run 0..20, so only the low 21 bits can be set. Null and out-of-range types add
// nothing.
std::uint32_t PicturesInUse(std::span<const int> types)
{
    std::uint32_t shown = 0;
    for (int t : types) {
        const int p = PictureOfType(t);
        if (p >= 0)
            shown |= std::uint32_t{1} << p;
    }
    return shown;
}

std::span<const int> PictureClickTypes(int picture)
{
    if (picture < 0 || picture >= static_cast<int>(kPictureClicks.size()))
        return {};
    return kPictureClicks[picture];
}

// Channels are scanned in order, and each channel's type is compared with the whole list. The
// lowest channel holding any listed type therefore wins, whatever the list's order; for picture 8,
// a channel 2 of type 17 beats a channel 9 of type 16. Types 0 and below are skipped.
int ChannelOfPicture(int picture, const int (&types)[OUTPUT_CHANNELS])
{
    const std::span<const int> wanted = PictureClickTypes(picture);
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        if (types[ch] <= 0)
            continue;
        for (int t : wanted)
            if (t == types[ch])
                return ch;
    }
    return -1;
}
