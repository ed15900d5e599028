// Whole-machine-file reader on arbitrary bytes, for every slot number a caller may pass.
// The slot comes from the file's last byte, which the reader ignores (it is a trailer byte
// of no meaning), so that each input is read once and the corpus files stay real files.
#include "device/files/qx_file_data.h"
#include "scene_image_mutator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr int kSlots[] = {0, 6, 7, -1};
    const int slot = size > 0 ? kSlots[data[size - 1] & 3] : 0;
    const std::span<const std::uint8_t> bytes(data, size);
    CQX_FileData fd;
    const int rc = fd.LoadMachineImage(bytes, slot);
    if (fd.m_pNames.size() < static_cast<std::size_t>(PRESET_NAMES_LEN))
        std::abort();
    if (rc != FILE_OK && rc != FILE_NO_SUCH_SLOT)
        return 0;
    if (static_cast<std::size_t>(fd.m_nTotalValues) != fd.m_pPresetValues.size() || fd.m_nNamesLen < 0 ||
        fd.m_nNamesLen > 1000 || static_cast<std::size_t>(fd.m_nNamesLen) > fd.m_pNames.size())
        std::abort();
    if (static_cast<std::int64_t>(fd.m_nPerPreset) * fd.m_nPresetCount > fd.m_nTotalValues)
        std::abort();
    if (rc == FILE_OK &&
        (slot < 0 || slot >= fd.m_nPresetCount || fd.m_pValues.size() != static_cast<std::size_t>(fd.m_nPerPreset)))
        std::abort();
    if (rc == FILE_NO_SUCH_SLOT && slot >= 0 && slot < fd.m_nPresetCount)
        std::abort();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    return fuzz::MutateSceneFile(data, size, maxSize, seed);
}
