#pragma once
// The shell's shared declarations: the page registry's module identifiers and their table, the
// navigation panels, the comment options of the log, the program-wide preference variables, the
// display styles and the program's fixed texts.

#include "KrvDateTimeTypes.h"

#include <QString>
#include <array>
#include <cstdint>

inline const QString AppTitle = QStringLiteral("Kalendo Pro");
// The product name and version of the build, shown as the main window's caption.
inline const QString AppVersionText = QStringLiteral("Kalendo Pro v10.2");
inline const QString AppReleaseDate = QStringLiteral("25 January 2023");
// Fixed when the program is built.
inline constexpr bool PortableBuild = false;

// The pages of the main window, ordinals 0 to 14.
enum TAppModule : std::uint8_t {
    modNil,
    modSplash,
    modFileView,
    modPrefUI,
    modPrefCalendar,
    modPrefPrinting,
    modPrefUpdates,
    modCalcYear,
    modCalcDate,
    modCalcDateTime,
    modCalcDateRange,
    modCalcDateTimeRange,
    modCalcTimeZone,
    modToolsDuration,
    modToolsDecode
};
inline constexpr int AppModuleCount = 15;

enum TNavPanel : std::uint8_t { npCalculations, npTools, npSetup, npInfo };
inline constexpr int NavPanelCount = 4;

// One row of the page registry: where the page sits in the navigation, which control takes the
// focus when it is shown, and whether the log is shown with it.
struct TAppModuleInfo {
    TAppModule module;
    const char *pageClass;    // the page's form class
    int panel;                // -1 for modNil
    int item;                 // index in the panel's item list
    const char *caption;      // the item's caption
    const char *focusControl; // object name of the control focused when shown; empty for none
    bool logShown;
};

extern const std::array<TAppModuleInfo, AppModuleCount> AppModules;
inline const TAppModuleInfo &ModuleInfo(TAppModule m)
{
    return AppModules[static_cast<std::size_t>(m)];
}
// Ordinals 7 to 14: calculation modules and the tools, which offer ICalcForm and the log.
inline constexpr bool IsCalcModule(TAppModule m)
{
    return m >= modCalcYear && m <= modToolsDecode;
}
inline constexpr bool IsPrefModule(TAppModule m)
{
    return m >= modPrefUI && m <= modPrefUpdates;
}

struct TNavPanelInfo {
    const char *caption;
    const char *hint;
    TAppModule defaultPage;
};
extern const std::array<TNavPanelInfo, NavPanelCount> NavPanels;
// The Info panel's third item: no page, it opens the help.
inline const QString HelpSystemCaption = QStringLiteral("Help System");
inline constexpr int HelpSystemItem = 2;
inline const QString NavBarCollapsedCaption = QStringLiteral("Modules");

// Help contexts the shell opens.
inline constexpr int HelpContextContents = 9000;
inline constexpr int HelpContextKeyboard = 10450;
inline constexpr int HelpContextFiles = 10700;
inline constexpr int HelpContextWhatsNew = 10750;
inline constexpr int HelpContextSplash = 10600;
inline constexpr int HelpContextCalculator = 32800;
inline constexpr int HelpContextComments = 100240;

// The options of the log's comment dialog, kept until the program ends.
struct TPaperComments {
    bool UseTitle = false;
    QString Title;
    bool UseAuthor = false;
    QString Author; // ConfigPrefix once the data module exists
    int TimeStampType = 0; // 0 none, 1 date only, 2 date and time
    bool UseDivider = false;
};
extern TPaperComments PaperComments;

// Program-wide preference variables that are no property of a shared component. The initial
// values are the defaults used when the configuration file lacks a key.
struct TAppPreferences {
    int HintState = 1;
    bool NavCollapsed = false;
    int WindowState = 0; // 0 normal, 1 minimised, 2 maximised
    int WindowLeft = 0;
    int WindowTop = 0;
    int WindowWidth = 0;
    int WindowHeight = 0;
    int WindowStyle = 0;
    QString UIFontName = QStringLiteral("Segoe UI");
    int UIFontSize = 9;
    int NavSplitter = 4;
    QString PrinterFontName = QStringLiteral("Courier New");
    int PrinterFontSize = 10;
    int MarginTop = 50;
    int MarginBottom = 50;
    int MarginLeft = 50;
    bool LogHidden = false;
    bool UpdateCheck = false;
    TDateTime LastUpdate = 0;
    bool BrowserDefault = true;
    bool UseProxy = false;
    QString ProxyName;
    QString ProxyUser;
    int ProxyPort = 8080;
};
extern TAppPreferences Prefs;

// Folders and names, set once when the data module is created.
extern QString AppFolder;
extern QString DataFolder;
extern QString ConfigPrefix;
QString ConfigFileName();
// A read-only file the program ships (the what's-new file): beside the executable when it is
// there (a portable copy, the build tree), else in the installed data folder, else the name
// beside the executable, which then does not exist.
QString AppDataFileName(const QString &name);
QString WhatsNewFileName();

// The number of display styles; their table is AppStyle's (GeneralAppStyler.h).
inline constexpr int StyleCount = 14;

// The key the proxy password was scrambled with in older configuration files (11 characters).
// Its characters lie between 128 and 255, so that a scrambled ASCII password lies there too: a
// key of letters would turn letters into control characters (line breaks among them), which a
// line of an INI file cannot hold.
inline const QString ProxyPasswordKey = QStringLiteral("\u00D6\u00C4\u00DC\u00E9\u00E8\u00C7\u00F1\u00D8\u00E5\u00DF\u00C6");
// Character i becomes the low 8 bits of (text[i] XOR key[k]), k cycling through the key; the same
// call restores the text for characters below 256. An empty key returns the text unchanged.
QString ScrambleText(const QString &text, const QString &key);

