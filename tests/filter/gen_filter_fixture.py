#!/usr/bin/python3
"""Writes filter_fixture.inc: reference responses of EQ bands and crossover filters.

Run with Debian's own interpreter, which has numpy and scipy:

    /usr/bin/python3 tests/filter/gen_filter_fixture.py

The responses are computed here independently of the library:
  * EQ bands from the RBJ cookbook forms,
  * Butterworth crossovers (and the even Linkwitz-Riley ones, which are squared
    Butterworth cascades) with scipy.signal.butter(..., output='sos'),
  * Bessel and odd Linkwitz-Riley crossovers from their analog prototype
    sections, moved to the cut-off with lp2lp / lp2hp at the prewarped angle and
    turned digital with scipy.signal.bilinear,
and evaluated with scipy.signal.sosfreqz at the library's frequency points, which
are computed in single precision with the C library's log10f and powf.
"""

import ctypes
import math
import os

import numpy as np
import scipy
import scipy.signal as signal

FS = 48000.0

_libm = ctypes.CDLL("libm.so.6")
_libm.log10f.restype = ctypes.c_float
_libm.log10f.argtypes = [ctypes.c_float]
_libm.powf.restype = ctypes.c_float
_libm.powf.argtypes = [ctypes.c_float, ctypes.c_float]


def f32(x):
    return np.float32(x)


def frequency_points(n, f_min, f_max):
    """Point j: 10^(j * (L1 - L0) / n + L0), every step in single precision."""
    l0 = f32(_libm.log10f(f32(f_min)))
    l1 = f32(_libm.log10f(f32(f_max)))
    points = []
    for j in range(n):
        e = f32(f32(f32(j) * f32(l1 - l0)) / f32(n)) + l0
        points.append(f32(_libm.powf(f32(10.0), f32(e))))
    return points


def angles(points):
    return np.array([6.283185307179586 * float(f) / FS for f in points])


# ---- EQ bands ---------------------------------------------------------------

def band_section(frequency, gain, q, band_type):
    gain = float(f32(gain))
    q = float(f32(q))
    w0 = 2.0 * math.pi * frequency / FS
    if band_type == 3:
        t = 2.7 ** (-w0)
        return [-t, 1.0, 0.0, 1.0, -t, 0.0]
    A = 10.0 ** (gain / 40.0)
    c = math.cos(w0)
    alpha = math.sin(w0) / (2.0 * q)
    beta = 2.0 * math.sqrt(A) * alpha
    if band_type == 0:
        b = [1 + alpha * A, -2 * c, 1 - alpha * A]
        a = [1 + alpha / A, -2 * c, 1 - alpha / A]
    elif band_type == 1:
        b = [A * ((A + 1) - (A - 1) * c + beta), 2 * A * ((A - 1) - (A + 1) * c),
             A * ((A + 1) - (A - 1) * c - beta)]
        a = [(A + 1) + (A - 1) * c + beta, -2 * ((A - 1) + (A + 1) * c),
             (A + 1) + (A - 1) * c - beta]
    elif band_type == 2:
        b = [A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c),
             A * ((A + 1) + (A - 1) * c - beta)]
        a = [(A + 1) - (A - 1) * c + beta, 2 * ((A - 1) - (A + 1) * c),
             (A + 1) - (A - 1) * c - beta]
    elif band_type == 4:
        b = [1 - alpha, -2 * c, 1 + alpha]
        a = [1 + alpha, -2 * c, 1 - alpha]
    else:
        raise ValueError(band_type)
    return [x / a[0] for x in b] + [x / a[0] for x in a]


# ---- crossovers -------------------------------------------------------------

BESSEL = {
    1: ([], 1.0),
    2: ([1.73205080756888], None),
    3: ([1.49128077169616], 0.94160002653321),
    4: ([1.31442234334377, 1.80951759357649], None),
    5: ([1.7031072387376, 1.18115188922384], 0.92644207738776),
    6: ([1.81878136609445, 1.59930837166566, 1.07710536333862], None),
    7: ([1.76000586830467, 1.50547108681864, 0.993383451334464], 0.919487155649029),
    8: ([1.81936630933058, 1.69465016047187, 1.42227636169708, 0.92434808250642], None),
}

LINKWITZ_ODD = {
    3: ([1.41421356237309], 1.0),
    5: ([0.76536686473018, 1.84775906502257], 1.0),
    7: ([0.51763809020504, 1.41421356237309, 1.93185165257814], 1.0),
}

# Even Linkwitz-Riley cascades as products of Butterworth ones.
LINKWITZ_EVEN = {2: (1, 1), 4: (2, 2), 6: (4, 2), 8: (4, 4)}

# kind: (design, order)
KINDS = [
    ("butterworth", 1), ("bessel", 1), ("butterworth", 2), ("bessel", 2),
    ("linkwitz", 2), ("butterworth", 3), ("bessel", 3), ("butterworth", 4),
    ("bessel", 4), ("linkwitz", 4), ("butterworth", 6), ("bessel", 6),
    ("linkwitz", 6), ("butterworth", 8), ("bessel", 8), ("linkwitz", 8),
    ("butterworth", 5), ("butterworth", 7), ("bessel", 5), ("bessel", 7),
    ("linkwitz", 3), ("linkwitz", 5), ("linkwitz", 7), ("butterworth", 1),
]


def butter_sos(order, frequency, high_pass):
    return signal.butter(order, frequency, btype="highpass" if high_pass else "lowpass",
                         fs=FS, output="sos").tolist()


def analog_sections(dampings, g, frequency, high_pass):
    """Prototype sections 1/(s^2 + d s + 1) and g/(s + g), moved to the cut-off."""
    wc = 2.0 * FS * math.tan(math.pi * frequency / FS)
    prototypes = [([1.0], [1.0, d, 1.0]) for d in dampings]
    if g is not None:
        prototypes.append(([g], [1.0, g]))
    rows = []
    for b, a in prototypes:
        if high_pass:
            b, a = signal.lp2hp(b, a, wo=wc)
        else:
            b, a = signal.lp2lp(b, a, wo=wc)
        bz, az = signal.bilinear(b, a, fs=FS)
        bz = list(bz) + [0.0] * (3 - len(bz))
        az = list(az) + [0.0] * (3 - len(az))
        rows.append([x / az[0] for x in bz] + [x / az[0] for x in az])
    return rows


def crossover_sections(frequency, side, kind):
    design, order = KINDS[kind]
    high_pass = side == 0
    if design == "butterworth":
        return butter_sos(order, frequency, high_pass)
    if design == "bessel":
        dampings, g = BESSEL[order]
        return analog_sections(dampings, g, frequency, high_pass)
    if order in LINKWITZ_EVEN:
        first, second = LINKWITZ_EVEN[order]
        return butter_sos(first, frequency, high_pass) + butter_sos(second, frequency, high_pass)
    dampings, g = LINKWITZ_ODD[order]
    return analog_sections(dampings, g, frequency, high_pass)


# ---- cases ------------------------------------------------------------------

class Case:
    def __init__(self, name, bands=(), crossovers=(), n=40, f_min=20.0, f_max=20000.0, stride=1):
        self.name = name
        self.bands = list(bands)            # (frequency, gain, q, type)
        self.crossovers = list(crossovers)  # (frequency, side, kind)
        self.n = n
        self.f_min = f_min
        self.f_max = f_max
        self.stride = stride

    def evaluate(self):
        sections = [band_section(*b) for b in self.bands]
        for c in self.crossovers:
            sections += crossover_sections(*c)
        points = frequency_points(self.n, self.f_min, self.f_max)[::self.stride]
        w = angles(points)
        magnitude = np.zeros(len(w))
        phase = np.zeros(len(w))
        for row in sections:
            _, h = signal.sosfreqz(np.array([row]), worN=w)
            magnitude += 20.0 * np.log10(np.abs(h))
            phase += np.angle(h, deg=True)
        # The whole cascade through sosfreqz as well: both must agree.
        if sections:
            _, h = signal.sosfreqz(np.array(sections), worN=w)
            assert np.allclose(20.0 * np.log10(np.abs(h)), magnitude, rtol=0, atol=1e-6)
        return magnitude, phase


def build_cases():
    cases = []
    band_sets = [
        ("peaking 1 kHz +6 dB q 1.41", (1000, 6.0, 1.41, 0)),
        ("peaking 100 Hz -12 dB q 4", (100, -12.0, 4.0, 0)),
        ("peaking 8 kHz +15 dB q 0.5", (8000, 15.0, 0.5, 0)),
        ("peaking 31 Hz -20 dB q 9.5", (31, -20.0, 9.5, 0)),
        ("low shelf 200 Hz +6 dB q 0.707", (200, 6.0, 0.707, 1)),
        ("low shelf 60 Hz -9 dB q 1", (60, -9.0, 1.0, 1)),
        ("high shelf 5 kHz +4 dB q 0.7", (5000, 4.0, 0.7, 2)),
        ("high shelf 12 kHz -6 dB q 1.2", (12000, -6.0, 1.2, 2)),
        ("first-order all-pass 500 Hz", (500, 3.0, 2.0, 3)),
        ("first-order all-pass 3 kHz", (3000, 0.0, 0.0, 3)),
        ("second-order all-pass 1 kHz q 0.7", (1000, 0.0, 0.7, 4)),
        ("second-order all-pass 10 kHz q 3", (10000, 5.0, 3.0, 4)),
    ]
    for name, band in band_sets:
        cases.append(Case(name, bands=[band]))

    frequencies = [25, 40, 63, 80, 120, 250, 500, 800, 1000, 2000, 3150, 5000,
                   8000, 12000, 16000, 19000]
    for kind in range(24):
        for side in (0, 1):
            frequency = frequencies[(kind * 2 + side * 7) % len(frequencies)]
            design, order = KINDS[kind]
            wide = (kind + side) % 2 == 1
            cases.append(Case("kind %d %s %s %d %d Hz" % (
                kind, "high-pass" if side == 0 else "low-pass", design, order, frequency),
                crossovers=[(frequency, side, kind)], n=40,
                f_min=10.0 if wide else 20.0, f_max=24000.0 if wide else 20000.0))

    # The benchmark's set: 31 bands on the third-octave centres and two 8th-order crossovers.
    centres = [20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
               1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000,
               20000]
    bands = []
    for i, centre in enumerate(centres):
        band_type = 1 if i == 0 else 2 if i == 30 else 0
        gain = ((i * 7) % 13 - 6) * 1.5
        q = [0.7, 1.41, 2.5, 4.3][i % 4]
        bands.append((centre, gain, q, band_type))
    cases.append(Case("31 bands and two 8th-order crossovers", bands=bands,
                      crossovers=[(40, 0, 13), (16000, 1, 13)], n=512))

    every_kind = [(frequencies[k % len(frequencies)], k % 2, k) for k in range(24)]
    cases.append(Case("every band type and every crossover kind together",
                      bands=[b for _, b in band_sets], crossovers=every_kind,
                      n=100, f_min=5.0, f_max=23000.0))

    cases.append(Case("5000 points, beyond one work area", bands=[(700, 5.0, 2.0, 0), (90, -4.0, 0.8, 1)],
                      crossovers=[(60, 0, 9), (9000, 1, 14)], n=5000, f_min=30.0, f_max=18000.0,
                      stride=9))
    return cases


# ---- output -----------------------------------------------------------------

def cfloat(x):
    text = "%.9g" % float(f32(x))
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


def values(xs):
    lines = []
    for i in range(0, len(xs), 6):
        lines.append("    " + ", ".join("%.10g" % x for x in xs[i:i + 6]) + ",")
    return "\n".join(lines)


def main():
    out = []
    out.append("// Generated by gen_filter_fixture.py (numpy %s, scipy %s); do not edit."
               % (np.__version__, scipy.__version__))
    out.append("// Reference responses: magnitude in dB and phase in degrees (modulo 360).")
    out.append("")
    entries = []
    for index, case in enumerate(build_cases()):
        magnitude, phase = case.evaluate()
        bands = "nullptr"
        crossovers = "nullptr"
        if case.bands:
            bands = "kBands%d" % index
            out.append("const EqBandParam kBands%d[] = {" % index)
            for frequency, gain, q, band_type in case.bands:
                out.append("    {%d, {0, 0}, %s, %s, %d, 0, {0, 0}}," % (
                    frequency, cfloat(gain), cfloat(q), band_type))
            out.append("};")
        if case.crossovers:
            crossovers = "kCrossovers%d" % index
            out.append("const CrossoverParam kCrossovers%d[] = {" % index)
            for frequency, side, kind in case.crossovers:
                out.append("    {%d, %d, %d, 0, 0}," % (frequency, side, kind))
            out.append("};")
        out.append("const double kMagnitude%d[] = {\n%s\n};" % (index, values(magnitude)))
        out.append("const double kPhase%d[] = {\n%s\n};" % (index, values(phase)))
        out.append("")
        entries.append('    {"%s", %s, %d, %s, %d, %d, %s, %s, %d, kMagnitude%d, kPhase%d, %d},' % (
            case.name, bands, len(case.bands), crossovers, len(case.crossovers), case.n,
            cfloat(case.f_min), cfloat(case.f_max), case.stride, index, index, len(magnitude)))
    out.append("const FixtureCase kFixtureCases[] = {")
    out.extend(entries)
    out.append("};")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "filter_fixture.inc")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
