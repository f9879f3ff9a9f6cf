// Runs kalendo-cli on the cases of one file and compares what it prints. A case:
//
//   $ date 2024-03-12 --json       the arguments, split as a POSIX shell splits them ('…', "…", \)
//   < 2024-03-12                   a line of standard input (any number; none: empty input); a
//                                  final "\r" stands for a carriage return before the line end
//   > {"command":"date",…}         a line of the expected standard output (all of them, in order)
//   ~ "Day of Year":"72"           text the standard output must contain
//   ! invalid date                 text the standard error must contain (without one it must be empty)
//   ? 2                            the expected exit status (0 when missing)
//
// "# …" lines are comments; "@env NAME=VALUE" sets a variable for the cases after it. A case
// without ">" and "~" lines expects no output. Every output line that starts with "{" must also
// be one well-formed JSON object, whatever else the case asks.
//
// Usage: kalendo_cli_case_runner PATH-TO-kalendo-cli CASE-FILE

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// One case as parsed from the file. Line is the number of its "$" line, used in failure reports,
// and Command is the raw argument text echoed there. Input, Expected, Contains and ErrorContains
// gather the case's "<", ">", "~" and "!" lines in order. HasExpected tells a case that expects an
// empty line (a bare ">") from one with no ">" lines at all. Env is a copy of every "@env" seen
// before this case.
struct TCase {
    int Line = 0;
    std::string Command;
    std::vector<std::string> Args;
    std::string Input;
    std::string Expected;
    bool HasExpected = false;
    std::vector<std::string> Contains;
    std::vector<std::string> ErrorContains;
    int Status = 0;
    std::vector<std::pair<std::string, std::string>> Env;
};

// Splits on spaces and tabs. Single quotes copy their text as it is. Inside double quotes a
// backslash escapes only a double quote, a backslash or "$"; before any other character it stays.
// Outside quotes a backslash takes the next character as it is. For example a 'b c'"d\"e" gives
// two arguments, "a" and b cd"e. Returns false on an unclosed quote, and any words already pushed
// stay in args.
bool SplitArgs(const std::string &s, std::vector<std::string> &args)
{
    std::string cur;
    // Set once a word has started, so '' yields an empty argument while a run of blanks yields
    // none.
    bool any = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            if (any)
                args.push_back(cur);
            cur.clear();
            any = false;
        } else if (c == '\'') {
            const std::size_t end = s.find('\'', i + 1);
            if (end == std::string::npos)
                return false;
            cur += s.substr(i + 1, end - i - 1);
            i = end;
            any = true;
        } else if (c == '"') {
            ++i;
            for (; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\' || s[i + 1] == '$'))
                    ++i;
                cur += s[i];
            }
            // The loop ran off the end without finding the closing double quote.
            if (i >= s.size())
                return false;
            any = true;
        } else if (c == '\\' && i + 1 < s.size()) {
            cur += s[++i];
            any = true;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any)
        args.push_back(cur);
    return true;
}

struct TResult {
    std::string Out;
    std::string Err;
    // Stays -1 when the pipes could not be made and no child ran, so it never equals an expected
    // status.
    int Status = -1;
};

// Runs program with args, feeding input, collecting both streams.
TResult Run(const std::string &program, const TCase &c)
{
    TResult r;
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        r.Err = "pipe failed";
        return r;
    }
    const pid_t pid = fork();
    // In the child: the pipes become fds 0, 1 and 2, and all six originals are closed. This leaves
    // the parent's write end as the only writer, so the child reads end of file once the parent
    // closes it.
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        // setenv runs after the fork, so only the child's environment changes; the cases'
        // variables never pile up in the runner.
        for (const auto &[name, value] : c.Env)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &a : c.Args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH, so the program must be given as a path. If exec fails, the
        // case reports status 127.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // The input end does not block. A large input therefore cannot stall the parent while the
    // child waits for its output to be read; writes and reads take turns through poll.
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    // With no input, the child sees end of file at once.
    if (c.Input.empty()) {
        close(inPipe[1]);
        inPipe[1] = -1;
    }
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // poll ignores entries with a negative fd, so a closed stream or an input already sent
        // drops out.
        pollfd fds[3] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                         {errOpen ? errPipe[0] : -1, POLLIN, 0},
                         {inPipe[1], POLLOUT, 0}};
        // After 60 seconds of silence, or a poll error, collection stops; the child is still
        // waited for below.
        if (poll(fds, 3, 60000) <= 0)
            break;
        char buf[65536];
        for (int k = 0; k < 2; ++k) {
            // POLLHUP is included so a closed pipe gets one last read. A result of 0, or an error,
            // marks that stream as finished.
            if (fds[k].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(fds[k].fd, buf, sizeof buf);
                if (n > 0)
                    (k == 0 ? r.Out : r.Err).append(buf, static_cast<std::size_t>(n));
                else
                    (k == 0 ? outOpen : errOpen) = false;
            }
        }
        // If the child exits without reading, the write fails with EPIPE (SIGPIPE is ignored), n <
        // 0, and the pipe is closed.
        if (inPipe[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR))) {
            const ssize_t n = write(inPipe[1], c.Input.data() + written, c.Input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n < 0 || written == c.Input.size()) {
                close(inPipe[1]);
                inPipe[1] = -1;
            }
        }
    }
    // Needed only when the loop ended early, through a timeout or an error.
    if (inPipe[1] >= 0)
        close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal is reported the way shells report it, e.g. SIGSEGV (11) gives
    // 139.
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Marks an empty stream so that a diff still shows something on each side.
std::string Show(const std::string &s)
{
    return s.empty() ? "(nothing)\n" : s;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: kalendo_cli_case_runner KALENDO-CLI CASE-FILE\n";
        return 2;
    }
    // Without this, writing to a child that has already exited would kill the runner instead of
    // failing the write.
    signal(SIGPIPE, SIG_IGN);
    const std::string program = argv[1];
    std::ifstream file(argv[2]);
    if (!file) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 2;
    }
    std::vector<TCase> cases;
    std::vector<std::pair<std::string, std::string>> env;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        // Blank lines and "#" lines are skipped anywhere, even between the lines of one case.
        if (line.empty() || line[0] == '#')
            continue;
        // The name runs up to the first "=", and a line without "=" sets an empty value.
        // Definitions only accumulate: each later case copies the list at its "$" line. There is
        // no unset, and a repeated name is set twice, so the last one wins.
        if (line.rfind("@env ", 0) == 0) {
            const std::string def = line.substr(5);
            const std::size_t eq = def.find('=');
            env.emplace_back(def.substr(0, eq), eq == std::string::npos ? "" : def.substr(eq + 1));
            continue;
        }
        const char kind = line[0];
        // Drops the kind character and the one separator after it. A line of one or two characters
        // gives empty text, so a bare ">" expects one empty line.
        const std::string text = line.size() > 2 ? line.substr(2) : "";
        if (kind == '$') {
            TCase c;
            c.Line = number;
            c.Command = text;
            c.Env = env;
            if (!SplitArgs(text, c.Args)) {
                std::cerr << argv[2] << ":" << number << ": unbalanced quotes\n";
                return 2;
            }
            cases.push_back(c);
            continue;
        }
        if (cases.empty()) {
            std::cerr << argv[2] << ":" << number << ": a line before the first '$'\n";
            return 2;
        }
        TCase &c = cases.back();
        switch (kind) {
        case '<':
            // "< abc\r" becomes "abc\r\n"; any other line gets only "\n".
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\\r") == 0)
                c.Input += text.substr(0, text.size() - 2) + "\r\n";
            else
                c.Input += text + "\n";
            break;
        case '>': c.Expected += text + "\n"; c.HasExpected = true; break;
        case '~': c.Contains.push_back(text); break;
        case '!': c.ErrorContains.push_back(text); break;
        // atoi turns text that is not a number into 0.
        case '?': c.Status = std::atoi(text.c_str()); break;
        default:
            std::cerr << argv[2] << ":" << number << ": unknown line kind '" << kind << "'\n";
            return 2;
        }
    }

    int failures = 0;
    for (const TCase &c : cases) {
        const TResult r = Run(program, c);
        std::ostringstream why;
        // Every check runs and adds its reason, so one report lists all the ways a case failed.
        if (r.Status != c.Status)
            why << "exit status " << r.Status << ", expected " << c.Status << "\n";
        if (c.HasExpected && r.Out != c.Expected)
            why << "standard output differs\n--- expected\n" << Show(c.Expected) << "--- actual\n" << Show(r.Out);
        for (const std::string &s : c.Contains)
            if (r.Out.find(s) == std::string::npos)
                why << "standard output lacks: " << s << "\n--- actual\n" << Show(r.Out);
        // A case with no ">" or "~" lines expects standard output to be empty.
        if (!c.HasExpected && c.Contains.empty() && !r.Out.empty())
            why << "unexpected standard output\n" << r.Out;
        if (c.ErrorContains.empty() && !r.Err.empty())
            why << "unexpected standard error: " << r.Err;
        for (const std::string &s : c.ErrorContains)
            if (r.Err.find(s) == std::string::npos)
                why << "standard error lacks: " << s << "\n--- actual\n" << Show(r.Err);
        // The first newline must be the last character. "a\nb\n" fails, and so does "a" with no
        // newline, since find then returns npos.
        if (!r.Err.empty() && (r.Err.find('\n') != r.Err.size() - 1))
            why << "standard error is not exactly one line: " << r.Err;
        std::istringstream lines(r.Out);
        std::string outLine;
        while (std::getline(lines, outLine)) {
            // Only lines that start with "{" are parsed; a trailing "\r" would stay in the line
            // and fail the parse.
            if (outLine.empty() || outLine[0] != '{')
                continue;
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(outLine), &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject())
                why << "not one JSON object (" << error.errorString().toStdString() << "): " << outLine << "\n";
        }
        if (!why.str().empty()) {
            ++failures;
            std::cout << argv[2] << ":" << c.Line << ": FAILED $ " << c.Command << "\n" << why.str() << "\n";
        }
    }
    std::cout << cases.size() - static_cast<std::size_t>(failures) << " of " << cases.size() << " cases passed\n";
    // Exit status 1 when any case failed; usage and case-file errors exit earlier with 2.
    return failures == 0 ? 0 : 1;
}
