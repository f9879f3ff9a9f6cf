#pragma once
// The version file of the update check and how its version compares with the running one.
//
// The file on the web site holds one line, the product name and version as the main window's
// caption shows them:
//
//     Kalendo Pro v10.3
//     Kalendo Pro v10.3.1
//
// "v" is followed by MAJOR.MINOR or MAJOR.MINOR.PATCH, each a decimal number of at most six digits;
// versions compare number by number (v10.10 is newer than v10.9, a missing PATCH counts as 0).
// A UTF-8 byte order mark, surrounding blanks and the line end are allowed; what follows the first
// line is not looked at. The answer comes from a server we do not control: only its first
// MaxVersionFileSize bytes are read, and anything else is "could not read", never an error that
// stops the program. Qt Core only, so the command line and the tests reach it too.

#include "GeneralDS.h"

#include <QByteArray>
#include <QString>
#include <compare>
#include <optional>

struct TProductVersion {
    int Major = 0;
    int Minor = 0;
    int Patch = 0;

    auto operator<=>(const TProductVersion &) const = default;
    // "10.2", or "10.2.1" when the patch number is not 0.
    QString ToString() const;
};

// The most of the version file that is ever read (and downloaded).
inline constexpr qint64 MaxVersionFileSize = 4 * 1024;

// The version of a version file's content (or of a caption text); nothing when it is no such text.
std::optional<TProductVersion> ParseVersionText(const QByteArray &content);
std::optional<TProductVersion> ParseVersionText(const QString &text);
// The version of the running program, from its caption text.
TProductVersion RunningVersion();

// Reads at most MaxVersionFileSize bytes of the file; nothing when it is missing, empty, larger
// than that or holds no version line.
std::optional<TProductVersion> ReadVersionFile(const QString &path);

enum class TVersionOutcome {
    None,       // no check has run
    Newer,      // the web site offers a newer version
    Same,       // the running version is the current one
    Older,      // the running version is newer than the web site's
    Unreadable, // the download worked, but its content is no version file
    Failed      // the download did not complete
};

struct TVersionCheckResult {
    TVersionOutcome Outcome = TVersionOutcome::None;
    // The web site's version as "Kalendo Pro v10.3"; empty unless the file was read.
    QString WebSiteVersion;
    // Why a download failed, as the network layer put it.
    QString Reason;
};

// The outcome of comparing the web site's version (when it could be read) with the running one.
TVersionCheckResult CompareWithRunning(const std::optional<TProductVersion> &webSite);

// The text shown for an outcome: one line for the version check label.
QString VersionOutcomeText(const TVersionCheckResult &result);

// The weekly automatic check is due when it is switched on and seven days or more have passed
// since lastUpdate; a lastUpdate after today (a clock that was set back) counts as due as well,
// so a wrong date cannot stop the checks for good.
// Today comes from TodayAsDateTime (KrvCalendarTools.h), the program's clock.
bool VersionCheckDue(bool updateCheck, TDateTime lastUpdate, TDateTime today);
