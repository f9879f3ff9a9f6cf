/*
 * Tests the configuration file image TKrvIniFile and the store TKrvStoreCtrl built on it. For the
 * file: parsing, order kept on write, refused writes, damaged and oversized input, and failed disk
 * writes. For the store: typed reads and writes, buffered and plain files, placeholder expansion
 * and custom colours. PinnedLocale and FileSizeLimit are scope guards that change process-wide
 * state and put it back on destruction. ReadAll and WriteAll go straight to disk around the code
 * under test. StoreOnFile gives each case a fresh folder with a buffered store on one file.
 */
#include "KrvRegionalSettings.h"
#include "KrvStoreCtrls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Swaps the regional format settings for those of a named locale while in scope, so the decimal
// separator in written floats is predictable.
class PinnedLocale {
public:
    // FSaved is filled in the initialiser, before the settings change, so the destructor restores
    // the caller's settings.
    explicit PinnedLocale(const char *name) : FSaved(RegionalFormatSettings())
    {
        SetRegionalFormatSettings(LocaleFormatSettings(QString::fromLatin1(name)));
    }
    ~PinnedLocale() { SetRegionalFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

// Lowers the largest file this process may write, and ignores the signal that would end it, so
// that writes beyond the limit fail as on a full disk.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard limit stays as it was, so the destructor can
    // raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        // By default, writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process; with it
        // ignored, the write fails with an error instead.
        FOldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lower = FSaved;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        // Restores the limit before the handler, the reverse of the constructor's order.
        setrlimit(RLIMIT_FSIZE, &FSaved);
        signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = nullptr;
};

// Gives an empty array when the file cannot be opened, so a missing file and an empty one read the
// same.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opened and every byte was written; opening WriteOnly truncates any old
// content.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A buffered store on a file of the given content in a fresh folder.
struct StoreOnFile {
    QTemporaryDir dir;
    QString path;
    TKrvStoreCtrl store;
    // With create false no file exists until the store writes one.
    explicit StoreOnFile(const QByteArray &content = {}, bool create = true)
    {
        path = dir.filePath(QStringLiteral("jane-dates.cfg"));
        if (create)
            WriteAll(path, content);
        // The type is set before the file; with SetIniFile alone the store is a plain stIniFile,
        // as PlainFileWritesEachValueAtOnce checks.
        store.SetStorageType(stBufferedIniFile);
        store.SetIniFile(path);
    }
};

TEST(IniFile, ParsesSectionsKeysAndLineEndsAsClassicReaders)
{
    TKrvIniFile ini;
    // Input with a byte-order mark, a key before any section, padded key and value, a comment, and
    // LF, CR and CRLF line ends.
    ini.SetText("\xEF\xBB\xBF"
                "orphan=dropped\r\n"
                "[Defaults]\r\n"
                "  Font = Segoe UI  \r\n"
                "; a comment\n"
                "FontSize=9\r"
                "empty=\n"
                "=no key\n"
                "[hidden]\n"
                "National=0101\n");
    // The orphan key is dropped and "=no key" is not a key.
    EXPECT_EQ(ini.Sections(), QStringList({QStringLiteral("Defaults"), QStringLiteral("hidden")}));
    EXPECT_EQ(ini.Keys(QStringLiteral("Defaults")), QStringList({QStringLiteral("Font"), QStringLiteral("FontSize"), QStringLiteral("empty")}));
    // Sections and keys are matched without regard to case, and values come back trimmed.
    EXPECT_EQ(ini.ReadString(QStringLiteral("defaults"), QStringLiteral("FONT"), QString()), QStringLiteral("Segoe UI"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("FontSize"), QString()), QStringLiteral("9"));
    // An empty value is found and returned as empty text, not as the default.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("empty"), QStringLiteral("x")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("orphan"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hidden"), QStringLiteral("National"), QString()), QStringLiteral("0101"));
    // Comments and lines without a key survive a round trip in their place.
    const QByteArray text = ini.Text();
    // On output, blanks around '=' are gone, every line ends in LF, and the comment keeps its
    // place between the keys.
    EXPECT_TRUE(text.contains("Font=Segoe UI\n; a comment\nFontSize=9\n")) << text.constData();
    EXPECT_TRUE(text.contains("=no key\n"));
}

TEST(IniFile, KeepsKeyOrderAndAppendsNewKeys)
{
    TKrvIniFile ini;
    ini.SetText("[Defaults]\nB=1\nA=2\n[Hidden]\nX=3\n");
    // "a" matches the existing "A", whose value changes while its spelling and place stay. New
    // keys go to the end of their section, and new sections to the end of the text.
    ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("a"), QStringLiteral("20"));
    ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("C"), QStringLiteral("30"));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v"));
    // Each section in the output is followed by one empty line.
    EXPECT_EQ(ini.Text(), QByteArray("[Defaults]\nB=1\nA=20\nC=30\n\n[Hidden]\nX=3\n\n[New]\nK=v\n\n"));
}

TEST(IniFile, DuplicateSectionsContinueTheFirstAndTheFirstKeyCounts)
{
    TKrvIniFile ini;
    // "[DEFAULTS]" matches "[Defaults]", so its lines join the first section.
    ini.SetText("[Defaults]\nA=1\n[Other]\nO=1\n[DEFAULTS]\nA=2\nB=3\n");
    EXPECT_EQ(ini.Sections(), QStringList({QStringLiteral("Defaults"), QStringLiteral("Other")}));
    // A is defined twice; the first value, 1, wins, while B from the later block is added.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("B"), QString()), QStringLiteral("3"));
    EXPECT_EQ(ini.Keys(QStringLiteral("Defaults")), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(IniFile, LineBreaksInWrittenValuesCannotForgeKeys)
{
    TKrvIniFile ini;
    // The value holds LF and CRLF breaks that, written raw, would start a section and a key.
    ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("Proxy Name"), QStringLiteral("host\n[Hidden]\r\nNational=1"));
    TKrvIniFile back;
    back.SetText(ini.Text());
    EXPECT_EQ(back.Sections(), QStringList{QStringLiteral("Defaults")});
    // Each CR and LF becomes one space, so "\n" gives one blank and "\r\n" gives two.
    EXPECT_EQ(back.ReadString(QStringLiteral("Defaults"), QStringLiteral("Proxy Name"), QString()),
              QStringLiteral("host [Hidden]  National=1"));
}

// Whatever the writer accepts reads back exactly; whatever it cannot write so, it refuses with a
// reason and leaves the image as it was.
TEST(IniFile, WhatIsWrittenReadsBackOrIsRefused)
{
    // MaxLineLength − 2 characters plus "K=" make a line of exactly MaxLineLength; two more
    // characters exceed it.
    const QString longValue(TKrvIniFile::MaxLineLength - 2, u'v');
    struct Case {
        const char *what;
        QString section, key, value;
        bool accepted;
    } cases[] = {
        {"plain", QStringLiteral("Defaults"), QStringLiteral("Key"), QStringLiteral("value"), true},
        {"bracket inside a key and at a value's end", QStringLiteral("Defaults"), QStringLiteral("a[b"), QStringLiteral("c]"), true},
        {"the longest line", QStringLiteral("Defaults"), QStringLiteral("K"), longValue, true},
        {"a key beginning with [ and a value ending in ]", QStringLiteral("Defaults"), QStringLiteral("[a"), QStringLiteral("b]"), false},
        {"a key with =", QStringLiteral("Defaults"), QStringLiteral("a=b"), QStringLiteral("c"), false},
        {"an empty key", QStringLiteral("Defaults"), QString(), QStringLiteral("c"), false},
        {"a key with blanks at its ends", QStringLiteral("Defaults"), QStringLiteral(" Key "), QStringLiteral("c"), false},
        {"a key with a line break", QStringLiteral("Defaults"), QStringLiteral("K\nX"), QStringLiteral("c"), false},
        {"a section with control characters", QString::fromUtf16(u"e\0", 2), QStringLiteral("K"), QStringLiteral("c"), false},
        {"a section with blanks at its ends", QStringLiteral(" Defaults"), QStringLiteral("K"), QStringLiteral("c"), false},
        {"a line over the reader's limit", QStringLiteral("Defaults"), QStringLiteral("K"), longValue + QStringLiteral("vv"), false},
    };
    // Each case gets a fresh image with a key written before and after it, to show that a refusal
    // leaves the image as it was and that later writes still work.
    for (const Case &c : cases) {
        TKrvIniFile ini;
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("1"));
        // WriteString reports acceptance, and LastError is empty exactly when the write was
        // accepted.
        EXPECT_EQ(ini.WriteString(c.section, c.key, c.value), c.accepted) << c.what;
        EXPECT_EQ(ini.LastError().isEmpty(), c.accepted) << c.what;
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("After"), QStringLiteral("2"));
        TKrvIniFile back;
        back.SetText(ini.Text());
        EXPECT_EQ(back.Sections(), ini.Sections()) << c.what;
        for (const QString &section : ini.Sections()) {
            EXPECT_EQ(back.Keys(section), ini.Keys(section)) << c.what;
            for (const QString &key : ini.Keys(section))
                EXPECT_EQ(back.ReadString(section, key, QStringLiteral("?")), ini.ReadString(section, key, QStringLiteral("!"))) << c.what;
        }
        EXPECT_EQ(back.Keys(QStringLiteral("Other")), QStringList({QStringLiteral("Kept"), QStringLiteral("After")})) << c.what;
        if (c.accepted) {
            EXPECT_EQ(back.ReadString(c.section, c.key, QString()), c.value) << c.what;
        }
    }
}

TEST(IniFile, NonAsciiTextSurvivesARoundTripOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.cfg"));
    TKrvIniFile ini(path);
    // Mixes CJK and accented Latin text, so the file must hold it as UTF-8.
    const QString font = QStringLiteral("Noto Sans CJK 日本語 Ünïcödé");
    ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("Font"), font);
    ASSERT_TRUE(ini.UpdateFile());
    // The UTF-8 bytes appear unchanged on disk.
    EXPECT_TRUE(ReadAll(path).contains(font.toUtf8()));
    TKrvIniFile back(path);
    ASSERT_TRUE(back.Load());
    EXPECT_EQ(back.ReadString(QStringLiteral("Defaults"), QStringLiteral("Font"), QString()), font);
}

TEST(IniFile, DamagedAndHostileFilesLoadWhatTheyCan)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.cfg"));
    QByteArray bytes("[Defaults]\nGood=1\n");
    bytes += QByteArray(TKrvIniFile::MaxLineLength + 10, 'A') + "=huge\n";
    // The explicit length of 16 keeps the leading zero byte, which would otherwise end the
    // literal.
    bytes += QByteArray("\x00\xff\xfe\x80garbage\x01\x02=\xc3\x28\n", 16);
    bytes += "[Defaults\nAfter=2\n";
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "\nLast=3\n";
    ASSERT_TRUE(WriteAll(path, bytes));
    TKrvIniFile ini(path);
    // Load succeeds despite the damage, and the readable keys are kept.
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("Good"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("After"), QString()), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("Last"), QString()), QStringLiteral("3"));
    // A line longer than MaxLineLength does not become a key.
    EXPECT_FALSE(ini.Keys(QStringLiteral("Defaults")).contains(QString(TKrvIniFile::MaxLineLength + 10, u'A')));
}

TEST(IniFile, OnlyTheFirstMegabytesOfAnOversizedFileAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.cfg"));
    QByteArray bytes("[Defaults]\nFirst=1\n");
    // Each filler line is 1005 bytes, and lines are added until the text passes MaxFileSize by at
    // least 100 bytes.
    const QByteArray filler = "Key=" + QByteArray(1000, 'v') + "\n";
    while (bytes.size() < TKrvIniFile::MaxFileSize + 100)
        bytes += filler;
    bytes += "Beyond=1\n";
    ASSERT_TRUE(WriteAll(path, bytes));
    TKrvIniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("First"), QString()), QStringLiteral("1"));
    // "Beyond" lies past the read limit, so it is not loaded even though the load succeeds.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Defaults"), QStringLiteral("Beyond")));
}

TEST(IniFile, AFailedWriteLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.cfg"));
    ASSERT_TRUE(WriteAll(path, "[Defaults]\nOld=1\n"));
    TKrvIniFile ini(path);
    ASSERT_TRUE(ini.Load());
    // The 4096-character value makes the new text far longer than the 100 bytes the limit allows.
    ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("New"), QString(4096, u'x'));
    {
        // A full disk, as the process sees it: writes beyond 100 bytes fail.
        FileSizeLimit limit(100);
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_FALSE(ini.LastError().isEmpty());
    // The file on disk still holds the old image.
    EXPECT_EQ(ReadAll(path), QByteArray("[Defaults]\nOld=1\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.cfg")}); // no leftovers
    // The image is kept after the failure, so once the limit is lifted the same UpdateFile call
    // writes it.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_TRUE(ReadAll(path).contains("New=xxxx"));
}

TEST(StoreCtrl, IntegersReadLenientlyWithHexadecimalPrefix)
{
    struct Case {
        const char *name;
        const char *stored;
        std::int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"decimal",            "42",         42},
        {"negative",           "-16777211",  -16777211},
        {"plus sign",          "+7",         7},
        {"hex lower prefix",   "0x1F",       31},
        {"hex upper prefix",   "0X1f",       31},
        {"hex all bits",       "0xFFFFFFFF", -1},
        {"hex too long",       "0x100000000", -99},
        {"prefix alone",       "0x",         -99},
        {"not a number",       "abc",        -99},
        {"trailing garbage",   "12abc",      -99},
        {"beyond 32 bits",     "99999999999", -99},
        {"empty",              "",           -99},
        {"decimal float",      "1.5",        -99},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file; the store reads the Defaults section when no section is
        // set.
        StoreOnFile f(QByteArray("[Defaults]\nValue=") + c.stored + "\n");
        EXPECT_EQ(f.store.ReadInteger(QStringLiteral("Value"), -99), c.expected);
    }
}

TEST(StoreCtrl, BooleansAreOneAndZeroAndReadAsIntegers)
{
    StoreOnFile f("[Defaults]\nA=1\nB=0\nC=5\nD=yes\n");
    EXPECT_TRUE(f.store.ReadBoolean(QStringLiteral("A"), false));
    EXPECT_FALSE(f.store.ReadBoolean(QStringLiteral("B"), true));
    // Any non-zero integer is true, so 5 reads as true.
    EXPECT_TRUE(f.store.ReadBoolean(QStringLiteral("C"), false));
    // "yes" is not an integer, so the result is whatever default is passed, as this line and the
    // next show.
    EXPECT_TRUE(f.store.ReadBoolean(QStringLiteral("D"), true));
    EXPECT_FALSE(f.store.ReadBoolean(QStringLiteral("D"), false));
    EXPECT_TRUE(f.store.ReadBoolean(QStringLiteral("Missing"), true));
    f.store.WriteBoolean(QStringLiteral("E"), true);
    f.store.WriteBoolean(QStringLiteral("F"), false);
    // Booleans are written as the integers 1 and 0.
    EXPECT_EQ(f.store.ReadString(QStringLiteral("E"), QString()), QStringLiteral("1"));
    EXPECT_EQ(f.store.ReadString(QStringLiteral("F"), QString()), QStringLiteral("0"));
}

TEST(StoreCtrl, FloatsWrittenFixedWithTheLocaleSeparatorAndTrimmed)
{
    struct Case {
        const char *name;
        const char *locale;
        int decimals;
        long double value;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {"extended 2.5, 18 places",   "en_US", 18, 2.5L,        "2.5"},
        {"decimal comma",             "de_DE", 18, 2.5L,        "2,5"},
        {"whole value loses point",   "en_US", 18, 3.0L,        "3"},
        {"zero",                      "en_US", 18, 0.0L,        "0"},
        {"negative",                  "en_US", 15, -0.125L,     "-0.125"},
        {"SciMin",                    "en_US", 15, 1e-7L,       "0.0000001"},
        {"SciMax",                    "en_US", 15, 1e9L,        "1000000000"},
        {"no grouping",               "en_US", 2,  1234567.25L, "1234567.25"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PinnedLocale pin(c.locale);
        StoreOnFile f;
        f.store.WriteExtended(QStringLiteral("X"), c.decimals, c.value);
        EXPECT_EQ(f.store.ReadString(QStringLiteral("X"), QString()), QString::fromUtf8(c.text));
        // The trimmed text reads back equal to the value that was written.
        EXPECT_EQ(f.store.ReadExtended(QStringLiteral("X"), -1), c.value);
    }
}

TEST(StoreCtrl, FloatsThatAreNoNumberReadAsTheDefault)
{
    PinnedLocale pin("en_US");
    // Empty text, a word, and 1e99999, which overflows, all fall back to the default, while 12.5
    // parses.
    StoreOnFile f("[Defaults]\nA=\nB=abc\nC=1e99999\nD=12.5\n");
    EXPECT_EQ(f.store.ReadDouble(QStringLiteral("A"), 7.0), 7.0);
    EXPECT_EQ(f.store.ReadDouble(QStringLiteral("B"), 7.0), 7.0);
    EXPECT_EQ(f.store.ReadExtended(QStringLiteral("C"), 7.0L), 7.0L);
    EXPECT_EQ(f.store.ReadDouble(QStringLiteral("D"), 7.0), 12.5);
    EXPECT_EQ(f.store.ReadDouble(QStringLiteral("Missing"), 7.0), 7.0);
}

TEST(StoreCtrl, BufferedFileReachesTheDiskOnlyWhenForceClosed)
{
    // Buffered: the file is read once, on the first access.
    StoreOnFile f("[Defaults]\nA=1\n");
    EXPECT_EQ(f.store.ReadInteger(QStringLiteral("A"), 0), 1);
    ASSERT_TRUE(WriteAll(f.path, "[Defaults]\nA=2\n"));
    // Read once: a change on disk after the first read is not seen.
    EXPECT_EQ(f.store.ReadInteger(QStringLiteral("A"), 0), 1);
    f.store.WriteInteger(QStringLiteral("B"), 5);
    f.store.CloseStorage(); // a buffered file stays open
    EXPECT_TRUE(f.store.StorageOpen());
    EXPECT_EQ(ReadAll(f.path), QByteArray("[Defaults]\nA=2\n"));
    // The buffered image, still A=1 plus B=5, overwrites the A=2 written on disk in the meantime.
    ASSERT_TRUE(f.store.ForceCloseStorage());
    EXPECT_EQ(ReadAll(f.path), QByteArray("[Defaults]\nA=1\nB=5\n\n"));
}

TEST(StoreCtrl, DestroyingABufferedStoreWritesItsImage)
{
    QTemporaryDir dir;
    // The folders on the path do not exist yet.
    const QString path = dir.filePath(QStringLiteral("sub/folder/x.cfg"));
    {
        TKrvStoreCtrl store;
        store.SetStorageType(stBufferedIniFile);
        store.SetIniFile(path);
        store.WriteString(QStringLiteral("Font"), QStringLiteral("Arial"));
        EXPECT_FALSE(QFile::exists(path));
    }
    // The store's destructor writes its image and creates the missing folders.
    EXPECT_EQ(ReadAll(path), QByteArray("[Defaults]\nFont=Arial\n\n"));
}

TEST(StoreCtrl, PlainFileWritesEachValueAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    TKrvStoreCtrl store;
    store.SetIniFile(path);
    // SetIniFile on a store whose type was never set gives a plain file.
    EXPECT_EQ(store.StorageType(), stIniFile);
    store.WriteInteger(QStringLiteral("A"), 3);
    // A plain file is written at once, with no close.
    EXPECT_EQ(ReadAll(path), QByteArray("[Defaults]\nA=3\n\n"));
    store.CloseStorage();
    // Unlike the buffered type, CloseStorage really closes a plain file.
    EXPECT_FALSE(store.StorageOpen());
}

TEST(StoreCtrl, NoStorageReadsDefaultsAndWritesNothing)
{
    TKrvStoreCtrl store;
    store.SetStorageType(stNone);
    EXPECT_EQ(store.ReadString(QStringLiteral("A"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("A"), 5), 5);
    EXPECT_TRUE(store.ReadBoolean(QStringLiteral("A"), true));
    EXPECT_EQ(store.ReadDouble(QStringLiteral("A"), 1.5), 1.5);
    store.WriteString(QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_FALSE(store.StorageOpen());
    // With stNone no file object is ever made, and the write goes nowhere.
    EXPECT_EQ(store.IniFileObject(), nullptr);
    // No registry on this platform: the registry type behaves the same.
    store.SetStorageType(stRegistry);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("A"), 6), 6);
}

TEST(StoreCtrl, SectionNamesGetTheUserForPercentUser)
{
    const QString user = KrvStore::LoginName();
    ASSERT_FALSE(user.isEmpty());
    // %user% is matched without regard to case and may appear more than once in a name.
    EXPECT_EQ(KrvStore::ExpandUser(QStringLiteral("Settings-%user%")), QStringLiteral("Settings-") + user);
    EXPECT_EQ(KrvStore::ExpandUser(QStringLiteral("%USER%/%User%")), user + u'/' + user);
    StoreOnFile f;
    f.store.SetIniSection(QStringLiteral("Calc %UsEr%"));
    f.store.WriteInteger(QStringLiteral("A"), 1);
    // The expansion is applied to the section that SetIniSection set.
    EXPECT_EQ(f.store.CurrentSection(), QStringLiteral("Calc ") + user);
}

TEST(StoreCtrl, PathPrefixesExpandWithoutRegardToCase)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    // The %appdir% prefix expands without regard to case, and the backslash after it becomes '/'.
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%appdir%\\norveldevlib.ini")), appDir + QStringLiteral("/norveldevlib.ini"));
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%AppDir%\\x.ini")), KrvStore::ExpandPath(QStringLiteral("%APPDIR%\\x.ini")));
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%VideoDIR%/a.ini")), videos + QStringLiteral("/a.ini"));
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%videodir%/a.ini")), videos + QStringLiteral("/a.ini"));
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%TEMPDIR%/a")), QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/a"));
    // No shared video folder here: it expands to empty text.
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%ALLVideoDIR%/a.ini")), QStringLiteral("/a.ini"));
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("/plain/path.ini")), QStringLiteral("/plain/path.ini"));
    // An unknown placeholder is left as it is.
    EXPECT_EQ(KrvStore::ExpandPath(QStringLiteral("%UNKNOWN%/x")), QStringLiteral("%UNKNOWN%/x"));
}

TEST(StoreCtrl, CustomColoursUpToSixteenInKeyOrder)
{
    // Keys 0 to 15 are read in number order, not file order. The empty value is skipped, and key
    // 16 lies outside the range.
    StoreOnFile f("[Defaults]\nCustomColour 3=333\nCustomColour 0=000\nCustomColour 1=\nCustomColour 16=ignored\n");
    f.store.ReadCustomColors();
    EXPECT_EQ(f.store.CustomColors(), QStringList({QStringLiteral("000"), QStringLiteral("333")}));
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QString::number(i * 10);
    f.store.SetCustomColors(many);
    // Only the first 16 of the 20 colours are written, so key 16 keeps its old value.
    f.store.WriteCustomColors();
    EXPECT_EQ(f.store.ReadString(QStringLiteral("CustomColour 15"), QString()), QStringLiteral("150"));
    EXPECT_EQ(f.store.ReadString(QStringLiteral("CustomColour 16"), QString()), QStringLiteral("ignored"));
}

TEST(StoreCtrl, ChangingTheFileForceClosesTheOpenOne)
{
    StoreOnFile f;
    f.store.WriteInteger(QStringLiteral("A"), 1);
    const QString other = f.dir.filePath(QStringLiteral("other.cfg"));
    // Switching files flushes the old buffered image to its own path and leaves the store closed.
    f.store.SetIniFile(other);
    EXPECT_EQ(ReadAll(f.path), QByteArray("[Defaults]\nA=1\n\n"));
    EXPECT_FALSE(f.store.StorageOpen());
}

} // namespace

TEST(StoreCtrl, SectionChangedWhileOpenIsUsedAtOnce)
{
    // Buffered and plain files both stay open between reads; a new section must apply at once.
    for (const TKrvStorageType type : {stBufferedIniFile, stIniFile}) {
        // The type is cast to int so the trace can print it.
        SCOPED_TRACE(int{type});
        StoreOnFile f("[One]\nA=1\n[Two]\nA=2\n");
        // The fixture made the store buffered, so the type is set again and the file is reattached
        // under that type.
        f.store.SetStorageType(type);
        f.store.SetIniFile(f.path);
        f.store.SetIniSection(QStringLiteral("One"));
        ASSERT_TRUE(f.store.OpenStorage());
        EXPECT_EQ(f.store.ReadInteger(QStringLiteral("A"), 0), 1);
        f.store.SetIniSection(QStringLiteral("Two"));
        EXPECT_EQ(f.store.ReadInteger(QStringLiteral("A"), 0), 2);
        f.store.WriteInteger(QStringLiteral("B"), 3);
        f.store.SetIniSection(QStringLiteral("One"));
        // B was written under Two, so One has no B and the default 0 comes back.
        EXPECT_EQ(f.store.ReadInteger(QStringLiteral("B"), 0), 0);
        f.store.SetIniSection(QStringLiteral("Two"));
        EXPECT_EQ(f.store.ReadInteger(QStringLiteral("B"), 0), 3);
        f.store.ForceCloseStorage();
    }
}
