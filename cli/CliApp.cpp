#include "CliApp.h"

#include "CliCommands.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "KrvCalendarDurations.h"
#include "KrvExceptions.h"
#include "KrvGlobals.h"
#include "ModuleLogicWorkDays.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {
constexpr const char *ProgramName = "kalendo-cli";
// A batch line longer than this is that line's error; the run goes on with the next line.
constexpr std::size_t MaxLineBytes = 64 * 1024;

constexpr const char *MainHelp = R"(Usage: kalendo-cli COMMAND INPUT [OPTIONS]

The figures of the calculation modules of Kalendo Pro, for scripts and terminals. Each command
prints the module's log line with every field, or with --json one JSON object:
  {"command", "calendar", "fields": {log label: text shown}, "values": {raw numbers}}

Commands:
  year YEAR           [--julian] [--conversion start|middle|end]
                      [--holidays national,christian,hebrew] [--sunset]
  year YEAR[:LASTYEAR] --ics [--holidays ...] [--julian]
  date DATE           [--julian]
  datetime DATETIME   [--julian] [--decimals N]
  range FROM TO       [--julian]
  dtrange FROM TO     [--julian] [--decimals N]
  tz list
  tz convert DATETIME --from ZONE --to ZONE
  duration TEXT       [--start UNIT] [--end UNIT] [--decimals N]
  calc KEYS
  decode VALUE
  workdays FROM TO    [--weekend DAYS] [--holidays national,christian,hebrew]
  workdays add DATE N [--weekend DAYS] [--holidays national,christian,hebrew]
Every command takes --json and --help.

Inputs, read the same under every regional setting:
  DATE      [-]YYYY-MM-DD (astronomical year, any number of digits: -0043-03-15 is the year -43)
            or rd:N (a reference date), in the calendar chosen (Gregorian unless --julian)
  DATETIME  DATE, then 'T' or one blank and HH:MM[:SS[.mmm]]
  YEAR      a signed integer (astronomical: 0 is 1 BC)
  ZONE      a zone's key name in any case ("W. Europe Standard Time") or an IANA id (Europe/Berlin)
A single "-" in place of the input reads one input per line from standard input and prints one
result per line (JSON Lines with --json); a line that cannot be read gives its message (with
--json {"error": ..., "input": ...}) and the run goes on. A batch is spread over up to four
processors; KALENDO_CLI_THREADS (1..16) sets the number.

Texts follow the regional settings of the environment (LANG, LC_ALL, LC_TIME, LC_NUMERIC).
Exit status: 0 success; 2 bad input, with one line on standard error.
  --help      this text         --version   the version
)";

struct TCommandSpec {
    const char *Name;
    const char *Usage;
    const char *Description;
    // Options the command takes: "name" for a switch, "name=" for one with a value.
    std::vector<std::string_view> Options;
    int MinInputs;
    int MaxInputs;
};

const std::vector<TCommandSpec> &Commands()
{
    static const std::vector<TCommandSpec> commands = {
        {"year", "year YEAR [--julian] [--conversion start|middle|end] [--holidays LIST] [--sunset] [--ics] [--json]",
         "The year module: leap year, number of days, first and last day, first Monday, Roman\n"
         "numerals, the Roman (A.U.C.), Hebrew and Muslim year, and the year's special days.\n"
         "  --julian             the year in the Julian calendar\n"
         "  --conversion WHEN    the date the other calendars' years are taken at: the start, the\n"
         "                       middle (1 July, the default) or the end of the year\n"
         "  --holidays LIST      special days to list: national, christian, hebrew (comma-separated)\n"
         "  --sunset             Hebrew days dated by the evening they begin on\n"
         "  --ics                the listed special days of YEAR, or of YEAR:LASTYEAR, as an iCalendar\n"
         "                       file (all-day events, the family as category) on standard output\n"
         "Text output: the log line, then one line per special day (in batch mode the special days\n"
         "follow on the same line).\n",
         {"json", "julian", "conversion=", "holidays=", "sunset", "ics"}, 1, 1},
        {"date", "date DATE [--julian] [--json]",
         "The date module: day of year, days left, digit, ISO week and database texts, Julian Day,\n"
         "day counts, the date in the other Western, the Hebrew and the Muslim calendar, the Roman\n"
         "date and the star sign.\n"
         "  --julian             DATE is a Julian date, and the figures are in the Julian calendar\n",
         {"json", "julian"}, 1, 1},
        {"datetime", "datetime DATETIME [--julian] [--decimals N] [--json]",
         "The date/time module: the instant as ISO text, time stamp, SQL text, Julian Day, office\n"
         "date, reference date/time, file time, Unix, Mac and Core Data time stamps.\n"
         "  --julian             DATETIME in the Julian calendar\n"
         "  --decimals N         decimal places of the real numbers, 0..12 (default 4)\n",
         {"json", "julian", "decimals="}, 1, 2},
        {"range", "range FROM TO [--julian] [--json]",
         "The date range module: days in range and apart, weeks, week days, 30/360 days (US and\n"
         "European) and years/months/days between two dates. A batch line holds FROM and TO.\n"
         "  --julian             both dates in the Julian calendar\n",
         {"json", "julian"}, 2, 2},
        {"dtrange", "dtrange FROM TO [--julian] [--decimals N] [--json]",
         "The date/time range module: decimal days, weeks, hours, minutes and seconds and the\n"
         "days/hours/minutes/seconds between two date-times (a date alone is midnight). A batch\n"
         "line holds FROM and TO.\n"
         "  --julian             both in the Julian calendar\n"
         "  --decimals N         decimal places of the real numbers, 0..12 (default 4)\n",
         {"json", "julian", "decimals="}, 2, 4},
        {"tz list", "tz list [--json]",
         "The system's time zones, west to east: key name and display name (with --json also the\n"
         "bias, the standard and daylight names and whether the zone has daylight time).\n",
         {"json"}, 0, 0},
        {"tz convert", "tz convert DATETIME --from ZONE --to ZONE [--json]",
         "The time zones module's conversion of a Gregorian date and time from one zone to another,\n"
         "with the offset each zone's history puts in force at that moment (\"EST -05:00\"). A time\n"
         "the clocks skipped or showed twice is named so and read as the earlier of its two instants\n"
         "(--json: fromZone.localTime \"skipped\" or \"repeated\", both readings). ZONE is a key name\n"
         "in any case or an IANA id, whose own zone file's history applies. Biases are minutes,\n"
         "UTC = local + bias.\n",
         {"json", "from=", "to="}, 1, 2},
        {"duration", "duration TEXT [--start UNIT] [--end UNIT] [--decimals N] [--json]",
         "The durations tool: one length of time grouped and in each unit. TEXT is a number or\n"
         "numbers separated by ':' with an optional unit word (\"1.5 days\", \"1:12:00:00\", \"90 mins\",\n"
         "\"-2 weeks\"); without a word the first number counts days.\n"
         "  --start UNIT, --end UNIT   the units of the grouped form (default days to seconds):\n"
         "                       weeks, days, hours, minutes, seconds, milliseconds\n"
         "  --decimals N         decimal places of the decimal forms, 0..12 (default 4)\n",
         {"json", "start=", "end=", "decimals="}, 1, 1000},
        {"calc", "calc KEYS [--json]",
         "The calculator: KEYS are pressed in order, as on the keypad dialog. Blanks are ignored.\n"
         "  0-9 digits   .  decimal point   + - * X /  operators   ^ power   @ root   %  percent\n"
         "  ( )  brackets   =  equals   _  change sign   E  exponent   P  pi   R  square root\n"
         "  I  reciprocal   L  log10   N  ln   S B T  sine, cosine, tangent   M  angle mode\n"
         "  V  inverse   A  all clear   C  clear\n"
         "  [e] natural constant   [sqr] square   [BS] backspace   [MC] [M+] [M-] [MR] memory\n"
         "Precedence and prefix functions are on, angles in radians; 4 decimal places.\n",
         {"json"}, 1, 1000},
        {"decode", "decode VALUE [--json]",
         "The timestamp decoder: VALUE read as every kind of time stamp and day count that gives a\n"
         "date of the years 1 to 9999, each in UTC and in the local time zone; the readings within\n"
         "50 years of now are marked likely. VALUE is decimal (blanks, underscores, apostrophes and\n"
         "commas between digits are ignored, a point starts the fraction) or hexadecimal (0x, or any\n"
         "of a-f; colons may split it). Kinds: unix-s, unix-ms, unix-us, unix-ns, filetime,\n"
         "dotnet-ticks, webkit, mac (seconds from 1904 on the local clock), coredata, hfs (seconds\n"
         "from 1904 UTC), excel-1900, excel-1904, jd, mjd, ansi, microsoft. A date-time VALUE\n"
         "(YYYY-MM-DD[ HH:MM[:SS[.mmm]]], UTC) gives the number of each kind instead.\n"
         "Text output: one line per reading, kind, UTC, local time and \"likely\" (in batch mode\n"
         "the readings follow on one line).\n",
         {"json"}, 1, 1000},
        {"workdays", "workdays FROM TO [--weekend DAYS] [--holidays LIST] [--json]",
         "Working days from FROM to TO, both counted when they are working days (\"Working Days\n"
         "Apart\" leaves the later one out), and the holidays that fell on working days. A batch\n"
         "line holds FROM and TO. Dates of the years 1 to 9999, Gregorian.\n"
         "  --weekend DAYS       the weekend: mon,tue,wed,thu,fri,sat,sun comma-separated, or none\n"
         "                       (default sat,sun)\n"
         "  --holidays LIST      special days off: national, christian, hebrew (comma-separated)\n",
         {"json", "weekend=", "holidays="}, 2, 2},
        {"workdays add", "workdays add DATE N [--weekend DAYS] [--holidays LIST] [--json]",
         "The N-th working day after DATE (before it when N is negative), DATE not counted; N = 0\n"
         "gives DATE when it is a working day, else the next working day. A batch line holds DATE\n"
         "and N. Options as for workdays.\n",
         {"json", "weekend=", "holidays="}, 2, 2},
    };
    return commands;
}

const TCommandSpec *FindCommand(std::string_view name)
{
    for (const TCommandSpec &c : Commands())
        if (name == c.Name)
            return &c;
    return nullptr;
}

struct TParsed {
    const TCommandSpec *Command = nullptr;
    bool Help = false;
    std::vector<std::string> Inputs;
    TCliOptions Options;
};

int ParseDecimals(std::string_view value)
{
    int n = 0;
    if (value.empty() || value.size() > 2)
        throw ECliError("--decimals needs a number from 0 to 12, not " + QuoteInput(value));
    for (const char c : value) {
        if (c < '0' || c > '9')
            throw ECliError("--decimals needs a number from 0 to 12, not " + QuoteInput(value));
        n = n * 10 + (c - '0');
    }
    if (n > 12)
        throw ECliError("--decimals needs a number from 0 to 12, not " + QuoteInput(value));
    return n;
}

void ApplyOption(TCliOptions &o, std::string_view name, std::string_view value)
{
    if (name == "json") {
        o.Json = true;
    } else if (name == "julian") {
        o.Calendar = krvJulian;
    } else if (name == "sunset") {
        o.Sunset = true;
    } else if (name == "ics") {
        o.Ics = true;
    } else if (name == "conversion") {
        if (value == "start")
            o.Conversion = ycStart;
        else if (value == "middle")
            o.Conversion = ycMiddle;
        else if (value == "end")
            o.Conversion = ycEnd;
        else
            throw ECliError("--conversion takes start, middle or end, not " + QuoteInput(value));
    } else if (name == "holidays") {
        std::string_view rest = value;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = TrimBlanks(rest.substr(0, comma));
            if (item == "national")
                o.National = true;
            else if (item == "christian")
                o.Christian = true;
            else if (item == "hebrew")
                o.Hebrew = true;
            else
                throw ECliError("--holidays takes national, christian and hebrew, not " + QuoteInput(item));
            if (comma == std::string_view::npos)
                break;
            rest = rest.substr(comma + 1);
        }
    } else if (name == "weekend") {
        const std::optional<TWeekendMask> mask = WeekendMaskFromText(value);
        if (!mask)
            throw ECliError("--weekend takes days mon,tue,wed,thu,fri,sat,sun or none, not " + QuoteInput(value));
        o.Weekend = *mask;
    } else if (name == "from") {
        o.FromZone = value;
    } else if (name == "to") {
        o.ToZone = value;
    } else if (name == "decimals") {
        o.Decimals = ParseDecimals(value);
    } else if (name == "start" || name == "end") {
        const auto unit = DurationTypeFromName(value);
        if (!unit)
            throw ECliError("--" + std::string(name) +
                            " takes weeks, days, hours, minutes, seconds or milliseconds, not " + QuoteInput(value));
        (name == "start" ? o.StartUnit : o.EndUnit) = unit;
    }
}

TParsed ParseArguments(const std::vector<std::string_view> &args)
{
    TParsed p;
    std::size_t i = 0;
    if (args.empty())
        throw ECliError("no command given (see kalendo-cli --help)");
    std::string name(args[i++]);
    if (name == "tz") {
        if (i < args.size() && (args[i] == "list" || args[i] == "convert"))
            (name += ' ') += args[i++];
        else if (i < args.size() && (args[i] == "--help" || args[i] == "-h"))
            name = "tz list"; // the two tz commands share a help text below
        else
            throw ECliError("tz needs 'list' or 'convert'");
    } else if (name == "workdays" && i < args.size() && args[i] == "add") {
        name += " add";
        ++i;
    }
    p.Command = FindCommand(name);
    if (!p.Command)
        throw ECliError("unknown command " + QuoteInput(args[0]) + " (see kalendo-cli --help)");

    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (optionsEnded || a == "-" || !a.starts_with("-")) {
            p.Inputs.emplace_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            p.Help = true;
            continue;
        }
        if (!a.starts_with("--")) {
            // A negative year, date or duration, or calculator keys.
            p.Inputs.emplace_back(a);
            continue;
        }
        std::string_view optName = a.substr(2);
        std::string_view value;
        bool hasValue = false;
        if (const std::size_t eq = optName.find('='); eq != std::string_view::npos) {
            value = optName.substr(eq + 1);
            optName = optName.substr(0, eq);
            hasValue = true;
        }
        bool known = false;
        bool takesValue = false;
        for (const std::string_view o : p.Command->Options) {
            if (o == optName) {
                known = true;
            } else if (o.ends_with('=') && o.substr(0, o.size() - 1) == optName) {
                known = true;
                takesValue = true;
            }
        }
        if (!known)
            throw ECliError("unknown option " + QuoteInput(a) + " for " + p.Command->Name);
        if (takesValue && !hasValue) {
            if (i + 1 >= args.size())
                throw ECliError("option " + QuoteInput(a) + " needs a value");
            value = args[++i];
        } else if (!takesValue && hasValue) {
            throw ECliError("option " + QuoteInput("--" + std::string(optName)) + " takes no value");
        }
        ApplyOption(p.Options, optName, value);
    }
    return p;
}

std::string ErrorMessage(const std::exception &e)
{
    return e.what();
}

void PrintLine(std::FILE *stream, const std::string &text)
{
    std::fputs(text.c_str(), stream);
    std::fputc('\n', stream);
}

int Fail(std::FILE *err, const std::string &message)
{
    std::fprintf(err, "%s: %s\n", ProgramName, message.c_str());
    std::fflush(err);
    return 2;
}

// One batch line: its result, or its message in place of the result. False when it failed.
bool RunLine(TCliCommand &command, const TCliOptions &options, std::string_view text, TCliOutput &out,
             bool tooLong = false)
{
    const std::size_t mark = out.Mark();
    std::string message;
    try {
        if (tooLong)
            throw ECliError("line longer than " + std::to_string(MaxLineBytes) + " bytes");
        if (TrimBlanks(text).empty())
            throw ECliError("empty line");
        command.Run(text, out);
        return true;
    } catch (const std::exception &e) {
        message = ErrorMessage(e);
    } catch (...) {
        message = "internal error";
    }
    out.Rollback(mark);
    if (options.Json) {
        TJsonWriter json(out);
        json.BeginObject();
        json.Key("error");
        json.String(message);
        json.Key("input");
        // Of a line too long to read only its beginning was kept.
        json.String(text);
        json.EndObject();
    } else {
        out.Append(message);
    }
    out.EndLine();
    return false;
}

// Lines of one block of the input, as views into one text.
struct TBlock {
    std::string Text;
    std::vector<std::string_view> Lines;
    // Lines cut short because they exceeded MaxLineBytes (their first bytes are kept for the message).
    std::vector<bool> TooLong;
    // Kept from block to block, so that its storage grows once.
    TCliOutput Output{nullptr};
    long long Failed = 0;
};

// Small enough that a block's results (some 230 KB of dates) stay in the processor's cache between
// being written and being sent on; large enough that handing blocks to workers costs nothing.
constexpr std::size_t LinesPerBlock = 512;

// Reads lines in large chunks; a line longer than MaxLineBytes keeps only its first bytes, so one
// endless line cannot take the memory.
class TLineReader {
public:
    explicit TLineReader(std::FILE *in) : FIn(in), FBuffer(1 << 16) {}

    // Appends the next line (without its line end) to out; false at the end of the input.
    bool Next(std::string &out, bool &tooLong)
    {
        tooLong = false;
        const std::size_t start = out.size();
        bool any = false;
        for (;;) {
            if (FPos == FLength && !Refill())
                break;
            any = true;
            const char *from = FBuffer.data() + FPos;
            const auto *nl = static_cast<const char *>(std::memchr(from, '\n', FLength - FPos));
            const std::size_t n = nl ? static_cast<std::size_t>(nl - from) : FLength - FPos;
            const std::size_t room = MaxLineBytes - std::min(MaxLineBytes, out.size() - start);
            if (n > room)
                tooLong = true;
            out.append(from, std::min(n, tooLong ? std::min(room, QuoteKeep) : n));
            FPos += n;
            if (nl) {
                ++FPos;
                break;
            }
        }
        if (tooLong)
            out.resize(std::min(out.size(), start + QuoteKeep));
        else if (out.size() > start && out.back() == '\r')
            out.pop_back();
        return any;
    }

private:
    static constexpr std::size_t QuoteKeep = 64;

    bool Refill()
    {
        FPos = 0;
        FLength = std::fread(FBuffer.data(), 1, FBuffer.size(), FIn);
        return FLength > 0;
    }

    std::FILE *FIn;
    std::vector<char> FBuffer;
    std::size_t FPos = 0;
    std::size_t FLength = 0;
};

// Reads up to LinesPerBlock lines; false at the end of the input.
bool ReadBlock(TLineReader &reader, TBlock &block)
{
    block.Text.clear();
    block.Lines.clear();
    block.TooLong.clear();
    std::vector<std::size_t> ends;
    bool tooLong = false;
    while (ends.size() < LinesPerBlock && reader.Next(block.Text, tooLong)) {
        ends.push_back(block.Text.size());
        block.TooLong.push_back(tooLong);
    }
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        block.Lines.emplace_back(block.Text.data() + start, end - start);
        start = end;
    }
    return !ends.empty();
}

void RunBlock(TCliCommand &command, const TCliOptions &options, TBlock &block)
{
    block.Output.Clear();
    block.Failed = 0;
    for (std::size_t i = 0; i < block.Lines.size(); ++i)
        if (!RunLine(command, options, block.Lines[i], block.Output, block.TooLong[i]))
            ++block.Failed;
}

// Appends a finished block to the output in input order.
void WriteBlock(const TBlock &block, TCliOutput &out, long long &total, long long &failed)
{
    out.WriteThrough(block.Output.Buffer());
    total += static_cast<long long>(block.Lines.size());
    failed += block.Failed;
}

int BatchStatus(TCliOutput &out, std::FILE *err, long long total, long long failed)
{
    out.Flush();
    if (!out.Good())
        return Fail(err, "cannot write the results");
    if (failed > 0)
        return Fail(err, std::to_string(failed) + " of " + std::to_string(total) + " inputs could not be read");
    return 0;
}

// Runs the command on each line of in, in blocks of lines. With more than one worker this is a
// pipeline: the calling thread reads blocks ahead into a ring of slots and writes finished ones
// behind, in input order, while every worker (each with its own command, so with its own
// components) runs the slots that fall to it. Reading, computing and writing overlap, and no
// worker waits for a round's slowest block. The ring bounds the memory whatever the input.
int RunBatch(const std::vector<std::unique_ptr<TCliCommand>> &commands, const TCliOptions &options, std::FILE *in,
             TCliOutput &out, std::FILE *err)
{
    TLineReader reader(in);
    long long total = 0;
    long long failed = 0;
    const std::size_t workers = commands.size();
    if (workers == 1) {
        TBlock block;
        while (out.Good() && ReadBlock(reader, block)) {
            RunBlock(*commands[0], options, block);
            WriteBlock(block, out, total, failed);
        }
        return BatchStatus(out, err, total, failed);
    }

    // Slot k always goes to worker k % workers; with two slots per worker one can be read or
    // written while the other is computed.
    enum class TSlotState { Free, Ready, Done };
    const std::size_t slotCount = 2 * workers;
    std::vector<TBlock> ring(slotCount);
    std::vector<TSlotState> states(slotCount, TSlotState::Free);
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;

    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (std::size_t k = w;; k = (k + workers) % slotCount) {
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return states[k] == TSlotState::Ready || finished; });
                    if (states[k] != TSlotState::Ready)
                        return;
                }
                RunBlock(*commands[w], options, ring[k]);
                {
                    const std::lock_guard lock(mutex);
                    states[k] = TSlotState::Done;
                }
                changed.notify_all();
            }
        });

    std::size_t nextRead = 0;  // sequence number of the next block to read
    std::size_t nextWrite = 0; // … and of the next to write
    bool more = true;
    while (out.Good() && (more || nextWrite < nextRead)) {
        const std::size_t readSlot = nextRead % slotCount;
        bool canRead = false;
        if (more) {
            const std::lock_guard lock(mutex);
            canRead = states[readSlot] == TSlotState::Free;
        }
        if (canRead) {
            more = ReadBlock(reader, ring[readSlot]);
            if (more) {
                {
                    const std::lock_guard lock(mutex);
                    states[readSlot] = TSlotState::Ready;
                }
                changed.notify_all();
                ++nextRead;
            }
            continue;
        }
        const std::size_t writeSlot = nextWrite % slotCount;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return states[writeSlot] == TSlotState::Done; });
        }
        WriteBlock(ring[writeSlot], out, total, failed);
        {
            const std::lock_guard lock(mutex);
            states[writeSlot] = TSlotState::Free;
        }
        ++nextWrite;
    }
    {
        // A failed write leaves blocks unread: the workers finish what they hold and stop.
        const std::lock_guard lock(mutex);
        finished = true;
    }
    changed.notify_all();
    for (std::thread &t : threads)
        t.join();
    return BatchStatus(out, err, total, failed);
}

// Workers for a batch: one per processor, at most four; KALENDO_CLI_THREADS (1..16) overrides.
std::size_t BatchWorkers()
{
    if (const char *env = std::getenv("KALENDO_CLI_THREADS")) {
        const int n = std::atoi(env);
        if (n >= 1 && n <= 16)
            return static_cast<std::size_t>(n);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n < 1 ? 1 : (n > 4 ? 4 : n);
}
} // namespace

int RunKalendoCli(int argc, const char *const *argv, std::FILE *in, std::FILE *out, std::FILE *err)
{
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    try {
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            std::fputs(MainHelp, out);
            return 0;
        }
        if (!args.empty() && args[0] == "--version") {
            PrintLine(out, std::string(ProgramName) + " " + KrvVersionText().toStdString());
            return 0;
        }
        const TParsed p = ParseArguments(args);
        if (p.Help) {
            const std::string_view shown = p.Command->Name;
            if (shown.starts_with("tz ") || shown.starts_with("workdays")) {
                static constexpr const char *tzPair[] = {"tz list", "tz convert"};
                static constexpr const char *workPair[] = {"workdays", "workdays add"};
                for (const char *name : shown.starts_with("tz ") ? tzPair : workPair) {
                    const TCommandSpec *c = FindCommand(name);
                    std::fprintf(out, "Usage: kalendo-cli %s\n%s", c->Usage, c->Description);
                }
            } else {
                std::fprintf(out, "Usage: kalendo-cli %s\n%s", p.Command->Usage, p.Command->Description);
            }
            return 0;
        }

        const bool batch = p.Inputs.size() == 1 && p.Inputs[0] == "-";
        const int count = static_cast<int>(p.Inputs.size());
        if (!batch && (count < p.Command->MinInputs || count > p.Command->MaxInputs)) {
            if (count < p.Command->MinInputs)
                throw ECliError(std::string("missing input: kalendo-cli ") + p.Command->Usage);
            throw ECliError("too many inputs: " + QuoteInput(p.Inputs.back()));
        }
        if (batch && p.Command->MaxInputs == 0)
            throw ECliError(std::string(p.Command->Name) + " reads no input");

        TCliOptions options = p.Options;
        options.Batch = batch;
        // The first command is made (and so the shared settings are read) before any worker runs.
        std::vector<std::unique_ptr<TCliCommand>> commands;
        commands.push_back(MakeCliCommand(p.Command->Name, options));
        TCliOutput output(out);
        if (batch) {
            for (std::size_t i = 1; i < BatchWorkers(); ++i)
                commands.push_back(MakeCliCommand(p.Command->Name, options));
            return RunBatch(commands, options, in, output, err);
        }

        std::string input;
        for (const std::string &part : p.Inputs) {
            if (!input.empty())
                input += ' ';
            input += part;
        }
        try {
            commands.front()->Run(input, output);
        } catch (...) {
            output.Rollback(0);
            throw;
        }
        output.Flush();
        if (!output.Good())
            return Fail(err, "cannot write the result");
        return 0;
    } catch (const std::exception &e) {
        return Fail(err, ErrorMessage(e));
    } catch (...) {
        return Fail(err, "internal error");
    }
}
