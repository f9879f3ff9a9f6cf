// How long a page takes from a changed input to every figure and the grid refreshed and painted:
// the year, date and date/time pages driven offscreen, each with 1,000 inputs spread at random over
// years -9999 … 9999 (the same inputs on every run); the time zones page with moments of 1900 …
// 2100 between two zones, and the durations tool with typed hours of every size. Prints median and worst per page, for the
// handler alone and for handler plus a synchronous repaint of the page, as wall-clock time and as
// the thread's processor time (which leaves out the time other programs on a busy machine took).
// One frame is 16 ms.
//
//   pages_bench [count]

#include "GeneralDM.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "ModuleCalcsDate.h"
#include "ModuleCalcsDateTime.h"
#include "ModuleCalcsTimeZones.h"
#include "ModuleCalcsYear.h"
#include "ModulePages.h"
#include "ModuleToolsDuration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace {
struct TTimes {
    std::vector<double> handler;
    std::vector<double> painted;
    std::vector<double> handlerCpu;
    std::vector<double> paintedCpu;
};

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void Report(const char *page, TTimes &t)
{
    const auto line = [page](const char *what, std::vector<double> &ms) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-10s %-18s median %7.3f ms   worst %7.3f ms   (n=%zu)\n", page, what, ms[ms.size() / 2], ms.back(), ms.size());
    };
    line("input->figures", t.handler);
    line("input->painted", t.painted);
    line("figures (cpu)", t.handlerCpu);
    line("painted (cpu)", t.paintedCpu);
}

// Runs change(i) for every input, timing it alone and then with the page's repaint.
TTimes Measure(QWidget *page, int count, const std::function<void(int)> &change)
{
    TTimes t;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        const double cpu0 = ThreadCpuMs();
        timer.start();
        change(i);
        const double handler = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const double cpu1 = ThreadCpuMs();
        page->repaint();
        const double painted = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const double cpu2 = ThreadCpuMs();
        t.handler.push_back(handler);
        t.painted.push_back(painted);
        t.handlerCpu.push_back(cpu1 - cpu0);
        t.paintedCpu.push_back(cpu2 - cpu0);
    }
    return t;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's configuration is read or written.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    TGeneralDM dm;
    RegisterModulePages();
    std::mt19937 random(20241);
    std::uniform_int_distribution<int> years(-9999, 9999);
    std::vector<int> yearInputs(static_cast<std::size_t>(count));
    for (int &y : yearInputs)
        y = years(random);
    const TKrvRefDate first = GregorianYMDToRefDate(-9999, 1, 1);
    const TKrvRefDate last = GregorianYMDToRefDate(9999, 12, 31);
    std::uniform_int_distribution<TKrvRefDate> days(first, last);
    std::vector<TKrvRefDate> dayInputs(static_cast<std::size_t>(count));
    for (TKrvRefDate &d : dayInputs)
        d = days(random);

    {
        // Every family listed: the fullest grid.
        TYearCalcsForm page(nullptr, nullptr, &dm);
        page.resize(1200, 800);
        page.show();
        for (const char *name : {"NationalHolsCB", "ChristianHolsCB", "HebrewHolsCB"})
            page.findChild<TKrvCheckBox *>(QString::fromLatin1(name))->SetChecked(true);
        TTimes t = Measure(&page, count, [&](int i) { page.DisplayYear(yearInputs[static_cast<std::size_t>(i)]); });
        Report("year", t);
    }
    {
        TDateCalcsForm page(nullptr, nullptr, &dm);
        page.resize(1200, 800);
        page.show();
        TTimes t = Measure(&page, count, [&](int i) { page.DisplayDate(dayInputs[static_cast<std::size_t>(i)]); });
        Report("date", t);
    }
    {
        TDateTimeCalcsForm page(nullptr, nullptr, &dm);
        page.resize(1200, 800);
        page.show();
        auto *dateEdit = static_cast<TKrvRefDateEdit *>(page.FieldEdit(TDateTimeCalcsLogic::fDate));
        TTimes t = Measure(&page, count, [&](int i) {
            // A new date and time typed and the date edit left.
            dateEdit->SetAsRefDate(dayInputs[static_cast<std::size_t>(i)]);
            page.TimeEdit()->SetTime(static_cast<double>(i % 1440) / 1440.0);
            dateEdit->OnExit(dateEdit);
        });
        Report("date/time", t);
    }
    {
        TTimeZonesForm page(nullptr, nullptr, &dm);
        page.resize(1200, 800);
        page.show();
        const TKrvRefDate from1900 = GregorianYMDToRefDate(1900, 1, 1);
        const TKrvRefDate to2100 = GregorianYMDToRefDate(2100, 12, 31);
        std::uniform_int_distribution<TKrvRefDate> moments(from1900, to2100);
        std::vector<TKrvRefDate> momentInputs(static_cast<std::size_t>(count));
        for (TKrvRefDate &d : momentInputs)
            d = moments(random);
        const int zones = page.FromZoneCombo()->count();
        TTimes t = Measure(&page, count, [&](int i) {
            // A new moment and, every tenth input, other zones on both sides.
            if (i % 10 == 0 && zones > 1) {
                page.FromZoneCombo()->setCurrentIndex((i * 7) % zones);
                page.ToZoneCombo()->setCurrentIndex((i * 13 + 5) % zones);
            }
            page.FromDate()->SetAsRefDate(momentInputs[static_cast<std::size_t>(i)]);
            page.FromTime()->SetTime(static_cast<double>(i % 1440) / 1440.0);
            page.UpdateValues();
        });
        Report("zones", t);
    }
    {
        TDurationForm page(nullptr, nullptr, &dm);
        page.resize(1200, 800);
        page.show();
        TKrvBaseEdit *hours = page.FieldEdit(TDurationLogic::fHours);
        std::uniform_real_distribution<double> exponent(-3, 9);
        TTimes t = Measure(&page, count, [&](int) {
            // Hours from a few milliseconds to about 100,000 years, typed and left.
            hours->setText(QString::number(std::pow(10.0, exponent(random)), 'f', 3));
            hours->UpdateValue();
            hours->setModified(true);
            hours->OnExit(hours);
        });
        Report("durations", t);
    }
    return 0;
}
