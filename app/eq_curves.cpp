/*
 * Builds the six preset curves as constant tables and turns one of them into the ordered list of
 * parameter writes that applies it. Each curve starts flat at 500 in every band of every channel.
 * A curve's band changes are then copied into all four channels alike.
 */
#include "app/eq_curves.h"

#include "device/params/param_map.h"

namespace {

struct BandValue {
    int band;
    std::uint16_t value;
};

using Curve = std::array<std::uint16_t, EQ_CURVE_CHANNELS * EQ_CURVE_BANDS>;

// The index is 31 * ch + band, so kBass's {3, 530} sets entries 3, 34, 65 and 96 to 530, which is
// 3 dB above flat.
template <std::size_t N>
constexpr Curve MakeCurve(const BandValue (&changes)[N])
{
    Curve c{};
    for (auto& v : c)
        v = 500;
    for (int ch = 0; ch < EQ_CURVE_CHANNELS; ++ch)
        for (const BandValue& b : changes)
            c[EQ_CURVE_BANDS * ch + b.band] = b.value;
    return c;
}

constexpr Curve MakeFlat()
{
    Curve c{};
    for (auto& v : c)
        v = 500;
    return c;
}

constexpr BandValue kBass[] = {{3, 530}, {5, 560}, {8, 525}, {16, 490}, {20, 480}, {26, 510}, {28, 530}, {29, 520}};
constexpr BandValue kClassic[] = {{3, 530}, {5, 540}, {16, 490}, {18, 490}, {20, 485}, {28, 550}, {29, 535}};
constexpr BandValue kJazz[] = {{3, 520},  {5, 540},  {8, 530},  {15, 510}, {16, 490}, {18, 490},
                               {20, 485}, {24, 520}, {25, 530}, {28, 550}, {29, 530}};
constexpr BandValue kPop[] = {{3, 520},  {5, 540},  {8, 520},  {16, 510}, {18, 520},
                              {20, 480}, {25, 520}, {28, 540}, {29, 535}};
constexpr BandValue kRock[] = {{3, 535},  {5, 550},  {8, 515},  {16, 490}, {18, 480},
                               {20, 475}, {25, 530}, {26, 510}, {28, 545}, {29, 530}};

}  // namespace

const std::array<Curve, EQ_CURVE_COUNT> g_EqCurves = {MakeFlat(),       MakeCurve(kBass), MakeCurve(kClassic),
                                                      MakeCurve(kJazz), MakeCurve(kPop),  MakeCurve(kRock)};

const std::array<std::uint16_t, EQ_CURVE_BANDS> g_EqCurveFreqs = {
    20,  25,   32,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

std::vector<ParamWrite> EqCurveWrites(int n)
{
    std::vector<ParamWrite> out;
    if (n < 0 || n >= EQ_CURVE_COUNT)
        return out;
    for (int ch = 0; ch < EQ_CURVE_CHANNELS; ++ch)
        for (int b = 0; b < EQ_CURVE_BANDS; ++b) {
            const auto& map = g_ChannelParamMap[ch];
            // The channel map holds four parameters per band: the gain at 4b+2, the frequency at
            // 4b+1 and the Q at 4b+3. So band 2 writes map[10] with its gain, then map[9] with 32
            // Hz, then map[11] with the Q. A valid curve gives 4 * 31 * 3 = 372 writes.
            out.push_back({map[4 * b + 2], g_EqCurves[n][EQ_CURVE_BANDS * ch + b]});
            out.push_back({map[4 * b + 1], g_EqCurveFreqs[b]});
            out.push_back({map[4 * b + 3], EQ_CURVE_Q});
        }
    return out;
}
