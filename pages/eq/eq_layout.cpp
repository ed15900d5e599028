#include "pages/eq/eq_layout.h"

#include "pages/common/page_rect.h"

namespace {

int T(double v) { return TruncToInt(v); }

struct Design {
    int l, t, r, b;
};

// A fixed control: its left and top scale with the position factors, its size with s.
RECT Fixed(const Design& d, double sx, double sy, double s)
{
    return ScalePageCornerAndSize(RECT{d.l, d.t, d.r, d.b}, sx, sy, s, s);
}

RECT Parked() { return RECT{EQ_PARKED_X, EQ_PARKED_Y, EQ_PARKED_X + 73, EQ_PARKED_Y + 18}; }

constexpr Design kRowLabels[EQ_ROW_LABELS] = {
    {216, 337, 248, 354}, {216, 510, 248, 527}, {216, 530, 248, 547}, {216, 550, 248, 567}};
constexpr Design kButtons[EQ_BUTTONS] = {{13, 557, 77, 583}, {79, 557, 143, 583}, {145, 557, 209, 583}};
constexpr Design kXoverLabels[EQ_XOVER_LABELS] = {
    {34, 384, 107, 402},    {34, 406, 107, 424},    {34, 450, 107, 468},    {34, 494, 107, 512},
    {128, 384, 201, 402},   {128, 406, 201, 424},   {128, 450, 201, 468},   {128, 494, 201, 512},
    {1120, 573, 1193, 591}, {1120, 595, 1193, 613}, {1120, 639, 1193, 657}, {1120, 683, 1193, 701}};
constexpr Design kXoverBoxes[EQ_XOVER_BOXES] = {
    {34, 425, 107, 443}, {128, 425, 201, 443}, {128, 639, 201, 657}, {128, 683, 201, 701}};
constexpr Design kCombos[EQ_COMBOS] = {
    {34, 469, 107, 619}, {34, 513, 107, 663}, {128, 469, 201, 619}, {128, 513, 201, 663}, {1120, 705, 1193, 855}};
// Combo skin style 4 is 75 x 19 design pixels.
constexpr int kComboDesignW = 75;
constexpr int kComboFaceH = 19;
// Fader skin style 0 is 11 x 132.
constexpr int kFaderW = 11;
constexpr int kFaderH = 132;
constexpr int kBypassSide = 14;

}  // namespace

EqLayout ComputeEqLayout(double sx, double sy, double s)
{
    EqLayout L;
    constexpr EqPoint outline[9] = {{0, 356},  {218, 356},  {218, 324}, {233, 324}, {233, 0},
                                    {1279, 0}, {1279, 598}, {0, 598},   {0, 356}};
    for (int i = 0; i < 9; ++i)
        L.region[i] = EqPoint{T(outline[i].x * sx), T(outline[i].y * sy)};

    L.graph.left = T(234 * sx);
    L.graph.top = 0;
    L.graph.right = T(1032 * sx + L.graph.left);
    L.graph.bottom = T(322 * sy + L.graph.top);

    for (int b = 0; b < EQ_BANDS; ++b) {
        const int x = T(33 * sx * b + 248 * sx);
        auto column = [&](int designTop) {
            RECT r;
            r.left = x;
            r.top = T(designTop * sy);
            r.right = T(32 * s + x);
            r.bottom = T(17 * s + r.top);
            return r;
        };
        L.bandLabel[b] = column(337);
        L.freqBox[b] = column(510);
        L.qBox[b] = column(530);
        L.gainBox[b] = column(550);
        RECT& f = L.fader[b];
        f.left = T(33 * sx * b + 259 * sx);
        f.top = T(364 * sy);
        f.right = f.left + T(kFaderW * s);
        f.bottom = f.top + T(kFaderH * s);
        RECT& p = L.bandBypass[b];
        p.left = T(33 * sx * b + 257 * sx);
        p.top = T(573 * sy);
        p.right = p.left + T(kBypassSide * s);
        p.bottom = p.top + T(kBypassSide * s);
    }
    for (int i = 0; i < EQ_ROW_LABELS; ++i)
        L.rowLabel[i] = Fixed(kRowLabels[i], sx, sy, s);
    for (int i = 0; i < EQ_BUTTONS; ++i)
        L.eqButton[i] = Fixed(kButtons[i], sx, sy, s);
    for (int i = 0; i < EQ_XOVER_LABELS; ++i) {
        L.xoverLabel[i] = i >= 8 ? Parked() : Fixed(kXoverLabels[i], sx, sy, s);
        L.xoverLabelFont[i] = T((i % 4 == 0 ? 14 : 12) * s);
    }
    for (int i = 0; i < EQ_XOVER_BOXES; ++i)
        L.xoverBox[i] = i >= EQ_BOX_THRESHOLD ? Parked() : Fixed(kXoverBoxes[i], sx, sy, s);
    for (int i = 0; i < EQ_COMBOS; ++i) {
        if (i == EQ_COMBO_RELEASE) {
            L.combo[i] = Parked();
        } else {
            // The list drops below the face in a window of its own, so the combo's window is
            // its face: the skin's width and face height at scale s.
            RECT r = Fixed(kCombos[i], sx, sy, s);
            r.right = r.left + T(kComboDesignW * s);
            r.bottom = r.top + T(kComboFaceH * s);
            L.combo[i] = r;
        }
        L.comboDropHeight[i] = T((kCombos[i].b - kCombos[i].t) * s);
        // One size for the item texts of all combos: the type names in the larger size of
        // the design are wider than the face's text rectangle.
        L.comboItemFont[i] = T(14 * s);
    }
    L.bandLabelFont = T(11 * s);
    L.boxFont = T(10 * s);
    L.rowLabelFont = T(12 * s);
    L.buttonFont = T(12 * s);
    L.xoverBoxFont = T(12 * s);
    return L;
}
