// Ini reader and writer on arbitrary text: reading never fails, and a key just written reads
// back with the value written.
#include "platform/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto value = ProfileGetString(text, "Orvan", "Language"))
        (void)ProfileParseInt(*value);
    (void)ProfileParseInt(text);

    const std::string written = ProfileSetString(text, "Orvan", "Language", "2");
    const auto back = ProfileGetString(written, "Orvan", "Language");
    if (!back || *back != "2" || ProfileParseInt(*back) != 2)
        std::abort();
    // Another section keeps its own value.
    const std::string other = ProfileSetString(written, "Other", "Language", "1");
    if (ProfileGetString(other, "Orvan", "Language") != std::optional<std::string>("2"))
        std::abort();
    return 0;
}
