/*
 * Models the unit's side of the link protocol: a register image, stored presets with names, and a
 * firmware image. OnHostBytes gathers the host's bytes however they are split, cuts out frames
 * whose CRC checks and gives each to HandleFrame, which logs it, applies the silent and ignore
 * knobs, builds answers in HandleLocked and thins them through LoseReply and Drop. MakeFrame
 * shapes every reply. m_lock guards all state because link threads and the test thread call in
 * concurrently; helpers that take no lock run under it.
 */
#include "sim/sim_unit.h"

#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/protocol/crc16.h"
#include "platform/clock.h"

#include <algorithm>

namespace sim {

namespace {
// Reads a big-endian word at i and i+1; Push writes one the same way, keeping only the low 16
// bits.
int Word(const Bytes& p, std::size_t i) { return (p[i] << 8) | p[i + 1]; }
void Push(Bytes& out, int w)
{
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
}
}  // namespace

Bytes MakeFrame(std::uint8_t command, const Bytes& payload)
{
    const int n = static_cast<int>(payload.size());
    Bytes f;
    f.push_back(LINK_FRAME_START);
    // A 6-byte payload gives length byte 9 and an 11-byte frame: start, length, command, payload,
    // then the CRC over those first 9 bytes, high byte first.
    f.push_back(static_cast<std::uint8_t>(n >= 250 ? 0xFF : n + 3));
    f.push_back(command);
    f.insert(f.end(), payload.begin(), payload.end());
    const std::uint16_t crc = Crc16Modbus(f.size(), f.data());
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return f;
}

// Presets start from the defaults plus 7 per preset number plus the register number: a register 2
// whose default is 100 reads 109 in preset 1 and 116 in preset 2.
SimUnit::SimUnit() : m_rng(1)
{
    for (int n = 0; n < PARAM_COUNT; ++n)
        m_reg[n] = static_cast<std::uint16_t>(g_ParamDefaults[n]);
    for (int p = 0; p < PRESET_COUNT; ++p) {
        m_presets[p] = m_reg;
        for (int n = 0; n < PARAM_COUNT; ++n)
            m_presets[p][n] = static_cast<std::uint16_t>((m_reg[n] + 7 * (p + 1) + n) & 0xFFFF);
        // A preset brings back its own lock register: open, unless a test locks it.
        m_presets[p][PARAM_LOCK] = m_reg[PARAM_LOCK];
        m_names[p] = "Preset " + std::to_string(p + 1);
    }
}

std::uint16_t SimUnit::Reg(int n)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // .at throws std::out_of_range for a register outside the image; the preset accessors number
    // presets from 1.
    return m_reg.at(n);
}

void SimUnit::SetReg(int n, std::uint16_t v)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_reg.at(n) = v;
}

std::array<std::uint16_t, 4055> SimUnit::Image()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reg;
}

std::uint16_t SimUnit::PresetValue(int preset, int n)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_presets.at(preset - 1).at(n);
}

void SimUnit::SetPresetValue(int preset, int n, std::uint16_t v)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_presets.at(preset - 1).at(n) = v;
}

std::string SimUnit::PresetName(int preset)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_names.at(preset - 1);
}

void SimUnit::SetPresetName(int preset, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_names.at(preset - 1) = name;
}

void SimUnit::SetCurrentPreset(int preset)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_reg[PARAM_CUR_PRESET] = static_cast<std::uint16_t>(preset);
}

UnitKnobs SimUnit::Knobs()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_knobs;
}

void SimUnit::SetKnobs(const UnitKnobs& knobs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (knobs.seed != m_knobs.seed)
        m_rng.seed(knobs.seed);
    // A new presence script starts from its first entry; loseReplies counts copied in here are
    // used up inside m_knobs, so Knobs() shows what is left.
    if (knobs.hostPresenceScript != m_knobs.hostPresenceScript)
        m_presenceIndex = 0;
    m_knobs = knobs;
}

std::vector<ReceivedFrame> SimUnit::Log()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_log;
}

int SimUnit::CountReceived(std::uint8_t command)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(
        std::count_if(m_log.begin(), m_log.end(), [&](const ReceivedFrame& f) { return f.command == command; }));
}

void SimUnit::ClearLog()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_log.clear();
    m_dropped = 0;
    m_droppedBy.fill(0);
}

// Runs under m_lock, only for a 0xFF length byte. A firmware block is known by its command to
// carry 259 payload bytes; another long frame is found by trying lengths from 250 up and taking
// the first whose CRC matches. With no match, more bytes are awaited until kLongestPayload + 5 are
// buffered, then -1 makes the caller drop the start byte.
int SimUnit::FindLongPayload()
{
    if (m_stream.size() < 3)
        return kWaitForMore;
    if (m_stream[2] == LINK_CMD_FW_BLOCK)
        return 3 + 256;
    for (std::size_t n = 250; n + 5 <= m_stream.size() && n <= kLongestPayload; ++n) {
        const std::uint16_t crc = Crc16Modbus(n + 3, m_stream.data());
        if (((m_stream[n + 3] << 8) | m_stream[n + 4]) == crc)
            return static_cast<int>(n);
    }
    return m_stream.size() < kLongestPayload + 5 ? kWaitForMore : -1;
}

Bytes SimUnit::Firmware()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_firmware;
}

int SimUnit::FirmwareBlocksReceived()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_firmwareBlocks;
}

std::vector<Bytes> SimUnit::OnHostBytes(const std::uint8_t* bytes, int length)
{
    std::vector<Bytes> replies;
    Bytes frames;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Bytes accumulate in m_stream across calls, so a frame may arrive in any number of
        // pieces.
        m_stream.insert(m_stream.end(), bytes, bytes + length);
    }
    for (;;) {
        Bytes frame;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // The unit resynchronises on the start byte and checks every frame's CRC.
            auto start = std::find(m_stream.begin(), m_stream.end(), LINK_FRAME_START);
            // Bytes before the first start byte are discarded; fewer than 5 cannot hold even an
            // empty frame.
            m_stream.erase(m_stream.begin(), start);
            if (m_stream.size() < 5)
                break;
            // A length byte of 0xFF stands for 250 payload bytes or more: a firmware block
            // carries 259; any other such frame is found by its CRC.
            int n = m_stream[1] - 3;
            if (m_stream[1] == 0xFF) {
                n = FindLongPayload();
                if (n == kWaitForMore)
                    break;
            }
            // A negative length (length byte under 3, or no long frame found) drops only the start
            // byte, and the search resumes at the next one.
            if (n < 0) {
                m_stream.erase(m_stream.begin());
                continue;
            }
            if (m_stream.size() < static_cast<std::size_t>(n + 5))
                break;
            frame.assign(m_stream.begin(), m_stream.begin() + n + 5);
            const std::uint16_t crc = Crc16Modbus(static_cast<std::size_t>(n + 3), frame.data());
            // A bad CRC likewise drops just the start byte, so a start byte inside noise cannot
            // swallow a real frame that follows.
            if (((frame[n + 3] << 8) | frame[n + 4]) != crc) {
                m_stream.erase(m_stream.begin());
                continue;
            }
            m_stream.erase(m_stream.begin(), m_stream.begin() + n + 5);
        }
        // HandleFrame takes m_lock itself, so it is called with the lock released.
        auto r = HandleFrame(frame.data(), static_cast<int>(frame.size()));
        replies.insert(replies.end(), r.begin(), r.end());
    }
    return replies;
}

std::vector<Bytes> SimUnit::HandleFrame(const std::uint8_t* frame, int length)
{
    if (length < 5)
        return {};
    const int n = length - 5;
    Bytes payload(frame + 3, frame + 3 + n);
    std::lock_guard<std::mutex> lock(m_lock);
    // Every frame is logged, even one the silent or ignore knobs then leave unanswered.
    m_log.push_back({frame[2], payload, TickMs()});
    if (m_knobs.silent || m_knobs.ignoreCommands.count(frame[2]))
        return {};
    // Remembered so Drop can count a random loss against the request that caused it.
    m_current = frame[2];
    std::vector<Bytes> replies = HandleLocked(frame[2], payload);
    std::vector<Bytes> kept;
    // LoseReply goes first, so Drop draws a random number only for replies the loss counts spare.
    for (auto& r : replies)
        if (!LoseReply(frame[2]) && !Drop())
            kept.push_back(std::move(r));
    return kept;
}

bool SimUnit::LoseReply(std::uint8_t command)
{
    const auto it = m_knobs.loseReplies.find(command);
    if (it == m_knobs.loseReplies.end() || it->second <= 0)
        return false;
    --it->second;
    ++m_dropped;
    ++m_droppedBy[command];
    return true;
}

bool SimUnit::Drop()
{
    if (m_knobs.dropReplies <= 0.0)
        return false;
    const bool drop = std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < m_knobs.dropReplies;
    m_dropped += drop;
    m_droppedBy[m_current] += drop;
    return drop;
}

int SimUnit::DroppedReplies()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_dropped;
}

int SimUnit::DroppedReplies(std::uint8_t requestCommand)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_droppedBy[requestCommand];
}

// Runs with the caller holding m_lock; presets keep their values and only lose their names.
void SimUnit::FactoryReset()
{
    for (int n = 0; n < PARAM_COUNT; ++n)
        m_reg[n] = static_cast<std::uint16_t>(g_ParamDefaults[n]);
    for (int p = 0; p < PRESET_COUNT; ++p)
        m_names[p].clear();
}

PresetAck SimUnit::PresetAckFor(std::uint8_t command) const
{
    const auto it = m_knobs.presetAcks.find(command);
    return it == m_knobs.presetAcks.end() ? PresetAck::Ack : it->second;
}

void SimUnit::AcknowledgePreset(std::uint8_t command, int preset, std::vector<Bytes>& out)
{
    // A Late acknowledgement waits in m_lateReply and goes out ahead of the replies to the next
    // command handled.
    Bytes reply = MakeFrame(command, {static_cast<std::uint8_t>(preset)});
    if (PresetAckFor(command) == PresetAck::Late)
        m_lateReply = std::move(reply);
    else
        out.push_back(std::move(reply));
}

std::vector<Bytes> SimUnit::HandleLocked(std::uint8_t command, const Bytes& p)
{
    std::vector<Bytes> out;
    if (!m_lateReply.empty()) {
        out.push_back(m_lateReply);
        m_lateReply.clear();
    }
    const std::size_t n = p.size();
    switch (command) {
    case LINK_CMD_IDENTIFY: {
        // First reply: 1, the preset limit and the locked mask low byte first; a second frame with
        // model code and version as big-endian words follows only with answerIdentify.
        const std::uint32_t mask = m_knobs.lockedMask;
        out.push_back(
            MakeFrame(command, {1, static_cast<std::uint8_t>(m_knobs.presetLimit), static_cast<std::uint8_t>(mask),
                                static_cast<std::uint8_t>(mask >> 8), static_cast<std::uint8_t>(mask >> 16),
                                static_cast<std::uint8_t>(mask >> 24)}));
        if (m_knobs.answerIdentify) {
            Bytes r;
            Push(r, m_knobs.modelCode);
            Push(r, m_knobs.version);
            out.push_back(MakeFrame(command, r));
        }
        break;
    }
    case LINK_CMD_READ_PARAMS: {
        Bytes r;
        // Register numbers come as big-endian words and the reply pairs each with its value;
        // numbers out of range are skipped, and with none left no reply is sent.
        for (std::size_t i = 0; i + 2 <= n; i += 2) {
            const int number = Word(p, i);
            if (number >= PARAM_COUNT)
                continue;
            std::uint16_t v = m_reg[number];
            // Each read of the host-presence register takes the next script entry; once the script
            // is used up the register's own value is reported.
            if (number == PARAM_HOST_PRESENCE && m_presenceIndex < m_knobs.hostPresenceScript.size())
                v = m_knobs.hostPresenceScript[m_presenceIndex++];
            Push(r, number);
            Push(r, v);
        }
        if (!r.empty())
            out.push_back(MakeFrame(command, r));
        break;
    }
    case LINK_CMD_WRITE_PARAMS: {
        Bytes echo;
        for (std::size_t i = 0; i + 4 <= n; i += 4) {
            const int number = Word(p, i);
            const int value = Word(p, i + 2);
            if (number >= PARAM_COUNT)
                continue;
            // A refused register is not written, and its unchanged value is echoed.
            if (m_knobs.refuse.count(number)) {
                Push(echo, number);
                Push(echo, m_reg[number]);
                continue;
            }
            // Writes to the device-command register are not stored but obeyed:
            // UNIT_CMD_DELETE_PRESET * 256 + 3 resets preset 3 to the defaults and clears its
            // name.
            if (number == PARAM_DEVICE_CMD) {
                if (value == UNIT_CMD_FACTORY_RESET) {
                    FactoryReset();
                } else if ((value >> 8) == UNIT_CMD_DELETE_PRESET) {
                    const int preset = value & 0xFF;
                    if (preset >= 1 && preset <= PRESET_COUNT) {
                        for (int k = 0; k < PARAM_COUNT; ++k)
                            m_presets[preset - 1][k] = static_cast<std::uint16_t>(g_ParamDefaults[k]);
                        m_names[preset - 1].clear();
                    }
                }
            } else {
                m_reg[number] = static_cast<std::uint16_t>(value);
            }
            if (m_knobs.neverEcho.count(number))
                continue;
            Push(echo, number);
            // An unequal echo is the written value plus 1; Push keeps 16 bits, so 0xFFFF echoes as
            // 0.
            Push(echo, m_knobs.unequalEcho.count(number) ? value + 1 : value);
        }
        if (!echo.empty())
            out.push_back(MakeFrame(command, echo));
        break;
    }
    case LINK_CMD_DUMP_ALL:
        if (m_knobs.ignoreDump)
            break;
        // The whole image goes out as READ_PARAMS frames of LINK_MAX_READ_ITEMS pairs each, the
        // last holding what remains.
        for (int start = 0; start < PARAM_COUNT; start += LINK_MAX_READ_ITEMS) {
            Bytes r;
            for (int k = start; k < std::min(PARAM_COUNT, start + LINK_MAX_READ_ITEMS); ++k) {
                Push(r, k);
                Push(r, m_reg[k]);
            }
            out.push_back(MakeFrame(LINK_CMD_READ_PARAMS, r));
        }
        break;
    case LINK_CMD_RECALL_PRESET: {
        const int preset = n >= 1 ? p[0] : 0;
        // OtherPreset leaves the registers alone and acknowledges the next preset instead,
        // wrapping PRESET_COUNT round to 1.
        if (PresetAckFor(command) == PresetAck::OtherPreset) {
            out.push_back(MakeFrame(command, {static_cast<std::uint8_t>(preset % PRESET_COUNT + 1)}));
            break;
        }
        // An out-of-range preset changes nothing but is still acknowledged.
        if (preset >= 1 && preset <= PRESET_COUNT) {
            for (int k = 0; k <= 4027; ++k)
                m_reg[k] = m_presets[preset - 1][k];
            m_reg[PARAM_CUR_PRESET] = static_cast<std::uint16_t>(preset);
        }
        AcknowledgePreset(command, preset, out);
        break;
    }
    case LINK_CMD_READ_PRESET_NAME: {
        int preset = n >= 1 ? p[0] : 0;
        if (preset < 1 || preset > PRESET_COUNT)
            break;
        if (PresetAckFor(command) == PresetAck::OtherPreset)
            preset = preset % PRESET_COUNT + 1;
        if (m_knobs.lostNameReplies.count(preset))
            break;
        Bytes r{static_cast<std::uint8_t>(preset)};
        std::string name = m_names[preset - 1];
        // Names are padded with spaces, or cut, to exactly PRESET_NAME_SENT bytes.
        name.resize(PRESET_NAME_SENT, ' ');
        r.insert(r.end(), name.begin(), name.end());
        out.push_back(MakeFrame(command, r));
        break;
    }
    case LINK_CMD_STORE_PRESET_NAME:
    case LINK_CMD_WRITE_PRESET_NAME: {
        const int preset = n >= 1 ? p[0] : 0;
        if (PresetAckFor(command) == PresetAck::OtherPreset) {
            out.push_back(MakeFrame(command, {static_cast<std::uint8_t>(preset % PRESET_COUNT + 1)}));
            break;
        }
        if (preset >= 1 && preset <= PRESET_COUNT && n >= 1 + PRESET_NAME_SENT) {
            std::string name(p.begin() + 1, p.begin() + 1 + PRESET_NAME_SENT);
            // Trailing spaces and control bytes, NUL included, are stripped before storing.
            while (!name.empty() && static_cast<unsigned char>(name.back()) <= 0x20)
                name.pop_back();
            m_names[preset - 1] = name;
        }
        AcknowledgePreset(command, preset, out);
        break;
    }
    case LINK_CMD_DEVICE_INFO:
        out.push_back(MakeFrame(command, {8, 'X', 'R', '4', '8', '0', 0, 1, 2}));
        break;
    case LINK_CMD_CALL_ALT:
    case LINK_CMD_SAVE_ALT:
        out.push_back(MakeFrame(command, {1}));
        break;
    case LINK_CMD_WIFI_TEXT: {
        // The WiFi module answers a query with its text and the value, a setting with its
        // command text and "OK"; the line ends with CR LF.
        const std::string text(p.begin(), p.end());
        std::string answer = "OK";
        // Get_Volume: answers Get_Volume:1, Set_Volume:5 answers Set_Volume:OK, and anything else
        // plain OK.
        if (text.rfind("Get_", 0) == 0 && !text.empty() && text.back() == ':')
            answer = text + "1";
        else if (text.rfind("Set_", 0) == 0 && text.find(':') != std::string::npos)
            answer = text.substr(0, text.find(':') + 1) + "OK";
        answer += "\r\n";
        out.push_back(MakeFrame(command, Bytes(answer.begin(), answer.end())));
        break;
    }
    case LINK_CMD_CHECK_WRITE: {
        Bytes r(p.begin(), p.end());
        // The payload is echoed; an empty one is answered with a single 0 byte.
        out.push_back(MakeFrame(command, r.empty() ? Bytes{0} : r));
        break;
    }
    case LINK_CMD_READ_PRESET_BLOCK: {
        if (n < 4)
            break;
        // Header: preset, word count, big-endian start register. The preset is clamped only for
        // the lookup; the reply echoes the header as sent and registers past the image read 0.
        // Header {2, 3, 0, 10} returns registers 10 to 12 of preset 2 in a 10-byte payload.
        const int preset = std::clamp<int>(p[0], 1, PRESET_COUNT);
        const int count = p[1];
        const int start = Word(p, 2);
        Bytes r{p[0], p[1], p[2], p[3]};
        for (int i = 0; i < count; ++i) {
            const int k = start + i;
            Push(r, k < PARAM_COUNT ? m_presets[preset - 1][k] : 0);
        }
        out.push_back(MakeFrame(command, r));
        break;
    }
    case LINK_CMD_WRITE_PRESET_BLOCK: {
        if (n < 4)
            break;
        const int preset = std::clamp<int>(p[0], 1, PRESET_COUNT);
        const int count = p[1];
        const int start = Word(p, 2);
        // An ignored commit gets neither a store nor a reply.
        if (m_knobs.ignoreCommits && count == 1 && start == PARAM_PRESET_COMMIT)
            break;
        // Stores at most count words and no more than the payload holds; refused registers and
        // those past the image are skipped.
        for (int i = 0; i < count && 4 + 2 * static_cast<std::size_t>(i) + 2 <= n; ++i) {
            const int k = start + i;
            if (k < PARAM_COUNT && !m_knobs.refuse.count(k))
                m_presets[preset - 1][k] = static_cast<std::uint16_t>(Word(p, 4 + 2 * i));
        }
        out.push_back(MakeFrame(command, {p[0], p[1], p[2], p[3]}));
        break;
    }
    case LINK_CMD_FW_START:
        // The first payload byte comes back with its top bit set, 0x80 alone for an empty payload.
        out.push_back(MakeFrame(command, {static_cast<std::uint8_t>((n >= 1 ? p[0] : 0) | 0x80)}));
        break;
    case LINK_CMD_FW_BLOCK: {
        if (n < 3)
            break;
        // A block opens with a 24-bit big-endian address, e.g. 01 23 00 gives 0x012300; the image
        // grows with zeros to take the data, so blocks may arrive in any order.
        const std::size_t address = (static_cast<std::size_t>(p[0]) << 16) | (p[1] << 8) | p[2];
        if (m_firmware.size() < address + (n - 3))
            m_firmware.resize(address + (n - 3), 0);
        std::copy(p.begin() + 3, p.end(), m_firmware.begin() + static_cast<std::ptrdiff_t>(address));
        // The script is keyed by the number of blocks counted before this one.
        const auto it = m_knobs.firmwareBlockScript.find(m_firmwareBlocks++);
        const BlockAck what = it == m_knobs.firmwareBlockScript.end() ? BlockAck::Ack : it->second;
        Bytes ack{p[0], p[1], p[2]};
        // 0x012300 is acknowledged as 0x012200.
        if (what == BlockAck::WrongAddress)
            ack[1] ^= 0x01;  // the address of a neighbouring block
        Bytes reply = MakeFrame(command, ack);
        // Outcomes other than Ack, WrongAddress and Late send nothing; Late holds the reply for
        // the next command.
        if (what == BlockAck::Ack || what == BlockAck::WrongAddress)
            out.push_back(reply);
        else if (what == BlockAck::Late)
            m_lateReply = reply;
        break;
    }
    case LINK_CMD_FW_FINISH:
        out.push_back(MakeFrame(command, {0xFF}));
        break;
    default:
        break;
    }
    return out;
}

}  // namespace sim
