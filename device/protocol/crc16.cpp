#include "device/protocol/crc16.h"

namespace {
constexpr std::array<std::uint16_t, 256> MakeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

// The register moved on by 2^k zero bytes, for k = 0..15: a linear map, applied as the sum
// of its images of the register's low and high byte.
struct ZeroRun {
    std::array<std::uint16_t, 256> low{};
    std::array<std::uint16_t, 256> high{};
    constexpr std::uint16_t operator()(std::uint16_t reg) const
    {
        return static_cast<std::uint16_t>(low[reg & 0xFF] ^ high[reg >> 8]);
    }
};

constexpr std::array<ZeroRun, 16> MakeZeroRuns()
{
    const auto table = MakeTable();
    std::array<ZeroRun, 16> runs{};
    for (unsigned b = 0; b < 256; ++b) {
        runs[0].low[b] = table[b];                        // one zero byte moves b to T[b]
        runs[0].high[b] = static_cast<std::uint16_t>(b);  // and b << 8 to b
    }
    for (std::size_t k = 1; k < runs.size(); ++k)
        for (unsigned b = 0; b < 256; ++b) {
            runs[k].low[b] = runs[k - 1](runs[k - 1](static_cast<std::uint16_t>(b)));
            runs[k].high[b] = runs[k - 1](runs[k - 1](static_cast<std::uint16_t>(b << 8)));
        }
    return runs;
}
constexpr auto kZeroRuns = MakeZeroRuns();
}  // namespace

constinit const std::array<std::uint16_t, 256> kCrc16ModbusTable = MakeTable();

std::uint16_t Crc16Modbus(std::size_t length, const std::uint8_t* bytes)
{
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc16ModbusStep(crc, bytes[i]);
    return crc;
}

std::uint16_t Crc16ModbusOfSpan(std::uint16_t before, std::uint16_t after, std::uint16_t n)
{
    // A run from register r over bytes x ends at Z^n(r) ^ S(x), where Z^n moves a register
    // on by n zero bytes and S(x) is the run over x from 0. So from 0xFFFF the same bytes
    // end at after ^ Z^n(before) ^ Z^n(0xFFFF) = after ^ Z^n(before ^ 0xFFFF).
    std::uint16_t moved = static_cast<std::uint16_t>(before ^ 0xFFFF);
    for (std::size_t k = 0; n != 0; ++k, n = static_cast<std::uint16_t>(n >> 1))
        if (n & 1)
            moved = kZeroRuns[k](moved);
    return static_cast<std::uint16_t>(after ^ moved);
}
