/*
 * filter: combined magnitude and phase response of parametric EQ bands and
 * crossover filters for a processor running at 48 kHz.
 *
 * Usable from C (C11) and C++. The two records below are a binary interface:
 * packed, little-endian, read by the library and never written.
 *
 * Both functions compute n values at logarithmically spaced frequencies: point j
 * lies at 10^(j * (log10 fMax - log10 fMin) / n + log10 fMin), so the first point
 * is fMin and the last one lies one step below fMax.
 *
 * Result: the number of values written to out (n), or 0 when nothing was written
 * (n <= 0, out null, or fMin or fMax not positive and finite).
 *
 * The functions keep no state between calls, allocate nothing and may be called
 * from several threads at once.
 */
#ifndef FILTER_FILTER_H
#define FILTER_FILTER_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define FILTER_API __attribute__((visibility("default")))
#else
#define FILTER_API
#endif

#ifdef __cplusplus
#define FILTER_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define FILTER_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* EqBandParam.type */
enum {
    FILTER_BAND_PEAKING = 0,
    FILTER_BAND_LOW_SHELF = 1,
    FILTER_BAND_HIGH_SHELF = 2,
    FILTER_BAND_ALL_PASS_1 = 3, /* first-order all-pass; gain and q are not used */
    FILTER_BAND_ALL_PASS_2 = 4  /* second-order all-pass; gain is not used */
};

/* CrossoverParam.side */
enum { FILTER_SIDE_HIGH_PASS = 0, FILTER_SIDE_LOW_PASS = 1 };

/*
 * CrossoverParam.kind: design and order (slope = order x 6 dB per octave).
 *   0 Butterworth 1    8 Bessel 4           16 Butterworth 5
 *   1 Bessel 1         9 Linkwitz-Riley 4   17 Butterworth 7
 *   2 Butterworth 2   10 Butterworth 6      18 Bessel 5
 *   3 Bessel 2        11 Bessel 6           19 Bessel 7
 *   4 Linkwitz-Riley 2 12 Linkwitz-Riley 6  20 Linkwitz-Riley 3
 *   5 Butterworth 3   13 Butterworth 8      21 Linkwitz-Riley 5
 *   6 Bessel 3        14 Bessel 8           22 Linkwitz-Riley 7
 *   7 Butterworth 4   15 Linkwitz-Riley 8   23 Butterworth 1
 */
enum { FILTER_CROSSOVER_KIND_COUNT = 24 };

#pragma pack(push, 1)

/* One EQ band, 16 bytes; arrays have a stride of 16. */
typedef struct EqBandParam {
    uint16_t frequency;   /* centre or corner frequency in whole Hz; 0: the band is ignored */
    uint8_t reserved1[2]; /* ignored */
    float gain;           /* gain in dB */
    float q;              /* quality factor; not positive: a band that uses it is ignored */
    uint8_t type;         /* FILTER_BAND_*; other values: the band is ignored */
    uint8_t bypass;       /* non-zero: the band is ignored */
    uint8_t reserved2[2]; /* ignored */
} EqBandParam;

/* One crossover filter, 6 bytes; arrays have a stride of 6. */
typedef struct CrossoverParam {
    uint16_t frequency; /* cut-off frequency in whole Hz; 0: the filter is ignored */
    uint8_t side;       /* FILTER_SIDE_*; other values: the filter is ignored */
    uint8_t kind;       /* 0..23, see above; other values: the filter is ignored */
    uint8_t bypass;     /* non-zero: the filter is ignored */
    uint8_t reserved;   /* ignored */
} CrossoverParam;

#pragma pack(pop)

FILTER_STATIC_ASSERT(sizeof(float) == 4, "float must be IEEE single precision");
FILTER_STATIC_ASSERT(sizeof(EqBandParam) == 16, "EqBandParam is 16 bytes");
FILTER_STATIC_ASSERT(offsetof(EqBandParam, frequency) == 0, "EqBandParam.frequency at 0");
FILTER_STATIC_ASSERT(offsetof(EqBandParam, gain) == 4, "EqBandParam.gain at 4");
FILTER_STATIC_ASSERT(offsetof(EqBandParam, q) == 8, "EqBandParam.q at 8");
FILTER_STATIC_ASSERT(offsetof(EqBandParam, type) == 12, "EqBandParam.type at 12");
FILTER_STATIC_ASSERT(offsetof(EqBandParam, bypass) == 13, "EqBandParam.bypass at 13");
FILTER_STATIC_ASSERT(sizeof(CrossoverParam) == 6, "CrossoverParam is 6 bytes");
FILTER_STATIC_ASSERT(offsetof(CrossoverParam, frequency) == 0, "CrossoverParam.frequency at 0");
FILTER_STATIC_ASSERT(offsetof(CrossoverParam, side) == 2, "CrossoverParam.side at 2");
FILTER_STATIC_ASSERT(offsetof(CrossoverParam, kind) == 3, "CrossoverParam.kind at 3");
FILTER_STATIC_ASSERT(offsetof(CrossoverParam, bypass) == 4, "CrossoverParam.bypass at 4");

/*
 * Arguments of both functions:
 *   bands, bandCount            EQ bands (count <= 0 or a null array: none)
 *   crossovers, crossoverCount  crossover filters (count <= 0 or a null array: none)
 *   out, n                      receives n values
 *   fMin, fMax                  first frequency and upper end of the range in Hz
 */

/* out[j] = combined magnitude in dB at point j. */
FILTER_API int FilterCurve(const EqBandParam* bands, int bandCount, const CrossoverParam* crossovers,
                           int crossoverCount, float* out, int n, float fMin, float fMax);

/* out[j] = sum of the sections' phases in degrees at point j; each second- or
 * first-order section adds its principal value (-180..180), nothing is unwrapped. */
FILTER_API int FilterPhaseCurve(const EqBandParam* bands, int bandCount, const CrossoverParam* crossovers,
                                int crossoverCount, float* out, int n, float fMin, float fMax);

/* The type of both functions, for hosts that look them up by name (dlsym). */
typedef int (*FilterResponseFn)(const EqBandParam* bands, int bandCount, const CrossoverParam* crossovers,
                                int crossoverCount, float* out, int n, float fMin, float fMax);

#ifdef __cplusplus
}
#endif

#undef FILTER_STATIC_ASSERT

#endif /* FILTER_FILTER_H */
