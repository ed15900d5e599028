#!/usr/bin/python3
"""Speed of FilterCurve against scipy's sosfreqz on the same sections and points.

Run by hand with Debian's own interpreter (it has numpy and scipy), after building:

    /usr/bin/python3 bench/filter/compare_scipy.py [path/to/libfilter.so]

The set is a full channel: 31 EQ bands on the third-octave centres and two
8th-order Butterworth crossovers (high-pass 40 Hz, low-pass 16 kHz), evaluated at
4096 points between 20 Hz and 20 kHz. FilterCurve designs its sections and writes
dB values on every call; scipy gets the sections ready-made (second-order
sections in one array) and the angles of the same points, and only sosfreqz is
timed. The script also checks that both give the same curve.
"""

import ctypes
import os
import sys
import time

import numpy as np
import scipy.signal as signal

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "filter"))
import gen_filter_fixture as reference  # noqa: E402  (section designs and frequency points)

N = 4096
F_MIN = 20.0
F_MAX = 20000.0
GOAL = 25.0


class EqBandParam(ctypes.Structure):
    _pack_ = 1
    _fields_ = [("frequency", ctypes.c_uint16), ("reserved1", ctypes.c_uint8 * 2),
                ("gain", ctypes.c_float), ("q", ctypes.c_float), ("type", ctypes.c_uint8),
                ("bypass", ctypes.c_uint8), ("reserved2", ctypes.c_uint8 * 2)]


class CrossoverParam(ctypes.Structure):
    _pack_ = 1
    _fields_ = [("frequency", ctypes.c_uint16), ("side", ctypes.c_uint8), ("kind", ctypes.c_uint8),
                ("bypass", ctypes.c_uint8), ("reserved", ctypes.c_uint8)]


def channel():
    """The same set as bench_filter: (frequency, gain, q, type) and (frequency, side, kind)."""
    centres = [20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
               1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000,
               20000]
    bands = []
    for i, centre in enumerate(centres):
        band_type = 1 if i == 0 else 2 if i == 30 else 0
        bands.append((centre, ((i * 7) % 13 - 6) * 1.5, [0.7, 1.41, 2.5, 4.3][i % 4], band_type))
    return bands, [(40, 0, 13), (16000, 1, 13)]


def time_per_call(fn, calls):
    start = time.perf_counter()
    for _ in range(calls):
        fn()
    return (time.perf_counter() - start) / calls


def best_times(first, second, rounds=15):
    """Best time per call of each, with their rounds taken in turn so that both see
    the same load on the machine."""
    best_first = best_second = float("inf")
    for _ in range(rounds):
        best_first = min(best_first, time_per_call(first, 100))
        best_second = min(best_second, time_per_call(second, 5))
    return best_first, best_second


def main():
    assert ctypes.sizeof(EqBandParam) == 16 and ctypes.sizeof(CrossoverParam) == 6
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default", "lib",
                                                              "libfilter.so")
    library = ctypes.CDLL(path)
    curve = library.FilterCurve
    curve.restype = ctypes.c_int
    curve.argtypes = [ctypes.POINTER(EqBandParam), ctypes.c_int, ctypes.POINTER(CrossoverParam),
                      ctypes.c_int, ctypes.POINTER(ctypes.c_float), ctypes.c_int, ctypes.c_float,
                      ctypes.c_float]

    bands, crossovers = channel()
    band_array = (EqBandParam * len(bands))()
    for record, (frequency, gain, q, band_type) in zip(band_array, bands):
        record.frequency, record.gain, record.q, record.type = frequency, gain, q, band_type
    crossover_array = (CrossoverParam * len(crossovers))()
    for record, (frequency, side, kind) in zip(crossover_array, crossovers):
        record.frequency, record.side, record.kind = frequency, side, kind
    out = (ctypes.c_float * N)()

    sections = [reference.band_section(*b) for b in bands]
    for c in crossovers:
        sections += reference.crossover_sections(*c)
    sos = np.array(sections)
    w = reference.angles(reference.frequency_points(N, F_MIN, F_MAX))

    def run_filter():
        curve(band_array, len(bands), crossover_array, len(crossovers), out, N, F_MIN, F_MAX)

    def run_scipy():
        return signal.sosfreqz(sos, worN=w)

    run_filter()
    _, h = run_scipy()
    difference = np.max(np.abs(np.frombuffer(out, dtype=np.float32) - 20.0 * np.log10(np.abs(h))))

    filter_time, scipy_time = best_times(run_filter, run_scipy)
    ratio = scipy_time / filter_time
    print("set: %d bands + %d crossovers = %d sections, %d points, %g..%g Hz"
          % (len(bands), len(crossovers), len(sections), N, F_MIN, F_MAX))
    print("largest difference of the curves: %.2e dB" % difference)
    print("FilterCurve     %9.1f us per call" % (filter_time * 1e6))
    print("scipy sosfreqz  %9.1f us per call" % (scipy_time * 1e6))
    print("ratio           %9.1fx (goal %gx: %s)" % (ratio, GOAL, "met" if ratio >= GOAL else "not met"))
    return 0 if difference < 1e-3 else 1


if __name__ == "__main__":
    sys.exit(main())
