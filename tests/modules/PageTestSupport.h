#pragma once
// What the page tests share: one page on a private data module, shown and active, with the
// program's messages caught, and typing into its edits as a user does.

#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "KrvWidgetsGroupCtrls.h"
#include "ModulePages.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class IMainWindow;

// Types text over the edit's text and leaves the edit with leave (Tab, or Enter).
inline void TypeOver(QWidget *edit, const QString &text, Qt::Key leave = Qt::Key_Tab)
{
    edit->setFocus();
    QCoreApplication::processEvents();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, leave);
    QCoreApplication::processEvents();
}

template <typename Page>
class PageFixture : public ::testing::Test {
protected:
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm;
    QStringList messages;
    std::unique_ptr<Page> page;
    // A fixture may change these before SetUp runs.
    QSize pageSize{1200, 800};
    IMainWindow *mainWindow = nullptr;

    // The data module is made here, after the fixture's own members (pinned zones, the clock).
    void SetUp() override
    {
        dm = home.MakeDM();
        RegisterModulePages();
        SetMsgHook([this](TMsgForm::TKind, const QString &, const QString &text) { messages << text; });
        page = std::make_unique<Page>(nullptr, mainWindow, dm.get());
        page->resize(pageSize);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    void TearDown() override
    {
        page.reset();
        SetMsgHook({});
    }

    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        T *w = page->template findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void SetCalendar(TKrvCalendarType type) { Find<TKrvRadioGroup>("CalendarTypeRG")->SetItemIndex(type == krvJulian ? 1 : 0); }
    void TypeInto(QWidget *edit, const QString &text, Qt::Key leave = Qt::Key_Tab) { TypeOver(edit, text, leave); }
};
