#include "GeneralDS.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An installation laid out as `cmake --install` lays it out under a temporary prefix, with the
// desktop's data folders pointed at a folder of the test's own; restores AppFolder and the
// environment afterwards.
class TStagedInstall {
public:
    TStagedInstall()
        : FSavedAppFolder(AppFolder)
        , FSavedDataHome(qgetenv("XDG_DATA_HOME"))
        , FSavedDataDirs(qgetenv("XDG_DATA_DIRS"))
    {
        QDir().mkpath(Bin());
        QDir().mkpath(Installed());
        QDir().mkpath(Shared());
        qputenv("XDG_DATA_HOME", (FRoot.path() + QStringLiteral("/home-data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (FRoot.path() + QStringLiteral("/xdg")).toLocal8Bit());
        AppFolder = Bin();
    }
    ~TStagedInstall()
    {
        AppFolder = FSavedAppFolder;
        Restore("XDG_DATA_HOME", FSavedDataHome);
        Restore("XDG_DATA_DIRS", FSavedDataDirs);
    }
    QString Bin() const { return FRoot.path() + QStringLiteral("/usr/bin/"); }
    QString Installed() const { return QDir::cleanPath(Bin() + QStringLiteral(KALENDO_DATA_FROM_BIN_DIR)) + u'/'; }
    QString Shared() const { return FRoot.path() + QStringLiteral("/xdg/" KALENDO_DATA_SUBDIR "/"); }

    static void Put(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Version 1.0.0\n");
    }

private:
    static void Restore(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QTemporaryDir FRoot;
    QString FSavedAppFolder;
    QByteArray FSavedDataHome;
    QByteArray FSavedDataDirs;
};

} // namespace

TEST(AppDataFile, TheInstalledDataFolderIsBesideTheBinariesPrefix)
{
    // Staged under any prefix the program reaches <prefix>/share/kalendo from <prefix>/bin.
    TStagedInstall stage;
    EXPECT_TRUE(stage.Installed().endsWith(QStringLiteral("/usr/share/kalendo/"))) << stage.Installed().toStdString();
}

TEST(AppDataFile, BesideTheExecutableThenTheInstalledDataFolderThenTheDesktopsDataFolders)
{
    TStagedInstall stage;
    // Nowhere: the name beside the executable, which the file viewer then leaves alone.
    EXPECT_EQ(WhatsNewFileName(), stage.Bin() + QStringLiteral("whatsnew.txt"));
    EXPECT_FALSE(QFile::exists(WhatsNewFileName()));

    TStagedInstall::Put(stage.Shared() + QStringLiteral("whatsnew.txt"));
    EXPECT_EQ(WhatsNewFileName(), stage.Shared() + QStringLiteral("whatsnew.txt"));

    TStagedInstall::Put(stage.Installed() + QStringLiteral("whatsnew.txt"));
    EXPECT_EQ(WhatsNewFileName(), stage.Installed() + QStringLiteral("whatsnew.txt"));

    // A portable copy or a build tree keeps its own file beside the executable.
    TStagedInstall::Put(stage.Bin() + QStringLiteral("whatsnew.txt"));
    EXPECT_EQ(WhatsNewFileName(), stage.Bin() + QStringLiteral("whatsnew.txt"));
}
