// Puts the link's tables and state back to a clean start for each test.
#pragma once

#include "device/hid/hid_transport.h"
#include "device/link/link_receiver.h"
#include "device/link/link_send.h"
#include "device/link/link_state.h"
#include "device/params/param_store.h"
#include "sim/sim_unit.h"
#include "support/frame_tap_transport.h"
#include "support/link_test_timings.h"

#include <gtest/gtest.h>

#include <vector>

// The link at its start, connected and just heard from, so that sends go out; empty tables,
// no transport but the frame tap, the test timings.
inline void ResetLinkForTest()
{
    ResetLinkState();
    ClearParamTable(g_Param);
    ClearParamTable(g_PresetParam);
    InstallFrameTap(nullptr, false);
    g_LastRxTick = TickMs();
    g_SilenceMs = 1500;
    g_Connected = 1;
    g_HidReaderAlive = 0;
    g_LiveSend = 1;
    linktest::UseLinkTestTimings();
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLinkForTest(); }
    void TearDown() override { ResetLinkForTest(); }

    // Frames the PC sends, captured instead of the transport.
    std::vector<sim::Bytes> sent;
    void CaptureSends()
    {
        InstallFrameTap([this](const std::uint8_t* f, int n) { sent.emplace_back(f, f + n); }, false);
    }
    static void Feed(const sim::Bytes& bytes) { OnLinkBytes(static_cast<int>(bytes.size()), bytes.data()); }
};

inline sim::Bytes Cat(std::initializer_list<sim::Bytes> parts)
{
    sim::Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline sim::Bytes ReadReply(std::initializer_list<std::pair<int, int>> items)
{
    sim::Bytes p;
    for (auto [n, v] : items) {
        p.push_back(static_cast<std::uint8_t>(n >> 8));
        p.push_back(static_cast<std::uint8_t>(n));
        p.push_back(static_cast<std::uint8_t>(v >> 8));
        p.push_back(static_cast<std::uint8_t>(v));
    }
    return sim::MakeFrame(LINK_CMD_READ_PARAMS, p);
}
