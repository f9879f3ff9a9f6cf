#pragma once
// The hidden special days dialog: one entry per day of every family the special-days component
// knows, ticked when the day is hidden. A tick takes effect at once, so closing with Esc keeps what
// was ticked. The entries come from the families' own day names, not from one year's list, so a
// day that does not occur in the year on show can still be hidden and shown again.

#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TGeneralDM;
class TKrvSpecialDays;

inline constexpr int HelpContextHiddenDays = 32700;

class THiddenForm : public QDialog {
    Q_OBJECT
public:
    THiddenForm(TKrvSpecialDays *specialDays, QWidget *owner = nullptr);

    // Refills the list from the component (on creation and after "Clear All").
    void UpdateListBox();

    QListWidget *List() const { return FList; }
    QPushButton *DoneBtn() const { return FDoneBtn; }
    QPushButton *ClearAllBtn() const { return FClearAllBtn; }
    QPushButton *SelectAllBtn() const { return FSelectAllBtn; }
    QPushButton *HelpBtn() const { return FHelpBtn; }

private:
    void ItemChanged(QListWidgetItem *item);
    void SetAll(bool hidden);

    TKrvSpecialDays *FSpecialDays;
    QListWidget *FList;
    QPushButton *FDoneBtn;
    QPushButton *FClearAllBtn;
    QPushButton *FSelectAllBtn;
    QPushButton *FHelpBtn;
    bool FFilling = false;
};

// The family name an entry's caption carries: "National", "Christian", "Hebrew", "Muslim", or
// empty for any other category.
QString SpecialDayFamilyName(int category);

// Runs the dialog over the data module's special days (the program's when dm is null), owned by
// the active window; true when it was closed with "Done".
bool ShowHiddenDays(TGeneralDM *dm = nullptr);
