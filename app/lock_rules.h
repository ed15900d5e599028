// What the main window leaves usable while the unit's data is locked. The cover takes the
// channel page (but its top strip) and the EQ page out of reach; no command, window or page
// edit may open a way around it to the tuning the lock protects. Left usable on purpose: the
// window's own buttons, the connection, the menus themselves, the lock button, preset recall
// (the preset manager), the sources, the language, About, the factory reset (the owner's way
// out) and the channel page's master volume and mute. The link itself refuses, for a unit that
// reports its lock, what these close (device/link/locked_unit_rules.h): the window leaves open
// no write and no request that the link would refuse.
#pragma once

enum class WhileLocked {
    Open,     // works as it does unlocked
    Refused,  // says "Current data is encrypted": nothing opens, nothing is written
};

// A top-bar button (TopBarButton). A button the program does not know is refused.
WhileLocked TopBarButtonWhileLocked(int button);
// A command of the main window's menus (commands.h). A command the program does not know is
// refused, so that a command added later stays closed until it is given its place here.
WhileLocked CommandWhileLocked(int id);
// The hidden volume sliders of the top strip: 0 the master volume (as on the channel page),
// 1 the OPT/COAX input volume (as in the input volume dialog).
WhileLocked VolumeSliderWhileLocked(int index);
// An edit a page reports (WM_PAGE_VALUE page, item): open only for the channel page's master
// volume and master mute, the items of the strip the cover leaves.
WhileLocked PageItemWhileLocked(int page, int item);
// Link Out's pairing or its end (WM_AUTO_LINK): pairing copies the head channels' values into
// their partners, and the groups decide where later edits are copied. Refused, as the button
// under the cover that sends it.
WhileLocked AutoLinkWhileLocked();
