// kalendo-cli as a whole on its batch input: the input is the lines a script would pipe into one
// of its commands (chosen by the first byte, text or JSON). The run ends with status 0 or 2, never
// more; every byte it writes is UTF-8, and in JSON every output line is one object. Inputs are cut
// at 512 bytes, which still holds dozens of lines of dates, times or keys; at 2 KiB a run took
// about twice as long. The line-length limit is reached by repeating the first
// line past it when the choice byte asks for that.

#include "CliApp.h"
#include "CliInput.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct TMemoryStream {
    char *Buffer = nullptr;
    std::size_t Size = 0;
    std::FILE *File = open_memstream(&Buffer, &Size);
    ~TMemoryStream()
    {
        if (File)
            std::fclose(File);
        std::free(Buffer);
    }
    std::string_view Text()
    {
        std::fflush(File);
        return {Buffer, Size};
    }
};

void CheckUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8CharLength(text, i);
        FUZZ_CHECK(n > 0);
        i += n;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool once = [] {
        // One worker, so a run is repeatable.
        setenv("KALENDO_CLI_THREADS", "1", 1);
        return true;
    }();
    (void)once;
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    size = std::min<std::size_t>(size, 512);
    std::string input(reinterpret_cast<const char *>(data), size);
    if (choice & 0x40) {
        const std::string first = input.substr(0, input.find('\n'));
        std::string longLine;
        while (!first.empty() && longLine.size() <= 64 * 1024)
            longLine += first;
        input.insert(0, longLine);
    }
    static const char *const kCommands[][3] = {
        {"date", "-", nullptr},     {"date", "-", "--julian"}, {"datetime", "-", nullptr}, {"duration", "-", nullptr},
        {"year", "-", nullptr},     {"range", "-", nullptr},   {"dtrange", "-", nullptr},  {"calc", "-", nullptr},
    };
    const auto &command = kCommands[choice % std::size(kCommands)];
    const bool json = choice & 0x80;
    const char *argv[6] = {"kalendo-cli"};
    int argc = 1;
    for (const char *a : command)
        if (a)
            argv[argc++] = a;
    if (json)
        argv[argc++] = "--json";

    // fmemopen refuses a size of zero: an empty input is given as its terminating zero byte.
    std::FILE *in = fmemopen(input.data(), input.empty() ? 1 : input.size(), "r");
    FUZZ_CHECK(in != nullptr);
    TMemoryStream out, err;
    const int status = RunKalendoCli(argc, argv, in, out.File, err.File);
    std::fclose(in);
    FUZZ_CHECK(status == 0 || status == 2);
    const std::string_view written = out.Text();
    CheckUtf8(written);
    CheckUtf8(err.Text());
    if (json) {
        std::size_t start = 0;
        while (start < written.size()) {
            const std::size_t end = written.find('\n', start);
            const std::string_view line = written.substr(start, end == std::string_view::npos ? end : end - start);
            FUZZ_CHECK(line.size() >= 2 && line.front() == '{' && line.back() == '}');
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    return 0;
}
