#!/usr/bin/env python3
"""Expected readings of the timestamp decoder, from Python's datetime, zoneinfo and exact fractions.

Each kind is written here from its published definition (epoch and unit), and the instants are
worked out with datetime and fractions.Fraction, not with the program's day arithmetic. The local
zone is Europe/Berlin from the system's zone files (zoneinfo), which Qt reads as well. Run from
anywhere:

    python3 tests/data/decode/gen.py        # writes tests/data/decode/cases.txt

Lines (fixed seed):
    D kind value utc local
        value read as the kind gives the UTC instant utc (YYYY-MM-DDTHH:MM:SS.mmm, cut to the
        millisecond towards the past) and the Berlin time local (with its offset); local is "-"
        outside 1900..2037, where the zone files and Qt may disagree about local mean time
    E utc n1 … n16
        the instant's number of each kind in the order below ("-" where the kind has none): exact,
        or rounded half away from zero to 8 decimals, trailing zeros dropped; Mac, HFS+, ANSI and
        Microsoft numbers are the whole second or day the instant lies in
"""

import datetime as dt
import os
import random
import zoneinfo
from fractions import Fraction as F

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases.txt")
BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
UTC = dt.timezone.utc
D0 = dt.datetime(1, 1, 1)
MIN = dt.datetime(1, 1, 1)
MAX = dt.datetime(9999, 12, 31, 23, 59, 59, 999000)


def ms_since_d0(t):
    delta = t - D0
    return (delta.days * 86400 + delta.seconds) * 1000 + delta.microseconds // 1000


def from_ms(ms):
    return D0 + dt.timedelta(milliseconds=ms)


def iso(t):
    return "%04d-%02d-%02dT%02d:%02d:%02d.%03d" % (t.year, t.month, t.day, t.hour, t.minute, t.second,
                                                  t.microsecond // 1000)


def ep(y, m, d, h=0):
    return ms_since_d0(dt.datetime(y, m, d, h))


DAY = 86400 * 1000
# kind: (epoch in ms since 0001-01-01, milliseconds per unit, integer only, lowest value, highest)
KINDS = [
    ("unix-s", ep(1970, 1, 1), F(1000), False, None, None),
    ("unix-ms", ep(1970, 1, 1), F(1), False, None, None),
    ("unix-us", ep(1970, 1, 1), F(1, 1000), True, None, None),
    ("unix-ns", ep(1970, 1, 1), F(1, 10**6), True, None, None),
    ("filetime", ep(1601, 1, 1), F(1, 10**4), True, 0, None),
    ("dotnet-ticks", 0, F(1, 10**4), True, 0, None),
    ("webkit", ep(1601, 1, 1), F(1, 1000), True, None, None),
    ("mac", ep(1904, 1, 1), F(1000), True, 0, 2**32 - 1),
    ("coredata", ep(2001, 1, 1), F(1000), False, None, None),
    ("hfs", ep(1904, 1, 1), F(1000), True, 0, 2**32 - 1),
    ("excel-1900", ep(1899, 12, 30), F(DAY), False, 1, None),
    ("excel-1904", ep(1904, 1, 1), F(DAY), False, 0, None),
    # Julian Day 0 is noon of 24 November 4714 BC (Gregorian): 1721425.5 days before 1 January 1.
    ("jd", -1721425 * DAY - DAY // 2, F(DAY), False, None, None),
    ("mjd", ep(1858, 11, 17), F(DAY), False, None, None),
    ("ansi", ep(1600, 12, 31), F(DAY), True, 1, None),
    ("microsoft", ep(1899, 12, 30), F(DAY), True, None, None),
]
WHOLE = {"mac", "hfs", "ansi", "microsoft"}


def floor_ms(x):
    return x.numerator // x.denominator


def wall_to_utc_ms(wall_ms):
    """Berlin wall time to UTC, the earlier instant where the clocks were put back (fold=0)."""
    t = from_ms(wall_ms).replace(tzinfo=BERLIN, fold=0)
    return ms_since_d0(t.astimezone(UTC).replace(tzinfo=None))


def local_text(utc_ms):
    t = from_ms(utc_ms)
    if not 1900 <= t.year <= 2037:
        return "-"
    local = t.replace(tzinfo=UTC).astimezone(BERLIN)
    off = local.utcoffset()
    minutes = int(off.total_seconds()) // 60
    sign = "-" if minutes < 0 else "+"
    minutes = abs(minutes)
    return iso(local.replace(tzinfo=None)) + "%s%02d:%02d" % (sign, minutes // 60, minutes % 60)


def decode(kind, value):
    name, epoch, unit, integer, low, high = kind
    if integer and value.denominator != 1:
        return None
    if low is not None and value < low:
        return None
    if high is not None and value > high:
        return None
    if name == "excel-1900":
        if 60 <= value < 61:
            return None
        if value < 60:
            epoch += DAY
    ms = epoch + floor_ms(value * unit)
    if name == "mac":
        if not ms_since_d0(MIN) <= ms <= ms_since_d0(MAX):
            return None
        ms = wall_to_utc_ms(ms)
    if not ms_since_d0(MIN) <= ms <= ms_since_d0(MAX):
        return None
    return ms


def round_half_away(x, places):
    scaled = x * 10**places
    n = abs(scaled.numerator) * 2 + scaled.denominator
    r = n // (2 * scaled.denominator)
    return r if scaled >= 0 else -r


def text(n, places):
    sign = "-" if n < 0 else ""
    n = abs(n)
    whole, frac = divmod(n, 10**places)
    f = ("%0*d" % (places, frac)).rstrip("0")
    return sign + str(whole) + ("." + f if f else "")


def encode(kind, utc_ms):
    name, epoch, unit, integer, low, high = kind
    at = utc_ms
    if name == "mac":
        t = from_ms(utc_ms).replace(tzinfo=UTC).astimezone(BERLIN)
        at = utc_ms + int(t.utcoffset().total_seconds()) * 1000
    if name == "excel-1900":
        if at < ep(1900, 1, 1):
            return "-"
        if at < ep(1900, 3, 1):
            epoch += DAY
    x = F(at - epoch) / unit
    if name in WHOLE:
        n = (x.numerator // x.denominator) * 10**8
    else:
        n = round_half_away(x, 8)
    whole = n // 10**8
    if name in ("filetime", "excel-1904") and n < 0:
        return "-"
    if name in ("mac", "hfs") and not 0 <= whole <= 2**32 - 1 or (name in ("mac", "hfs") and n < 0):
        return "-"
    if name == "ansi" and whole < 1:
        return "-"
    return text(n, 8)


def main():
    rng = random.Random(20261213)
    lines = ["# Timestamp readings from Python (tests/data/decode/gen.py). Do not edit: regenerate."]
    lo, hi = ms_since_d0(MIN), ms_since_d0(MAX)
    for kind in KINDS:
        name, epoch, unit, integer, low, high = kind
        # Values whose instants spread over the years 1 to 9999, over 1900 to 2040, and a few
        # beyond either end.
        vlo = F(lo - epoch) / unit
        vhi = F(hi - epoch) / unit
        if low is not None:
            vlo = max(vlo, F(low))
        if high is not None:
            vhi = min(vhi, F(high))
        modern = (F(ep(1900, 1, 1) - epoch) / unit, F(ep(2040, 1, 1) - epoch) / unit)
        for i in range(40):
            a, b = (vlo, vhi) if i % 2 else (max(vlo, modern[0]), min(vhi, modern[1]))
            if i >= 36:
                a, b = (vhi + 1, vhi + (vhi - vlo)) if i % 2 else (vlo - (vhi - vlo), vlo - 1)
            value = F(rng.randint(int(a), int(b)))
            if not integer:
                value += F(rng.randrange(10**6), 10**rng.choice([1, 3, 6]))
            ms = decode(kind, value)
            vt = text(round_half_away(value, 8), 8)
            if ms is None:
                lines.append(f"D {name} {vt} - -")
            else:
                lines.append(f"D {name} {vt} {iso(from_ms(ms))} {local_text(ms)}")
    # Hand-picked values: the spreadsheet's 29 February 1900 and its neighbours, hex, and the
    # ends of the unsigned 32-bit counts.
    for name, value in [("excel-1900", 59), ("excel-1900", 60), ("excel-1900", 61), ("excel-1900", F(595, 10)),
                        ("mac", 0), ("hfs", 2**32 - 1), ("hfs", 2**32), ("ansi", 0), ("ansi", 1)]:
        kind = next(k for k in KINDS if k[0] == name)
        ms = decode(kind, F(value))
        vt = text(round_half_away(F(value), 8), 8)
        lines.append(f"D {name} {vt} " + ("- -" if ms is None else f"{iso(from_ms(ms))} {local_text(ms)}"))
    for i in range(150):
        if i % 3 == 0:
            ms = rng.randint(lo, hi)
        else:
            ms = rng.randint(ep(1895, 1, 1), ep(2045, 1, 1))
        lines.append("E " + iso(from_ms(ms)) + " " + " ".join(encode(k, ms) for k in KINDS))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
