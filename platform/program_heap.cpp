#include "platform/program_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Enough for the main window with every page composed (about 35 MB at first paint); the heap
// grows in ordinary pages past it.
constexpr std::size_t kReserve = std::size_t{48} << 20;

}  // namespace

std::size_t PrepareProgramHeap()
{
    // Pictures come from the heap however large, and what they free stays there.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the allocator takes
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // The next growth of the heap takes the whole reserve at once...
    mallopt(M_TOP_PAD, static_cast<int>(kReserve));
    void* volatile probe = std::malloc(kHugePage);  // volatile: the pair must not be left out
    std::free(probe);
    mallopt(M_TOP_PAD, 128 << 10);
    // ... which, in whole huge pages, is marked for the kernel to back with them.
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (top == static_cast<std::uintptr_t>(-1) || top < kReserve)
        return 0;
    const std::uintptr_t begin = (top - kReserve + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = top & ~(kHugePage - 1);
    if (end <= begin || madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) != 0)
        return 0;
    return end - begin;
}
