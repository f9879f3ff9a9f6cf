#!/usr/bin/env python3
"""Expected working-day counts and offsets, from numpy's busday_count and busday_offset.

numpy's business-day functions are an implementation of their own (a week mask and a holiday list,
nothing else), so the test compares two counts over the same rules. The holiday lists are worked
out here independently of the program: the national days by their fixed dates and weekday rules,
the Christian days from Easter by the anonymous Gregorian computus (Meeus/Jones/Butcher), the
Hebrew days from hebcal's dates in tests/data/hebrew_holidays_hebcal.csv. Run from anywhere (needs
python3-numpy; the test itself does not):

    python3 tests/data/workdays/gen.py      # writes tests/data/workdays/cases.txt

Each case draws a weekend (one to six weekdays), the families (any of n, c, h) and hidden days
(each day of a family hidden with probability 1/5, written as the family's status text: "1" at
index i hides day i) with a fixed seed. Lines:

    C weekend families hidden-n hidden-c hidden-h FROM TO COUNT
        COUNT = working days from FROM to TO, both included (busday_count(FROM, TO + 1))
    A weekend families hidden-n hidden-c hidden-h DATE N RESULT
        RESULT = the N-th working day after DATE (N > 0: busday_offset with roll 'backward', so a
        non-working DATE counts from the working day before it), before it (N < 0, roll
        'forward'), or DATE rolled forward to a working day (N = 0)

weekend is seven characters Monday first, "1" for a weekend day; families "-" for none; dates ISO.
"""

import csv
import datetime as dt
import os
import random

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
HEBCAL = os.path.join(HERE, "..", "hebrew_holidays_hebcal.csv")
OUT = os.path.join(HERE, "cases.txt")
FIRST_YEAR, LAST_YEAR = 1995, 2055


def nth_weekday(year, month, weekday, n):
    """The n-th (1-based; -1 = last) weekday (0 = Monday) of the month."""
    if n > 0:
        d = dt.date(year, month, 1)
        d += dt.timedelta(days=(weekday - d.weekday()) % 7)
        return d + dt.timedelta(weeks=n - 1)
    nxt = dt.date(year + (month == 12), month % 12 + 1, 1)
    d = nxt - dt.timedelta(days=1)
    return d - dt.timedelta(days=(d.weekday() - weekday) % 7)


def easter(year):
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return dt.date(year, month, day + 1)


# In the order of each family's days, which is the order of its hidden-status text.
def national(year):
    return [
        dt.date(year, 4, 25),  # ANZAC Day
        dt.date(year, 1, 26),  # Australia Day
        dt.date(year, 7, 1),  # Canada Day
        dt.date(year, 10, 31),  # Halloween
        dt.date(year, 7, 4),  # Independence Day (US)
        nth_weekday(year, 9, 0, 1),  # Labor Day (US)
        nth_weekday(year, 5, 0, -1),  # Memorial Day (US)
        dt.date(year, 11, 11),  # Remembrance Day
        nth_weekday(year, 11, 3, 4),  # Thanksgiving (US)
        nth_weekday(year, 10, 0, 2),  # Thanksgiving (Canada)
    ]


def christian(year):
    e = easter(year)
    nov30 = dt.date(year, 11, 30)
    # The Sunday nearest to 30 November.
    advent = min((nov30 + dt.timedelta(days=k) for k in range(-3, 4)), key=lambda d: d.weekday() != 6)
    return [
        dt.date(year, 12, 25),
        dt.date(year, 1, 6),
        e - dt.timedelta(days=47),
        e - dt.timedelta(days=46),
        e - dt.timedelta(days=3),
        e - dt.timedelta(days=2),
        e,
        e + dt.timedelta(days=39),
        e + dt.timedelta(days=49),
        e + dt.timedelta(days=56),
        e + dt.timedelta(days=60),
        dt.date(year, 10, 31),
        dt.date(year, 11, 1),
        dt.date(year, 11, 2),
        advent,
        dt.date(year, 3, 17),
    ]


def read_hebcal():
    days = {}
    with open(HEBCAL, newline="") as f:
        rows = [r for r in csv.reader(line for line in f if not line.startswith("#"))]
    for row in rows[1:]:
        year = int(row[0])
        if not FIRST_YEAR <= year <= LAST_YEAR:
            continue
        hanukkah = row[1].split()
        assert len(hanukkah) == 1, year
        passover, rosh, kippur, purim = row[2:6]

        def md(text):
            return dt.date(year, int(text[:2]), int(text[3:]))

        days[year] = [md(passover), md(rosh), md(kippur), md(hanukkah[0]), md(purim)]
    return days


HEBREW = read_hebcal()
FAMILIES = {"n": (national, 10), "c": (christian, 16), "h": (lambda y: HEBREW[y], 5)}


def holidays(families, hidden):
    out = set()
    for key in families:
        rule, _ = FAMILIES[key]
        for year in range(FIRST_YEAR, LAST_YEAR + 1):
            for i, d in enumerate(rule(year)):
                if hidden[key][i] != "1":
                    out.add(d)
    return sorted(out)


def main():
    rng = random.Random(20261213)
    lines = [
        "# Working days from numpy " + np.__version__ + " (tests/data/workdays/gen.py). Do not edit: regenerate.",
    ]
    span = (dt.date(FIRST_YEAR + 1, 1, 1), dt.date(LAST_YEAR - 1, 12, 31))
    days_in_span = (span[1] - span[0]).days
    for n in range(400):
        weekend_days = rng.sample(range(7), rng.choice([1, 2, 2, 2, 3, 6]))
        if n < 100:
            weekend_days = [5, 6]
        weekend = "".join("1" if d in weekend_days else "0" for d in range(7))
        families = "".join(k for k in "nch" if rng.random() < 0.5) or "-"
        hidden = {k: "".join("1" if rng.random() < 0.2 else "0" for _ in range(FAMILIES[k][1])) for k in "nch"}
        hols = np.array(holidays(families.strip("-"), hidden), dtype="datetime64[D]")
        mask = "".join("0" if c == "1" else "1" for c in weekend)
        head = f"{weekend} {families} {hidden['n']} {hidden['c']} {hidden['h']}"
        start = span[0] + dt.timedelta(days=rng.randrange(days_in_span - 4000))
        if n % 2 == 0:
            length = rng.choice([0, 1, 3, 6, 7, 13, 30, 95, 366, 1500, 3900])
            end = start + dt.timedelta(days=length)
            count = np.busday_count(np.datetime64(start), np.datetime64(end + dt.timedelta(days=1)),
                                    weekmask=mask, holidays=hols)
            lines.append(f"C {head} {start} {end} {count}")
        else:
            k = rng.choice([0, 0, 1, -1, 2, -2, 5, -5, 22, -22, 250, -250, 1000, -1000])
            roll = "backward" if k > 0 else "forward"
            result = np.busday_offset(np.datetime64(start), k, roll=roll, weekmask=mask, holidays=hols)
            # Beyond the years of the holiday lists numpy would see no holidays at all.
            while not span[0] <= result.astype(dt.date) <= span[1]:
                start = span[0] + dt.timedelta(days=rng.randrange(days_in_span - 4000))
                result = np.busday_offset(np.datetime64(start), k, roll=roll, weekmask=mask, holidays=hols)
            lines.append(f"A {head} {start} {k} {result}")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
