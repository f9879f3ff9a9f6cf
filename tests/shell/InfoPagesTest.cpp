/*
 * Tests the information page, the read-only file viewer and the way the main window reaches both.
 * Each test swaps hooks set through static setters (open-URL, message, help, calculator exec) for
 * lambdas that record what they receive. It then clears them with empty functions so later tests
 * get the default behaviour again. The viewer tests write their input into a QTemporaryDir and
 * check the shown text, title, help context and size cut-off. The last test registers page
 * creators and drives the window by keys and by the navigation bar.
 */
#include "GeneralDlgCalculator.h"
#include "GeneralDlgFileViewer.h"
#include "GeneralDlgMsg.h"
#include "GeneralDS.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "Main.h"
#include "MainNavBar.h"
#include "ModuleSplash.h"
#include "ShellTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Writes bytes to name inside dir and returns the full path. The open and write results are not
// checked, so a failed write only shows up later as wrong text in the assertion that reads the
// file. Writing the same name again truncates and replaces the old content, which the What's New
// test relies on.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}
} // namespace

TEST(InfoPage, ShowsVersionFoldersAndOpensTheDataFolder)
{
    TConfigHome home;
    // The module is held in dm for the whole test, so it outlives the page built below.
    auto dm = home.MakeDM();
    std::vector<QUrl> opened;
    QStringList messages;
    bool canOpen = true;
    // The hook hands back canOpen, so flipping that flag later makes the same button see a failed
    // open without needing a real desktop.
    TSplashForm::SetOpenUrlHook([&](const QUrl &url) { opened.push_back(url); return canOpen; });
    SetMsgHook([&](TMsgForm::TKind, const QString &, const QString &text) { messages << text; });
    {
        // The page lives in its own block, so it is destroyed while the recording hooks are still
        // installed and before they are cleared.
        TSplashForm page;
        EXPECT_EQ(page.Header()->text(), QStringLiteral("Kalendo Pro - Date / Time Calculator"));
        // The header is eight points above the page's own font: a 9-point page gives a 17-point
        // header.
        EXPECT_EQ(page.Header()->font().pointSize(), page.font().pointSize() + 8);
        EXPECT_EQ(page.DataFolderLabel()->text(), QStringLiteral("Application Data Folder: ") + QDir::toNativeSeparators(DataFolder));
        EXPECT_NE(page.findChild<QLabel *>(QStringLiteral("ReleaseDateLbl"))->text().indexOf(QStringLiteral("Release Date: ")), -1);

        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The button lies 10 pixels below the data-folder line, 10 from the left.
        EXPECT_EQ(page.OpenDataFolderBtn()->x(), 10);
        // geometry().bottom() is the label's last pixel row, so +1 is the first row below it, then
        // the 10-pixel gap follows. A label at y 40 with height 20 has bottom 59, which puts the
        // button at y 70.
        EXPECT_EQ(page.OpenDataFolderBtn()->y(), page.DataFolderLabel()->geometry().bottom() + 1 + 10);

        QTest::mouseClick(page.OpenDataFolderBtn(), Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(DataFolder));
        // After a successful open the folder is on disk and no message was raised.
        EXPECT_TRUE(QDir(DataFolder).exists());
        EXPECT_TRUE(messages.isEmpty());

        // A desktop with no file manager is told so, not silently ignored.
        canOpen = false;
        // The same click now gets false from the hook and must raise exactly one message naming
        // the missing file manager.
        QTest::mouseClick(page.OpenDataFolderBtn(), Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_NE(messages[0].indexOf(QStringLiteral("No file manager")), -1);
    }
    // Empty hooks restore the default behaviour, because the setters are static and would
    // otherwise keep lambdas that point at this test's locals.
    TSplashForm::SetOpenUrlHook({});
    SetMsgHook({});
}

TEST(FileViewer, AMissingFileLeavesThePageAndASecondLoadReplacesTextAndContext)
{
    QTemporaryDir dir;
    const QString first = WriteFile(dir, QStringLiteral("first.txt"), "Version 2\n- caf\xc3\xa9 fixes\n");
    const QString second = WriteFile(dir, QStringLiteral("second.txt"), "Version 3\n");
    TFileViewerForm page;

    // Nothing to show yet, and a missing file changes nothing.
    EXPECT_FALSE(page.AssignFile(dir.filePath(QStringLiteral("missing.txt")), 10750));
    EXPECT_TRUE(page.Viewer()->toPlainText().isEmpty());
    EXPECT_EQ(page.property(HelpContextProperty).toInt(), 0);

    ASSERT_TRUE(page.AssignFile(first, 10750));
    EXPECT_EQ(page.Viewer()->toPlainText(), QStringLiteral("Version 2\n- caf\u00e9 fixes\n"));
    EXPECT_EQ(page.Title()->text(), QDir::toNativeSeparators(first));
    // The context passed to AssignFile is found on the viewer control, and also on the page
    // through HelpContextProperty, as checked at the end.
    EXPECT_EQ(HelpContextOf(page.Viewer()), 10750);
    EXPECT_TRUE(page.Viewer()->isReadOnly());

    // A failed load after a good one keeps the old text and the old context 10750, even though it
    // was called with 0.
    EXPECT_FALSE(page.AssignFile(dir.filePath(QStringLiteral("gone.txt")), 0));
    EXPECT_EQ(page.Viewer()->toPlainText(), QStringLiteral("Version 2\n- caf\u00e9 fixes\n"));
    EXPECT_EQ(HelpContextOf(page.Viewer()), 10750);
    // A folder of that name is no file either.
    EXPECT_FALSE(page.AssignFile(dir.path(), 0));

    ASSERT_TRUE(page.AssignFile(second, 4242));
    EXPECT_EQ(page.Viewer()->toPlainText(), QStringLiteral("Version 3\n"));
    // FileName stores the absolute path of the loaded file, not the path as it was passed in.
    EXPECT_EQ(page.FileName(), QFileInfo(second).absoluteFilePath());
    EXPECT_EQ(page.property(HelpContextProperty).toInt(), 4242);
}

// A file beyond the size limit shows its first whole lines and says so; a character split at the
// cut is dropped rather than shown as a replacement mark, and a file within the limit is whole.
TEST(FileViewer, AnOversizedFileShowsItsStartAndSaysSo)
{
    QTemporaryDir dir;
    TFileViewerForm page;
    // The C locale makes the number inside the truncation note come out in a fixed form.
    page.setLocale(QLocale::c());
    page.SetMaxBytes(20);
    // With a 20-byte limit, "line one\n" takes 9 bytes and "line two\n" ends at 18. The cut at 20
    // falls two bytes into "line three", so that partial line is dropped and the note is added
    // after the two whole lines.
    ASSERT_TRUE(page.AssignFile(WriteFile(dir, QStringLiteral("big.txt"), "line one\nline two\nline three\n"), 0));
    EXPECT_EQ(page.Viewer()->toPlainText(), QStringLiteral("line one\nline two\n[Only the first 20 bytes of this file are shown.]"));

    // One long line: cut at the limit, inside the two bytes of "é".
    ASSERT_TRUE(page.AssignFile(WriteFile(dir, QStringLiteral("long.txt"), QByteArray(19, 'x') + "\xc3\xa9 and more"), 0));
    EXPECT_EQ(page.Viewer()->toPlainText(), QString(19, u'x') + QStringLiteral("\n[Only the first 20 bytes of this file are shown.]"));

    // A file of exactly the limit is shown whole with no note, so the limit is inclusive.
    ASSERT_TRUE(page.AssignFile(WriteFile(dir, QStringLiteral("fits.txt"), QByteArray(20, 'y')), 0));
    EXPECT_EQ(page.Viewer()->toPlainText(), QString(20, u'y'));
    EXPECT_GE(TFileViewerForm::DefaultMaxBytes, 1024 * 1024);
}

TEST(FileViewer, WordWrapScrollBarsEscAndHelp)
{
    std::vector<int> contexts;
    SetHelpHook([&](int c) { contexts.push_back(c); });
    QTemporaryDir dir;
    TFileViewerForm page;
    // One 400-character line is far wider than the 300-pixel page, so without wrapping it needs a
    // horizontal scroll bar.
    page.AssignFile(WriteFile(dir, QStringLiteral("w.txt"), QByteArray(400, 'x') + '\n'), 10750);
    int closes = 0;
    page.OnClose = [&] { ++closes; };
    page.resize(300, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    // Wrapped: only the vertical bar; unwrapped: both.
    EXPECT_TRUE(page.WordWrapCB()->isChecked());
    EXPECT_EQ(page.Viewer()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(page.Viewer()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(page.Viewer()->horizontalScrollBar()->isVisible());
    // Clicking the box turns wrapping off and switches the viewer to NoWrap, and the horizontal
    // bar appears.
    QTest::mouseClick(page.WordWrapCB(), Qt::LeftButton);
    EXPECT_EQ(page.Viewer()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(page.Viewer()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(page.Viewer()->horizontalScrollBar()->isVisible());

    // The help button sends the context given to AssignFile, here 10750, to the help hook.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("HelpBtn")), Qt::LeftButton);
    EXPECT_EQ(contexts, std::vector<int>{10750});

    page.Viewer()->setFocus();
    // Escape in the viewer calls OnClose exactly once.
    QTest::keyClick(page.Viewer(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    SetHelpHook({});
}

// The window's What's New item and Shift+F9 load the file with their help contexts, Esc goes back
// to the information page, and F12 opens the calculator.
TEST(InfoPages, TheMainWindowLoadsTheViewerAndOpensTheCalculator)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    SetPageCreator(modSplash, [](QWidget *owner, IMainWindow *) { return new TSplashForm(owner); });
    SetPageCreator(modFileView, [](QWidget *owner, IMainWindow *) { return new TFileViewerForm(owner); });
    TMainForm form(dm.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.FirstActivation();
    QTemporaryDir dir;
    const QString savedAppFolder = AppFolder;
    // AppFolder points at the temporary folder, with the trailing slash it is expected to have, so
    // the window reads whatsnew.txt from there. The old value is put back at the end.
    AppFolder = dir.path() + u'/';
    WriteFile(dir, QStringLiteral("whatsnew.txt"), "first\n");

    // Shift+F9 loads What's New into the viewer with its own help context.
    ASSERT_TRUE(form.HandleKey(Qt::Key_F9, Qt::ShiftModifier));
    auto *viewer = dynamic_cast<TFileViewerForm *>(form.CurrentPage());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Viewer()->toPlainText(), QStringLiteral("first\n"));
    EXPECT_EQ(viewer->property(HelpContextProperty).toInt(), HelpContextWhatsNew);

    WriteFile(dir, QStringLiteral("whatsnew.txt"), "second\n");
    // Choosing Info item 1 reads the rewritten file into the same viewer object and sets that
    // item's context, which is 0.
    form.NavBar->OnItemChosen(npInfo, 1);
    EXPECT_EQ(viewer->Viewer()->toPlainText(), QStringLiteral("second\n"));
    EXPECT_EQ(viewer->property(HelpContextProperty).toInt(), 0);

    // Escape in the viewer takes the window back to the splash module.
    QTest::keyClick(viewer->Viewer(), Qt::Key_Escape);
    EXPECT_EQ(form.CurrentModule(), modSplash);

    int opened = 0;
    // The exec hook cancels the dialog and returns 0 at once, so F12 can be tested without a modal
    // loop.
    SetCalculatorExecHook([&](TCalculatorForm *d) {
        ++opened;
        d->Cancel();
        return 0;
    });
    EXPECT_TRUE(form.HandleKey(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(opened, 1);
    // Both pages and the dialog have their help.
    EXPECT_TRUE(HelpContextKnown(HelpContextSplash));
    EXPECT_TRUE(HelpContextKnown(HelpContextCalculator));
    EXPECT_TRUE(HelpContextKnown(HelpContextWhatsNew));
    SetCalculatorExecHook({});
    AppFolder = savedAppFolder;
}
