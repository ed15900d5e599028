// Whole-machine-file reader on arbitrary bytes, for every slot number a caller may pass.
#include "device/files/qx_file_data.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (int slot : {0, 6, 7, -1}) {
        CQX_FileData fd;
        const int rc = fd.LoadMachineImage(bytes, slot);
        if (fd.m_pNames.size() < static_cast<std::size_t>(PRESET_NAMES_LEN))
            std::abort();
        if (rc != FILE_OK && rc != FILE_NO_SUCH_SLOT)
            continue;
        if (static_cast<std::size_t>(fd.m_nTotalValues) != fd.m_pPresetValues.size() || fd.m_nNamesLen < 0 ||
            fd.m_nNamesLen > 1000 || static_cast<std::size_t>(fd.m_nNamesLen) > fd.m_pNames.size())
            std::abort();
        if (static_cast<std::int64_t>(fd.m_nPerPreset) * fd.m_nPresetCount > fd.m_nTotalValues)
            std::abort();
        if (rc == FILE_OK && (slot < 0 || slot >= fd.m_nPresetCount ||
                              fd.m_pValues.size() != static_cast<std::size_t>(fd.m_nPerPreset)))
            std::abort();
    }
    return 0;
}
