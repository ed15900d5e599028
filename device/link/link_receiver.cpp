#include "device/link/link_receiver.h"

#include "device/link/crc16.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/link/rx_buffer.h"
#include "device/link/wifi_reply.h"

#include <algorithm>
#include <cstring>

std::atomic<int> g_PresetInTransfer{0};

namespace {

int Word(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

// The preset byte of a block reply belongs to the transfer in progress (or none runs).
bool PresetMatches(int preset)
{
    const int active = g_PresetInTransfer.load();
    return active == 0 || active == preset;
}

// Returns true when the reply was taken (and so releases a waiting sender).
bool ApplyReply(std::uint8_t command, const std::uint8_t* f, int n)
{
    const std::uint8_t* p = f + 3;  // payload
    switch (command) {
    case LINK_CMD_IDENTIFY:
        if (n >= 1 && (p[0] == 1 || p[0] == 2)) {
            if (n < 6)
                return false;
            g_PresetLimit = p[1];
            g_LockedPresetMask = static_cast<std::uint32_t>(p[2]) | (static_cast<std::uint32_t>(p[3]) << 8) |
                                 (static_cast<std::uint32_t>(p[4]) << 16) | (static_cast<std::uint32_t>(p[5]) << 24);
            return true;
        }
        if (n < 2)
            return false;
        g_DeviceVersion = n >= 4 ? Word(p + 2) : 0;
        g_DeviceId = Word(p);
        return true;

    case LINK_CMD_RECALL_PRESET:
        g_AckRecall = 1;
        return true;

    case LINK_CMD_WRITE_PARAMS:
        // Whole items only; a trailing partial item is not read.
        for (int i = 0; i + 4 <= n; i += 4) {
            const int number = Word(p + i);
            if (number == PARAM_DEVICE_CMD)
                g_DeviceCmdEcho = Word(p + i + 2);
            if (number < PARAM_COUNT)
                AcknowledgeWrite(g_Param[number], static_cast<std::uint16_t>(Word(p + i + 2)));
        }
        return true;

    case LINK_CMD_READ_PRESET_NAME: {
        if (n < 1)
            return false;
        const int m = p[0];
        if (m < 1 || m > PRESET_COUNT)
            return false;
        g_AckPresetName = 4;
        PresetName name{};
        std::memcpy(name.data(), f + 4, static_cast<std::size_t>(std::min(n - 1, PRESET_NAME_SIZE)));
        for (int i = PRESET_NAME_SIZE - 1; i >= 0 && name[i] <= 0x20; --i)
            name[i] = 0;
        StorePresetNameReply(m, name);
        g_PresetNamesChanged = 1;
        g_PresetNameRcvd[m] = 1;
        ParamRecord& cmd = g_Param[PARAM_PRESET_CMD];
        cmd.value = static_cast<std::uint16_t>(m);
        cmd.changed = 1;
        cmd.dirty = 0;
        return true;
    }

    case LINK_CMD_READ_PARAMS:
        for (int i = 0; i + 4 <= n; i += 4) {
            const int number = Word(p + i);
            if (number > PARAM_COUNT)
                continue;
            const int value = Word(p + i + 2);
            g_Param[number].value = static_cast<std::uint16_t>(value);
            g_Param[number].changed = 1;
            if (number == PARAM_CUR_PRESET) {
                // A preset above the mask's limit is covered by no lock bit: unlocked.
                g_CurPresetLocked =
                    value <= g_PresetLimit.load() ? static_cast<int>((g_LockedPresetMask.load() >> (value % 32)) & 1) : 0;
            }
        }
        return true;

    case LINK_CMD_CHECK_BLOCK: {
        if (n < 1)
            return false;
        const int count = p[0];
        if (count >= 1 && count <= 25) {
            std::array<std::uint8_t, 25> block{};
            std::memcpy(block.data(), p + 1, static_cast<std::size_t>(std::min(count, n - 1)));
            SetCheckBlock(block);
            g_AckCheckBlock = 11;
        }
        return true;
    }

    case LINK_CMD_CHECK_WRITE: {
        if (n < 1)
            return false;
        const int count = p[0];
        if (count >= 1 && count <= 25) {
            const auto block = GetCheckBlock();
            const int have = std::min(count, n - 1);
            if (have == count && std::memcmp(block.data(), p + 1, static_cast<std::size_t>(count)) == 0)
                g_AckCheckBlock = 12;
        } else {
            g_AckCheckBlock = 12;
        }
        return true;
    }

    case LINK_CMD_DEVICE_INFO: {
        if (n < 1)
            return false;
        const int count = p[0];
        if (count >= 1 && count <= 20) {
            std::array<std::uint8_t, 20> info{};
            std::memcpy(info.data(), p + 1, static_cast<std::size_t>(std::min(count, n - 1)));
            StoreDeviceInfo(info);
        }
        return true;
    }

    case LINK_CMD_STORE_PRESET_NAME:
        g_AckNameSave = 0x10;
        return true;
    case LINK_CMD_CALL_ALT:
        g_Ack20 = 0x20;
        return true;
    case LINK_CMD_SAVE_ALT:
        g_Ack21 = 0x21;
        return true;

    case LINK_CMD_WIFI_TEXT:
        if (n < 2)
            return false;
        ParseWifiReply(n - 2, p);
        return true;

    case LINK_CMD_READ_PRESET_BLOCK: {
        if (n < 4 || !PresetMatches(p[0]))
            return false;
        const int count = std::min<int>(p[1], (n - 4) / 2);
        const int start = Word(p + 2);
        for (int i = 0; i < count && start + i <= PARAM_COUNT; ++i) {
            ParamRecord& r = g_PresetParam[start + i];
            r.value = static_cast<std::uint16_t>(Word(p + 4 + 2 * i));
            r.changed = 1;
        }
        return true;
    }

    case LINK_CMD_WRITE_PRESET_BLOCK: {
        if (n < 4 || !PresetMatches(p[0]))
            return false;
        const int count = p[1];
        const int start = Word(p + 2);
        for (int i = 0; i < count && start + i <= PARAM_COUNT; ++i)
            g_PresetParam[start + i].dirty = 0;
        return true;
    }

    case LINK_CMD_WRITE_PRESET_NAME:
        if (n >= 1 && !PresetMatches(p[0]))
            return false;
        g_PresetParam[PARAM_PRESET_COMMIT].dirty = 0;
        return true;

    case LINK_CMD_FW_FINISH:
    case LINK_CMD_FW_START:
        if (n < 1)
            return false;
        g_FirmwareAck = p[0];
        return true;
    case LINK_CMD_FW_BLOCK:
        if (n < 3)
            return false;
        g_FirmwareAck = (p[0] << 16) | (p[1] << 8) | p[2];
        return true;

    default:
        return false;
    }
}

}  // namespace

void DispatchLinkFrame(const std::uint8_t* frame, int length)
{
    if (length < 3)
        return;
    if (ApplyReply(frame[2], frame, length - 3) && g_WaitReply == 1)
        g_hReplySem.Release();
}

void OnLinkBytes(int length, const std::uint8_t* bytes)
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    AppendRxBufferLocked(length, bytes);
    RxBuffer& b = g_RxBuffer;
    if (b.length < 6)
        return;

    int consumeAt = 0;    // end of the last good frame (its CRC bytes stay for the next scan)
    int firstOpen = -1;   // first candidate past consumeAt that more bytes could still complete
    for (int p = b.scanPosition; p < b.length; ++p) {
        if (b.data[p] != 0x80)
            continue;
        const int L = p + 1 < b.length ? b.data[p + 1] : 0;
        if (p + 1 >= b.length || p + L > b.length || L < 4) {
            const bool open = p + 1 >= b.length || (L >= 4 && p + L > b.length);
            if (open && firstOpen < 0 && p >= consumeAt)
                firstOpen = p;
            continue;
        }
        const int crcHigh = p + L < b.length ? b.data[p + L] : 0;
        const int crcLow = p + L + 1 < b.length ? b.data[p + L + 1] : 0;
        if (Crc16Modbus(static_cast<std::size_t>(L), b.data.data() + p) != ((crcHigh << 8) | crcLow)) {
            // Checked against missing CRC bytes: it may still be good once they arrive.
            if (p + L + 2 > b.length && firstOpen < 0 && p >= consumeAt)
                firstOpen = p;
            continue;
        }
        g_MissCount = 0;
        g_LastRxTick = TickMs();
        CopyRxBufferFromLocked(p, L);
        DispatchLinkFrame(b.frameCopy.data(), L);
        consumeAt = p + L;
        firstOpen = -1;
    }
    const int scanEnd = firstOpen >= 0 ? firstOpen : b.length;
    b.scanPosition = scanEnd;
    ConsumeRxBufferLocked(consumeAt);
}
