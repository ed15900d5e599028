// The library loaded at run time by a C host, as other programs use it.
#include "filter/host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(FilterLoading, CHostCallsBothExportsByName)
{
    float magnitude[4] = {};
    float phase[4] = {};
    int written[2] = {-1, -1};
    ASSERT_EQ(HostCurves(FILTER_LIBRARY_PATH, magnitude, phase, 4, written), HOST_OK) << dlerror();
    EXPECT_EQ(written[0], 4);
    EXPECT_EQ(written[1], 4);
    // At 1 kHz: +6 dB of the band and -6.02 dB of the crossover; the band adds no
    // phase at its centre, the two first-order high-pass sections +45 degrees each.
    EXPECT_NEAR(magnitude[0], 6.0 - 6.0206, 1e-3);
    EXPECT_NEAR(phase[0], 90.0, 1e-3);
}

TEST(FilterLoading, OnlyTheTwoExportsAreVisible)
{
    void* library = dlopen(FILTER_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "FilterCurve"), nullptr);
    EXPECT_NE(dlsym(library, "FilterPhaseCurve"), nullptr);
    for (const char* hidden : {"DesignEqBiquad", "_ZN6filter14DesignEqBiquadERK11EqBandParamRNS_7SectionE",
                               "_ZN6filter14MagnitudeCurveERKNS_12CurveRequestE"})
        EXPECT_EQ(dlsym(library, hidden), nullptr) << hidden;
    dlclose(library);
}

}  // namespace
