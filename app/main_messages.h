// What the main window posts itself: lParam of WM_SELECT_CHANNEL that keeps the channel
// shown and only brings the page up to date. And the main window's message map: every
// message it handles itself.
#pragma once

#include "app/commands.h"
#include "device/link/link_messages.h"
#include "pages/page_messages.h"
#include "text/text_messages.h"

#include <optional>

inline constexpr LPARAM SELECT_KEEP_CHANNEL = 0xFFF;

// The messages the main window handles, by what they are.
enum class MainMessage {
    ParamNotify,     // the link's reports, the link windows' and its own
    PageValue,       // a page's edit (page, item)
    SelectChannel,   // a channel chosen
    RefreshText,     // the language switched
    AutoLink,        // Link Out: pair the channels by speaker roles, or end the pairs
    FocusLeavePage,  // Tab out of a page: no action
    Close,           // the close box, Alt+F4, the exit command
    TopBarButton,    // a top-bar button (lParam the button)
    SourceButton,    // the main- or mix-source button (lParam 0 or 1)
    OptionCombo,     // the hidden option combos: no action
    VolumeSlider,    // the hidden volume sliders (wParam 0 or 1)
};

struct MainMessageRange {
    UINT first;
    UINT last;
    MainMessage kind;
};

// Each message number once; any other message goes to the dialog's own handling.
inline constexpr MainMessageRange MAIN_WINDOW_MESSAGES[] = {
    {WM_PARAM_NOTIFY, WM_PARAM_NOTIFY, MainMessage::ParamNotify},
    {WM_PAGE_VALUE, WM_PAGE_VALUE, MainMessage::PageValue},
    {WM_SELECT_CHANNEL, WM_SELECT_CHANNEL, MainMessage::SelectChannel},
    {WM_REFRESH_TEXT, WM_REFRESH_TEXT, MainMessage::RefreshText},
    {WM_AUTO_LINK, WM_AUTO_LINK, MainMessage::AutoLink},
    {WM_FOCUS_LEAVE_PAGE, WM_FOCUS_LEAVE_PAGE, MainMessage::FocusLeavePage},
    {WM_CLOSE, WM_CLOSE, MainMessage::Close},
    {IDC_TOPBAR_BUTTON, IDC_TOPBAR_BUTTON + 13, MainMessage::TopBarButton},
    {IDC_SOURCE_BUTTON, IDC_SOURCE_BUTTON, MainMessage::SourceButton},
    {IDC_OPTION_COMBO, IDC_OPTION_COMBO_LAST, MainMessage::OptionCombo},
    {IDC_VOLUME_SLIDER, IDC_VOLUME_SLIDER, MainMessage::VolumeSlider},
};

inline std::optional<MainMessage> MainMessageOf(UINT msg)
{
    for (const MainMessageRange& r : MAIN_WINDOW_MESSAGES)
        if (msg >= r.first && msg <= r.last)
            return r.kind;
    return std::nullopt;
}
