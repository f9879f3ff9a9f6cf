#!/usr/bin/env python3
"""Writes tests/data/hebrew_holidays_hebcal.csv from hebcal (Debian package "hebcal"), a Hebrew
calendar implementation independent of ours. Run once by hand; the tests only read the CSV.

    apt-get install hebcal
    python3 tests/data/tools/hebrew_holidays_hebcal.py > tests/data/hebrew_holidays_hebcal.csv

For every Gregorian year 1..9999 (proleptic) the file lists the first days of Hanukkah (25 Kislev)
that fall in that year: hebcal names the evening before ("Chanukah: 1 Candle"), so a day is added.
A year holds one first day until about 3030; from then on the Hebrew calendar's drift puts some in
January, and a year may hold none or two. For the years 1800..2400 the file also gives Passover
(15 Nisan, "Pesach I"), Rosh Hashanah (1 Tishri), Yom Kippur (10 Tishri) and Purim (14 Adar, or
Adar II in a leap year). Dates are MM-DD within the row's year.
"""
import datetime
import re
import subprocess

LINE = re.compile(r"^(\d+)-(\d\d)-(\d\d) (.+)$")
FULL_FROM, FULL_TO = 1800, 2400


def main():
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "hebcal"], capture_output=True,
                             text=True).stdout.strip()
    hanukkah = {}  # gregorian year -> [dates]
    named = {}     # gregorian year -> {name: date}
    for gy in range(1, 10000):
        out = subprocess.run(["hebcal", "-g", str(gy)], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            m = LINE.match(line)
            if not m:
                continue
            y, mo, d, title = m.groups()
            date = datetime.date(int(y), int(mo), int(d))
            if title == "Chanukah: 1 Candle":
                if date < datetime.date(9999, 12, 31):
                    first = date + datetime.timedelta(days=1)
                    hanukkah.setdefault(first.year, []).append(first)
            elif FULL_FROM <= gy <= FULL_TO:
                key = None
                if title == "Pesach I":
                    key = "passover"
                elif re.fullmatch(r"Rosh Hashana( \d+)?", title):
                    key = "rosh_hashanah"
                elif title == "Yom Kippur":
                    key = "yom_kippur"
                elif title == "Purim":
                    key = "purim"
                if key:
                    if key in named.setdefault(gy, {}):
                        raise SystemExit("two %s in %d" % (key, gy))
                    named[gy][key] = date

    print("# Hebrew holidays from hebcal %s (hebcal -g <year>), written by" % version)
    print("# tests/data/tools/hebrew_holidays_hebcal.py. Do not edit: regenerate instead.")
    print("# hanukkah: the first days (25 Kislev) in the year, MM-DD, separated by blanks (every year);")
    print("# passover, rosh_hashanah, yom_kippur, purim: MM-DD (years %d..%d only; the other rows end" % (FULL_FROM, FULL_TO))
    print("# after hanukkah).")
    print("year,hanukkah,passover,rosh_hashanah,yom_kippur,purim")
    for gy in range(1, 10000):
        row = named.get(gy, {})
        cols = [row[k].strftime("%m-%d") if k in row else ""
                for k in ("passover", "rosh_hashanah", "yom_kippur", "purim")]
        if FULL_FROM <= gy <= FULL_TO and "" in cols:
            raise SystemExit("missing holiday in %d" % gy)
        days = " ".join(d.strftime("%m-%d") for d in sorted(hanukkah.get(gy, [])))
        if FULL_FROM <= gy <= FULL_TO:
            print("%d,%s,%s" % (gy, days, ",".join(cols)))
        else:
            print("%d,%s" % (gy, days))


if __name__ == "__main__":
    main()
