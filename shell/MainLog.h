#pragma once
// The calculation log panel at the bottom of the main window: a toolbar and the list of lines.
// What the operations do with the lines is in GeneralLogText; this panel wires them to the
// buttons, the dialogs and the printer. The dialogs and the printer are reached through
// replaceable runners, so that tests can stand in for the user.

#include "GeneralIcons.h"
#include "GeneralLogText.h"
#include "GeneralSaveDialog.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QToolButton;
class QPrinter;

class TLogPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShownHeight = 210;

    explicit TLogPanel(QWidget *parent = nullptr);

    QStringList Lines() const;
    int SelectedIndex() const;
    bool Hidden() const { return FHidden; }
    void SetHidden(bool value);
    // The UI font for the list, 2 points larger and bold for the label; the list's background.
    void ApplyPreferences(const QFont &uiFont, const QColor &listBackground);

    // Log (F2): appends the current page's line when it is not empty and selects it.
    void DoLog();
    void DoClear();
    void DoDelete();
    void DoCopy();
    void DoSave();
    void DoPrint();
    void DoComments();
    void DoToggleHide();
    // Appends lines without changing the selection.
    void AppendLines(const QStringList &lines);

    QToolButton *LogBtn;
    QToolButton *ClearLogBtn;
    QToolButton *DelLogLineBtn;
    QToolButton *CopyLogBtn;
    QToolButton *SaveLogBtn;
    QToolButton *PrintLogBtn;
    QToolButton *CommentsLogBtn;
    QToolButton *HideLogBtn;
    QLabel *LogLabel;
    QListWidget *LogList;

    // The current page's log line.
    std::function<QString()> OnGetLogInfo;
    // The hidden state changed (the main window re-lays itself out and records the preference).
    std::function<void(bool hidden)> OnHiddenChange;
    std::function<TSaveChoice()> SaveDialogRunner;
    std::function<bool(TPaperComments &comments)> CommentDialogRunner;
    // Prints the lines; the default shows the print preview, from which the user prints.
    std::function<void(const QStringList &lines)> PrintRunner;

protected:
    void changeEvent(QEvent *event) override;

private:
    QToolButton *AddButton(const char *name, const QString &caption, const QString &hint, TAppIcon icon);
    void UpdateIcons();
    QWidget *FToolbar;
    bool FHidden = false;
};

// Prints the lines on the printer with the printing preferences (font, margins), under a heading of
// the program's name and the date, with page numbers.
TPrintLayout PrintLogWithPreferences(QPrinter &printer, const QStringList &lines, const QDate &date = QDate::currentDate());
