// The saved log under a writer killed at random moments (kill -9, many times): the file is always
// whole, either the log before the save or the one after it, never a mix or a cut.

#include "../settings/child/KillRounds.h"
#include "child/LogKillImages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LogKill, KilledSaveLeavesOldOrNewLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("calculations.log"));
    const QByteArray expected[2] = {logkill::Image(0), logkill::Image(1)};
    killrounds::Run(QStringLiteral(KALENDO_LOG_CHILD), {path}, path, expected);
}
