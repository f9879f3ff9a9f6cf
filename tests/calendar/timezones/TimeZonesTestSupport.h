#pragma once
// Shared by the time-zone tests: readable QString values in failure messages, and a scoped TZ.

#include <QByteArray>
#include <QString>
#include <ctime>
#include <optional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Sets TZ for one scope and restores it, so the C library's local time follows.
class TZGuard {
public:
    explicit TZGuard(const char *value)
    {
        if (qEnvironmentVariableIsSet("TZ"))
            FOld = qgetenv("TZ");
        if (value)
            qputenv("TZ", value);
        else
            qunsetenv("TZ");
        tzset();
    }
    ~TZGuard()
    {
        if (FOld)
            qputenv("TZ", *FOld);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    std::optional<QByteArray> FOld;
};
