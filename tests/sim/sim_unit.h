// A simulated TALO XR480: the unit's side of the link protocol, with knobs for the ways a
// real unit and its cable misbehave. It speaks frames; the transports of the tests carry
// them (a frame tap, or the HID backend the program itself opens).
#pragma once

#include "device/protocol/link_protocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

Bytes MakeFrame(std::uint8_t command, const Bytes& payload);

struct ReceivedFrame {
    std::uint8_t command;
    Bytes payload;
    std::uint64_t atMs = 0;  // TickMs() when the unit took it
};

// What the unit does with one firmware block it receives.
enum class BlockAck {
    Ack,           // takes it and acknowledges its address at once
    Drop,          // takes it, the acknowledgement is lost
    WrongAddress,  // takes it and acknowledges another block's address
    Late,          // takes it; the acknowledgement goes out just before the next reply
};

// What the unit does with a preset recall, a preset name store or a preset name read it
// receives.
enum class PresetAck {
    Ack,          // acts on it and acknowledges it, naming its preset
    Late,         // acts on it; the acknowledgement goes out just before the next reply
    OtherPreset,  // leaves it undone and answers with an acknowledgement naming another preset
                  // (a name read: with the next preset's name)
};

struct UnitKnobs {
    bool silent = false;         // answers nothing
    bool ignoreDump = false;     // does not stream its image on the dump request
    bool answerIdentify = true;  // answers the identify request with its model code
    int modelCode = UNIT_MODEL_CODE;
    int version = 0x0102;
    int presetLimit = 7;
    std::uint32_t lockedMask = 0;  // bit m: preset m locked
    std::set<int> ignoreCommands;  // requests with these command codes go unanswered
    std::set<int> neverEcho;       // write echoes leave these numbers out
    std::set<int> unequalEcho;     // write echoes carry value + 1 for these
    // Writes of these registers (commands too) are not taken: the unit keeps its own value and a
    // write echo carries it. A preset block keeps the preset's own value for them too; its
    // acknowledgement carries no values and comes all the same.
    std::set<int> refuse;
    std::map<int, int> loseReplies;  // by request command: the next this many reply frames are lost
    std::set<int> lostNameReplies;   // presets whose name replies are all lost
    double dropReplies = 0.0;        // share of reply frames lost
    std::uint32_t seed = 1;
    std::vector<std::uint16_t> hostPresenceScript;  // values of successive presence reads
    std::map<int, BlockAck> firmwareBlockScript;    // by firmware block frame received, from 0; else Ack
    std::map<int, PresetAck> presetAcks;            // by command (recall, name store, name read); else Ack
    bool ignoreCommits = false;  // a preset's commit (its record 4029 written alone) is neither taken nor acknowledged
};

class SimUnit {
public:
    SimUnit();

    // Bytes from the host; returns the reply frames, in order.
    std::vector<Bytes> OnHostBytes(const std::uint8_t* bytes, int length);
    // One complete frame from the host.
    std::vector<Bytes> HandleFrame(const std::uint8_t* frame, int length);

    // State.
    std::uint16_t Reg(int n);
    void SetReg(int n, std::uint16_t v);
    std::array<std::uint16_t, 4055> Image();
    std::uint16_t PresetValue(int preset, int n);
    void SetPresetValue(int preset, int n, std::uint16_t v);
    std::string PresetName(int preset);
    void SetPresetName(int preset, const std::string& name);
    void SetCurrentPreset(int preset);

    UnitKnobs Knobs();
    void SetKnobs(const UnitKnobs& knobs);

    // The firmware as the unit holds it: every block written, at its address (zero between).
    Bytes Firmware();
    int FirmwareBlocksReceived();

    std::vector<ReceivedFrame> Log();
    int CountReceived(std::uint8_t command);
    // Reply frames lost on purpose (dropReplies, loseReplies) so far.
    int DroppedReplies();
    // The same, counting only replies to requests with this command code.
    int DroppedReplies(std::uint8_t requestCommand);
    void ClearLog();

private:
    static constexpr int kWaitForMore = -2;
    static constexpr std::size_t kLongestPayload = 1019;
    // The payload length of a frame whose length byte is 0xFF (under the lock): -1 when none
    // fits, kWaitForMore while more bytes may still complete it.
    int FindLongPayload();
    std::vector<Bytes> HandleLocked(std::uint8_t command, const Bytes& p);
    void FactoryReset();
    bool Drop();
    // Under the lock: a reply to a request of this command lost by loseReplies.
    bool LoseReply(std::uint8_t command);
    // Under the lock: how a recall or name store is acknowledged, and its acknowledgement.
    PresetAck PresetAckFor(std::uint8_t command) const;
    void AcknowledgePreset(std::uint8_t command, int preset, std::vector<Bytes>& out);

    std::mutex m_lock;
    UnitKnobs m_knobs;
    std::mt19937 m_rng;
    std::array<std::uint16_t, 4055> m_reg{};
    std::array<std::array<std::uint16_t, 4055>, PRESET_COUNT> m_presets{};
    std::array<std::string, PRESET_COUNT> m_names;
    std::size_t m_presenceIndex = 0;
    Bytes m_stream;  // host bytes waiting to form a frame
    std::vector<ReceivedFrame> m_log;
    int m_dropped = 0;
    std::array<int, 256> m_droppedBy{};
    std::uint8_t m_current = 0;  // command of the request being answered
    Bytes m_firmware;
    int m_firmwareBlocks = 0;
    Bytes m_lateReply;  // a held acknowledgement (BlockAck::Late, PresetAck::Late)
};

}  // namespace sim
