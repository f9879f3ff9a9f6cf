#pragma once
// The library's access object for the configuration store: an initialisation file opened under a
// section, read and written as typed values.
//
//   TKrvStoreCtrl store;
//   store.SetStorageType(stBufferedIniFile);
//   store.SetIniFile(dataFolder + "jane-dates.cfg");
//   int style = store.ReadInteger("Window Style", 0); // the whole file is read here, once
//   store.WriteInteger("Window Style", 3);            // changes the image in memory only
//   store.ForceCloseStorage();                        // writes the image to disk
//
// Value encodings: strings unchanged; integers in decimal ("0x…" read as hexadecimal); Booleans
// "1"/"0"; floats in fixed notation with the locale's decimal separator, trailing zeros dropped;
// custom colours under "CustomColour 0" … "CustomColour 15".
//
// On this platform there is no registry: stRegistry opens nothing and behaves as stNone.

#include "KrvClasses.h"
#include "KrvDateTimeTypes.h"
#include "KrvIniFiles.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

enum TKrvStorageType : std::uint8_t { stNone, stRegistry, stIniFile, stBufferedIniFile };

class TKrvStoreCtrl : public TKrvBaseComponent {
    Q_OBJECT
public:
    static constexpr int MaxCustomColors = 16;

    explicit TKrvStoreCtrl(QObject *owner = nullptr);
    // Force-closes: a buffered file is written to disk here at the latest.
    ~TKrvStoreCtrl() override;

    TKrvStorageType StorageType() const { return FStorageType; }
    void SetStorageType(TKrvStorageType value);
    QString RegPath() const { return FRegPath; }
    void SetRegPath(const QString &value);
    QString RegSection() const { return FRegSection; }
    void SetRegSection(const QString &value);
    QString IniFile() const { return FIniFile; }
    void SetIniFile(const QString &value);
    QString IniSection() const { return FIniSection; }
    // The section in use changes at the next read or write; the open file stays open.
    void SetIniSection(const QString &value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }

    // Opens by the storage type (closing any open storage first); True when storage is open.
    bool OpenStorage();
    // Frees a plain file object; a buffered file stays open.
    void CloseStorage();
    // Writes a buffered file to disk and frees every object. False when the write failed
    // (LastError tells why); the image is dropped either way.
    bool ForceCloseStorage();
    bool StorageOpen() const { return FOpen; }
    QString LastError() const { return FLastError; }
    // The section reads and writes use: the expanded IniSection (or RegSection).
    QString CurrentSection() const { return FSection; }
    // The expanded path of IniFile.
    QString ExpandedIniFile() const;

    QString ReadString(const QString &ident, const QString &defaultValue);
    void WriteString(const QString &ident, const QString &value);
    std::int32_t ReadInteger(const QString &ident, std::int32_t defaultValue);
    void WriteInteger(const QString &ident, std::int32_t value);
    bool ReadBoolean(const QString &ident, bool defaultValue);
    void WriteBoolean(const QString &ident, bool value);
    double ReadDouble(const QString &ident, double defaultValue);
    void WriteDouble(const QString &ident, int decimals, double value);
    Extended ReadExtended(const QString &ident, Extended defaultValue);
    void WriteExtended(const QString &ident, int decimals, Extended value);
    // Present or not in the current section.
    bool ValueExists(const QString &ident);
    void DeleteKey(const QString &ident);

    // The user's custom colours of the colour dialog, as the text of each.
    QStringList CustomColors() const { return FCustomColors; }
    void SetCustomColors(const QStringList &colors) { FCustomColors = colors; }
    void ReadCustomColors();
    void WriteCustomColors();

    // The open file object (null when none is open), for tests and diagnostics.
    const TKrvIniFile *IniFileObject() const { return FIni.get(); }

private:
    bool EnsureOpen();
    void ChangeStorage();

    TKrvStorageType FStorageType = stIniFile;
    QString FRegPath = QStringLiteral("\\Software\\Norvel Dizezuvoviv");
    QString FRegSection = QStringLiteral("Defaults");
    QString FIniFile = QStringLiteral("%AppDir%\\norveldevlib.ini");
    QString FIniSection = QStringLiteral("Defaults");
    bool FStoreValue = true;

    std::unique_ptr<TKrvIniFile> FIni;
    bool FOpen = false;
    QString FSection;
    QStringList FCustomColors;
    QString FLastError;
};

// Helpers of the store, exposed for their tests.
namespace KrvStore {
// "%USER%" anywhere (any case) replaced by the login name, or "norvel" when there is none.
QString ExpandUser(const QString &text);
// A leading "%APPDIR%", "%DOCDIR%" … (any case) replaced by its folder; a folder that cannot be
// found expands to empty text. Backslashes become slashes on this platform.
QString ExpandPath(const QString &path);
// The folder a prefix names (without the "%" marks), or empty text.
QString NamedFolder(const QString &prefix);
// The login name of the user, empty when it cannot be found.
QString LoginName();
// Integer text as the store reads it: decimal with an optional sign, or "0x"/"0X" and up to eight
// hexadecimal digits (bit pattern of a 32-bit signed integer). False for anything else.
bool ParseInteger(const QString &text, std::int32_t &value);
// The store's float text: fixed with Decimals places, trailing zeros and separator removed.
QString FloatText(int decimals, Extended value);
} // namespace KrvStore
