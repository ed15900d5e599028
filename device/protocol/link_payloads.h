// Payloads of the requests to the unit: numbers and values, each high byte first.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Appends w as two bytes, high byte first.
void PushWord(std::vector<std::uint8_t>& out, int w);
// Payload of a read request for these parameters: each number high byte first.
std::vector<std::uint8_t> ParamNumbersPayload(std::initializer_list<int> numbers);
// Payload of a write of one item: number, then value, each high byte first.
std::vector<std::uint8_t> ParamItemPayload(int number, std::uint16_t value);
