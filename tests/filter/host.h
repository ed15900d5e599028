/* The C host of the loading test. */
#ifndef FILTER_TEST_HOST_H
#define FILTER_TEST_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

enum { HOST_OK = 0, HOST_NOT_LOADED = 1, HOST_MISSING_EXPORT = 2 };

/* Loads the library at path, computes the magnitude and phase curves of a fixed
 * set from 1 kHz upwards and unloads it. written[0..1] receive the results. */
int HostCurves(const char* path, float* magnitude, float* phase, int n, int* written);

#ifdef __cplusplus
}
#endif

#endif
