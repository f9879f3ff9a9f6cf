/*
 * Reads the update check's version text and compares it with the running program's. Bytes from a
 * file pass through size, byte-order-mark, first-line and control-character checks before the
 * string parser's pattern; CompareWithRunning then orders the result against the version parsed
 * from AppVersionText. VersionCheckDue decides when the weekly check runs.
 */
#include "GeneralVersion.h"

#include <QFile>
#include <QRegularExpression>

QString TProductVersion::ToString() const
{
    // For example, 10.3.0 gives "10.3" and 10.3.1 gives "10.3.1".
    QString text = QString::number(Major) + u'.' + QString::number(Minor);
    if (Patch != 0)
        text += u'.' + QString::number(Patch);
    return text;
}

std::optional<TProductVersion> ParseVersionText(const QString &text)
{
    // [0-9], not \d: a server's Arabic-Indic or full-width digits are no version of ours.
    static const QRegularExpression pattern(
        QStringLiteral("^Kalendo Pro v([0-9]{1,6})\\.([0-9]{1,6})(?:\\.([0-9]{1,6}))?$"));
    // trimmed() removes surrounding blanks and the CR that a CR LF line end leaves behind.
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    TProductVersion v;
    v.Major = m.captured(1).toInt();
    v.Minor = m.captured(2).toInt();
    v.Patch = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
    return v;
}

std::optional<TProductVersion> ParseVersionText(const QByteArray &content)
{
    QByteArray bytes = content.left(MaxVersionFileSize);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0)
        bytes.truncate(end);
    // A NUL or other control character inside the line makes it no version line.
    for (const char c : bytes) {
        // CR and tab pass here because trimmed() can remove them at the ends; anywhere else they
        // make the pattern fail.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\t')
            return std::nullopt;
    }
    return ParseVersionText(QString::fromUtf8(bytes));
}

TProductVersion RunningVersion()
{
    // The caption text is ours and always well formed.
    return ParseVersionText(AppVersionText).value_or(TProductVersion{});
}

std::optional<TProductVersion> ReadVersionFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than allowed tells an oversized file from one that just fits.
    const QByteArray bytes = file.read(MaxVersionFileSize + 1);
    if (bytes.size() > MaxVersionFileSize)
        return std::nullopt;
    return ParseVersionText(bytes);
}

TVersionCheckResult CompareWithRunning(const std::optional<TProductVersion> &webSite)
{
    TVersionCheckResult result;
    if (!webSite) {
        result.Outcome = TVersionOutcome::Unreadable;
        return result;
    }
    // Set for every version that was read, Older included; the caller uses a non-empty value to
    // mean the check succeeded.
    result.WebSiteVersion = AppTitle + QStringLiteral(" v") + webSite->ToString();
    const TProductVersion running = RunningVersion();
    // The defaulted <=> compares Major, then Minor, then Patch, so 10.10 is newer than 10.9.
    if (*webSite > running)
        result.Outcome = TVersionOutcome::Newer;
    else if (*webSite == running)
        result.Outcome = TVersionOutcome::Same;
    else
        result.Outcome = TVersionOutcome::Older;
    return result;
}

QString VersionOutcomeText(const TVersionCheckResult &result)
{
    switch (result.Outcome) {
    case TVersionOutcome::None:
        return {};
    case TVersionOutcome::Newer:
        return QStringLiteral("A newer version is available: %1").arg(result.WebSiteVersion);
    case TVersionOutcome::Same:
        return QStringLiteral("You are using the current version.");
    case TVersionOutcome::Older:
        return QStringLiteral("Your version is newer than the one on the web site.");
    case TVersionOutcome::Unreadable:
        return QStringLiteral("Could not read the version on the web site.");
    case TVersionOutcome::Failed:
        if (result.Reason.isEmpty())
            return QStringLiteral("The version check failed.");
        return QStringLiteral("The version check failed: %1").arg(result.Reason);
    }
    return {};
}

bool VersionCheckDue(bool updateCheck, TDateTime lastUpdate, TDateTime today)
{
    if (!updateCheck)
        return false;
    const double days = today - lastUpdate;
    // For example, 3 days is not due, while 7 days, or -2 days after a clock was set back, is due.
    return !(days >= 0 && days < 7);
}
