// Which vector instructions the point loops use. Each loop is compiled once per
// instruction set (SSE2, which every x86-64 processor has, AVX2, and AVX-512 with
// its F and DQ parts) and the processor's best is picked on each call. Without
// contraction into fused multiply-adds every build performs the same IEEE
// operations on each point, so all of them give identical results.
#pragma once

namespace filter {

enum class VectorIsa { Sse2, Avx2, Avx512 };

// The widest set this processor and its operating system support; Sse2 on other
// architectures and compilers, where the generic build is used throughout.
VectorIsa BestVectorIsa();

// Loops step through a block in steps of at most this many points; block arrays
// are sized in multiples of it.
inline constexpr int kVectorPad = 16;

}  // namespace filter

// The wider builds need GCC's target pragmas.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define FILTER_X86_TARGETS 1
#else
#define FILTER_X86_TARGETS 0
#endif
