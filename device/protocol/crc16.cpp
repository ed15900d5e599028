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

// The register moved on by a number of zero bytes: a linear map, applied as the sum of its
// images of the register's low and high byte.
struct ZeroRun {
    std::array<std::uint16_t, 256> low{};
    std::array<std::uint16_t, 256> high{};
    constexpr std::uint16_t operator()(std::uint16_t reg) const
    {
        return static_cast<std::uint16_t>(low[reg & 0xFF] ^ high[reg >> 8]);
    }
};

// first after second.
constexpr ZeroRun Then(const ZeroRun& second, const ZeroRun& first)
{
    ZeroRun run{};
    for (unsigned b = 0; b < 256; ++b) {
        run.low[b] = first(second(static_cast<std::uint16_t>(b)));
        run.high[b] = first(second(static_cast<std::uint16_t>(b << 8)));
    }
    return run;
}

struct ZeroRuns {
    std::array<ZeroRun, 16> ones{};      // 0..15 zero bytes
    std::array<ZeroRun, 16> sixteens{};  // 0, 16, .., 240 zero bytes
};

constexpr ZeroRuns MakeZeroRuns()
{
    const auto table = MakeTable();
    ZeroRun none{}, one{};
    for (unsigned b = 0; b < 256; ++b) {
        none.low[b] = static_cast<std::uint16_t>(b);
        none.high[b] = static_cast<std::uint16_t>(b << 8);
        one.low[b] = table[b];                        // one zero byte moves b to T[b]
        one.high[b] = static_cast<std::uint16_t>(b);  // and b << 8 to b
    }
    ZeroRuns runs{};
    runs.ones[0] = runs.sixteens[0] = none;
    for (std::size_t k = 1; k < 16; ++k)
        runs.ones[k] = Then(runs.ones[k - 1], one);
    const ZeroRun sixteen = Then(runs.ones[15], one);
    for (std::size_t k = 1; k < 16; ++k)
        runs.sixteens[k] = Then(runs.sixteens[k - 1], sixteen);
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

std::uint16_t Crc16ModbusOfSpan(std::uint16_t before, std::uint16_t after, std::uint8_t n)
{
    // A run from register r over bytes x ends at Z^n(r) ^ S(x), where Z^n moves a register
    // on by n zero bytes and S(x) is the run over x from 0. So from 0xFFFF the same bytes
    // end at after ^ Z^n(before) ^ Z^n(0xFFFF) = after ^ Z^n(before ^ 0xFFFF).
    const std::uint16_t start = static_cast<std::uint16_t>(before ^ 0xFFFF);
    const std::uint16_t moved = kZeroRuns.sixteens[n >> 4](kZeroRuns.ones[n & 15](start));
    return static_cast<std::uint16_t>(after ^ moved);
}
