#include "platform/program_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizers bring an allocator of their own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

bool OnTheHeap(const void* p)
{
    // The heap ends at the program break; mappings of their own lie far above it.
    return reinterpret_cast<std::uintptr_t>(p) < reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// A picture the size of the main window (1279 x 728, 4 bytes a pixel) comes from the heap,
// and the memory it frees serves the next one instead of going back to the kernel.
TEST(ProgramHeap, WindowSizedPicturesStayOnTheHeapAndAreReused)
{
    if (kOwnAllocator)
        GTEST_SKIP() << "the sanitizer's allocator is not the one set up";
    const std::size_t reserve = PrepareProgramHeap();
    EXPECT_EQ(reserve % (std::size_t{2} << 20), 0u) << "whole huge pages, or none";

    constexpr std::size_t kPicture = 1279u * 728u * 4u;
    void* volatile first = std::malloc(kPicture);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(OnTheHeap(first));
    void* const at = first;
    std::free(first);
    void* volatile second = std::malloc(kPicture);
    EXPECT_EQ(second, at) << "the freed picture's memory serves the next";
    std::free(second);
}

}  // namespace
