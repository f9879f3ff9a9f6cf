#!/usr/bin/env python3
"""Builds the zone files that the time-zone tests read (a tiny zoneinfo tree).

Run from anywhere: python3 tests/data/tz/make_fixture.py
Needs only Python 3's standard library. Files follow RFC 8536 (TZif); transitions are computed
here from each zone's rule with Python's own calendar, independently of the library's code.

  Europe/Berlin       northern zone, "CET-1CEST,M3.5.0,M10.5.0/3", transitions 2020-2030
  Europe/London       northern zone with bias 0, "GMT0BST,M3.5.0/1,M10.5.0", 2020-2030
  Australia/Sydney    southern zone, "AEST-10AEDT,M10.1.0,M4.1.0/3", 2020-2030
  Australia/Perth     no daylight time now ("AWST-8"), two historic transitions of 2006/07
  Asia/Tehran         fixed-day rule "<+0330>-3:30<+0430>,J79/24,J263/24" (the rule of 2008-2022)
  America/Godthab     negative transition time "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 2024-2030
  Etc/UTC, UTC        "UTC0"; UTC is a symbolic link to Etc/UTC
  Asia/Kolkata        "IST-5:30" under today's name only (the mapping knows "Asia/Calcutta")
  Asia/Tokyo          version 1 file: no footer, JST/JDT types with transitions of 1948-1951
  America/New_York    damaged: a valid file cut in the middle of its data
  America/Chicago     damaged: text, not a zone file
  America/Denver      damaged: empty
  America/Phoenix     damaged: a header that claims 4294967295 transitions
"""

import calendar
import datetime
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
EPOCH = datetime.datetime(1970, 1, 1)


def nth_weekday(year, month, week, wday):
    """Weekday wday (0 = Sunday) of week 1..4 of the month, or the last one for week 5."""
    sunday_based = lambda d: (d.weekday() + 1) % 7
    if week == 5:
        d = datetime.date(year, month, calendar.monthrange(year, month)[1])
        while sunday_based(d) != wday:
            d -= datetime.timedelta(days=1)
        return d
    d = datetime.date(year, month, 1)
    while sunday_based(d) != wday:
        d += datetime.timedelta(days=1)
    return d + datetime.timedelta(days=7 * (week - 1))


def julian_day(year, n):
    """Day n (1..365) of the year, 29 February never counted."""
    d = datetime.date(year, 1, 1) + datetime.timedelta(days=n - 1)
    if calendar.isleap(year) and n >= 60:
        d += datetime.timedelta(days=1)
    return d


def utc_seconds(day, local_seconds, utoff_before):
    """The UTC moment of a change at local_seconds after midnight of day, in the time before it."""
    local = datetime.datetime(day.year, day.month, day.day) + datetime.timedelta(seconds=local_seconds)
    return int((local - datetime.timedelta(seconds=utoff_before) - EPOCH).total_seconds())


def mwd_transitions(years, std, dst, start, end):
    """Transitions (time, type index) for a zone with types [std, dst] and M-rules (m, w, d, secs)."""
    out = []
    for y in years:
        out.append((utc_seconds(nth_weekday(y, *start[:3]), start[3], std), 1))
        out.append((utc_seconds(nth_weekday(y, *end[:3]), end[3], dst), 0))
    return sorted(out)


def tzif(types, transitions, footer, version=b"2"):
    """A TZif file; types are (utoff, isdst, abbreviation), transitions (time, type index)."""
    chars = b""
    index = {}
    for _, _, abbr in types:
        if abbr not in index:
            index[abbr] = len(chars)
            chars += abbr.encode() + b"\0"

    def block(time_format, times):
        head = b"TZif" + (b"\0" if version == b"1" else version) + b"\0" * 15
        head += struct.pack(">6L", 0, 0, 0, len(times), len(types), len(chars))
        body = b"".join(struct.pack(time_format, t) for t, _ in times)
        body += bytes(i for _, i in times)
        body += b"".join(struct.pack(">lBB", off, dst, index[a]) for off, dst, a in types)
        return head + body + chars

    if version == b"1":
        return block(">l", transitions)
    return block(">l", transitions) + block(">q", transitions) + b"\n" + footer.encode() + b"\n"


def write(name, data):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    years = range(2020, 2031)

    cet, cest = 3600, 7200
    write("Europe/Berlin", tzif([(cet, 0, "CET"), (cest, 1, "CEST")],
                                mwd_transitions(years, cet, cest, (3, 5, 0, 7200), (10, 5, 0, 10800)),
                                "CET-1CEST,M3.5.0,M10.5.0/3"))

    write("Europe/London", tzif([(0, 0, "GMT"), (3600, 1, "BST")],
                                mwd_transitions(years, 0, 3600, (3, 5, 0, 3600), (10, 5, 0, 7200)),
                                "GMT0BST,M3.5.0/1,M10.5.0"))

    aest, aedt = 36000, 39600
    write("Australia/Sydney", tzif([(aest, 0, "AEST"), (aedt, 1, "AEDT")],
                                   mwd_transitions(years, aest, aedt, (10, 1, 0, 7200), (4, 1, 0, 10800)),
                                   "AEST-10AEDT,M10.1.0,M4.1.0/3"))

    awst, awdt = 28800, 32400
    perth = [(utc_seconds(datetime.date(2006, 12, 3), 7200, awst), 1),
             (utc_seconds(datetime.date(2007, 3, 25), 10800, awdt), 0)]
    write("Australia/Perth", tzif([(awst, 0, "AWST"), (awdt, 1, "AWDT")], perth, "AWST-8"))

    irst, irdt = 12600, 16200
    tehran = []
    for y in years:
        tehran.append((utc_seconds(julian_day(y, 79), 24 * 3600, irst), 1))
        tehran.append((utc_seconds(julian_day(y, 263), 24 * 3600, irdt), 0))
    write("Asia/Tehran", tzif([(irst, 0, "+0330"), (irdt, 1, "+0430")], sorted(tehran),
                              "<+0330>-3:30<+0430>,J79/24,J263/24", version=b"3"))

    wgt, wgst = -7200, -3600
    write("America/Godthab", tzif([(wgt, 0, "-02"), (wgst, 1, "-01")],
                                  mwd_transitions(range(2024, 2031), wgt, wgst, (3, 5, 0, -3600), (10, 5, 0, 0)),
                                  "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", version=b"3"))

    write("Etc/UTC", tzif([(0, 0, "UTC")], [], "UTC0"))
    link = os.path.join(HERE, "UTC")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink("Etc/UTC", link)

    write("Asia/Kolkata", tzif([(19800, 0, "IST")], [], "IST-5:30"))

    jst, jdt = 32400, 36000
    tokyo = []
    for y in range(1948, 1952):
        tokyo.append((utc_seconds(nth_weekday(y, 5, 1, 6), 24 * 3600, jst), 1))
        tokyo.append((utc_seconds(nth_weekday(y, 9, 2, 6), 25 * 3600, jdt), 0))
    write("Asia/Tokyo", tzif([(jst, 0, "JST"), (jdt, 1, "JDT")], sorted(tokyo), "", version=b"1"))

    est, edt = -18000, -14400
    new_york = tzif([(est, 0, "EST"), (edt, 1, "EDT")],
                    mwd_transitions(years, est, edt, (3, 2, 0, 7200), (11, 1, 0, 7200)),
                    "EST5EDT,M3.2.0,M11.1.0")
    write("America/New_York", new_york[: len(new_york) // 2])
    write("America/Chicago", b"This is not a zone file.\n")
    write("America/Denver", b"")
    write("America/Phoenix", b"TZif2" + b"\0" * 15 + struct.pack(">6L", 0, 0, 0, 0xFFFFFFFF, 1, 4))


if __name__ == "__main__":
    main()
