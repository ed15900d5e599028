#!/usr/bin/python3
"""Prints the frequency and Q grids of controls/value_grids.cpp.

Exact decimal arithmetic (50 digits), halves rounded up:
  frequency i = 1000 * 2^((i - 204) / 36) Hz to three significant digits, i = 0..361,
                with the unit's own values at 24, 81..84 and 315; 20600 repeated twice;
  Q i = sqrt(2^bw) / (2^bw - 1), bw = 3.00 - 0.01 i octaves, to three decimals, i = 0..295;
                28.852 repeated three times.
"""
from decimal import Decimal as D, getcontext, ROUND_HALF_UP

getcontext().prec = 50


def sig3(x):
    return x.quantize(D(1).scaleb(x.adjusted() - 2), rounding=ROUND_HALF_UP)


def text(v):
    t = format(v.normalize(), 'f')
    return t if '.' in t else t + '.0'


def rows(values, per_row=12):
    return '\n'.join('    ' + ', '.join(values[i:i + per_row]) + ','
                     for i in range(0, len(values), per_row))


freq = [sig3(D(1000) * (D(2) ** (D(i - 204) / D(36)))) for i in range(362)]
for index, value in {24: '31.3', 81: '94', 82: '95', 83: '97', 84: '99', 315: '8460'}.items():
    freq[index] = D(value)
freq += [freq[-1]] * 2

q = []
for i in range(296):
    p = D(2) ** (D(3) - D('0.01') * i)
    q.append((p.sqrt() / (p - 1)).quantize(D('0.001'), rounding=ROUND_HALF_UP))
q += [q[-1]] * 3

print('// g_FrequencyGrid')
print(rows([text(v) for v in freq]))
print('// g_QGrid')
print(rows([text(v) for v in q]))
