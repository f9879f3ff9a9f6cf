/*
 * Backs the store object with an in-memory ini file and supplies the path and name expansion it
 * opens with. Setters that change the storage type or the file force-close any open storage first,
 * so a buffered image is written to its old file before it is dropped. Every read and write goes
 * through EnsureOpen, which opens lazily. A plain ini file is written after each change; a
 * buffered one is written only by ForceCloseStorage. Typed values are text in the file: integers
 * in decimal or 0x-hex, Booleans as 1 or 0, and floats in the regional format.
 */
#include "KrvStoreCtrls.h"

#include "KrvMathConvert.h"
#include "KrvRegionalSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <pwd.h>
#include <unistd.h>

namespace KrvStore {

// Asks for the effective user id, so a process running under another identity reports that
// identity.
QString LoginName()
{
    // The account's name, not $USER: an environment variable can say anything, the password
    // database says who runs the process. $USER serves where the database has no entry.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString ExpandUser(const QString &text)
{
    static const QString token = QStringLiteral("%USER%");
    if (!text.contains(token, Qt::CaseInsensitive))
        return text;
    // With no login name at all, a fixed name stands in, so "%User%-dates" becomes "norvel-dates"
    // rather than "-dates".
    QString user = LoginName();
    if (user.isEmpty())
        user = QStringLiteral("norvel");
    QString out = text;
    // Every occurrence is replaced, in any letter case, so "%user%/%USER%" gets the name twice.
    out.replace(token, user, Qt::CaseInsensitive);
    return out;
}

namespace {
// The first existing location of a kind, without a trailing separator; empty when there is none.
QString Location(QStandardPaths::StandardLocation kind)
{
    // cleanPath drops a trailing separator so callers can append "/name"; an empty location stays
    // empty.
    return QDir::cleanPath(QStandardPaths::writableLocation(kind));
}

// A folder shared by all users: the system-wide entry of a location list (the last one that is not
// the user's own), empty when the platform has none.
QString SharedLocation(QStandardPaths::StandardLocation kind)
{
    const QString own = QStandardPaths::writableLocation(kind);
    const QStringList all = QStandardPaths::standardLocations(kind);
    // Walks the list from its end so the last qualifying entry wins; the user's own writable
    // folder and entries that are not existing folders are passed over.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (*it != own && QFileInfo(*it).isDir())
            return QDir::cleanPath(*it);
    }
    return {};
}
} // namespace

QString NamedFolder(const QString &prefix)
{
    const QString p = prefix.toUpper();
    if (p == u"APPDIR") {
        // applicationDirPath needs a QCoreApplication, so without one the prefix expands to empty
        // text.
        if (!QCoreApplication::instance())
            return {};
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    }
    if (p == u"APPDATADIR")
        return Location(QStandardPaths::GenericConfigLocation);
    if (p == u"ALLAPPDATADIR")
        return SharedLocation(QStandardPaths::GenericConfigLocation);
    if (p == u"DOCDIR")
        return Location(QStandardPaths::DocumentsLocation);
    if (p == u"PICTUREDIR")
        return Location(QStandardPaths::PicturesLocation);
    if (p == u"MUSICDIR")
        return Location(QStandardPaths::MusicLocation);
    if (p == u"VIDEODIR")
        return Location(QStandardPaths::MoviesLocation);
    if (p == u"TEMPDIR")
        return Location(QStandardPaths::TempLocation);
    // Shared documents, pictures, music and videos, and the operating system's own folders, have
    // no counterpart here: they expand to empty text, as a folder that cannot be found does.
    return {};
}

QString ExpandPath(const QString &path)
{
    // Each prefix is matched together with its closing "%", so "%APPDIR%" never matches the start
    // of "%APPDATADIR%". Prefixes NamedFolder has no folder for are still cut off and expand to
    // empty text.
    static const char *const prefixes[] = {"APPDIR",        "APPDATADIR",   "ALLAPPDATADIR", "DOCDIR",   "ALLDOCDIR",
                                           "PICTUREDIR",    "ALLPICTUREDIR", "MUSICDIR",     "ALLMUSICDIR", "VIDEODIR",
                                           "ALLVIDEODIR",   "TEMPDIR",      "WINDIR",        "SYSDIR"};
    QString out = path;
    if (out.startsWith(u'%')) {
        for (const char *p : prefixes) {
            // Only a leading token is replaced, and only the first match:
            // "%AppDir%\\norveldevlib.ini" becomes the application folder followed by
            // "\\norveldevlib.ini".
            const QString token = u'%' + QLatin1String(p) + u'%';
            if (out.startsWith(token, Qt::CaseInsensitive)) {
                out = NamedFolder(QLatin1String(p)) + out.mid(token.size());
                break;
            }
        }
    }
    // Runs after expansion, so in that example the separator becomes "/"; backslashes anywhere in
    // the path are turned into slashes.
    out.replace(u'\\', u'/');
    return out;
}

bool ParseInteger(const QString &text, std::int32_t &value)
{
    // At least one digit is needed after the prefix: "0x" alone falls through to decimal parsing
    // and fails.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        const QStringView digits = QStringView(text).mid(2);
        // More than eight digits cannot fit 32 bits and are refused before conversion.
        if (digits.size() > 8)
            return false;
        bool ok = false;
        const uint bits = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        // The unsigned bit pattern is reinterpreted as signed: "0xFFFFFFFF" gives -1 and
        // "0x80000000" gives -2147483648.
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool ok = false;
    // toInt fails on text outside the int range or with stray characters. On every failure value
    // is left untouched and the caller keeps its default.
    const int v = text.toInt(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

QString FloatText(int decimals, Extended value)
{
    // Uses the current regional settings, so the decimal separator follows the locale;
    // ReadExtended parses with the same settings.
    return FloatToText(RegionalFormatSettings(), decimals, false, false, false, true, value);
}

} // namespace KrvStore

TKrvStoreCtrl::TKrvStoreCtrl(QObject *owner)
    : TKrvBaseComponent(owner)
{
}

TKrvStoreCtrl::~TKrvStoreCtrl()
{
    ForceCloseStorage();
}

void TKrvStoreCtrl::ChangeStorage()
{
    // Only open storage is closed. ForceCloseStorage writes a buffered image to the old file
    // before the new setting takes effect.
    if (FOpen || FIni)
        ForceCloseStorage();
}

void TKrvStoreCtrl::SetStorageType(TKrvStorageType value)
{
    if (value == FStorageType)
        return;
    ChangeStorage();
    FStorageType = value;
}

void TKrvStoreCtrl::SetRegPath(const QString &value)
{
    if (value == FRegPath)
        return;
    // The registry path matters only for the registry type, so other types keep their storage
    // open.
    if (FStorageType == stRegistry)
        ChangeStorage();
    FRegPath = value;
}

void TKrvStoreCtrl::SetRegSection(const QString &value)
{
    if (value == FRegSection)
        return;
    FRegSection = value;
    // While open, the section is re-expanded at once, because EnsureOpen returns early without
    // recomputing FSection.
    if (FStorageType == stRegistry && FOpen)
        FSection = KrvStore::ExpandUser(value);
}

void TKrvStoreCtrl::SetIniFile(const QString &value)
{
    if (value == FIniFile)
        return;
    // Changing the file of either ini type closes the current one first, saving a buffered image
    // to the old path.
    if (FStorageType == stIniFile || FStorageType == stBufferedIniFile)
        ChangeStorage();
    FIniFile = value;
}

void TKrvStoreCtrl::SetIniSection(const QString &value)
{
    if (value == FIniSection)
        return;
    FIniSection = value;
    // Re-expanded at once while open, since EnsureOpen's early return would otherwise keep the old
    // section.
    if (FOpen && (FStorageType == stIniFile || FStorageType == stBufferedIniFile))
        FSection = KrvStore::ExpandUser(value);
}

QString TKrvStoreCtrl::ExpandedIniFile() const
{
    return KrvStore::ExpandPath(FIniFile);
}

bool TKrvStoreCtrl::OpenStorage()
{
    switch (FStorageType) {
    case stNone:
    case stRegistry:
        // No registry on this platform.
        CloseStorage();
        FOpen = false;
        return false;
    case stIniFile:
    case stBufferedIniFile:
        break;
    }
    // With no file or no section named, storage stays as it was and the call reports failure.
    if (FIniFile.isEmpty() || FIniSection.isEmpty())
        return false;
    // A plain ini file is read afresh at every opening; a buffered one stays loaded until forced closed.
    if (FStorageType == stIniFile)
        CloseStorage();
    // An already loaded buffered image is reused, so its unsaved changes survive a repeated open.
    if (!FIni) {
        const QString path = ExpandedIniFile();
        // Creates the file's folder first so that a later UpdateFile has somewhere to save.
        QDir().mkpath(QFileInfo(path).absolutePath());
        FIni = std::make_unique<TKrvIniFile>(path);
        // A load failure still opens storage, with an empty image; the reason is kept in
        // FLastError.
        if (!FIni->Load())
            FLastError = FIni->LastError();
    }
    // The section is expanded at each opening, so a "%USER%" in it follows the login name.
    FSection = KrvStore::ExpandUser(FIniSection);
    FOpen = true;
    return true;
}

void TKrvStoreCtrl::CloseStorage()
{
    // A buffered image survives this call, and so does FOpen; only ForceCloseStorage writes and
    // drops it.
    if (FStorageType == stBufferedIniFile)
        return;
    FIni.reset();
    FOpen = false;
}

bool TKrvStoreCtrl::ForceCloseStorage()
{
    bool ok = true;
    // Only a buffered image needs writing here: a plain file was already saved after each change
    // by WriteString and DeleteKey.
    if (FIni && FStorageType == stBufferedIniFile) {
        ok = FIni->UpdateFile();
        if (!ok)
            FLastError = FIni->LastError();
    }
    // The image is dropped even when the write failed, so its changes are lost in that case.
    FIni.reset();
    FOpen = false;
    return ok;
}

bool TKrvStoreCtrl::EnsureOpen()
{
    if (FStorageType == stNone || FStorageType == stRegistry)
        return false;
    // While open, SetIniSection keeps FSection current.
    if (FOpen && FIni)
        return true;
    // Storage counts as usable only when an ini object exists to read from.
    return OpenStorage() && FIni;
}

QString TKrvStoreCtrl::ReadString(const QString &ident, const QString &defaultValue)
{
    if (!EnsureOpen())
        return defaultValue;
    return FIni->ReadString(FSection, ident, defaultValue);
}

void TKrvStoreCtrl::WriteString(const QString &ident, const QString &value)
{
    if (!EnsureOpen())
        return;
    FIni->WriteString(FSection, ident, value);
    // A plain ini file is rewritten on every change, while a buffered one waits for
    // ForceCloseStorage.
    if (FStorageType == stIniFile && !FIni->UpdateFile())
        FLastError = FIni->LastError();
}

std::int32_t TKrvStoreCtrl::ReadInteger(const QString &ident, std::int32_t defaultValue)
{
    // A missing key gives the default here; text that ParseInteger rejects, such as "12.5" or an
    // empty value, gives it below.
    if (!EnsureOpen() || !FIni->ValueExists(FSection, ident))
        return defaultValue;
    std::int32_t v = 0;
    return KrvStore::ParseInteger(FIni->ReadString(FSection, ident, QString()), v) ? v : defaultValue;
}

void TKrvStoreCtrl::WriteInteger(const QString &ident, std::int32_t value)
{
    WriteString(ident, QString::number(value));
}

bool TKrvStoreCtrl::ReadBoolean(const QString &ident, bool defaultValue)
{
    // Any nonzero integer reads as True, so "0x10" or "-3" count as set; a missing key or
    // unreadable text gives the default's 1 or 0.
    return ReadInteger(ident, defaultValue ? 1 : 0) != 0;
}

void TKrvStoreCtrl::WriteBoolean(const QString &ident, bool value)
{
    WriteString(ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TKrvStoreCtrl::ReadDouble(const QString &ident, double defaultValue)
{
    // Reads through ReadExtended and narrows the result, so the same regional parsing and finite
    // check apply.
    return static_cast<double>(ReadExtended(ident, defaultValue));
}

// Not KrvStore::FloatText: a double is written to double precision, not with a long double's digits.
void TKrvStoreCtrl::WriteDouble(const QString &ident, int decimals, double value)
{
    WriteString(ident, FloatToText(RegionalFormatSettings(), decimals, false, false, false, true, value));
}

Extended TKrvStoreCtrl::ReadExtended(const QString &ident, Extended defaultValue)
{
    if (!EnsureOpen())
        return defaultValue;
    const QString text = FIni->ReadString(FSection, ident, QString());
    // An empty value counts as absent, so a key written as blank returns the default.
    if (text.isEmpty())
        return defaultValue;
    Extended v = 0;
    // An infinity or NaN is no number a setting can hold.
    return TextToFloat(text, RegionalFormatSettings(), v) && std::isfinite(v) ? v : defaultValue;
}

void TKrvStoreCtrl::WriteExtended(const QString &ident, int decimals, Extended value)
{
    WriteString(ident, KrvStore::FloatText(decimals, value));
}

bool TKrvStoreCtrl::ValueExists(const QString &ident)
{
    return EnsureOpen() && FIni->ValueExists(FSection, ident);
}

void TKrvStoreCtrl::DeleteKey(const QString &ident)
{
    if (!EnsureOpen())
        return;
    FIni->DeleteKey(FSection, ident);
    if (FStorageType == stIniFile && !FIni->UpdateFile())
        FLastError = FIni->LastError();
}

void TKrvStoreCtrl::ReadCustomColors()
{
    FCustomColors.clear();
    for (int i = 0; i < MaxCustomColors; ++i) {
        // Keys run from "CustomColour 0" to "CustomColour 15". Empty or missing ones are skipped,
        // so gaps close up: values stored under 0 and 2 become list entries 0 and 1.
        const QString v = ReadString(QStringLiteral("CustomColour %1").arg(i), QString());
        if (!v.isEmpty())
            FCustomColors << v;
    }
}

void TKrvStoreCtrl::WriteCustomColors()
{
    // Writes at most MaxCustomColors entries, from position 0 upward; keys beyond the list's
    // length are left in the file as they were.
    for (int i = 0; i < FCustomColors.size() && i < MaxCustomColors; ++i)
        WriteString(QStringLiteral("CustomColour %1").arg(i), FCustomColors[i]);
}
