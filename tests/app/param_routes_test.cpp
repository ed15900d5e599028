#include "app/param_routes.h"

#include <gtest/gtest.h>

namespace {

using K = ParamViewKind;

// Parameter numbers worked from the map: band b of channel ch at 2044 + 124 ch + 4 b
// (type, frequency, gain, Q), limiter 1917 + 4 ch (attack, release, threshold), crossovers
// 1980 + 2 ch (high-pass type, frequency) and 2012 + 2 ch (low-pass).
TEST(ParamRoutes, EveryReportedParameterReachesItsView)
{
    struct Case {
        int param;
        ParamView view;
    };
    const Case cases[] = {
        {2044, {}},                      // band type: shown nowhere
        {2045, {K::EqItem, 0, 0, -1}},   // ch 0 band 0 frequency
        {2046, {K::EqItem, 62, 0, -1}},  // gain
        {2047, {K::EqItem, 31, 0, -1}},  // Q
        {2537, {K::EqItem, 30, 3, -1}},  // ch 3 band 30
        {2538, {K::EqItem, 92, 3, -1}},
        {2539, {K::EqItem, 61, 3, -1}},
        {4027, {K::EqItem, 61, 15, -1}},  // the last band field
        {4028, {}},
        {1829, {K::ChannelItem, 0, -1, -1}},
        {1833, {K::ChannelAndLink, 2, -1, 0}},  // level of ch 0, also the delay-link window
        {1848, {K::ChannelAndLink, 17, -1, 15}},
        {1849, {K::ChannelAndLink, 18, -1, 16}},  // delay of ch 0
        {1864, {K::ChannelAndLink, 33, -1, 31}},
        {1865, {K::ChannelItem, 1, -1, -1}},
        {1866, {K::ChannelItem, 50, -1, -1}},
        {1881, {K::ChannelItem, 65, -1, -1}},
        {1882, {K::ChannelItem, 66, -1, -1}},
        {1897, {K::ChannelItem, 81, -1, -1}},
        {1898, {}},
        {1899, {K::Lock, -1, -1, -1}},
        {1916, {}},
        {1917, {K::EqItem, 100, 0, -1}},
        {1918, {K::EqItem, 101, 0, -1}},
        {1919, {K::EqItem, 99, 0, -1}},
        {1920, {}},
        {1977, {K::EqItem, 100, 15, -1}},
        {1979, {K::EqItem, 99, 15, -1}},
        {1980, {K::EqItem, 94, 0, -1}},
        {1981, {K::EqItem, 93, 0, -1}},
        {2011, {K::EqItem, 93, 15, -1}},
        {2012, {K::EqItem, 97, 0, -1}},
        {2013, {K::EqItem, 96, 0, -1}},
        {2043, {K::EqItem, 96, 15, -1}},
        {4031, {K::ChannelItem, 84, -1, -1}},
        {4037, {K::Sources, -1, -1, -1}},
        {4052, {K::Sources, -1, -1, -1}},
        {4051, {K::Sound3d, -1, -1, -1}},
        {4055, {K::Dbass, -1, -1, -1}},
        {0, {}},
        {4064, {}},
        {4065, {}},  // outside the table
        {-1, {}},
        {1 << 20, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewOfParam(c.param), c.view) << "parameter " << c.param;
}

TEST(ParamRoutes, EveryPageItemReachesItsParameter)
{
    using R = PageRouteKind;
    struct Case {
        int page, item;
        PageValueRoute route;
    };
    const Case cases[] = {
        // EQ page: wParam is the channel.
        {0, 0, {R::Store, 2045, 0, 1, -1}},
        {2, 36, {R::Store, 2315, 2, 23, -1}},  // Q of band 5 on channel 2
        {2, 67, {R::Store, 2314, 2, 22, -1}},  // gain of band 5
        {15, 93, {R::Store, 2011, 15, 129, -1}},
        {15, 94, {R::Store, 2010, 15, 130, -1}},
        {15, 96, {R::Store, 2043, 15, 126, -1}},
        {15, 97, {R::Store, 2042, 15, 127, -1}},
        {1, 99, {R::Store, 1923, 1, 133, -1}},
        {1, 100, {R::Store, 1921, 1, 134, -1}},
        {1, 101, {R::Store, 1922, 1, 135, -1}},
        {0, 95, {}},
        {0, 98, {}},
        {0, 102, {}},
        {0, -1, {}},
        {16, 0, {}},
        {19, 0, {}},
        {21, 0, {}},
        {-1, 0, {}},
        // Channel page.
        {20, 0, {R::Store, 1829, -1, -1, -1}},
        {20, 1, {R::Store, 1865, -1, -1, -1}},
        {20, 2, {R::Store, 1833, 0, 124, 124}},  // level: volume group, then the link group
        {20, 17, {R::Store, 1848, 15, 124, 124}},
        {20, 18, {R::Store, 1849, 0, -1, 132}},  // delay: volume group only
        {20, 33, {R::Store, 1864, 15, -1, 132}},
        {20, 34, {R::Store, 1833, 0, -1, -1}},  // phase rides on the level, passed on nowhere
        {20, 49, {R::Store, 1848, 15, -1, -1}},
        {20, 50, {R::Store, 1866, 0, -1, -1}},  // mute is never copied
        {20, 65, {R::Store, 1881, 15, -1, -1}},
        {20, 66, {R::SpeakerType, 1882, 0, -1, -1}},
        {20, 81, {R::SpeakerType, 1897, 15, -1, -1}},
        {20, 82, {R::Store, 4051, -1, -1, -1}},
        {20, 83, {R::Store, 4052, -1, -1, -1}},
        {20, 84, {R::Store, 4031, -1, -1, -1}},
        {20, 85, {}},
        {20, -5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteOfPageValue(c.page, c.item), c.route) << "page " << c.page << " item " << c.item;
}

TEST(ParamRoutes, SpeakerTypeChangeSetsTheTypesCrossover)
{
    using S = MainWindowStep;
    // Channel 3 becomes a subwoofer (type 29: high-pass 21 Hz, low-pass 50 Hz).
    const std::vector<MainWindowStep> expected = {
        {S::Store, 2019, 50}, {S::Store, 1987, 21}, {S::Notify, 1987, 0}, {S::Notify, 2019, 0}, {S::Store, 2018, 9},
        {S::Store, 1986, 8},  {S::Notify, 2018, 0}, {S::Notify, 1986, 0}, {S::Store, 1885, 29},
    };
    EXPECT_EQ(SpeakerTypeSteps(3, 29), expected);
    EXPECT_TRUE(SpeakerTypeSteps(16, 29).empty());
    EXPECT_TRUE(SpeakerTypeSteps(-1, 1).empty());
}

TEST(ParamRoutes, LockDisplayShowsTheBandDefaults)
{
    const std::vector<ItemValue> items = LockDisplayItems();
    ASSERT_EQ(items.size(), 31u * 3 + 2);
    EXPECT_EQ(items[0], (ItemValue{0, 0x80C8}));      // 20 Hz
    EXPECT_EQ(items[3 * 2], (ItemValue{2, 0x813B}));  // 31.5 Hz, as the unit's defaults hold it
    EXPECT_EQ(items[3 * 7], (ItemValue{7, 100}));
    EXPECT_EQ(items[3 * 30], (ItemValue{30, 20000}));
    EXPECT_EQ(items[1], (ItemValue{31, 7}));
    EXPECT_EQ(items[2], (ItemValue{62, 500}));
    EXPECT_EQ(items[93], (ItemValue{93, 0x8000}));
    EXPECT_EQ(items[94], (ItemValue{96, 20600}));
}

}  // namespace
