// The configuration file under a writer killed at random moments (kill -9, many times): the file
// is always whole, either the image before the write or the one after it, never a mix or a cut.

#include "KrvIniFiles.h"
#include "child/IniKillImages.h"
#include "child/KillRounds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    killrounds::Run(QStringLiteral(KALENDO_INI_CHILD), {path}, path, expected);
}
