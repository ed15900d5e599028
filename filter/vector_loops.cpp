// The point loops (point_loops.inl) built once per instruction set, and the
// functions that pick one of them.
#include "filter/frequency_points.h"
#include "filter/sample_rate.h"
#include "filter/section_response.h"
#include "filter/vector_constants.h"
#include "filter/vector_isa.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace filter {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSmallestNormal = DBL_MIN;
// Products are brought back towards 1 once they leave 2^-256 .. 2^256, looked at
// after every group of sections: a group would have to scale them by more than
// 2^766 (each section by 2^95, 10^28) to go past the range of normal doubles first.
constexpr double kHigh = 0x1p256;
constexpr double kLow = 0x1p-256;
constexpr int kGroupSections = 8;
constexpr double kDbPerNeper = 4.342944819032518;  // 10 / ln 10: 10 log10 x = kDbPerNeper ln x
constexpr double kDegreesPerRadian = 180.0 / kPi;

int PaddedCount(const PointBlock& block) { return (block.count + kVectorPad - 1) / kVectorPad * kVectorPad; }

// Any x86-64 processor, and the generic build elsewhere.
namespace sse2 {
constexpr int kWidth = 2;
// Each file builds on the one before it.
// clang-format off
#include "filter/simd.inl"
#include "filter/vector_math.inl"
#include "filter/point_loops.inl"
// clang-format on
}  // namespace sse2

#if FILTER_X86_TARGETS
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
constexpr int kWidth = 4;
// Each file builds on the one before it.
// clang-format off
#include "filter/simd.inl"
#include "filter/vector_math.inl"
#include "filter/point_loops.inl"
// clang-format on
}  // namespace avx2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq")
namespace avx512 {
constexpr int kWidth = 8;
// Each file builds on the one before it.
// clang-format off
#include "filter/simd.inl"
#include "filter/vector_math.inl"
#include "filter/point_loops.inl"
// clang-format on
}  // namespace avx512
#pragma GCC pop_options
#endif

static_assert(kVectorPad % 8 == 0 && kBlockPoints % kVectorPad == 0);

}  // namespace

#if FILTER_X86_TARGETS
#define FILTER_RUN(isa, Loop, ...)                                                                                     \
    do {                                                                                                               \
        if ((isa) == VectorIsa::Avx512)                                                                                \
            return avx512::Loop(__VA_ARGS__);                                                                          \
        if ((isa) == VectorIsa::Avx2)                                                                                  \
            return avx2::Loop(__VA_ARGS__);                                                                            \
        return sse2::Loop(__VA_ARGS__);                                                                                \
    } while (false)
#else
#define FILTER_RUN(isa, Loop, ...)                                                                                     \
    do {                                                                                                               \
        (void)(isa);                                                                                                   \
        return sse2::Loop(__VA_ARGS__);                                                                                \
    } while (false)
#endif

void FillPointBlock(VectorIsa isa, const FrequencyRange& range, int first, int count, int n, PointBlock& block)
{
    block.count = count;
    FILTER_RUN(isa, FillPoints, range, first, PaddedCount(block), n, block);
}

void ApplyMagnitude(VectorIsa isa, const SectionList& list, const PointBlock& block, MagnitudeProducts& products)
{
    FILTER_RUN(isa, MagnitudeLoop, list, block, products);
}

void ApplyPhase(VectorIsa isa, const SectionList& list, const PointBlock& block, PhaseProducts& products)
{
    FILTER_RUN(isa, PhaseLoop, list, block, products);
}

bool FinishMagnitude(VectorIsa isa, const PointBlock& block, const MagnitudeProducts& products, float* out)
{
    FILTER_RUN(isa, FinishMagnitudeLoop, block, products, out);
}

bool FinishPhase(VectorIsa isa, const PointBlock& block, const PhaseProducts& products, float* out)
{
    FILTER_RUN(isa, FinishPhaseLoop, block, products, out);
}

}  // namespace filter
