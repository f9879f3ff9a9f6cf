/*
 * Holds the tables and globals declared in GeneralDS.h: the page registry with one row per
 * TAppModule in enum order, the navigation panels, the comment options, the preferences, and the
 * folder names. It also builds the configuration and shipped-data file names from those folders
 * and implements the XOR scrambling of the older proxy password field. AppFolder, DataFolder and
 * ConfigPrefix start empty and are used as they stand, so the file-name helpers give useful paths
 * only after the data module has set them.
 */
#include "GeneralDS.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// clang-format off
const std::array<TAppModuleInfo, AppModuleCount> AppModules = {{
    {modNil,               "",                   -1,             -1, "",                "",                false},
    {modSplash,            "TSplashForm",        npInfo,         0,  "Info/About",      "",                false},
    {modFileView,          "TFileViewerForm",    npInfo,         1,  "What's New",      "",                false},
    {modPrefUI,            "TPrefUIForm",        npSetup,        0,  "User Interface",  "StyleRG",         false},
    {modPrefCalendar,      "TPrefCalendarForm",  npSetup,        1,  "Calendar",        "ISOCB",           false},
    {modPrefPrinting,      "TPrefPrintingForm",  npSetup,        2,  "Printing",        "PrinterFCB",      false},
    {modPrefUpdates,       "TPrefUpdatesForm",   npSetup,        3,  "Updates",         "UpdateCheckCB",   false},
    {modCalcYear,          "TYearCalcsForm",     npCalculations, 0,  "Year-Based",      "DesiredYear",     true},
    {modCalcDate,          "TDateCalcsForm",     npCalculations, 1,  "Date-Based",      "DesiredDate",     true},
    {modCalcDateTime,      "TDateTimeCalcsForm", npCalculations, 2,  "Date/Time-Based", "DesiredDate",     true},
    {modCalcDateRange,     "TDateRangeForm",     npCalculations, 3,  "Date Range",      "StartDate",       true},
    {modCalcDateTimeRange, "TDateTimeRangeForm", npCalculations, 4,  "Date/Time Range", "StartDate",       true},
    {modCalcTimeZone,      "TTimeZonesForm",     npCalculations, 5,  "Time Zones",      "ChosenTimeCombo", true},
    {modToolsDuration,     "TDurationForm",      npTools,        0,  "Durations",       "DurationEdit",    true},
    {modToolsDecode,       "TDecodeForm",        npTools,        1,  "Timestamp Decoder", "DecodeEdit",    true},
}};

// The rows follow the order of TNavPanel's values, npCalculations to npInfo, and each row's
// defaultPage is a module of that same panel.
const std::array<TNavPanelInfo, NavPanelCount> NavPanels = {{
    {"Calculations", "Measurements<br>ShortCut: [Alt-M]",       modCalcYear},
    {"Tools",        "Extra Tools<br>ShortCut: [Alt-O]  ",      modToolsDuration},
    {"Setup",        "Setup Preferences<br>ShortCut: [Alt-S]  ", modPrefUI},
    {"Info",         "Information<br>ShortCut: [Alt-I]  ",      modSplash},
}};
// clang-format on

TPaperComments PaperComments;
// Starts with the struct's defaults, which stay in force for any key the configuration file lacks.
TAppPreferences Prefs;
QString AppFolder;
QString DataFolder;
QString ConfigPrefix;

QString ConfigFileName()
{
    // A plain concatenation, so DataFolder must already end with a separator: "/data/" and prefix
    // "ab" give "/data/ab-dates.cfg".
    return DataFolder + ConfigPrefix + QStringLiteral("-dates.cfg");
}

QString AppDataFileName(const QString &name)
{
    // AppFolder is likewise joined without a separator, so it must end with one.
    const QString beside = AppFolder + name;
    if (QFileInfo::exists(beside))
        return beside;
    // The data folder is reached from the executable's folder rather than from the prefix fixed
    // at build time, so that a relocated installation, or one staged under DESTDIR, finds its own.
    const QString installed =
        QDir::cleanPath(AppFolder + QStringLiteral(KALENDO_DATA_FROM_BIN_DIR) + u'/' + name);
    // cleanPath folds the relative "../" steps of the build-time path into a plain path before the
    // existence check.
    if (QFileInfo::exists(installed))
        return installed;
    // A launcher in another folder (a symbolic link resolved elsewhere, a wrapper script) still
    // reaches the files through the desktop's data folders.
    const QString shared =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral(KALENDO_DATA_SUBDIR "/") + name);
    // locate answers an empty string when no data folder holds the file, which selects the
    // fallback.
    return shared.isEmpty() ? beside : shared;
}

QString WhatsNewFileName()
{
    return AppDataFileName(QStringLiteral("whatsnew.txt"));
}

QString ScrambleText(const QString &text, const QString &key)
{
    // Besides returning the text, this guard keeps the modulo below from dividing by zero.
    if (key.isEmpty())
        return text;
    // Uninitialized is enough because the loop writes every position.
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode() ^ key[i % key.size()].unicode();
        // Masking to 8 bits makes the call its own inverse only for characters below 256: text
        // 0x41 with key character 0x20 gives 0x61, and 0x61 with 0x20 gives 0x41 again.
        out[i] = QChar(static_cast<char16_t>(c & 0xFF));
    }
    return out;
}

