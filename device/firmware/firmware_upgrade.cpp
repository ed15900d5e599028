#include "device/firmware/firmware_upgrade.h"

#include "device/firmware/firmware_package.h"
#include "device/link/link_box.h"
#include "device/link/link_send.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/link/link_transport.h"
#include "device/link/progress.h"
#include "device/protocol/link_protocol.h"
#include "platform/file_io.h"

#include <array>
#include <mutex>
#include <vector>

namespace {

std::mutex g_pathLock;
std::array<std::string, 5> g_UpgradeFilePath;

// The upgrade's own boxes are in Chinese in every language.
constexpr const char* kFailed = "升级失败!";
constexpr const char* kInterrupted = "中断升级!";
constexpr const char* kSucceeded = "升级成功!";

const char* WrongPackageText(int type)
{
    switch (type) {
    case FW_TYPE_DSP1:
        return "文件原不是DSP1升级包!请确认再升级";
    case FW_TYPE_PANEL:
        return "文件原不是面板升级包!请确认再升级";
    case FW_TYPE_COMM:
        return "文件原不是通信升级包!请确认再升级";
    case FW_TYPE_DSP4:
        return "文件原不是DSP4升级包!请确认再升级";
    default:
        return "文件原不是DSP5升级包!请确认再升级";
    }
}

// A package with characters its symbol table does not hold: in the UI language, naming the
// file ("%s").
constexpr LangText kDamagedPackage{
    "升级包文件 %s 已损坏：含有不在其符号表中的字符。未向设备发送任何数据。",
    "升級包文件 %s 已損壞：含有不在其符號表中的字符。未向設備發送任何數據。",
    "The firmware package %s is damaged: it holds characters that are not in its symbol table. Nothing was sent "
    "to the unit."};

std::atomic<int>& InProgress() { return g_LinkRequest[0]; }

// Start or finish: up to twelve tries until the acknowledgement is `expected`.
bool Request(std::uint8_t command, std::uint8_t payload, int expected, int waitMs)
{
    for (int attempt = 0; attempt < FW_REQUEST_TRIES && g_LinkRunning; ++attempt) {
        g_FirmwareAck = 0;
        SendAndWait(command, {payload}, waitMs);
        if (g_FirmwareAck == expected)
            return true;
    }
    return false;
}

// One chunk in blocks, from its first block again when the unit acknowledges another
// address. False after too many errors, or when the link stops.
bool SendChunk(const std::vector<std::uint8_t>& chunk, std::uint32_t position)
{
    const int blocks = static_cast<int>(chunk.size()) / FW_BLOCK_SIZE;
    int errors = 0;
    int block = 0;
    std::vector<std::uint8_t> payload(3 + FW_BLOCK_SIZE);
    while (block < blocks) {
        if (!g_LinkRunning)
            return false;
        const std::uint32_t address = position + static_cast<std::uint32_t>(FW_BLOCK_SIZE * block);
        payload[0] = static_cast<std::uint8_t>(address >> 16);
        payload[1] = static_cast<std::uint8_t>(address >> 8);
        payload[2] = static_cast<std::uint8_t>(address);
        std::copy_n(chunk.begin() + FW_BLOCK_SIZE * block, FW_BLOCK_SIZE, payload.begin() + 3);
        g_FirmwareAck = FW_NO_ACK;
        SendAndWait(LINK_CMD_FW_BLOCK, payload, g_LinkTimings.fwBlockWaitMs);
        const int ack = g_FirmwareAck.load();
        if (ack == static_cast<int>(address)) {
            ++block;
            continue;
        }
        if (++errors > FW_CHUNK_MAX_ERRORS)
            return false;
        if (ack != FW_NO_ACK)
            block = 0;  // the unit took another block: the chunk again from its start
    }
    return true;
}

bool AnotherUpgradeRaised()
{
    for (int k = LINK_REQ_UPGRADE_DSP1; k <= LINK_REQ_UPGRADE_COMM; ++k)
        if (g_LinkRequest[k] > 0)
            return true;
    return false;
}

void Fail(const char* text)
{
    InProgress() = 0;
    ProgressHide();
    LinkBox(std::string(text));
}

}  // namespace

void SetUpgradeFilePath(int type, const std::string& path)
{
    if (type < 1 || type > 5)
        return;
    std::lock_guard<std::mutex> lock(g_pathLock);
    g_UpgradeFilePath[static_cast<std::size_t>(type - 1)] = path;
}

std::string GetUpgradeFilePath(int type)
{
    if (type < 1 || type > 5)
        return {};
    std::lock_guard<std::mutex> lock(g_pathLock);
    return g_UpgradeFilePath[static_cast<std::size_t>(type - 1)];
}

int UpgradePackageType(int slot)
{
    switch (slot) {
    case LINK_REQ_UPGRADE_DSP1:
        return FW_TYPE_DSP1;
    case LINK_REQ_UPGRADE_PANEL:
        return FW_TYPE_PANEL;
    case LINK_REQ_UPGRADE_DSP4:
        return FW_TYPE_DSP4;
    case LINK_REQ_UPGRADE_DSP5:
        return FW_TYPE_DSP5;
    case LINK_REQ_UPGRADE_COMM:
        return FW_TYPE_COMM;
    default:
        return 0;
    }
}

void UpgradeFirmware(int type)
{
    const LinkTimings& t = g_LinkTimings;
    InProgress() = 1;
    const std::string path = GetUpgradeFilePath(type);
    std::vector<std::uint8_t> file;
    int fd = -1;
    const ReadResult read = path.empty() ? ReadResult::CannotOpen : ReadWholeFile(path, FW_MAX_FILE_SIZE, file, &fd);
    if (read == ReadResult::CannotOpen) {
        InProgress() = 0;
        LinkBox("打开" + path + "文件失败");
        return;
    }
    // The whole package is checked before anything is sent: a package of another type, a
    // header that names no alphabet, a damaged body or more firmware than the addresses
    // reach is refused.
    FirmwarePackage package;
    const int chunkLength = FirmwareChunkLength(type);
    const PackageCheck check = read == ReadResult::Ok ? package.Load(std::move(file), type) : PackageCheck::TooLarge;
    if (check == PackageCheck::ForeignSymbol) {
        InProgress() = 0;
        LinkBox(kDamagedPackage, path);
        return;
    }
    if (check != PackageCheck::Ok || chunkLength <= 0 || chunkLength % FW_BLOCK_SIZE != 0) {
        InProgress() = 0;
        LinkBox(std::string(WrongPackageText(type)));
        return;
    }
    const std::uint32_t total = package.Length();
    ProgressShow(static_cast<int>(total), LINK_TXT_UPGRADE);

    if (!Request(LINK_CMD_FW_START, static_cast<std::uint8_t>(type), type | 0x80, t.fwRequestWaitMs)) {
        Fail(kFailed);
        return;
    }
    if (type == FW_TYPE_COMM) {
        // The communication module restarts into its loader: connect to it anew.
        LinkSleep(t.fwSettleMs);
        g_Connected = 0;
        if (const auto transport = CurrentLinkTransport())
            transport->Connect();
    }
    LinkSleep(t.fwSettleMs);

    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(chunkLength));
    for (std::uint32_t position = 0; position < total; position += static_cast<std::uint32_t>(chunkLength)) {
        if (!InProgress()) {
            ProgressHide();
            LinkBox(std::string(kInterrupted));
            return;
        }
        ProgressAdvance(static_cast<int>(position));
        package.Decode(position, chunkLength, chunk.data());
        if (!SendChunk(chunk, position)) {
            Fail(kFailed);
            return;
        }
    }
    ProgressHide();
    LinkSleep(t.fwEndPauseMs);

    if (!Request(LINK_CMD_FW_FINISH, 0xFF, 0xFF, t.fwRequestWaitMs)) {
        InProgress() = 0;
        LinkBox(std::string(kFailed));
        return;
    }
    // A chain of upgrades reports once, at its end.
    if (!AnotherUpgradeRaised())
        LinkBox(std::string(kSucceeded));
    InProgress() = 0;
}
