#!/usr/bin/python3
"""Writes tests/data/graph/curve_fixture.txt, the reference responses of the graph's curves.

Run with Debian's own interpreter (it has numpy and scipy):  /usr/bin/python3 gen_curve_fixture.py

Every filter is built from its analog prototype and taken to 48 kHz with scipy's bilinear
transform, pre-warped so that the analog corner lands on the digital corner; the magnitude
comes from scipy.signal.freqz in double precision. Nothing here shares code with the C++
curves: the crossover cascades are written out again from the table of filter codes.

Output lines (frequencies and case inputs in repr form, values in dB to ten digits):
  F f1 f2 ...                      the frequencies every case is evaluated at
  C code fc storedQ v1 v2 ...      crossover filter code
  B gain fb Q type v1 v2 ...       EQ band (type 5 high shelf, 6 low shelf, else peaking)
"""
import math
import os
import sys

import numpy as np
from scipy import signal

FS = 48000.0
TWO_PI = 6.28318530717958
PEAK_FACTOR = 3.1666666666666665

# Q^2 per second-order section; "1" is a first-order section.
HP = {
    40: ["1"], 42: ["1"], 44: ["1"],
    8: [0.4999996657], 10: [0.3333335914], 12: ["1", "1"],
    14: ["1", 0.9999984092], 16: ["1", 0.3333335914], 18: ["1", 0.4999996657],
    20: [1.707110777, 0.2928935505], 22: [0.3333335914] * 2, 24: [0.4999996657] * 2,
    46: ["1", 2.618033989, 0.3819660113], 48: ["1", 0.3333335914, 0.3333335914],
    50: ["1", 0.4999996657, 0.9999984092],
    52: [0.2679492939, 0.4999996657, 3.732050178], 54: [0.3333335914] * 3,
    56: ["1", "1", 0.9999984092, 0.9999984092],
    58: ["1", 5.04891734, 0.6431041321, 0.3079785284], 60: ["1"] + [0.3333335914] * 3,
    62: ["1", 0.9999984092, 1.707110777, 0.2928935505],
    26: [0.2598915843, 0.3616155671, 0.8099567701, 6.568551974], 28: [0.3333335914] * 4,
    30: [1.707110777, 0.2928935505, 1.707110777, 0.2928935505],
    32: ["q"], 36: ["q", "q"],
}
LP = {
    41: ["1"], 43: ["1"], 45: ["1"],
    9: [0.5000535259], 11: [0.3334087352], 13: ["1", "1"],
    15: ["1", 0.9995179602], 17: ["1", 0.3334087352], 19: ["1", 0.5000535259],
    21: [1.707599409, 0.2928288346], 23: [0.3334087352] * 2, 25: [0.5000535259] * 2,
    47: ["1", 2.618033989, 0.3819660113], 49: ["1", 0.3334087352, 0.3334087352],
    51: ["1", 0.5000535259, 0.9995179602],
    53: [0.2679015872, 0.5000535259, 3.730422562], 55: [0.3334087352] * 3,
    57: ["1", "1", 0.9995179602, 0.9995179602],
    59: ["1", 5.04891734, 0.6431041321, 0.3079785284], 61: ["1"] + [0.3334087352] * 3,
    63: ["1", 0.9995179602, 1.707599409, 0.2928288346],
    27: [0.2599596758, 0.3616604343, 0.8101784345, 6.571455971], 29: [0.3334087352] * 4,
    31: [1.707599409, 0.2928288346, 1.707599409, 0.2928288346],
    33: ["q"], 37: ["q", "q"],
}


def prewarped(fc):
    """Analog corner (rad/s) that the bilinear transform maps onto fc."""
    return 2 * FS * math.tan(TWO_PI * fc / FS / 2)


def digital(b, a, wc):
    """Bilinear transform of a prototype normalised to 1 rad/s, scaled to corner wc.

    b and a are polynomial coefficients in s, highest power first.
    """
    n = max(len(b), len(a))
    b = [0.0] * (n - len(b)) + list(b)
    a = [0.0] * (n - len(a)) + list(a)
    # H(s / wc): the coefficient of s^k is divided by wc^k.
    scale = [wc ** -(n - 1 - i) for i in range(n)]
    return signal.bilinear(np.multiply(b, scale), np.multiply(a, scale), fs=FS)


def db_of(ba, freqs):
    _, h = signal.freqz(ba[0], ba[1], worN=np.asarray(freqs), fs=FS)
    return 20 * np.log10(np.abs(h))


def crossover_db(code, fc, q, freqs):
    table = HP if code % 2 == 0 else LP
    steps = table.get(code)
    if steps is None or not (19.7 <= fc <= 20600) or (steps[0] == "q" and not q > 0):
        return np.zeros(len(freqs))
    high = code % 2 == 0
    wc = prewarped(fc)
    total = np.zeros(len(freqs))
    for st in steps:
        if st == "1":
            proto = ([1.0, 0.0], [1.0, 1.0]) if high else ([1.0], [1.0, 1.0])
        else:
            qq = q if st == "q" else math.sqrt(st)
            num = [1.0, 0.0, 0.0] if high else [1.0]
            proto = (num, [1.0, 1.0 / qq, 1.0])
        total += db_of(digital(proto[0], proto[1], wc), freqs)
    return total


def band_db(gain, fb, q, kind, freqs):
    if gain == 0 or fb <= 0 or q <= 0:
        return np.zeros(len(freqs))
    A = 10 ** (gain / 40)
    wc = prewarped(fb)
    if kind in (5, 6):
        qs = min(q, 2.0)
        r = math.sqrt(A) / qs
        if kind == 5:  # high shelf
            proto = ([A * A, A * r, A], [1.0, r, A])
        else:  # low shelf
            proto = ([A, A * r, A * A], [A, r, 1.0])
    else:
        qp = q / PEAK_FACTOR
        proto = ([1.0, A / qp, 1.0], [1.0, 1.0 / (A * qp), 1.0])
    return db_of(digital(proto[0], proto[1], wc), freqs)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "data", "graph", "curve_fixture.txt")
    freqs = sorted(set(
        [19 * (20600 / 19) ** (k / 40) for k in range(41)]
        + [21000.0, 21950.0, 80.0, 1000.0, 12000.0, 19.7, 20600.0]))
    lines = ["F " + " ".join(repr(float(f)) for f in freqs)]

    def row(prefix, values):
        lines.append(prefix + " " + " ".join("%.10g" % v for v in values))

    codes = list(range(-1, 72)) + [100, 255]
    for code in codes:
        for fc in (80.0, 1000.0, 12000.0):
            q = 0.9 if code in (32, 33, 36, 37) else 0.0
            row("C %d %r %r" % (code, fc, q), crossover_db(code, fc, q, freqs))
    for code in (32, 33, 36, 37):
        for q in (0.5, 3.0, 0.0):
            row("C %d %r %r" % (code, 1000.0, q), crossover_db(code, 1000.0, q, freqs))
    for code in (8, 9, 26, 27):
        for fc in (19.69, 19.7, 20600.0, 20600.1):
            row("C %d %r %r" % (code, fc, 0.0), crossover_db(code, fc, 0.0, freqs))

    for kind in (7, 0, 5, 6):
        for gain in (6.0, -12.0, 20.0, 0.1):
            for fb in (20.0, 1000.0, 15000.0):
                for q in (0.404, 1.0, 7.6, 28.852):
                    if kind in (5, 6) and q not in (1.0, 7.6):
                        continue
                    if kind == 0 and (q != 7.6 or fb != 1000.0):
                        continue
                    row("B %r %r %r %d" % (gain, fb, q, kind), band_db(gain, fb, q, kind, freqs))
    for gain, fb, q in ((0.0, 1000.0, 7.6), (6.0, 0.0, 7.6), (6.0, 1000.0, 0.0)):
        row("B %r %r %r %d" % (gain, fb, q, 7), band_db(gain, fb, q, 7, freqs))

    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %d cases to %s" % (len(lines) - 1, os.path.normpath(out)), file=sys.stderr)


if __name__ == "__main__":
    main()
