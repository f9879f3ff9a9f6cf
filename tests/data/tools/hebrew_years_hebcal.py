#!/usr/bin/env python3
"""Writes tests/data/hebrew_years_hebcal.csv from hebcal (Debian package "hebcal"), a Hebrew
calendar implementation independent of ours, and cross-checks every new year against the classical
rules (the molad of Tishri and the four postponements, as Maimonides states them), computed below
without any of our formulas. Run once by hand; the tests only read the CSV.

    apt-get install hebcal
    python3 tests/data/tools/hebrew_years_hebcal.py > tests/data/hebrew_years_hebcal.csv

hebcal prints the Hebrew date of every day of a Gregorian year (proleptic Gregorian, years 1..9999),
so the month starts in the file are where hebcal's day-to-date conversion puts them.

ICU 72's Hebrew calendar was tried first and rejected: it postpones some new years one day too far
(5137, 5462, 5807 … start a day late), the fault ICU fixed later as ICU-23069; hebcal and the
classical rules agree on those years.
"""
import datetime
import re
import subprocess
import sys

LINE = re.compile(r"^(\d+)-(\d\d)-(\d\d) (\d+)\w\w of ([A-Za-z' ]+), (\d+)$")
MONTHS = {"Nisan": 1, "Iyyar": 2, "Sivan": 3, "Tamuz": 4, "Av": 5, "Elul": 6, "Tishrei": 7,
          "Cheshvan": 8, "Kislev": 9, "Tevet": 10, "Sh'vat": 11, "Adar": 12, "Adar I": 12, "Adar II": 13}


def is_leap(year):
    return (7 * year + 1) % 19 < 7


def classical_new_year_day(year):
    """Day count (day 1 = the Monday of the first molad) of 1 Tishri by the classical rules."""
    parts = (235 * year - 234) // 19 * 765433 + 25920 + 5 * 1080 + 204  # BaHaRaD: Monday 5h 204p
    day, part = divmod(parts, 25920)  # the Hebrew day begins at 18:00 of the civil day before
    weekday = (day + 1) % 7  # 1 Sunday … 6 Friday, 0 Saturday
    if part >= 18 * 1080:  # molad zaken: at or after noon
        day += 1
    elif weekday == 3 and part >= 9 * 1080 + 204 and not is_leap(year):  # GaTaRaD
        day += 2
    elif weekday == 2 and part >= 15 * 1080 + 589 and is_leap(year - 1):  # BeTUTaKPaT
        day += 1
    if (day + 1) % 7 in (1, 4, 6):  # lo ADU Rosh: never Sunday, Wednesday or Friday
        day += 1
    return day


def main():
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "hebcal"], capture_output=True,
                             text=True).stdout.strip()
    starts = {}  # hebrew year -> {month: ordinal of day 1}
    for gy in range(1, 10000):
        out = subprocess.run(["hebcal", "-d", "-h", "-g", str(gy)], capture_output=True, text=True,
                             check=True).stdout
        for line in out.splitlines():
            m = LINE.match(line)
            if not m:
                continue
            y, mo, d, hd, hm, hy = m.groups()
            if int(hd) == 1:
                ordinal = datetime.date(int(y), int(mo), int(d)).toordinal()
                starts.setdefault(int(hy), {})[MONTHS[hm]] = ordinal

    complete = sorted(y for y in starts if 7 in starts[y] and y + 1 in starts and 7 in starts[y + 1]
                      and len(starts[y]) == (13 if is_leap(y) else 12))
    anchor = starts[complete[0]][7] - classical_new_year_day(complete[0])
    for y in complete:
        if classical_new_year_day(y) + anchor != starts[y][7]:
            sys.exit("hebcal and the classical rules disagree on %d" % y)

    chosen = [y for y in complete if 5000 <= y <= 6200 or (y - 3762) % 37 == 0]
    print("# Hebrew years from hebcal %s (hebcal -d -h -g <year>, every Gregorian year 1..9999)," % version)
    print("# written by tests/data/tools/hebrew_years_hebcal.py; every new year also agrees with the")
    print("# classical molad rules computed there. Do not edit: regenerate instead.")
    print("# tishri1_gregorian is proleptic Gregorian; tishri1_jd is the Julian Day number of that day")
    print("# (its noon); start_m<n> is the day offset of 1 <month n> from 1 Tishri, months numbered")
    print("# Nisan = 1 … Adar (I) = 12, Adar II = 13 (empty in a common year).")
    print("year,tishri1_gregorian,tishri1_jd,days," + ",".join("start_m%d" % m for m in range(1, 14)))
    for y in chosen:
        first = starts[y][7]
        date = datetime.date.fromordinal(first)
        days = starts[y + 1][7] - first
        offsets = [str(starts[y][m] - first) if m in starts[y] else "" for m in range(1, 14)]
        # date.toordinal() is 1 on 1 January of year 1, whose noon is Julian Day 1721426.
        print("%d,%s,%d,%d,%s" % (y, date.isoformat(), first + 1721425, days, ",".join(offsets)))


if __name__ == "__main__":
    main()
