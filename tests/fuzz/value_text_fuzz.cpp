// Typed value-box text and display formats from arbitrary bytes: parsing, clamping and
// formatting must stay inside the range and the grids, whatever is typed.
#include "controls/number_format.h"
#include "controls/value_box_logic.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return 0;
    ValueBoxState box;
    box.m_nDisplayType = data[0] % 14;
    std::int16_t min, max;
    std::memcpy(&min, data + 1, 2);
    std::memcpy(&max, data + 3, 2);
    box.m_nMin = min < max ? min : max;
    box.m_nMax = min < max ? max : min;
    box.m_nDivisor = static_cast<std::int8_t>(data[5]);
    const bool asPattern = data[6] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 7), static_cast<qsizetype>(size - 7));
    if (asPattern)
        box.m_strFormat = text;

    const int raw = box.ParseTyped(text);
    if (raw < box.m_nMin || raw > box.m_nMax)
        std::abort();
    box.m_nValue = raw;
    (void)box.FormatValue(raw);
    (void)box.GetValue();
    (void)box.ShownText();
    (void)FormatNumber(text, static_cast<double>(raw) / 7.0);
    return 0;
}
