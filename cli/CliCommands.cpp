#include "CliCommands.h"

#include "CliInput.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarRange.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvFormattersComponents.h"
#include "ModuleLogicCalc.h"
#include "ModuleLogicComponents.h"
#include "ModuleLogicDate.h"
#include "ModuleLogicDateRange.h"
#include "ModuleLogicDateTime.h"
#include "ModuleLogicDateTimeRange.h"
#include "ModuleLogicDuration.h"
#include "ModuleLogicTimeZones.h"
#include "ModuleLogicYear.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

TCliCommand::~TCliCommand() = default;

namespace {
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view CalendarName(TKrvCalendarType calendar)
{
    return calendar == krvJulian ? "julian" : "gregorian";
}

// {"command": …, "calendar": …, "fields": {…}, then the caller writes "values".
void BeginResult(TJsonWriter &json, std::string_view command, TKrvCalendarType calendar, const TModuleLogic *logic)
{
    json.BeginObject();
    json.Key("command");
    json.String(command);
    json.Key("calendar");
    json.String(CalendarName(calendar));
    json.Key("fields");
    json.BeginObject();
    if (logic)
        for (int i = 0; i < logic->FieldCount(); ++i)
            json.Field(logic->Fields()[static_cast<std::size_t>(i)].Name, logic->FieldText(i));
    json.EndObject();
    json.Key("values");
    json.BeginObject();
}

void EndResult(TJsonWriter &json)
{
    json.EndObject();
    json.EndObject();
}

void WriteYMD(TJsonWriter &json, std::string_view name, const TKrvYMD &ymd)
{
    json.Key(name);
    json.BeginObject();
    json.Field("year", ymd.FYear);
    json.Field("month", ymd.FMonth);
    json.Field("day", ymd.FDay);
    json.EndObject();
}

// "YYYY-MM-DDTHH:MM:SS.mmm" with at least four year digits and a sign before years below 0.
std::string IsoDateTimeText(TKrvRefDateTime value)
{
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(value, krvGregorian, ymd, hms);
    char text[64];
    const std::int64_t year = ymd.FYear;
    std::snprintf(text, sizeof text, "%s%04lld-%02d-%02dT%02d:%02d:%02d.%03d", year < 0 ? "-" : "",
                  static_cast<long long>(year < 0 ? -year : year), ymd.FMonth, ymd.FDay, hms.FHour, hms.FMinute,
                  hms.FSecond, hms.FMillisecond);
    return text;
}

void WriteTextLine(TCliOutput &out, const QString &line)
{
    out.AppendText(line);
    out.EndLine();
}

// The module's log line with every field chosen, streamed: the same pieces and trimming as
// GetLogInfo without building the line first.
void WriteFullLogLine(TCliOutput &out, const TModuleLogic &logic)
{
    const std::size_t mark = out.Mark();
    logic.ForEachLogPiece(TLogFieldSet::All(logic.FieldCount()), [&out](auto piece) { out.AppendText(piece); });
    out.TrimSince(mark);
    out.EndLine();
}

// A result that is the module's log line as text, and as JSON its fields plus the values the
// command writes in values(json).
template <class F>
void WriteResult(TCliOutput &out, const TCliOptions &o, std::string_view command, TKrvCalendarType calendar,
                 const TModuleLogic &logic, F &&values)
{
    if (!o.Json) {
        WriteFullLogLine(out, logic);
        return;
    }
    TJsonWriter json(out);
    BeginResult(json, command, calendar, &logic);
    values(json);
    EndResult(json);
    out.EndLine();
}

// ---------------------------------------------------------------------------------------------

class TYearCommand : public TCliCommand {
public:
    explicit TYearCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), FComponents.SpecialDays())
    {
        FLogic.SetCalendarType(o.Calendar);
        FLogic.SetYearConversion(o.Conversion);
        FLogic.SetIncludeNational(o.National);
        FLogic.SetIncludeChristian(o.Christian);
        FLogic.SetIncludeHebrew(o.Hebrew);
        FLogic.SetSunsetDate(o.Sunset);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        FLogic.SetDesiredYear(ParseYear(TrimBlanks(input), FOptions.Calendar));
        FLogic.UpdateValues();
        const std::vector<TKrvDayRec> &rows = FLogic.SpecialDayRows();
        if (!FOptions.Json) {
            const TLogFieldSet all = TLogFieldSet::All(FLogic.FieldCount());
            if (FOptions.Batch) {
                std::vector<int> every(rows.size());
                for (std::size_t i = 0; i < rows.size(); ++i)
                    every[i] = static_cast<int>(i);
                WriteTextLine(out, FLogic.GetLogInfo(all, every));
            } else {
                WriteFullLogLine(out, FLogic);
                for (const TKrvDayRec &day : rows)
                    WriteTextLine(out, day.Description + QStringLiteral(": ") + day.DateStr);
            }
            return;
        }
        TJsonWriter json(out);
        const TKrvSpecialDays *days = FLogic.SpecialDays();
        BeginResult(json, "year", FOptions.Calendar, &FLogic);
        json.Field("year", days->Year());
        json.FieldBool("leapYear", days->IsLeapYear());
        json.Field("daysInYear", days->DaysInYear());
        json.Field("firstDay", days->FirstDayAsRefDate());
        json.Field("lastDay", days->LastDayAsRefDate());
        json.Field("firstMonday", days->FirstMondayAsRefDate());
        json.Field("romanNumerals", FLogic.FieldText(TYearCalcsLogic::fRomanNumerals));
        json.Field("romanYear", days->AsRomanYear());
        json.Field("hebrewYear", days->AsHebrewYear());
        json.Field("muslimYear", days->AsMuslimYear());
        json.Key("specialDays");
        json.BeginArray();
        for (const TKrvDayRec &day : rows) {
            json.BeginObject();
            json.Field("name", day.Description);
            json.Field("refDate", day.RefDate);
            json.Field("category", day.CategoryID);
            json.Field("typeId", day.TypeID);
            json.Field("date", day.DateStr);
            json.EndObject();
        }
        json.EndArray();
        EndResult(json);
        out.EndLine();
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TYearCalcsLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TDateCommand : public TCliCommand {
public:
    explicit TDateCommand(const TCliOptions &o) : FOptions(o), FLogic(FComponents.DefFormatter(), FComponents.DateInfo())
    {
        FLogic.SetCalendarType(o.Calendar);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        const TKrvRefDate rd = ParseDate(TrimBlanks(input), FOptions.Calendar);
        FLogic.SetDesiredDate(rd);
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "date", FOptions.Calendar, FLogic, [&](TJsonWriter &json) {
            const TKrvDate *date = FLogic.DateInfo()->Date();
            json.Field("refDate", rd);
            json.Field("year", date->Year());
            json.Field("month", date->Month());
            json.Field("day", date->Day());
            json.Field("weekday", date->DayOfWeek());
            json.Field("isoWeekday", date->ISODayOfWeek());
            json.Field("dayOfYear", date->DayOfYear());
            json.Field("daysLeftInYear", date->DaysLeftInYear());
            json.Field("daysLeftInMonth", date->DaysLeftInMonth());
            json.FieldBool("leapYear", FLogic.LeapYear());
            std::int32_t isoYear = 0;
            std::int32_t isoWeek = 0;
            RefDateToISOWeek(rd, FOptions.Calendar, isoYear, isoWeek);
            json.Key("isoWeek");
            json.BeginObject();
            json.Field("year", isoYear);
            json.Field("week", isoWeek);
            json.Field("day", date->ISODayOfWeek());
            json.EndObject();
            json.Field("julianDay", FLogic.JulianDayNumber());
            json.Field("modifiedJulianDay", FLogic.ModifiedJulianDayNumber());
            json.Field("ansiDate", FLogic.ANSIDate());
            json.Field("microsoftDate", FLogic.MicrosoftDate());
            WriteYMD(json, "gregorian", RefDateToGregorianYMD(rd));
            WriteYMD(json, "julian", RefDateToJulianYMD(rd));
            WriteYMD(json, "hebrew", RefDateToHebrewYMD(rd));
            WriteYMD(json, "muslim", RefDateToMuslimYMD(rd));
            json.Field("starSign", FLogic.FieldText(TDateCalcsLogic::fStarSign));
            json.Field("romanDate", FLogic.FieldText(TDateCalcsLogic::fRomanDay));
        });
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TDateCalcsLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TDateTimeCommand : public TCliCommand {
public:
    explicit TDateTimeCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), FComponents.DateTimeInfo())
    {
        FLogic.SetCalendarType(o.Calendar);
        if (o.Decimals)
            FLogic.SetDecimalPlaces(*o.Decimals);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        const TCliDateTime dt = ParseDateTime(TrimBlanks(input), FOptions.Calendar, true);
        FLogic.SetDesiredDate(dt.Date);
        FLogic.SetDesiredTime(dt.TimeOfDay());
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "datetime", FOptions.Calendar, FLogic, [&](TJsonWriter &json) {
            const TKrvDateTime *value = FLogic.DateTimeInfo()->DateTime();
            json.FieldNumber("refDateTime", value->AsRefDateTime());
            json.FieldNumber("julianDay", value->AsJulianDay());
            json.FieldNumber("modifiedJulianDay", value->AsModifiedJulianDay());
            json.FieldNumber("microsoftDate", FLogic.MicrosoftTime());
            json.Field("unixTime", value->AsUnixTimestamp());
            json.Field("macTime", value->AsMacTimestamp());
            json.Field("coreDataTime", value->AsCoreDataTimestamp());
            json.Field("fileTime", value->AsFileTime());
            json.Field("isoString", FLogic.FieldText(TDateTimeCalcsLogic::fISOStr));
            json.Field("timeStamp", FLogic.FieldText(TDateTimeCalcsLogic::fTimeStamp));
            json.Field("ansiSql", FLogic.FieldText(TDateTimeCalcsLogic::fANSISQL));
        });
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TDateTimeCalcsLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TRangeCommand : public TCliCommand {
public:
    explicit TRangeCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), FComponents.DateRangeCalc())
    {
        FLogic.SetCalendarType(o.Calendar);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        TCliDateTime from;
        TCliDateTime to;
        ParseDateTimePair(input, FOptions.Calendar, false, from, to);
        FLogic.SetStartDate(from.Date);
        FLogic.SetEndDate(to.Date);
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "range", FOptions.Calendar, FLogic, [&](TJsonWriter &json) {
            const TKrvDateRangeCalc *calc = FLogic.RangeCalc();
            json.Field("daysInRange", calc->DaysInRange());
            json.Field("daysApart", calc->DaysApart());
            json.Field("weeksApart", calc->WeeksApart());
            json.Field("weekDaysApart", calc->WeekDaysApart());
            json.Field("days360US", calc->Days360USApart());
            json.Field("days360EU", calc->Days360EUApart());
            json.Key("ymd");
            json.BeginObject();
            json.Field("years", FLogic.Years());
            json.Field("months", FLogic.Months());
            json.Field("days", FLogic.Days());
            json.EndObject();
        });
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TDateRangeLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TDateTimeRangeCommand : public TCliCommand {
public:
    explicit TDateTimeRangeCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), FComponents.DateTimeRangeCalc())
    {
        FLogic.SetCalendarType(o.Calendar);
        if (o.Decimals)
            FLogic.SetDecimalPlaces(*o.Decimals);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        TCliDateTime from;
        TCliDateTime to;
        ParseDateTimePair(input, FOptions.Calendar, true, from, to);
        FLogic.SetStartDate(from.Date);
        FLogic.SetStartTime(from.TimeOfDay());
        FLogic.SetEndDate(to.Date);
        FLogic.SetEndTime(to.TimeOfDay());
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "dtrange", FOptions.Calendar, FLogic, [&](TJsonWriter &json) {
            json.FieldNumber("daysApart", FLogic.DaysApart());
            json.FieldNumber("weeksApart", FLogic.WeeksApart());
            json.FieldNumber("hoursApart", FLogic.HoursApart());
            json.FieldNumber("minutesApart", FLogic.MinutesApart());
            json.FieldNumber("secondsApart", FLogic.SecondsApart());
            json.Field("dhms", FLogic.FieldText(TDateTimeRangeLogic::fDHMS));
        });
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TDateTimeRangeLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TZoneListCommand : public TCliCommand {
public:
    explicit TZoneListCommand(const TCliOptions &o) : FOptions(o) {}

    void Run(std::string_view, TCliOutput &out) override
    {
        const TKrvTimeZoneArray &zones = FComponents.TimeZones();
        if (!FOptions.Json) {
            for (const TKrvTimeZoneInfo &zone : zones) {
                out.AppendText(zone.KeyName);
                out.Append('\t');
                out.AppendText(zone.DisplayName);
                out.EndLine();
            }
            return;
        }
        TJsonWriter json(out);
        BeginResult(json, "tz list", krvGregorian, nullptr);
        json.Key("zones");
        json.BeginArray();
        for (const TKrvTimeZoneInfo &zone : zones) {
            json.BeginObject();
            json.Field("keyName", zone.KeyName);
            json.Field("displayName", zone.DisplayName);
            json.Field("bias", zone.Bias);
            json.Field("standardName", zone.StandardName);
            json.Field("daylightName", zone.DaylightName);
            json.FieldBool("useDaylightTime", zone.UseDaylightTime);
            json.EndObject();
        }
        json.EndArray();
        EndResult(json);
        out.EndLine();
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
};

int FindZone(const TKrvTimeZoneArray &zones, const std::string &name, const char *option)
{
    if (name.empty())
        throw ECliError(std::string("tz convert needs ") + option + " ZONE");
    const QString text = FromUtf8(name);
    int index = FindZoneByKeyName(zones, text);
    if (index < 0)
        index = FindZoneByDisplayName(zones, text);
    if (index < 0)
        throw ECliError("unknown time zone " + QuoteInput(name));
    return index;
}

class TZoneConvertCommand : public TCliCommand {
public:
    explicit TZoneConvertCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), &FComponents.TimeZones())
    {
        FLogic.SetFromZone(FindZone(FLogic.Zones(), o.FromZone, "--from"));
        FLogic.SetToZone(FindZone(FLogic.Zones(), o.ToZone, "--to"));
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        const TCliDateTime dt = ParseDateTime(TrimBlanks(input), krvGregorian, true);
        // A zone moves a time by less than a day either way; the result must still be a day of the
        // reference-date range.
        if (dt.Date <= std::numeric_limits<TKrvRefDate>::min() + 1 || dt.Date >= std::numeric_limits<TKrvRefDate>::max() - 1)
            throw ECliError("date out of range for a zone conversion " + QuoteInput(TrimBlanks(input)));
        FLogic.SetFromDate(dt.Date);
        FLogic.SetFromTime(dt.TimeOfDay());
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "tz convert", krvGregorian, FLogic, [&](TJsonWriter &json) {
            json.Field("from", FLogic.Zones().at(FLogic.FromZone()).KeyName);
            json.Field("to", FLogic.Zones().at(FLogic.ToZone()).KeyName);
            json.Key("input");
            json.String(IsoDateTimeText(ComposeDayAndTime(dt.Date, dt.TimeOfDay())));
            json.Key("output");
            json.String(IsoDateTimeText(FLogic.Result()));
            json.Field("fromBias", FLogic.FromBias());
            json.Field("toBias", FLogic.ToBias());
        });
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TTimeZonesLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

// The unit word of a duration text: the formatter's word, the same without its final "s", or an
// English name of the unit.
std::optional<TKrvDurationType> DurationUnitFromWord(const QString &word, const TKrvDurationStrings &words)
{
    const QString w = word.toLower();
    const std::pair<TKrvDurationType, QString> own[] = {
        {dtWeeks, words.StrWeeks},     {dtDays, words.StrDays},       {dtHours, words.StrHours},
        {dtMinutes, words.StrMinutes}, {dtSeconds, words.StrSeconds}, {dtMilliseconds, words.StrMilliseconds}};
    for (const auto &[type, text] : own) {
        const QString t = text.toLower();
        if (!t.isEmpty() && (w == t || (t.endsWith(u's') && w == t.chopped(1))))
            return type;
    }
    if (const auto type = DurationUnitFromName(word.toStdString()))
        return type;
    static const std::pair<const char *, TKrvDurationType> english[] = {
        {"week", dtWeeks}, {"day", dtDays}, {"hour", dtHours}, {"minute", dtMinutes}, {"min", dtMinutes},
        {"mins", dtMinutes}, {"second", dtSeconds}, {"sec", dtSeconds}, {"secs", dtSeconds},
        {"millisecond", dtMilliseconds}, {"msec", dtMilliseconds}, {"msecs", dtMilliseconds}, {"ms", dtMilliseconds}};
    for (const auto &[name, type] : english)
        if (w == QLatin1StringView(name))
            return type;
    return std::nullopt;
}

class TDurationCommand : public TCliCommand {
public:
    explicit TDurationCommand(const TCliOptions &o) : FOptions(o), FLogic(FComponents.DefFormatter())
    {
        if (o.StartUnit)
            FLogic.SetStartUnit(*o.StartUnit);
        if (o.EndUnit)
            FLogic.SetEndUnit(*o.EndUnit);
        if (o.Decimals)
            FLogic.SetDecimalPlaces(*o.Decimals);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        FLogic.ApplyDurationText(CheckedDurationText(TrimBlanks(input)));
        WriteResult(out, FOptions, "duration", krvGregorian, FLogic, [&](TJsonWriter &json) {
            const TKrvDuration d = FLogic.Duration();
            json.FieldNumber("weeks", static_cast<double>(d.AsWeeks()));
            json.FieldNumber("days", static_cast<double>(d.AsDays()));
            json.FieldNumber("hours", static_cast<double>(d.AsHours()));
            json.FieldNumber("minutes", static_cast<double>(d.AsMinutes()));
            json.FieldNumber("seconds", static_cast<double>(d.AsSeconds()));
            json.FieldNumber("milliseconds", static_cast<double>(d.AsMilliseconds()));
            json.Field("grouped", FLogic.FieldText(TDurationLogic::fDuration));
        });
    }

private:
    // The duration edit reads any text (what it cannot read counts as 0); here a text must be an
    // optional sign, numbers separated by ":" and at most one unit word, which is handed on as the
    // formatter's word. A "." is a decimal point whatever the regional settings say.
    QString CheckedDurationText(std::string_view input) const
    {
        const TFormatSettings s = FComponents.DefFormatter()->FormatSettingsRecord();
        const QString text = FromUtf8(input);
        static const QRegularExpression pattern(QStringLiteral(
            R"(^([+-]?)\s*([0-9]+(?:[.,][0-9]+)?(?:\s*:\s*[0-9]+(?:[.,][0-9]+)?)*)\s*(\p{L}*)$)"));
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch())
            throw ECliError("invalid duration " + QuoteInput(input));
        QString numbers = m.captured(2);
        numbers.remove(u' ');
        for (QChar &c : numbers) {
            if ((c != u'.' && c != u',') || c == s.DecimalSeparator)
                continue;
            if (c == u',')
                throw ECliError("invalid duration " + QuoteInput(input));
            c = s.DecimalSeparator;
        }
        const TKrvDurationStrings words = FComponents.DefFormatter()->DateFormatter()->GetDurationStrings();
        QString result = m.captured(1) + numbers;
        const QString word = m.captured(3);
        if (!word.isEmpty()) {
            const auto unit = DurationUnitFromWord(word, words);
            if (!unit)
                throw ECliError("unknown duration unit " + QuoteInput(word.toStdString()));
            result += u' ' + DurationTypeText(*unit, words);
        }
        return result;
    }

    TCliOptions FOptions;
    TLogicComponents FComponents;
    TDurationLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TCalcCommand : public TCliCommand {
public:
    explicit TCalcCommand(const TCliOptions &o) : FOptions(o) {}

    void Run(std::string_view input, TCliOutput &out) override
    {
        // Each input is a calculation of its own, as each opening of the calculator dialog is.
        TCalcKeysLogic calc(FComponents.DefFormatter());
        QString message;
        if (!calc.PressKeys(FromUtf8(input), &message))
            throw ECliError(message.toStdString());
        if (!FOptions.Json) {
            WriteTextLine(out, calc.Display());
            return;
        }
        TJsonWriter json(out);
        BeginResult(json, "calc", krvGregorian, &calc);
        json.Field("display", calc.Display());
        json.Key("value");
        if (const auto value = calc.Value())
            json.Number(static_cast<double>(*value));
        else
            json.Null();
        json.FieldBool("error", calc.IsError());
        EndResult(json);
        out.EndLine();
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
};
} // namespace

std::optional<TKrvDurationType> DurationUnitFromName(std::string_view name)
{
    static const std::pair<std::string_view, TKrvDurationType> names[] = {
        {"weeks", dtWeeks},     {"days", dtDays},       {"hours", dtHours},
        {"minutes", dtMinutes}, {"seconds", dtSeconds}, {"milliseconds", dtMilliseconds}};
    for (const auto &[text, type] : names)
        if (name == text)
            return type;
    return std::nullopt;
}

std::unique_ptr<TCliCommand> MakeCliCommand(std::string_view name, const TCliOptions &options)
{
    if (name == "year")
        return std::make_unique<TYearCommand>(options);
    if (name == "date")
        return std::make_unique<TDateCommand>(options);
    if (name == "datetime")
        return std::make_unique<TDateTimeCommand>(options);
    if (name == "range")
        return std::make_unique<TRangeCommand>(options);
    if (name == "dtrange")
        return std::make_unique<TDateTimeRangeCommand>(options);
    if (name == "tz list")
        return std::make_unique<TZoneListCommand>(options);
    if (name == "tz convert")
        return std::make_unique<TZoneConvertCommand>(options);
    if (name == "duration")
        return std::make_unique<TDurationCommand>(options);
    if (name == "calc")
        return std::make_unique<TCalcCommand>(options);
    throw ECliError("unknown command " + QuoteInput(name));
}
