// The configuration file under a writer killed at random moments (kill -9, many times): the file
// is always whole, either the image before the write or the one after it, never a mix or a cut.

#include "KrvIniFiles.h"
#include "child/IniKillImages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

TEST(IniKill, KilledWriterLeavesOldOrNewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kalendo.ini"));
    QByteArray expected[2];
    for (int i = 0; i < 2; ++i) {
        TKrvIniFile image;
        image.SetText(inikill::Image(i));
        expected[i] = image.Text();
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    // Microseconds after the first write. A slow build (sanitizers, a busy machine) writes more
    // slowly, so the window widens until kills land after a later write as well as during one.
    int window = 20000;
    int seen[2] = {0, 0};
    for (int round = 0; round < 400 && (round < 100 || seen[0] == 0 || seen[1] == 0); ++round) {
        if (round > 0 && round % 20 == 0 && seen[1] == 0 && window < 2000000)
            window *= 2;
        std::uniform_int_distribution<int> wait(0, window);
        QProcess child;
        child.start(QStringLiteral(KALENDO_INI_CHILD), {path});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << child.readAllStandardError().constData();
        std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "round " << round;
        const QByteArray bytes = file.readAll();
        const bool isOld = bytes == expected[0];
        ASSERT_TRUE(isOld || bytes == expected[1]) << "round " << round << ": " << bytes.size() << " bytes";
        ++seen[isOld ? 0 : 1];
    }
    // Both images were caught, so the kills did land in the middle of the writing.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}
