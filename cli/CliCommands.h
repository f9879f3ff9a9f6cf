#pragma once
// The commands of kalendo-cli: each reads one input, fills the logic of its module and writes one
// result, as text (the module's log line with every field chosen) or as one JSON object
// {"command", "calendar", "fields": {log label: text}, "values": {raw numbers}}.

#include "CliOutput.h"
#include "KrvCalendarGlobals.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct TCliOptions {
    bool Json = false;
    // One result per line: the year's special days go on its line instead of lines of their own.
    bool Batch = false;
    TKrvCalendarType Calendar = krvGregorian;
    TKrvYearConversion Conversion = ycMiddle;
    bool National = false;
    bool Christian = false;
    bool Hebrew = false;
    bool Sunset = false;
    // The year command writes the special days of YEAR[:LASTYEAR] as an iCalendar file.
    bool Ics = false;
    // Weekend days of the working-day commands, bit d − 1 for ISO weekday d (Saturday and Sunday).
    std::uint8_t Weekend = 0x60;
    std::string FromZone;
    std::string ToZone;
    std::optional<int> Decimals;
    std::optional<TKrvDurationType> StartUnit;
    std::optional<TKrvDurationType> EndUnit;
};

class TCliCommand {
public:
    virtual ~TCliCommand();
    // One result for one input. Input that cannot be read raises ECliError (or the library's
    // error) before anything is written.
    virtual void Run(std::string_view input, TCliOutput &out) = 0;
};

// "year", "date", "datetime", "range", "dtrange", "tz list", "tz convert", "duration", "calc",
// "workdays", "workdays add".
// Options are checked here (an unknown zone fails at once).
std::unique_ptr<TCliCommand> MakeCliCommand(std::string_view name, const TCliOptions &options);

