// Where the main window puts its frame for a client size. Rectangles are given in design
// pixels of the 1279 x 728 window and scaled with the factors of ScaleForClient: x by the
// width factor, y by the height factor, heights of buttons and fonts by the smaller one,
// every result truncated toward zero. A control that exists but is not used is parked at
// -1000 with its size kept.
#pragma once

#include "controls/design_scale.h"

#include <array>

inline constexpr int TOPBAR_BUTTON_COUNT = 18;
inline constexpr int TOPBAR_SLOT_COUNT = 14;
inline constexpr int PARKED_POS = -1000;

// The top-bar buttons by index.
enum TopBarButton : int {
    TB_MINIMISE = 0,
    TB_MAXIMISE = 1,
    TB_CLOSE = 2,
    TB_MEMORY_LABEL = 3,
    TB_CONNECTION = 4,
    TB_SCENES = 5,
    TB_OPTIONS = 6,
    TB_MIXER = 7,
    TB_EQ_CURVES = 8,
    TB_TEST_SET = 9,
    TB_START_TEST = 10,
    TB_STOP_TEST = 11,
    TB_DELAY_LINK = 12,
    TB_VOL_GROUP = 13,
    TB_HILO_GROUP = 14,
    TB_INPUT_EQ = 15,
    TB_LOCK = 16,
    TB_DBASS = 17,
};

// The slots of the top bar: 0..4 belong to buttons 0..4, slots 5..13 form the menu row.
extern const std::array<RECT, TOPBAR_SLOT_COUNT> g_TopBarLayout;
// 1 for the buttons the program shows: 0, 1, 2, 4, 5, 6, 7, 12, 16.
extern const std::array<int, TOPBAR_BUTTON_COUNT> g_TopBarVisible;

// Slot of a button: its own index for 0..3; for 4..17, 4 + the visible buttons among 4 to
// the one before it, so hidden buttons take no place in the row.
int TopBarSlot(int button, const std::array<int, TOPBAR_BUTTON_COUNT>& visible);
// Left, top and width follow the slot with sx and sy; the height follows the smaller factor
// and is rounded. A hidden button keeps its width at x = -1000.
RECT TopBarButtonRect(int button, const std::array<int, TOPBAR_BUTTON_COUNT>& visible, const DesignScale& k);

// The frame's labels and source buttons.
RECT ProductLabelRect(const DesignScale& k);
RECT SpareLabelRect(const DesignScale& k);  // parked at y = -1000
RECT MainSourceLabelRect(const DesignScale& k);
RECT MainSourceButtonRect(const DesignScale& k);
RECT MixSourceLabelRect(const DesignScale& k);
RECT MixSourceButtonRect(const DesignScale& k);
// The strip right of the source buttons: volume labels and sliders k = 0, 1 and the option
// combos k = 0..2. Parked unless shown: labels and sliders at x = -1000, combos at y = -1000.
RECT VolumeLabelRect(int index, bool shown, const DesignScale& k);
RECT VolumeSliderRect(int index, bool shown, const DesignScale& k);
RECT OptionComboRect(int index, bool shown, const DesignScale& k);

// The embedded pages.
RECT EqPageRect(const DesignScale& k);
RECT ChannelPageRect(const DesignScale& k);

// The lock cover: the translucent layer below the top strip and the box of its text.
RECT LockCoverRect(int clientWidth, int clientHeight, const DesignScale& k);
RECT LockTextRect(const DesignScale& k);
int LockTextHeight(const DesignScale& k);

// A press at client y drags the window when it lies in the top strip.
bool InDragStrip(int y, const DesignScale& k);

// While locked, the channel page keeps only its top strip: this polygon in page client
// pixels (x' = trunc(x * sx), y' = trunc((y - 30) * sy)).
struct PolygonPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};
std::array<PolygonPoint, 5> LockedChannelPageRegion(const DesignScale& k);
