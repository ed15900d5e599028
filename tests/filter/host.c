/* A host written in C that loads the library by path and calls both functions
 * by name. */
#include "filter/host.h"

#include "filter/filter.h"

#include <dlfcn.h>
#include <string.h>

static FilterResponseFn Lookup(void* library, const char* name)
{
    FilterResponseFn fn = NULL;
    void* symbol = dlsym(library, name);
    if (symbol != NULL)
        memcpy(&fn, &symbol, sizeof fn);
    return fn;
}

int HostCurves(const char* path, float* magnitude, float* phase, int n, int* written)
{
    /* 31 Hz high-pass Linkwitz-Riley order 2, and a +6 dB peaking band at 1 kHz. */
    const EqBandParam bands[] = {{1000, {0, 0}, 6.0f, 1.41f, FILTER_BAND_PEAKING, 0, {0, 0}}};
    const CrossoverParam crossovers[] = {{1000, FILTER_SIDE_HIGH_PASS, 4, 0, 0}};
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    FilterResponseFn curve;
    FilterResponseFn phaseCurve;
    if (library == NULL)
        return HOST_NOT_LOADED;
    curve = Lookup(library, "FilterCurve");
    phaseCurve = Lookup(library, "FilterPhaseCurve");
    if (curve == NULL || phaseCurve == NULL) {
        dlclose(library);
        return HOST_MISSING_EXPORT;
    }
    written[0] = curve(bands, 1, crossovers, 1, magnitude, n, 1000.0f, 20000.0f);
    written[1] = phaseCurve(bands, 1, crossovers, 1, phase, n, 1000.0f, 20000.0f);
    dlclose(library);
    return HOST_OK;
}
