#include "filter/vector_isa.h"

namespace filter {

VectorIsa BestVectorIsa()
{
#if FILTER_X86_TARGETS
    // The compiler's run-time library reads the processor's features (and whether
    // the system saves the wider registers) once when the library is loaded.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
        return VectorIsa::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return VectorIsa::Avx2;
#endif
    return VectorIsa::Sse2;
}

}  // namespace filter
