#pragma once
// The program's help: HTML pages compiled into the program, shown in a window of our own at the
// anchor of a help context. F1 anywhere opens the help at the context of the focused control (or
// the nearest parent that has one); Help buttons press F1.
//
// A widget names its context with the dynamic property "HelpContext" (an int).

#include <QString>
#include <QWidget>
#include <functional>

class QTextBrowser;

inline constexpr const char *HelpContextProperty = "HelpContext";

class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(QWidget *parent = nullptr);
    QTextBrowser *Browser() const { return FBrowser; }
    void ShowContext(int context);
    int CurrentContext() const { return FContext; }

private:
    QTextBrowser *FBrowser;
    int FContext = 0;
};

// The contexts the help files have an anchor for: `<a name="N">` in kalendo-help.html or in any
// page-*.html beside it. Any other context opens the contents.
bool HelpContextKnown(int context);
// The URL of a context's anchor.
QString HelpUrl(int context);
// The context of a widget: its own, else the nearest parent's, else the contents.
int HelpContextOf(const QWidget *widget);
void SetHelpContext(QWidget *widget, int context);

// Opens (or raises) the help window at the context.
void ShowHelp(int context);
// The help window, when it was opened.
THelpForm *HelpWindow();
// Closes and frees the help window, when it was opened.
void CloseHelp();
// Sends F1 to the focused control, as a Help button does.
void PressF1();
// Installed once on the application: F1 without modifiers opens the help of the focused control.
void InstallHelpKey();

// Replaces the window for every call (tests record the contexts this way); empty restores it.
void SetHelpHook(std::function<void(int context)> hook);
