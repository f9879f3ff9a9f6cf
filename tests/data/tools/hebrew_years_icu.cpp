// Writes tests/data/hebrew_years_icu.csv from ICU's Hebrew calendar, an implementation independent
// of ours. Run once by hand; the tests only read the CSV and never link ICU.
//
//   g++ -std=c++17 -O2 tests/data/tools/hebrew_years_icu.cpp -licui18n -licuuc -o /tmp/hebrew_years_icu
//   /tmp/hebrew_years_icu > tests/data/hebrew_years_icu.csv
//
// Each day is converted from its Julian Day number by ICU (the day-to-date direction), so the month
// starts in the file are where ICU's own conversion puts them, not where a formula predicts them.
#include <unicode/ucal.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
UErrorCode status = U_ZERO_ERROR;
UCalendar *hebrew = nullptr;
UCalendar *gregorian = nullptr;

void check()
{
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU error %s\n", u_errorName(status));
        std::exit(1);
    }
}

// Midnight GMT of the civil day whose noon is Julian Day jd.
UDate MillisOfDay(long jd) { return static_cast<double>(jd - 2440588) * 86400000.0; }

struct HebrewDay {
    int year, month, day;
};

// ICU counts Hebrew months from Tishri = 0 and keeps index 5 for Adar I, skipped in common years;
// the file uses Nisan = 1 … Adar = 12, Adar II = 13.
HebrewDay HebrewOf(long jd)
{
    ucal_setMillis(hebrew, MillisOfDay(jd), &status);
    const int y = ucal_get(hebrew, UCAL_EXTENDED_YEAR, &status);
    const int icuMonth = ucal_get(hebrew, UCAL_MONTH, &status);
    const int d = ucal_get(hebrew, UCAL_DATE, &status);
    check();
    const bool leap = ((7 * y + 1) % 19 + 19) % 19 < 7;
    static const int kMap[13] = {7, 8, 9, 10, 11, 12, 12, 1, 2, 3, 4, 5, 6};
    int m = kMap[icuMonth];
    if (icuMonth == 6 && leap)
        m = 13;
    return {y, m, d};
}

void GregorianOf(long jd, int &y, int &m, int &d)
{
    ucal_setMillis(gregorian, MillisOfDay(jd), &status);
    y = ucal_get(gregorian, UCAL_EXTENDED_YEAR, &status); // astronomical: year 0 exists
    m = ucal_get(gregorian, UCAL_MONTH, &status) + 1;
    d = ucal_get(gregorian, UCAL_DATE, &status);
    check();
}

// Julian Day of 1 Tishri of year y, found by ICU's date-to-day direction.
long NewYearJD(int y)
{
    ucal_clear(hebrew);
    ucal_set(hebrew, UCAL_EXTENDED_YEAR, y);
    ucal_set(hebrew, UCAL_MONTH, 0);
    ucal_set(hebrew, UCAL_DATE, 1);
    const UDate ms = ucal_getMillis(hebrew, &status);
    check();
    return 2440588 + static_cast<long>(ms / 86400000.0);
}

void WriteYear(int y)
{
    const long start = NewYearJD(y);
    const long next = NewYearJD(y + 1);
    const HebrewDay first = HebrewOf(start);
    if (first.year != y || first.month != 7 || first.day != 1) {
        std::fprintf(stderr, "ICU round trip failed for %d\n", y);
        std::exit(1);
    }
    std::vector<long> monthStart(14, -1);
    for (long jd = start; jd < next; ++jd) {
        const HebrewDay h = HebrewOf(jd);
        if (h.year != y) {
            std::fprintf(stderr, "year mismatch at JD %ld\n", jd);
            std::exit(1);
        }
        if (h.day == 1)
            monthStart[h.month] = jd - start;
    }
    int gy, gm, gd;
    GregorianOf(start, gy, gm, gd);
    std::printf("%d,%d-%02d-%02d,%ld,%ld", y, gy, gm, gd, start, next - start);
    for (int m = 1; m <= 13; ++m) {
        if (monthStart[m] < 0)
            std::printf(",");
        else
            std::printf(",%ld", monthStart[m]);
    }
    std::printf("\n");
}
} // namespace

int main()
{
    const UChar gmt[] = {'G', 'M', 'T', 0};
    hebrew = ucal_open(gmt, -1, "en@calendar=hebrew", UCAL_DEFAULT, &status);
    gregorian = ucal_open(gmt, -1, "en@calendar=gregorian", UCAL_GREGORIAN, &status);
    ucal_setGregorianChange(gregorian, -1.0e300, &status); // proleptic Gregorian throughout
    check();

    UVersionInfo version;
    char versionText[U_MAX_VERSION_STRING_LENGTH];
    u_getVersion(version);
    u_versionToString(version, versionText);
    std::printf("# Hebrew years from ICU %s (ucal \"en@calendar=hebrew\"), written by tests/data/tools/hebrew_years_icu.cpp.\n",
                versionText);
    std::printf("# Do not edit: regenerate instead.\n");
    std::printf("# tishri1_gregorian is proleptic Gregorian with astronomical years; tishri1_jd is the Julian Day\n");
    std::printf("# number of that day (its noon); start_m<n> is the day offset of 1 <month n> from 1 Tishri, with\n");
    std::printf("# months numbered Nisan = 1 … Adar = 12 and Adar II = 13 (empty in a common year).\n");
    std::printf("year,tishri1_gregorian,tishri1_jd,days");
    for (int m = 1; m <= 13; ++m)
        std::printf(",start_m%d", m);
    std::printf("\n");

    // Sparse years across the whole era, then every year of the range the program shows most.
    for (int y = 1; y < 5000; y += 37)
        WriteYear(y);
    for (int y = 5000; y <= 6200; ++y)
        WriteYear(y);
    for (int y = 6237; y <= 10000; y += 37)
        WriteYear(y);
    ucal_close(hebrew);
    ucal_close(gregorian);
    return 0;
}
