#pragma once
// What every preferences page shares: the header bar (Save, Factory, Restore, Help and the page's
// title) over a scrolled content area, and the page's part in re-applying the preferences.
//
// A page derives from TPrefPageBase, builds its controls on Content(), and implements
//   UpdateChanges()  fill the controls from the settings (after creation, Factory and Restore);
//   Factory()        set the page's settings to their recommended values;
//   Arrange()        lay the controls out at the page's present font and size Content().
// and calls UpdateForm() at the end of its constructor. A control's change writes its setting and,
// where other windows show it, calls ReapplyPreferences().
//
// Save and Restore act on the whole configuration, not only on the page's own settings: Save puts
// every setting into the store's in-memory image (the file is written from it at exit), Restore
// reads that image back.

#include "GeneralInterfaces.h"

#include <QString>

class IMainWindow;
class QLabel;
class QScrollArea;
class QToolButton;
class TGeneralDM;

class TPrefPageBase : public TAppPage {
    Q_OBJECT
public:
    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TPrefPageBase(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm, const QString &title, int helpContext);

    // The UI font to the page, the title's font, the layout; with FromMain false (and when the page
    // calls back at all) the main window then re-applies the preferences to every page.
    void UpdatePreferences(bool FromMain) override;

    // The buttons' actions, for the buttons and the main window's Ctrl+S, Alt+F and Ctrl+R.
    void DoSave();
    void DoFactory();
    void DoRestore();

    // Fills every control from the settings.
    virtual void UpdateChanges() = 0;

    QWidget *Content() const { return FContent; }
    QScrollArea *Scroll() const { return FScroll; }
    QLabel *Title() const { return FTitle; }
    QToolButton *SaveBtn() const { return FSaveBtn; }
    QToolButton *FactoryBtn() const { return FFactoryBtn; }
    QToolButton *RestoreBtn() const { return FRestoreBtn; }
    QToolButton *HelpBtn() const { return FHelpBtn; }
    TGeneralDM *DM() const { return FDM; }
    IMainWindow *MainWindow() const { return FMainWindow; }

    // The texts of the header buttons.
    static QString SaveHint();
    static QString FactoryHint();
    static QString RestoreHint();
    static QString HelpHint();
    static QString SavedMessage();

protected:
    virtual void Factory() = 0;
    virtual void Arrange() = 0;
    // False for a page the main window re-applies with FromMain false and which must not call back
    // (the printing and updates pages): its UpdatePreferences(false) stays with itself.
    virtual bool CallsMainBack() const { return true; }

    // The end of a page's construction: the controls from the settings, the preferences applied.
    void UpdateForm();
    // After a change other windows show: this page, then (through the main window) every window.
    void ReapplyPreferences();

    // Height of one row of controls at the page's font (edits, combos, check boxes alike).
    int RowHeight() const;

private:
    void UpdateMainWindow();

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    QLabel *FTitle = nullptr;
    QToolButton *FSaveBtn = nullptr;
    QToolButton *FFactoryBtn = nullptr;
    QToolButton *FRestoreBtn = nullptr;
    QToolButton *FHelpBtn = nullptr;
    QScrollArea *FScroll = nullptr;
    QWidget *FContent = nullptr;
};

// The pages' check boxes: named, captioned (the accessible name too), hinted, coloured by ui.
class TKrvCheckBox;
class TKrvUICtrl;
TKrvCheckBox *NewPrefCheck(QWidget *parent, const char *name, const QString &caption, const QString &hint, TKrvUICtrl *ui);

// The square button beside a colour box that opens the box's colour dialog; accessibleName says
// which colour it picks.
class TKrvColorComboBox;
class QToolButton;
QToolButton *NewPickColourButton(QWidget *parent, const char *name, TKrvColorComboBox *combo, const QString &accessibleName);

// Shows the font of the setting in the font box; a font this desktop lacks shows as the font that
// stands in for it, while the setting keeps its name.
class TKrvFontComboBox;
void ShowFontInUse(TKrvFontComboBox *combo, const QString &fontName);

// The mouse cursor shows the hourglass for the lifetime of the guard.
struct TPrefWaitCursor {
    TPrefWaitCursor();
    ~TPrefWaitCursor();
    TPrefWaitCursor(const TPrefWaitCursor &) = delete;
    TPrefWaitCursor &operator=(const TPrefWaitCursor &) = delete;
};
