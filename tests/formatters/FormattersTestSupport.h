#pragma once
// Pins the process-wide regional settings for the length of a test, so that results do not depend
// on the locale of the machine that runs them.

#include "KrvRegionalSettings.h"

#include <QString>

class PinnedRegionalSettings {
public:
    explicit PinnedRegionalSettings(const QString &localeName)
        : FSaved(RegionalFormatSettings())
    {
        SetRegionalFormatSettings(LocaleFormatSettings(localeName));
    }
    ~PinnedRegionalSettings() { SetRegionalFormatSettings(FSaved); }
    PinnedRegionalSettings(const PinnedRegionalSettings &) = delete;
    PinnedRegionalSettings &operator=(const PinnedRegionalSettings &) = delete;

private:
    TFormatSettings FSaved;
};

// The locales every reader/writer pair is checked under: two English, two with a decimal comma
// (one of them grouping with a narrow no-break space), and one that groups in lakhs.
inline const char *const kRoundTripLocales[] = {"en_US", "en_GB", "de_DE", "fr_FR", "hi_IN", "de_CH", "sv_SE"};
