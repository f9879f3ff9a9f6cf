#pragma once
// An initialisation file held in memory: sections of "key=value" lines, read from disk once and
// written back as a whole.
//
// Why not QSettings: it sorts keys, escapes values and rewrites numbers in its own way, while our
// configuration file fixes the order of its keys, keeps the values exactly as written ("0x1F"
// stays "0x1F" until the program writes the key) and must stay readable by older copies.
//
// Reading rules (those of classic in-memory INI readers, plus the limits a hostile file needs):
// - UTF-8, with or without a byte-order mark; bytes that are not UTF-8 become U+FFFD.
// - Lines end in LF, CR LF or CR; each line is trimmed of blanks and control characters.
// - "[name]" opens a section; lines before the first section are dropped.
// - "key=value": the text before the first "=" is the key, the rest the value, both trimmed.
//   Other lines (comments, garbage) are kept in their section and written back unchanged.
// - Section and key names compare without regard to case. A section that appears again continues
//   the first one; a key that appears again in the same section is dropped (the first one counts).
// - Only the first MaxFileSize bytes of a file are read, and lines longer than MaxLineLength
//   characters are dropped, so a damaged or hostile file cannot exhaust memory.
//
// Writing: sections in their order, keys in their order (new keys at the end of their section, new
// sections at the end of the file), "\n" line ends, UTF-8 without a mark. What is written reads
// back exactly: a value is kept trimmed and with its line breaks as blanks (a break would split
// the line and forge another key); a name the reader would change (blanks at its ends, control
// characters), a key with "=" or beginning with "[" and a line over MaxLineLength are refused.
// The file is replaced atomically (QSaveFile): a crash or a full disk leaves the old file intact.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TKrvIniFile {
public:
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    static constexpr int MaxLineLength = 64 * 1024;

    TKrvIniFile() = default;
    explicit TKrvIniFile(const QString &fileName) : FFileName(fileName) {}

    QString FileName() const { return FFileName; }

    // Replaces the image with the file's content. A missing file gives an empty image and True;
    // a file that cannot be read gives an empty image and False.
    bool Load();
    // Writes the image to FileName atomically. On failure returns False and keeps the reason.
    bool UpdateFile();
    QString LastError() const { return FLastError; }

    void SetText(const QByteArray &bytes);
    QByteArray Text() const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // False, with the reason in LastError, when the key could not be read back as written.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    void Clear();

    QStringList Sections() const;
    // Keys of a section in file order.
    QStringList Keys(const QString &section) const;

private:
    struct Line {
        QString key;   // empty for a line without "=" (kept verbatim in text)
        QString value; // the value, or the whole text of a line without "="
        bool isPair = false;
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
        QHash<QString, int> index; // case-folded key -> position in lines
        void Reindex();
    };

    Section *FindSection(const QString &name);
    const Section *FindSection(const QString &name) const;
    static const Line *FindKey(const Section &section, const QString &key);
    static QString Fold(const QString &name) { return name.toCaseFolded(); }
    // Why a key cannot be written so that it reads back the same, or empty.
    static QString RefusalOf(const QString &section, const QString &key, const QString &value);

    QString FFileName;
    std::vector<Section> FSections;
    QHash<QString, int> FSectionIndex; // case-folded name -> position in FSections
    QString FLastError;
};
