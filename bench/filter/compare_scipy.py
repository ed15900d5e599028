#!/usr/bin/python3
"""Speed of FilterCurve and FilterPhaseCurve against scipy's sosfreqz on the same
sections and points.

Run by hand with Debian's own interpreter and its numpy and scipy (apt package
python3-scipy), after building:

    /usr/bin/python3 bench/filter/compare_scipy.py [path/to/libfilter.so] [rounds]

The set is a full channel: 31 EQ bands on the third-octave centres and two
8th-order Butterworth crossovers (high-pass 40 Hz, low-pass 16 kHz), evaluated at
4096 points between 20 Hz and 20 kHz. The library designs its sections and writes
dB or degrees on every call; scipy gets the sections ready-made (second-order
sections in one array) and the angles of the same points, and only sosfreqz is
timed. The three are timed in turn within each round, so that they share the
machine's load; each round gives a ratio, and the minimum, median and maximum over
the rounds are printed. The script also checks that the curves agree (the phase
modulo 360 degrees: sosfreqz gives the angle of the whole product).
"""

import ctypes
import os
import statistics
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
GOAL = 40.0
ROUNDS = 21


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


def spread(values):
    return min(values), statistics.median(values), max(values)


def main():
    assert ctypes.sizeof(EqBandParam) == 16 and ctypes.sizeof(CrossoverParam) == 6
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default", "lib",
                                                              "libfilter.so")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else ROUNDS
    library = ctypes.CDLL(path)
    functions = {}
    for name in ("FilterCurve", "FilterPhaseCurve"):
        fn = getattr(library, name)
        fn.restype = ctypes.c_int
        fn.argtypes = [ctypes.POINTER(EqBandParam), ctypes.c_int, ctypes.POINTER(CrossoverParam),
                       ctypes.c_int, ctypes.POINTER(ctypes.c_float), ctypes.c_int, ctypes.c_float,
                       ctypes.c_float]
        functions[name] = fn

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

    def runner(name):
        fn = functions[name]
        return lambda: fn(band_array, len(bands), crossover_array, len(crossovers), out, N, F_MIN, F_MAX)

    run = {name: runner(name) for name in functions}

    def run_scipy():
        return signal.sosfreqz(sos, worN=w)

    _, h = run_scipy()
    run["FilterCurve"]()
    magnitude_difference = np.max(np.abs(np.frombuffer(out, dtype=np.float32) - 20.0 * np.log10(np.abs(h))))
    run["FilterPhaseCurve"]()
    folded = np.mod(np.frombuffer(out, dtype=np.float32) - np.angle(h, deg=True) + 180.0, 360.0) - 180.0
    phase_difference = np.max(np.abs(folded))

    times = {name: [] for name in functions}
    scipy_times = []
    for _ in range(rounds):
        for name in functions:
            times[name].append(time_per_call(run[name], 100))
        scipy_times.append(time_per_call(run_scipy, 5))

    print("set: %d bands + %d crossovers = %d sections, %d points, %g..%g Hz, %d rounds"
          % (len(bands), len(crossovers), len(sections), N, F_MIN, F_MAX, rounds))
    print("largest difference of the curves: %.2e dB, %.2e degrees" % (magnitude_difference, phase_difference))
    print("per call, us            min     median        max")
    print("scipy sosfreqz    %9.1f  %9.1f  %9.1f" % tuple(t * 1e6 for t in spread(scipy_times)))
    met = True
    for name in functions:
        print("%-16s  %9.1f  %9.1f  %9.1f" % ((name,) + tuple(t * 1e6 for t in spread(times[name]))))
    print("ratio to sosfreqz       min     median        max")
    for name in functions:
        ratios = [s / f for s, f in zip(scipy_times, times[name])]
        low, middle, high = spread(ratios)
        met = met and middle >= GOAL
        print("%-16s  %8.1fx  %8.1fx  %8.1fx" % (name, low, middle, high))
    print("goal: median ratio >= %gx: %s" % (GOAL, "met" if met else "not met"))
    return 0 if magnitude_difference < 1e-3 and phase_difference < 1e-2 else 1


if __name__ == "__main__":
    sys.exit(main())
