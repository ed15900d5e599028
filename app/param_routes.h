// The main window's two routing tables: which view shows a parameter the unit reported,
// and which parameter a page item edits (with what the edit sets off besides).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Parameter -> view.
enum class ParamViewKind {
    None,            // shown nowhere
    EqItem,          // CWin_EQ::ShowItemValue(item, v, channel)
    ChannelItem,     // CWinChan::ShowItemValue(item, v)
    ChannelAndLink,  // CWinChan::ShowItemValue(item, v), then the delay-link window's item
    Lock,            // the lock state
    Sources,         // the source buttons (main source and mix source)
    Sound3d,         // 3D: the main source is read again when it changed
    Dbass,           // the Dbass button
};

struct ParamView {
    ParamViewKind kind = ParamViewKind::None;
    int item = -1;
    int channel = -1;   // EQ items: the output channel
    int linkItem = -1;  // ChannelAndLink: the item of the delay-link window
    friend bool operator==(const ParamView&, const ParamView&) = default;
};

// The view of a parameter number; None for numbers outside 0..4064 and numbers without one.
ParamView ViewOfParam(int param);

// Page item -> parameter.
inline constexpr int PAGE_VALUE_CHANNEL_PAGE = 20;  // wParam of the channel page; 0..15: EQ page channel

enum class PageRouteKind {
    None,         // nothing is stored
    Store,        // SetParam(param, the page's value)
    SpeakerType,  // the speaker-type change of channel `channel`
};

struct PageValueRoute {
    PageRouteKind kind = PageRouteKind::None;
    int param = 0;
    int channel = -1;
    int copySlot = -1;      // then CopyEditToLinkedChannels(channel, copySlot); -1: none
    int volGroupSlot = -1;  // first the volume-group window's propagation of this slot; -1: none
    friend bool operator==(const PageValueRoute&, const PageValueRoute&) = default;
};

// page: an EQ page channel 0..15 or PAGE_VALUE_CHANNEL_PAGE; any other page or item: None.
PageValueRoute RouteOfPageValue(int page, int item);

// One step of a change the main window makes itself.
struct MainWindowStep {
    enum Kind { Store, Notify } kind;  // Store: SetParam(param, value); Notify: post NOTIFY_PARAM(param)
    int param;
    std::uint16_t value;
    friend bool operator==(const MainWindowStep&, const MainWindowStep&) = default;
};

// The speaker-type change of channel ch to type t: the type's default crossover frequencies,
// Butterworth 12 dB/octave on both sides, notifications for the EQ page, the type last.
std::vector<MainWindowStep> SpeakerTypeSteps(int channel, int type);

// What the EQ page shows for every channel while the lock display is reset: item and value.
struct ItemValue {
    int item;
    int value;
    friend bool operator==(const ItemValue&, const ItemValue&) = default;
};
std::vector<ItemValue> LockDisplayItems();
