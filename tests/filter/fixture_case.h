// One reference case of filter_fixture.inc (written by gen_filter_fixture.py).
#pragma once

#include "filter/filter.h"

struct FixtureCase {
    const char* name;
    const EqBandParam* bands;
    int bandCount;
    const CrossoverParam* crossovers;
    int crossoverCount;
    int n;
    float fMin;
    float fMax;
    int stride;               // reference values at points 0, stride, 2 stride, ...
    const double* magnitude;  // dB
    const double* phase;      // degrees, modulo 360
    int valueCount;
};
