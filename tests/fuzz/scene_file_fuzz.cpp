// Scene-file reader on arbitrary bytes: never reads out of bounds, and what it accepts is
// consistent with its header.
#include "device/files/qx_file_data.h"
#include "scene_image_mutator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQX_FileData fd;
    if (fd.ReadSceneImage(std::span<const std::uint8_t>(data, size)) == FILE_OK) {
        if (fd.m_nCount < 0 || static_cast<std::size_t>(fd.m_nCount) != fd.m_pValues.size())
            std::abort();
        for (int v : fd.m_pValues)
            if (v < 0 || v > 0xFFFF)
                std::abort();
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    return fuzz::MutateSceneFile(data, size, maxSize, seed);
}
