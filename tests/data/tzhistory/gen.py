#!/usr/bin/env python3
"""Expected zone conversions for the history test, from Python's standard-library zoneinfo.

zoneinfo is an implementation of its own (its reader, its POSIX-rule evaluation, its fold rules)
and is pointed at the very files the command-line tests pin (tests/cli/tzdata), so the test compares
two readings of the same tz release. Run from anywhere:

    python3 tests/data/tzhistory/gen.py      # writes tests/data/tzhistory/zones.txt.z

Every change of every zone below from 1900 to 2100 is found by scanning the zone (every six hours,
then bisecting to the second), not by reading the transition list, so the changes of the footer
rule after the last listed one are found as well. For each change the output has:
  U t offset isdst abbreviation      for t = change − 1 and t = change (UTC → local on both sides)
  L l kind earlier later             for local seconds just before, at the start, at the end and just
                                     after the local times the change skips or repeats
                                     (kind u = unique, s = skipped, r = repeated; earlier and later
                                     are the two UTC readings, fold=1 and fold=0 of zoneinfo)
and per zone 300 random UTC moments and 300 random local times of 1900..2100 (fixed seed).
Times are seconds since 1970-01-01 00:00 (UTC, or the wall clock for local times); a zone starts
with a line "Z name". The file is zlib-compressed text after a 4-byte big-endian length (the form
Qt's qUncompress reads).
"""

import datetime as dt
import os
import random
import struct
import sys
import zlib
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
TZDATA = os.path.normpath(os.path.join(HERE, "..", "..", "cli", "tzdata"))
OUT = os.path.join(HERE, "zones.txt.z")

ZONES = [
    "Africa/Cairo", "Africa/Casablanca", "Africa/Lagos", "America/Bogota", "America/Havana",
    "America/Los_Angeles", "America/New_York", "America/Nuuk", "America/Santiago",
    "America/Sao_Paulo", "America/St_Johns", "Antarctica/Troll", "Asia/Gaza", "Asia/Kathmandu",
    "Asia/Kolkata", "Asia/Tehran", "Asia/Tokyo", "Australia/Lord_Howe", "Australia/Perth",
    "Australia/Sydney", "Etc/UTC", "Europe/Berlin", "Europe/Dublin", "Europe/London",
    "Europe/Moscow", "Pacific/Apia", "Pacific/Chatham", "Pacific/Kiritimati",
]

UTC = dt.timezone.utc
EPOCH = dt.datetime(1970, 1, 1)
START = int((dt.datetime(1900, 1, 1) - EPOCH).total_seconds())
END = int((dt.datetime(2101, 1, 1) - EPOCH).total_seconds())
STEP = 6 * 3600
RANDOM_ROWS = 300


def state(zone, t):
    local = dt.datetime.fromtimestamp(t, zone)
    off = int(local.utcoffset().total_seconds())
    return off, 1 if local.dst() else 0, local.tzname()


def changes(zone):
    found = []
    prev = state(zone, START)
    t = START
    while t < END:
        nxt = t + STEP
        cur = state(zone, nxt)
        if cur != prev:
            lo, hi = t, nxt  # state(lo) == prev, state(hi) != prev
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if state(zone, mid) == prev:
                    lo = mid
                else:
                    hi = mid
            found.append(hi)
            prev = state(zone, hi)
            t = hi
            continue
        t = nxt
    return found


def naive(local_seconds):
    return EPOCH + dt.timedelta(seconds=local_seconds)


def readings(zone, local_seconds):
    wall = naive(local_seconds)
    first = int(wall.replace(tzinfo=zone, fold=0).timestamp())
    second = int(wall.replace(tzinfo=zone, fold=1).timestamp())
    earlier, later = min(first, second), max(first, second)
    if earlier == later:
        return "u", earlier, later
    back = dt.datetime.fromtimestamp(earlier, zone).replace(tzinfo=None)
    return ("r" if back == wall else "s"), earlier, later


def u_row(zone, t):
    off, dst, abbr = state(zone, t)
    return f"U {t} {off} {dst} {abbr}"


def l_row(zone, l):
    kind, earlier, later = readings(zone, l)
    return f"L {l} {kind} {earlier} {later}"


def main():
    zoneinfo.reset_tzpath(to=[TZDATA])
    rng = random.Random(20251213)
    lines = [
        f"# zoneinfo of Python {sys.version.split()[0]}, tz files tests/cli/tzdata "
        f"(release {open(os.path.join(TZDATA, 'VERSION')).readline().strip()})"
    ]
    counts = {"U": 0, "L": 0, "changes": 0}
    for name in ZONES:
        zone = zoneinfo.ZoneInfo.no_cache(name)
        lines.append(f"Z {name}")
        rows = []
        for t in changes(zone):
            counts["changes"] += 1
            rows.append(u_row(zone, t - 1))
            rows.append(u_row(zone, t))
            before = state(zone, t - 1)[0]
            after = state(zone, t)[0]
            lo, hi = t + min(before, after), t + max(before, after)
            for l in sorted({lo - 1, lo, hi - 1, hi}):
                rows.append(l_row(zone, l))
        for _ in range(RANDOM_ROWS):
            rows.append(u_row(zone, rng.randrange(START, END)))
        for _ in range(RANDOM_ROWS):
            rows.append(l_row(zone, rng.randrange(START, END)))
        for r in rows:
            counts[r[0]] += 1
        lines.extend(rows)
    raw = ("\n".join(lines) + "\n").encode("ascii")
    with open(OUT, "wb") as f:
        f.write(struct.pack(">I", len(raw)) + zlib.compress(raw, 9))
    print(f"{len(ZONES)} zones, {counts['changes']} changes, {counts['U']} UTC rows, {counts['L']} local rows, "
          f"{len(raw)} bytes of text, {os.path.getsize(OUT)} compressed")


if __name__ == "__main__":
    main()
