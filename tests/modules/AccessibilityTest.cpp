// Every page is usable without a mouse and by a screen reader: each control the Tab key reaches has
// a name that says what it is, and Tab goes round the page and back to the navigation list.

#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "Main.h"
#include "MainNavBar.h"
#include "ModulePages.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString AccessibleName(QWidget *w)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(w);
    return ai ? ai->text(QAccessible::Name).trimmed() : QString();
}

TEST(Accessibility, EveryFocusableControlHasANameAndTabReachesTheNavigation)
{
    RegisterModulePages();
    SetMsgHook([](TMsgForm::TKind, const QString &, const QString &) {});
    SetHelpHook([](int) {});
    TConfigHome home;
    auto dm = home.MakeDM();
    {
        TMainForm form(dm.get());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.FirstActivation();
        for (const TAppModule m : {modCalcYear, modCalcDate, modCalcDateTime, modCalcDateRange, modCalcDateTimeRange,
                                   modCalcTimeZone, modToolsDuration, modSplash}) {
            form.DisplayForm(m);
            QWidget *page = form.Page(m);
            if (!page)
                continue; // a page this build does not have yet
            QStringList unnamed;
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(page) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                    continue;
                // Parts of a compound control (a spin box's line edit, a view's viewport) speak
                // through their owner.
                if (w->parentWidget() && !(w->parentWidget()->focusPolicy() == Qt::NoFocus) && w->parentWidget() != page &&
                    w->focusProxy() == nullptr && w->parentWidget()->focusProxy() == w)
                    continue;
                if (AccessibleName(w).isEmpty())
                    unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
            }
            EXPECT_TRUE(unnamed.isEmpty()) << "page " << int(m) << ": " << unnamed.join(QStringLiteral(", ")).toStdString();

            // From the page's first control Tab reaches the navigation list, without getting stuck.
            form.activateWindow();
            (void)QTest::qWaitForWindowActive(&form);
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            QListWidget *list = form.NavBar->ItemList(form.NavBar->ActivePanel());
            bool reached = false;
            for (int i = 0; i < 300 && !reached; ++i) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : static_cast<QWidget *>(&form), Qt::Key_Tab);
                reached = list->hasFocus();
            }
            EXPECT_TRUE(reached) << "page " << int(m) << ": Tab never reached the navigation list";
        }
    }
    SetMsgHook({});
    SetHelpHook({});
}

} // namespace
