/*
 * Builds request payloads as runs of two-byte words, high byte first: one word per parameter
 * number for a read, and a number then a value for a single write.
 */
#include "device/protocol/link_payloads.h"

void PushWord(std::vector<std::uint8_t>& out, int w)
{
    // Only the low 16 bits of w are sent.
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
}

std::vector<std::uint8_t> ParamNumbersPayload(std::initializer_list<int> numbers)
{
    std::vector<std::uint8_t> payload;
    for (int n : numbers)
        PushWord(payload, n);
    return payload;
}

std::vector<std::uint8_t> ParamItemPayload(int number, std::uint16_t value)
{
    std::vector<std::uint8_t> payload;
    PushWord(payload, number);
    PushWord(payload, value);
    return payload;
}
