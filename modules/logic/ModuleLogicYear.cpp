/*
 * Implements the year page's logic over the special-days component it is given. UpdateValues
 * pushes the desired year, calendar type and year conversion into the component and formatter,
 * fills the year fields, and then UpdateSpecialDays pushes the family switches and sunset setting
 * and rebuilds the grid rows. Each Apply method lets the component take a year in another
 * reckoning, adopts the year the component then has, and refreshes. GetLogInfo, HideRows and
 * WriteValues all index FRows, so row numbers refer to the last refill.
 */
#include "ModuleLogicYear.h"

#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"

#include <algorithm>

namespace {
// clang-format off
constexpr TLogicField kYearFields[] = {
    {"Year",            "",                   ":  "},
    {"Leap Year",       " Leap Year: ",       ""},
    {"No. Days",        " No. Days: ",        ""},
    {"First Day",       " First Day: ",       ""},
    {"Last Day",        " Last Day: ",        ""},
    {"First Monday",    " First Monday: ",    ""},
    {"Roman Numerals",  " Roman Numerals: ",  ""},
    {"Roman (A.U.C.)",  " Roman (A.U.C.): ",  ""},
    {"Hebrew Year",     " Hebrew Year: ",     ""},
    {"Muslim Year",     " Muslim Year: ",     ""},
};
// clang-format on
static_assert(std::size(kYearFields) == TYearCalcsLogic::FieldTotal);
} // namespace

TYearCalcsLogic::TYearCalcsLogic(TKrvFormatter *formatter, TKrvSpecialDays *specialDays)
    : TModuleLogic(kYearFields), FFormatter(formatter), FSpecialDays(specialDays)
{
    // Starting on the component's own year keeps the first UpdateValues from moving it.
    FDesiredYear = specialDays->Year();
}

QString TYearCalcsLogic::ShowHideCaption() const
{
    return FShowHiddenDays ? QStringLiteral("Hide Hidden") : QStringLiteral("Show Hidden");
}

void TYearCalcsLogic::UpdateValues()
{
    // The component and the formatter's calendar type are set before any field is read, so
    // YearToStr and the counts reflect them.
    FSpecialDays->SetYear(FDesiredYear);
    FFormatter->DateFormatter()->SetCalendarType(FCalendarType);
    FSpecialDays->SetYearConversion(FYearConversion);

    const TKrvIntegerFormatter *ints = FFormatter->IntegerFormatter();
    SetFieldText(fYear, FFormatter->DateFormatter()->YearToStr(FSpecialDays->Year()));
    SetFieldText(fRomanYear, ints->IntToStr(FSpecialDays->AsRomanYear()));
    SetFieldText(fHebrewYear, ints->IntToStr(FSpecialDays->AsHebrewYear()));
    SetFieldText(fMuslimYear, ints->IntToStr(FSpecialDays->AsMuslimYear()));
    FLeapYear = FSpecialDays->IsLeapYear();
    SetFieldText(fLeapYear, FLeapYear ? QStringLiteral("Y") : QStringLiteral("N"));
    SetFieldText(fNoOfDays, ints->IntToStr(FSpecialDays->DaysInYear()));
    SetFieldText(fFirstDay, FSpecialDays->FirstDay());
    SetFieldText(fLastDay, FSpecialDays->LastDay());
    SetFieldText(fFirstMonday, FSpecialDays->FirstMonday());

    // Roman numerals are given only for years above 0; otherwise the field is disabled and
    // emptied.
    const bool numerals = FSpecialDays->Year() > 0;
    SetFieldEnabled(fRomanNumerals, numerals);
    SetFieldText(fRomanNumerals, numerals ? FSpecialDays->AsRomanNumerals() : QString());

    UpdateSpecialDays();
}

void TYearCalcsLogic::UpdateSpecialDays()
{
    FSpecialDays->SetIncludeChristian(FIncludeChristian);
    FSpecialDays->SetIncludeHebrew(FIncludeHebrew);
    FSpecialDays->SetIncludeNational(FIncludeNational);
    FSpecialDays->SetSunsetDate(FSunsetDate);

    FRows.clear();
    // The flag decides whether hidden days are among the rows; the rows are copied out of the
    // list, which is freed at the end of this method.
    const std::unique_ptr<TKrvDayList> list = FSpecialDays->GetDayList(FShowHiddenDays);
    FRows.reserve(static_cast<std::size_t>(list->Count()));
    for (const TKrvDayRec &day : *list)
        FRows.push_back(day);
    // The grid sorts on the reference date; a stable sort keeps the list's order of equal dates.
    std::stable_sort(FRows.begin(), FRows.end(),
                     [](const TKrvDayRec &a, const TKrvDayRec &b) { return a.RefDate < b.RefDate; });
    // These counts come from the component, not from FRows, whose size depends on the show-hidden
    // flag.
    FAvailable = FSpecialDays->GetNoSpecialDays();
    FHidden = FSpecialDays->GetNoHiddenDays();
}

QString TYearCalcsLogic::SpecialDaysCounter() const
{
    // Available, shown, hidden: 40 special days with 38 rows shown and 2 hidden give "40/38/2".
    return QString::number(FAvailable) + u'/' + QString::number(FRows.size()) + u'/' + QString::number(FHidden);
}

QString TYearCalcsLogic::GetLogInfo(TLogFieldSet chosen, std::span<const int> selectedRows) const
{
    QString line;
    AppendLogFields(line, chosen);
    // Row indexes outside FRows are skipped; each valid row adds " description: date" after the
    // chosen fields.
    for (const int row : selectedRows) {
        if (row < 0 || row >= static_cast<int>(FRows.size()))
            continue;
        const TKrvDayRec &day = FRows[static_cast<std::size_t>(row)];
        line += u' ';
        line += day.Description;
        line += QLatin1StringView(": ");
        line += day.DateStr;
    }
    return TrimLogLine(line);
}

void TYearCalcsLogic::ApplyRomanNumerals(const QString &text)
{
    FSpecialDays->SetAsRomanNumerals(text);
    // The year is taken back from the component so that the next UpdateValues keeps it instead of
    // setting the previous desired year again.
    FDesiredYear = FSpecialDays->Year();
    UpdateValues();
}

void TYearCalcsLogic::ApplyRomanYear(std::int32_t value)
{
    FSpecialDays->SetAsRomanYear(value);
    FDesiredYear = FSpecialDays->Year();
    UpdateValues();
}

void TYearCalcsLogic::ApplyHebrewYear(std::int32_t value)
{
    FSpecialDays->SetAsHebrewYear(value);
    FDesiredYear = FSpecialDays->Year();
    UpdateValues();
}

void TYearCalcsLogic::ApplyMuslimYear(std::int32_t value)
{
    FSpecialDays->SetAsMuslimYear(value);
    FDesiredYear = FSpecialDays->Year();
    UpdateValues();
}

void TYearCalcsLogic::HideRows(std::span<const int> rows)
{
    // The rows are read before any is hidden: hiding does not move them until the refill.
    std::vector<std::pair<int, int>> days;
    for (const int row : rows)
        if (row >= 0 && row < static_cast<int>(FRows.size()))
            days.emplace_back(FRows[static_cast<std::size_t>(row)].CategoryID, FRows[static_cast<std::size_t>(row)].TypeID);
    for (const auto &[category, typeId] : days)
        FSpecialDays->SetHidden(static_cast<TKrvSpecialDayType>(category), typeId, true);
    UpdateSpecialDays();
}

void TYearCalcsLogic::Clear()
{
    FCalendarType = krvGregorian;
    // The sunset-date and show-hidden settings are left as they are.
    FYearConversion = ycStart;
    FIncludeNational = false;
    FIncludeChristian = false;
    FIncludeHebrew = false;
    FDesiredYear = ::ThisYear();
    UpdateValues();
}

void TYearCalcsLogic::WriteValues(TLogicValueSink &sink) const
{
    const TKrvSpecialDays *days = FSpecialDays;
    // The numbers are read from the component, but the Roman numerals are read from the field,
    // which is empty for years up to 0.
    sink.Int("year", days->Year());
    sink.Bool("leapYear", days->IsLeapYear());
    sink.Int("daysInYear", days->DaysInYear());
    sink.Int("firstDay", days->FirstDayAsRefDate());
    sink.Int("lastDay", days->LastDayAsRefDate());
    sink.Int("firstMonday", days->FirstMondayAsRefDate());
    sink.Text("romanNumerals", FieldText(fRomanNumerals));
    sink.Int("romanYear", days->AsRomanYear());
    sink.Int("hebrewYear", days->AsHebrewYear());
    sink.Int("muslimYear", days->AsMuslimYear());
    sink.BeginArray("specialDays");
    // Rows are written in the grid's date order, including hidden ones when they are shown.
    for (const TKrvDayRec &day : FRows) {
        sink.BeginObject({});
        sink.Text("name", day.Description);
        sink.Int("refDate", day.RefDate);
        sink.Int("category", day.CategoryID);
        sink.Int("typeId", day.TypeID);
        sink.Text("date", day.DateStr);
        sink.EndObject();
    }
    sink.EndArray();
}
