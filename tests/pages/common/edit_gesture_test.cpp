// One drag is one edit: what each parameter held before it, and the linked parameters given back
// when the edited one is back where the drag began.
#include "pages/common/edit_gesture.h"

#include "device/params/param_store.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

namespace {

class EditGestureTest : public ::testing::Test {
protected:
    void SetUp() override { ClearParamTable(g_Param); }
    void TearDown() override
    {
        TheEditGesture().Leave();
        ClearParamTable(g_Param);
    }
    static void Put(int p, std::uint16_t v) { g_Param[p].value = v; }
    static std::uint16_t Get(int p) { return g_Param[p].value; }

    EditGesture gesture;
    const int knob = 0;  // stands for a control
};

TEST_F(EditGestureTest, ADragBackWhereItBeganGivesTheLinkedParametersBackTheirValues)
{
    constexpr int source = 1849, linked = 1852, other = 1853;
    Put(source, 1010);
    Put(linked, 2000);
    Put(other, 3000);
    gesture.EnterDrag(&knob, 1, false);
    gesture.Note(source, source);
    Put(source, 1500);
    gesture.Note(linked, source);
    Put(linked, 2490);
    // Noted once: the second write keeps what the first found.
    gesture.Note(source, source);
    std::uint16_t before = 0;
    ASSERT_TRUE(gesture.Before(source, &before));
    EXPECT_EQ(before, 1010);
    EXPECT_FALSE(gesture.SourceBack(source));

    Put(source, 1010);
    EXPECT_TRUE(gesture.SourceBack(source));
    g_Param[linked].dirty = 0;
    EXPECT_EQ(gesture.RestoreFollowers(source, 0), (std::vector<int>{linked}));
    EXPECT_EQ(Get(linked), 2000);
    EXPECT_EQ(g_Param[linked].dirty, 1);
    EXPECT_EQ(Get(other), 3000);
    EXPECT_EQ(g_Param[other].dirty, 0);
}

TEST_F(EditGestureTest, OnlyADragNotesAndEachPressStartsAfresh)
{
    constexpr int p = 2046;
    Put(p, 500);
    std::uint16_t before = 0;
    // Outside a drag nothing is noted, nothing is back.
    gesture.Note(p, p);
    EXPECT_FALSE(gesture.Before(p, &before));
    EXPECT_FALSE(gesture.Back());

    gesture.EnterDrag(&knob, 1, false);
    gesture.Note(p, p);
    Put(p, 530);
    gesture.Leave();
    EXPECT_FALSE(gesture.Before(p, &before)) << "left";
    // The same drag again keeps what it noted; the next press of the control does not.
    gesture.EnterDrag(&knob, 1, true);
    ASSERT_TRUE(gesture.Before(p, &before));
    EXPECT_EQ(before, 500);
    EXPECT_TRUE(gesture.Back());
    gesture.EnterDrag(&knob, 2, true);
    EXPECT_FALSE(gesture.Before(p, &before));
}

TEST_F(EditGestureTest, TheValueOfADragBackAtItsPressIsTheOneBeforeIt)
{
    constexpr int p = 1849;
    Put(p, 1010);
    {
        EditGestureScope scope(true, &knob, 7, false);
        TheEditGesture().Note(p, p);
        EXPECT_EQ(GestureValue(p, 1500), 1500);
        Put(p, 1500);
    }
    {
        // The control shows its press value again (48 samples, 1000 us): 1010 us it was.
        EditGestureScope scope(true, &knob, 7, true);
        EXPECT_EQ(GestureValue(p, 1000), 1010);
    }
    {
        // A step of its own is no drag: its value stands.
        EditGestureScope scope(false, &knob, 7, true);
        EXPECT_EQ(GestureValue(p, 1000), 1000);
    }
}

}  // namespace
