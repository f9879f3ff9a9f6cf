// How long the range pages take to answer an edit: an end typed into its date or time edit, or a
// distance typed into its field, from the key that leaves the edit until every figure, panel and
// edit of the page is refreshed and painted. Drives both pages offscreen as a user would (the text
// is typed first, outside the measurement) and prints the median and the worst of each case in
// milliseconds. A frame at 60 Hz is 16.7 ms.
//
//   range_pages_bench [rounds]      (200 rounds unless given)

#include "GeneralDM.h"
#include "GeneralSecrets.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsEditsDate.h"
#include "ModuleCalcsDateRange.h"
#include "ModuleCalcsDateTimeRange.h"
#include "ModulePages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct TCase {
    const char *name;
    QWidget *page;
    QLineEdit *edit;
    std::function<QString(int round)> text;
};

void Report(const char *name, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.3f ms   worst %7.3f ms   (%zu rounds)\n", name, ms[ms.size() / 2], ms.back(), ms.size());
}

void Run(const TCase &c, int rounds)
{
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(rounds));
    c.page->activateWindow();
    QCoreApplication::processEvents();
    for (int r = 0; r < rounds; ++r) {
        c.edit->setFocus();
        QCoreApplication::processEvents();
        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        QTest::keyClicks(c.edit, c.text(r));
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(c.edit, Qt::Key_Tab);
        QCoreApplication::processEvents(); // the repaints the refresh asked for
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    Report(c.name, ms);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A configuration of its own, so that the bench neither reads nor writes the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    TGeneralDM dm(nullptr, std::make_unique<TSessionSecretStore>());
    RegisterModulePages();
    SetEditMessageHook([](QWidget *, const QString &message) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message));
    });

    TDateRangeForm dates(nullptr, nullptr, &dm);
    dates.resize(1300, 900);
    dates.show();
    TDateTimeRangeForm times(nullptr, nullptr, &dm);
    times.resize(1300, 900);
    times.show();
    if (!QTest::qWaitForWindowExposed(&dates) || !QTest::qWaitForWindowExposed(&times))
        std::fprintf(stderr, "the pages were not shown\n");
    const TKrvRefDate start = GregorianYMDToRefDate(2024, 1, 1);
    dates.SetEnds(start, start + 100);
    times.SetEnds(start, 0.25, start + 100, 0.75);

    const auto dateText = [&](int r) {
        TKrvRefDateEdit probe;
        probe.SetFormatter(dm.DefFormatter());
        probe.SetAsRefDate(start + 30 + r % 400);
        return probe.text();
    };
    const auto find = [](QWidget &page, const char *name) { return page.findChild<QLineEdit *>(QString::fromLatin1(name)); };
    const std::vector<TCase> cases = {
        {"date range: end date typed", &dates, find(dates, "EndDate"), dateText},
        {"date range: days apart typed", &dates, find(dates, "DaysApart"), [](int r) { return QString::number(10 + r % 500); }},
        {"date range: years typed", &dates, find(dates, "Years"), [](int r) { return QString::number(1 + r % 50); }},
        {"date/time range: end date typed", &times, find(times, "EndDate"), dateText},
        {"date/time range: end time typed", &times, find(times, "EndTime"),
         [](int r) { return QStringLiteral("%1:%2:00").arg(r % 24).arg(r % 60, 2, 10, QLatin1Char('0')); }},
        {"date/time range: hours apart typed", &times, find(times, "HoursApart"), [](int r) { return QString::number(1 + r % 1000); }},
        {"date/time range: seconds part typed", &times, find(times, "Seconds"), [](int r) { return QStringLiteral("%1.5").arg(r % 60); }},
    };
    for (const TCase &c : cases) {
        if (!c.edit) {
            std::fprintf(stderr, "no edit for %s\n", c.name);
            return 1;
        }
        Run(c, rounds);
    }
    return 0;
}
