/*
 * Builds one command object per command name and runs it once for each input. Each command keeps a
 * copy of the options, a TLogicComponents bundle and a module logic object. The constructor
 * configures the logic once; Run parses one input, gives it to the logic, recomputes and writes
 * one result. Members are initialized in declaration order, so FComponents already exists when
 * FLogic's constructor is given its formatter and data. Results go through WriteResult: text mode
 * streams the module's full log line, and JSON mode wraps fields and values in one object through
 * BeginResult, TJsonValues and EndResult.
 */
#include "CliCommands.h"

#include "CliInput.h"
#include "KrvCalculatorEngine.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvFormattersComponents.h"
#include "ModuleLogicCalc.h"
#include "ModuleLogicCalendarExport.h"
#include "ModuleLogicComponents.h"
#include "ModuleLogicDate.h"
#include "ModuleLogicDateRange.h"
#include "ModuleLogicDateTime.h"
#include "ModuleLogicDateTimeRange.h"
#include "ModuleLogicDecode.h"
#include "ModuleLogicDuration.h"
#include "ModuleLogicTimeZones.h"
#include "ModuleLogicWorkDays.h"
#include "ModuleLogicYear.h"

#include <QDateTime>
#include <charconv>


TCliCommand::~TCliCommand() = default;

namespace {
// Builds the QString from pointer and size, so the view does not need a terminating null.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Any calendar other than krvJulian is labelled "gregorian".
std::string_view CalendarName(TKrvCalendarType calendar)
{
    return calendar == krvJulian ? "julian" : "gregorian";
}

// {"command": …, "calendar": …, "fields": {…}, then the caller writes "values".
void BeginResult(TJsonWriter &json, std::string_view command, TKrvCalendarType calendar, const TModuleLogic *logic)
{
    // Leaves two objects open, the result and its "values", for the caller's values and for
    // EndResult to close.
    json.BeginObject();
    json.Key("command");
    json.String(command);
    json.Key("calendar");
    json.String(CalendarName(calendar));
    json.Key("fields");
    json.BeginObject();
    // Each field index writes its declared name with the logic's text for it. With no logic, as
    // for the zone list, "fields" stays an empty object.
    if (logic)
        for (int i = 0; i < logic->FieldCount(); ++i)
            json.Field(logic->Fields()[static_cast<std::size_t>(i)].Name, logic->FieldText(i));
    json.EndObject();
    json.Key("values");
    json.BeginObject();
}

void EndResult(TJsonWriter &json)
{
    // Closes "values" and then the outer result, matching the two objects BeginResult leaves open.
    json.EndObject();
    json.EndObject();
}

// The values a module gives, as JSON members.
class TJsonValues final : public TLogicValueSink {
public:
    // Holds the writer by reference, so the writer must outlive this sink. Each callback writes
    // its key, when it has one, and then the value.
    explicit TJsonValues(TJsonWriter &json) : FJson(json) {}

    void Int(std::string_view name, std::int64_t value) override
    {
        KeyOf(name);
        FJson.Int(value);
    }
    void Number(std::string_view name, double value) override
    {
        KeyOf(name);
        FJson.Number(value);
    }
    void Text(std::string_view name, QStringView text) override
    {
        KeyOf(name);
        FJson.String(text);
    }
    void Ascii(std::string_view name, std::string_view text) override
    {
        KeyOf(name);
        FJson.String(text);
    }
    void Bool(std::string_view name, bool value) override
    {
        KeyOf(name);
        FJson.Bool(value);
    }
    void Null(std::string_view name) override
    {
        KeyOf(name);
        FJson.Null();
    }
    void BeginObject(std::string_view name) override
    {
        KeyOf(name);
        FJson.BeginObject();
    }
    // Closing needs no key; the name was given when the object was begun.
    void EndObject() override { FJson.EndObject(); }
    void BeginArray(std::string_view name) override
    {
        KeyOf(name);
        FJson.BeginArray();
    }
    void EndArray() override { FJson.EndArray(); }

private:
    // Array members come without a name.
    void KeyOf(std::string_view name)
    {
        if (!name.empty())
            FJson.Key(name);
    }

    TJsonWriter &FJson;
};

void WriteTextLine(TCliOutput &out, const QString &line)
{
    out.AppendText(line);
    out.EndLine();
}

// The module's log line with every field chosen, streamed: the same pieces and trimming as
// GetLogInfo without building the line first.
void WriteFullLogLine(TCliOutput &out, const TModuleLogic &logic)
{
    // The mark limits TrimSince to what this line appended, so earlier lines already on the output
    // are not touched.
    const std::size_t mark = out.Mark();
    logic.ForEachLogPiece(TLogFieldSet::All(logic.FieldCount()), [&out](auto piece) { out.AppendText(piece); });
    out.TrimSince(mark);
    out.EndLine();
}

// The module's fields and values as one JSON line.
void WriteJsonResult(TCliOutput &out, std::string_view command, TKrvCalendarType calendar, const TModuleLogic &logic)
{
    // The writer appends into out; EndLine is only called after the outer object is closed, so the
    // JSON stays on one line.
    TJsonWriter json(out);
    BeginResult(json, command, calendar, &logic);
    TJsonValues values(json);
    logic.WriteValues(values);
    EndResult(json);
    out.EndLine();
}

// A result that is the module's log line as text, and as JSON its fields and values.
void WriteResult(TCliOutput &out, const TCliOptions &o, std::string_view command, TKrvCalendarType calendar,
                 const TModuleLogic &logic)
{
    // Both branches end with exactly one line on the output.
    if (o.Json)
        WriteJsonResult(out, command, calendar, logic);
    else
        WriteFullLogLine(out, logic);
}

// ---------------------------------------------------------------------------------------------

class TYearCommand : public TCliCommand {
public:
    // The options are applied to the logic once; every input then only changes the desired year.
    explicit TYearCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), FComponents.SpecialDays())
    {
        FLogic.SetCalendarType(o.Calendar);
        FLogic.SetYearConversion(o.Conversion);
        FLogic.SetIncludeNational(o.National);
        FLogic.SetIncludeChristian(o.Christian);
        FLogic.SetIncludeHebrew(o.Hebrew);
        FLogic.SetSunsetDate(o.Sunset);
        // Rejected at construction, before any input is read, because one iCalendar file cannot
        // take one year per line.
        if (o.Ics && o.Batch)
            throw ECliError("--ics writes one file: give YEAR or YEAR:LASTYEAR, not -");
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        // The iCalendar path does its own year parsing and skips both the text and the JSON
        // result.
        if (FOptions.Ics)
            return WriteIcs(TrimBlanks(input), out);
        FLogic.SetDesiredYear(ParseYear(TrimBlanks(input), FOptions.Calendar));
        FLogic.UpdateValues();
        // The rows belong to FLogic and reflect the UpdateValues call just made.
        const std::vector<TKrvDayRec> &rows = FLogic.SpecialDayRows();
        if (!FOptions.Json) {
            const TLogFieldSet all = TLogFieldSet::All(FLogic.FieldCount());
            // Batch chooses every row index, so GetLogInfo puts all special days on the single
            // line. Three rows give the indexes {0, 1, 2}.
            if (FOptions.Batch) {
                std::vector<int> every(rows.size());
                for (std::size_t i = 0; i < rows.size(); ++i)
                    every[i] = static_cast<int>(i);
                WriteTextLine(out, FLogic.GetLogInfo(all, every));
            } else {
                // Without batch, the log line comes first, then one "Description: DateStr" line
                // per special day.
                WriteFullLogLine(out, FLogic);
                for (const TKrvDayRec &day : rows)
                    WriteTextLine(out, day.Description + QStringLiteral(": ") + day.DateStr);
            }
            return;
        }
        WriteJsonResult(out, "year", FOptions.Calendar, FLogic);
    }

private:
    // YEAR or YEAR:LASTYEAR; the file goes to the output as it is.
    void WriteIcs(std::string_view text, TCliOutput &out)
    {
        // With no colon, the first part is the whole text and the last year equals the first. For
        // "2024:2026", first is 2024 and last is 2026.
        const std::size_t colon = text.find(':');
        const std::int32_t first = ParseYear(TrimBlanks(text.substr(0, colon)), FOptions.Calendar);
        const std::int32_t last =
            colon == std::string_view::npos ? first : ParseYear(TrimBlanks(text.substr(colon + 1)), FOptions.Calendar);
        // Rejects reversed bounds and spans too long. For 2024:2026 the difference is 2, which
        // must stay below MaxYears.
        if (last < first || last - first >= TSpecialDaysExport::MaxYears)
            throw ECliError("--ics takes YEAR:LASTYEAR with LASTYEAR from YEAR to " +
                            std::to_string(TSpecialDaysExport::MaxYears - 1) + " years after it, not " +
                            QuoteInput(text));
        TSpecialDaysExport exporter;
        exporter.SetFamilies(FOptions.National, FOptions.Christian, FOptions.Hebrew);
        exporter.SetCalendarType(FOptions.Calendar);
        // SOURCE_DATE_EPOCH pins the stamp for reproducible files.
        std::int64_t stamp = QDateTime::currentSecsSinceEpoch();
        // QByteArray::toLongLong gives 0 for text that is not a number, so a malformed value pins
        // the stamp to 0.
        if (const QByteArray pinned = qgetenv("SOURCE_DATE_EPOCH"); !pinned.isEmpty())
            stamp = pinned.toLongLong();
        std::string ics;
        QString error;
        // On failure the writer's reason becomes the error, and nothing has been appended to out
        // yet.
        if (!WriteICalendar(exporter.Collect(first, last), stamp, ics, &error))
            throw ECliError(error.toStdString());
        // The file text is appended as is, with no EndLine added.
        out.Append(ics);
    }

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
        // ParseDate demands that the whole trimmed text is a date.
        FLogic.SetDesiredDate(ParseDate(TrimBlanks(input), FOptions.Calendar));
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "date", FOptions.Calendar, FLogic);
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
        // Decimal places are set only when given; otherwise the logic keeps its own setting.
        if (o.Decimals)
            FLogic.SetDecimalPlaces(*o.Decimals);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        // A time is required here, so a date alone fails as "invalid date and time".
        const TCliDateTime dt = ParseDateTime(TrimBlanks(input), FOptions.Calendar, true);
        FLogic.SetDesiredDate(dt.Date);
        FLogic.SetDesiredTime(dt.TimeOfDay());
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "datetime", FOptions.Calendar, FLogic);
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
        // ParseDateTimePair trims on its own, so the raw input is passed. Times are not allowed,
        // so each item is a date.
        ParseDateTimePair(input, FOptions.Calendar, false, from, to);
        FLogic.SetStartDate(from.Date);
        FLogic.SetEndDate(to.Date);
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "range", FOptions.Calendar, FLogic);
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
        // Times are allowed but optional for each end of the pair.
        ParseDateTimePair(input, FOptions.Calendar, true, from, to);
        FLogic.SetStartDate(from.Date);
        FLogic.SetStartTime(from.TimeOfDay());
        FLogic.SetEndDate(to.Date);
        FLogic.SetEndTime(to.TimeOfDay());
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "dtrange", FOptions.Calendar, FLogic);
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

    // The input is ignored; each run lists the whole zone table.
    void Run(std::string_view, TCliOutput &out) override
    {
        const TKrvTimeZoneArray &zones = FComponents.TimeZones();
        if (!FOptions.Json) {
            // Text mode writes one line per zone: the key name, a tab, then the display name.
            for (const TKrvTimeZoneInfo &zone : zones) {
                out.AppendText(zone.KeyName);
                out.Append('\t');
                out.AppendText(zone.DisplayName);
                out.EndLine();
            }
            return;
        }
        TJsonWriter json(out);
        // The zone list has no module logic, so the calendar label is fixed and "fields" is empty.
        BeginResult(json, "tz list", krvGregorian, nullptr);
        TJsonValues values(json);
        WriteZoneValues(zones, values);
        EndResult(json);
        out.EndLine();
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
};

int FindZone(const TTimeZonesLogic &logic, const std::string &name, const char *option)
{
    // Option names the flag in the message, such as "--from", when the zone name was not given.
    if (name.empty())
        throw ECliError(std::string("tz convert needs ") + option + " ZONE");
    const int index = logic.FindZone(FromUtf8(name));
    if (index < 0)
        throw ECliError("unknown time zone " + QuoteInput(name));
    return index;
}

class TZoneConvertCommand : public TCliCommand {
public:
    explicit TZoneConvertCommand(const TCliOptions &o)
        : FOptions(o), FLogic(FComponents.DefFormatter(), &FComponents.TimeZones())
    {
        // An IANA id names its own file, whose history can differ from that of the record it maps
        // to (Europe/Dublin is the record of GMT Standard Time, whose file is London's).
        const int from = FindZone(FLogic, o.FromZone, "--from");
        // Both zones are resolved at construction, so an unknown zone fails before any input is
        // read.
        FLogic.SetFromZone(from);
        FLogic.SetFromZoneFile(FLogic.ZoneFileFor(FromUtf8(o.FromZone), from));
        const int to = FindZone(FLogic, o.ToZone, "--to");
        FLogic.SetToZone(to);
        FLogic.SetToZoneFile(FLogic.ZoneFileFor(FromUtf8(o.ToZone), to));
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        // Zone conversion always reads Gregorian dates, and a time is required.
        const TCliDateTime dt = ParseDateTime(TrimBlanks(input), krvGregorian, true);
        // Rejects dates the zone logic cannot convert, before the logic is touched.
        if (!TTimeZonesLogic::ConvertibleDate(dt.Date))
            throw ECliError("date out of range for a zone conversion " + QuoteInput(TrimBlanks(input)));
        FLogic.SetFromDate(dt.Date);
        FLogic.SetFromTime(dt.TimeOfDay());
        FLogic.UpdateValues();
        WriteResult(out, FOptions, "tz convert", krvGregorian, FLogic);
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TTimeZonesLogic FLogic;
};

// ---------------------------------------------------------------------------------------------

class TDurationCommand : public TCliCommand {
public:
    explicit TDurationCommand(const TCliOptions &o) : FOptions(o), FLogic(FComponents.DefFormatter())
    {
        // Units and decimals are set only when given on the command line.
        if (o.StartUnit)
            FLogic.SetStartUnit(*o.StartUnit);
        if (o.EndUnit)
            FLogic.SetEndUnit(*o.EndUnit);
        if (o.Decimals)
            FLogic.SetDecimalPlaces(*o.Decimals);
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        const std::string_view text = TrimBlanks(input);
        // One call both checks the text and applies it to the logic. Each error kind becomes its
        // own message; any other kind goes on to write the result.
        const TKrvStrictDurationText checked = FLogic.ApplyStrictDurationText(FromUtf8(text));
        if (checked.Error == TKrvStrictDurationText::Invalid)
            throw ECliError("invalid duration " + QuoteInput(text));
        if (checked.Error == TKrvStrictDurationText::UnknownUnit)
            throw ECliError("unknown duration unit " + QuoteInput(checked.UnknownWord.toStdString()));
        if (checked.Error == TKrvStrictDurationText::TooManyParts)
            throw ECliError("a duration has at most " + std::to_string(TKrvStrictDurationText::MaxParts) + " parts, not " +
                            QuoteInput(text));
        if (checked.Error == TKrvStrictDurationText::OutOfRange)
            throw ECliError("duration out of range " + QuoteInput(text));
        WriteResult(out, FOptions, "duration", krvGregorian, FLogic);
    }

private:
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
        // Key text the calculator cannot press fails with the calculator's own message.
        if (!calc.PressKeys(FromUtf8(input), &message))
            throw ECliError(message.toStdString());
        // A calculation that fails (a key put the engine into its error state, an overflow of
        // memory add or percent among them) fails the input: the engine's reason instead of a
        // result, and exit status 2.
        if (calc.IsError())
            throw ECliError("calculation failed (" + calc.Engine()->LastError().toStdString() + ")");
        // Text mode writes only the display, not a log line.
        if (!FOptions.Json) {
            WriteTextLine(out, calc.Display());
            return;
        }
        WriteJsonResult(out, "calc", krvGregorian, calc);
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
};
// ---------------------------------------------------------------------------------------------

void SetUpWorkDays(TWorkDayCalendar &work, const TCliOptions &o)
{
    // Weekend is a bit mask with bit d − 1 for ISO weekday d; the three family flags pick which
    // special days count as non-working.
    work.SetWeekend(o.Weekend);
    work.SetFamilies(o.National, o.Christian, o.Hebrew);
}

class TWorkDaysCommand : public TCliCommand {
public:
    explicit TWorkDaysCommand(const TCliOptions &o) : FOptions(o), FLogic(FComponents.DefFormatter())
    {
        SetUpWorkDays(FLogic.Calendar(), o);
        // A mask of 0x7F marks all seven weekdays as weekend. That is rejected here, before any
        // input.
        if (!FLogic.Calendar().HasWorkingDays())
            throw ECliError("--weekend leaves no working day in the week");
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        TCliDateTime from;
        TCliDateTime to;
        ParseDateTimePair(input, krvGregorian, false, from, to);
        FLogic.SetStartDate(from.Date);
        FLogic.SetEndDate(to.Date);
        // When the logic refuses the range, its error text is followed by the quoted input.
        if (!FLogic.UpdateValues())
            throw ECliError(FLogic.Error().toStdString() + ", not " + QuoteInput(TrimBlanks(input)));
        WriteResult(out, FOptions, "workdays", krvGregorian, FLogic);
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TWorkDaysLogic FLogic;
};

class TWorkDaysAddCommand : public TCliCommand {
public:
    explicit TWorkDaysAddCommand(const TCliOptions &o) : FOptions(o), FLogic(FComponents.DefFormatter())
    {
        SetUpWorkDays(FLogic.Calendar(), o);
        if (!FLogic.Calendar().HasWorkingDays())
            throw ECliError("--weekend leaves no working day in the week");
    }

    void Run(std::string_view input, TCliOutput &out) override
    {
        // DATE, blanks, then N.
        const std::string_view text = TrimBlanks(input);
        // The last blank splits the text, so the date part may keep inner blanks. For "2024-03-01
        // 10", N is "10".
        const std::size_t gap = text.find_last_of(" \t");
        if (gap == std::string_view::npos)
            throw ECliError("workdays add needs DATE and N, not " + QuoteInput(text));
        const std::string_view number = text.substr(gap + 1);
        std::int64_t count = 0;
        // A leading '+' is skipped because std::from_chars accepts only '-'. "+5" reads as 5 and
        // "-3" as -3.
        const char *first = number.data() + (number.starts_with('+') ? 1 : 0);
        const auto [end, ec] = std::from_chars(first, number.data() + number.size(), count);
        // Rejects text that is not a number, trailing characters after the digits, values that
        // overflow int64, and a lone '+'.
        if (ec != std::errc() || end != number.data() + number.size() || first == end)
            throw ECliError("N must be a whole number of working days, not " + QuoteInput(number));
        // The date is parsed only after N passes, so a bad N is reported even when the date is
        // also bad.
        FLogic.SetRefDate(ParseDate(TrimBlanks(text.substr(0, gap)), krvGregorian));
        FLogic.SetCount(count);
        if (!FLogic.UpdateValues())
            throw ECliError(FLogic.Error().toStdString() + " (" + QuoteInput(text) + ")");
        WriteResult(out, FOptions, "workdays add", krvGregorian, FLogic);
    }

private:
    TCliOptions FOptions;
    TLogicComponents FComponents;
    TWorkDaysAddLogic FLogic;
};
// ---------------------------------------------------------------------------------------------

class TDecodeCommand : public TCliCommand {
public:
    // This command uses no TLogicComponents; FLogic is default constructed.
    explicit TDecodeCommand(const TCliOptions &o) : FOptions(o) {}

    void Run(std::string_view input, TCliOutput &out) override
    {
        const std::string_view text = TrimBlanks(input);
        FLogic.SetInput(FromUtf8(text));
        // A text the logic cannot decode fails before anything is written.
        if (!FLogic.UpdateValues())
            throw ECliError(FLogic.Error().toStdString() + ": " + QuoteInput(text));
        // JSON wins over batch when both are set.
        if (FOptions.Json) {
            WriteJsonResult(out, "decode", krvGregorian, FLogic);
            return;
        }
        if (FOptions.Batch) {
            WriteTextLine(out, FLogic.GetFullLogInfo());
            return;
        }
        // One line per reading (or per number of a date-time), kind first.
        if (FLogic.IsDateTime()) {
            // A date-time gives one line per stamp kind with a number, as the kind id and then the
            // number; kinds with an empty number are left out.
            for (int k = 0; k < StampKindCount; ++k) {
                const std::string &number = FLogic.Numbers()[static_cast<std::size_t>(k)];
                if (number.empty())
                    continue;
                out.Append(StampKindId(TStampKind(k)));
                out.Append(' ');
                out.Append(number);
                out.EndLine();
            }
            return;
        }
        // Each reading gives its kind, the UTC instant and the local time at its offset, with "
        // likely" appended for a flagged reading.
        for (const TDecodeLogic::TReading &r : FLogic.Readings()) {
            out.Append(StampKindId(r.Kind));
            out.Append(' ');
            out.Append(StampInstantText(r.Utc));
            out.Append(' ');
            out.Append(StampLocalText(r.Utc, r.OffsetSeconds));
            if (r.Likely)
                out.Append(" likely");
            out.EndLine();
        }
    }

private:
    TCliOptions FOptions;
    TDecodeLogic FLogic;
};
} // namespace

// Matches exact strings, with a single space in the two-word names. An unknown name throws, and
// the constructors may throw their own option checks.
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
    if (name == "decode")
        return std::make_unique<TDecodeCommand>(options);
    if (name == "workdays")
        return std::make_unique<TWorkDaysCommand>(options);
    if (name == "workdays add")
        return std::make_unique<TWorkDaysAddCommand>(options);
    throw ECliError("unknown command " + QuoteInput(name));
}
