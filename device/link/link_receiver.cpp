#include "device/link/link_receiver.h"

#include "device/link/link_state.h"
#include "device/link/unit_lock.h"
#include "device/link/wifi_reply.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/protocol/frame_scanner.h"

#include <algorithm>
#include <cstring>
#include <mutex>

std::atomic<int> g_PresetInTransfer{0};
std::atomic<int> g_RecallAwaited{0};
std::atomic<int> g_NameSaveAwaited{0};

namespace {

// The records a reply may reach, both inside the table: a write echo acknowledges only the
// records the link writes (0..4054); read replies, preset blocks and their acknowledgements
// also reach record 4055 (PARAM_DBASS, a PC-side record the link never sends).
constexpr int kLastEchoedRecord = PARAM_COUNT - 1;
constexpr int kLastStoredRecord = PARAM_DBASS;
static_assert(kLastStoredRecord == PARAM_COUNT && kLastStoredRecord < PARAM_TABLE_SIZE);

// The link's receive buffer and the lock that guards it.
FrameScanner g_RxBuffer;
std::mutex g_RxLock;

// The preset byte of a block reply belongs to the transfer in progress (or none runs).
bool PresetMatches(int preset)
{
    const int active = g_PresetInTransfer.load();
    return active == 0 || active == preset;
}

struct Apply {
    bool operator()(std::monostate) const { return false; }

    bool operator()(const reply::Identity& r) const
    {
        g_DeviceVersion = r.version;
        g_DeviceVersionKnown = 1;
        g_DeviceId = r.deviceId;
        return true;
    }

    bool operator()(const reply::LockMask& r) const
    {
        g_PresetLimit = r.presetLimit;
        g_LockedPresetMask = r.mask;
        return true;
    }

    // An acknowledgement that names another preset (a late reply to an earlier request)
    // is not the one awaited: it is ignored and the sender goes on waiting.
    bool operator()(const reply::RecallAck& r) const
    {
        if (r.preset != g_RecallAwaited.load())
            return false;
        g_AckRecall = 1;
        return true;
    }

    bool operator()(const reply::WriteEcho& r) const
    {
        for (const ParamItem& item : r.items) {
            if (item.number == PARAM_DEVICE_CMD)
                g_DeviceCmdEcho = item.value;
            if (item.number == PARAM_LOCK) {
                // The echo carries what the unit now holds.
                NoteUnitLockReport(item.value);
                g_LockEcho = item.value;
            }
            if (item.number == PARAM_PASSWORD_HI)
                g_PasswordHiEcho = item.value;
            if (item.number == PARAM_PASSWORD_LO)
                g_PasswordLoEcho = item.value;
            if (item.number <= kLastEchoedRecord)
                AcknowledgeWrite(g_Param[item.number], item.value);
        }
        return true;
    }

    bool operator()(const reply::Values& r) const
    {
        for (const ParamItem& item : r.items) {
            if (item.number > kLastStoredRecord)
                continue;
            if (item.number == PARAM_LOCK)
                NoteUnitLockReport(item.value);
            // An edit the unit has not yet acknowledged stays and is written after; the
            // record still counts as read.
            StoreUnitValue(item.number, item.value);
            g_Param[item.number].changed = 1;
            if (item.number == PARAM_CUR_PRESET) {
                // A preset above the mask's limit is covered by no lock bit: unlocked.
                const int value = item.value;
                g_CurPresetLocked = value <= g_PresetLimit.load()
                                        ? static_cast<int>((g_LockedPresetMask.load() >> (value % 32)) & 1)
                                        : 0;
                g_CurPresetKnown = 1;
            }
        }
        return true;
    }

    bool operator()(const reply::Name& r) const
    {
        g_AckPresetName = LINK_CMD_READ_PRESET_NAME;
        StorePresetNameReply(r.preset, r.name);
        g_PresetNamesChanged = 1;
        g_PresetNameRcvd[r.preset] = 1;
        // The preset command register takes the preset named, as any value from the unit: an
        // edit of it the unit has not yet acknowledged stays. A name read parked in it is
        // answered.
        const auto preset = static_cast<std::uint16_t>(r.preset);
        AcknowledgeWrite(g_Param[PARAM_PRESET_CMD], static_cast<std::uint16_t>(PRESET_CMD_FLAG_READ_NAME | preset));
        StoreUnitValue(PARAM_PRESET_CMD, preset);
        g_Param[PARAM_PRESET_CMD].changed = 1;
        return true;
    }

    bool operator()(const reply::CheckBlock& r) const
    {
        if (r.stored) {
            SetCheckBlock(r.bytes);
            g_AckCheckBlock = LINK_CMD_CHECK_BLOCK;
        }
        return true;
    }

    bool operator()(const reply::CheckWrite& r) const
    {
        if (r.count < 1 || r.count > CHECK_BLOCK_SIZE) {
            g_AckCheckBlock = LINK_CMD_CHECK_WRITE;
            return true;
        }
        const auto block = GetCheckBlock();
        if (static_cast<int>(r.bytes.size()) == r.count && std::equal(r.bytes.begin(), r.bytes.end(), block.begin()))
            g_AckCheckBlock = LINK_CMD_CHECK_WRITE;
        return true;
    }

    bool operator()(const reply::DeviceInfo& r) const
    {
        if (r.stored)
            StoreDeviceInfo(r.bytes);
        return true;
    }

    bool operator()(const reply::NameSaved& r) const
    {
        if (r.preset != g_NameSaveAwaited.load())
            return false;
        g_AckNameSave = LINK_CMD_STORE_PRESET_NAME;
        return true;
    }
    bool operator()(const reply::CallAlt&) const
    {
        g_Ack20 = LINK_CMD_CALL_ALT;
        return true;
    }
    bool operator()(const reply::SaveAlt&) const
    {
        g_Ack21 = LINK_CMD_SAVE_ALT;
        return true;
    }

    bool operator()(const reply::WifiText& r) const
    {
        ParseWifiReply(static_cast<int>(r.text.size()), r.text.data());
        return true;
    }

    bool operator()(const reply::Block& r) const
    {
        if (!PresetMatches(r.preset))
            return false;
        for (int i = 0; i < static_cast<int>(r.values.size()) && r.start + i <= kLastStoredRecord; ++i) {
            ParamRecord& record = g_PresetParam[r.start + i];
            record.value = r.values[static_cast<std::size_t>(i)];
            record.changed = 1;
        }
        return true;
    }

    bool operator()(const reply::BlockAck& r) const
    {
        if (!PresetMatches(r.preset))
            return false;
        for (int i = 0; i < r.count && r.start + i <= kLastStoredRecord; ++i)
            g_PresetParam[r.start + i].dirty = 0;
        return true;
    }

    bool operator()(const reply::NameWritten& r) const
    {
        if (r.preset >= 0 && !PresetMatches(r.preset))
            return false;
        g_AckNameWrite = LINK_CMD_WRITE_PRESET_NAME;
        return true;
    }

    bool operator()(const reply::Firmware& r) const
    {
        g_FirmwareAck = r.ack;
        return true;
    }
};

void OnGoodFrame(const std::uint8_t* frame, int length)
{
    // Any good frame shows the unit is there.
    g_MissCount = 0;
    g_LastRxTick = TickMs();
    if (ApplyLinkReply(DecodeLinkFrame(frame, length)) && g_WaitReply == 1)
        g_hReplySem.Release();
}

}  // namespace

bool ApplyLinkReply(const LinkReply& reply) { return std::visit(Apply{}, reply); }

void OnLinkBytes(int length, const std::uint8_t* bytes)
{
    // Each good frame is applied while the lock is held. One handler for every delivery:
    // bytes may come one at a time.
    static const FrameScanner::OnFrame onFrame = OnGoodFrame;
    std::lock_guard<std::mutex> lock(g_RxLock);
    g_RxBuffer.Feed(length, bytes, onFrame);
}

void ClearRxBuffer()
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    g_RxBuffer.Clear();
}

void FreeRxBuffer()
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    g_RxBuffer.Free();
}

int RxBufferLength()
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    return g_RxBuffer.Length();
}
