#pragma once
// Starts a writer that rewrites one file over and over, alternating between two images, and kills
// it (kill -9) at random moments, many times: after each kill the file must be one image whole.
// Used for the configuration file and the saved log.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace killrounds {

// program is started with args and prints a line once its first write is done.
inline void Run(const QString &program, const QStringList &args, const QString &path, const QByteArray (&expected)[2])
{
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
        child.start(program, args);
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

} // namespace killrounds
