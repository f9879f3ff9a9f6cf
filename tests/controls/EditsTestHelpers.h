#pragma once
// A shown, active window holding one edit and a plain edit after it, with the edit messages caught
// instead of shown, so that typing, leaving and the focus behave as for a user.

#include "KrvWidgetsEdits.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// Catches what edits tell the user while it lives.
class EditMessageCatcher {
public:
    EditMessageCatcher()
    {
        FPrevious = SetEditMessageHook([this](QWidget *, const QString &message) { FMessages << message; });
    }
    ~EditMessageCatcher() { SetEditMessageHook(std::move(FPrevious)); }
    EditMessageCatcher(const EditMessageCatcher &) = delete;
    EditMessageCatcher &operator=(const EditMessageCatcher &) = delete;

    int Count() const { return static_cast<int>(FMessages.size()); }
    QString Joined() const { return FMessages.join(u'|'); }
    void Clear() { FMessages.clear(); }

private:
    QStringList FMessages;
    TKrvEditMessageHook FPrevious;
};

template <typename Edit>
struct EditForm {
    QWidget form;
    Edit edit{&form};
    QLineEdit next{&form};
    TKrvUICtrl ui;
    EditMessageCatcher messages;
    int nullChanges = 0;

    EditForm()
    {
        edit.move(10, 30);
        next.setGeometry(10, 80, 100, 21);
        edit.OnNullChange = [this](QObject *) { ++nullChanges; };
        form.resize(300, 200);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        edit.setFocus();
    }
    // Tab to the next control and let a refused text take the focus back.
    void Leave()
    {
        if (!edit.hasFocus())
            edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Replaces the whole text by typing, then leaves.
    void TypeAndLeave(const QString &text)
    {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
        Leave();
    }
};
