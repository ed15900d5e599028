// The link-group editor's model: the sixteen output channels as numbered circles round the
// channel the editor was opened for; a left click on a circle joins that channel to the
// current channel's group, a right click takes it out. Groups are in the form of
// g_LinkGroup: 0 none, n > 0 the group whose head is channel n - 1.
#pragma once

#include "controls/control_types.h"
#include "device/params/param_map.h"

#include <utility>
#include <vector>

inline constexpr int JOINT_RING_RADIUS = 150;
inline constexpr int JOINT_CIRCLE_SIZE = 20;

struct LinkGroupEditor {
    int m_nCount = 16;  // channels shown; kept to 0..16
    int m_nGroup[OUTPUT_CHANNELS] = {};
    RECT m_rcCircle[OUTPUT_CHANNELS] = {};  // client pixels, 20 x 20
    int m_nCurrent = 1;                     // 1-based channel the editor is for

    // Channels in use: m_nCount kept to 0..16.
    int Count() const;
    // The editor acts only for a current channel in 1..Count().
    bool HasCurrent() const;

    // The current channel at the centre of the client area, every other channel i on a
    // ring of radius 150: (cx - trunc(150 cos(i pi/8)), cy - trunc(150 sin(i pi/8))).
    void PlaceCircles(int clientW, int clientH);
    // The first circle (i < Count()) that holds the point and is not the current
    // channel's; -1 for none.
    int HitCircle(int x, int y) const;
    // Left click: the current channel heads its own group and the clicked one joins it.
    bool Join(int x, int y);
    // Right click: the clicked channel leaves its group.
    bool Leave(int x, int y);
    // OK is accepted while some channel belongs to the current channel's group.
    bool Accepts() const;

    // The lines drawn: (head, member) for every head e < Count() and other member.
    std::vector<std::pair<int, int>> Links() const;
    static int CentreX(const RECT& r) { return (r.left + r.right) / 2; }
    static int CentreY(const RECT& r) { return (r.top + r.bottom) / 2; }
};
