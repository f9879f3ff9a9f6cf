/*
 * Shows the help HTML compiled into the program's resources in one shared help window, scrolled to
 * the anchor of a numeric context. ContextFiles reads the help files once and maps each numeric
 * anchor to the file that carries it. HelpContextKnown and HelpUrl consult that map and fall back
 * to HelpContextContents. The F1 filter on the application finds the focused widget's context with
 * HelpContextOf and passes it to ShowHelp. ShowHelp hands the context to a hook when one is set,
 * else creates, reparents or reuses the single THelpForm held in a guarded static pointer. PressF1
 * sends synthetic F1 events down the same path.
 */
#include "GeneralHelp.h"

#include "GeneralDS.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString kHelpFolder = QStringLiteral(":/kalendo/help/");
const QString kHelpPage = QStringLiteral("kalendo-help.html");

// Every anchor named by a number in the help files is a context, found by reading the files once,
// so a page's help only has to carry its anchors to be reachable from its controls.
const QHash<int, QString> &ContextFiles()
{
    // The lambda runs on the first call only, so the help resources are read once per run.
    static const QHash<int, QString> files = [] {
        QHash<int, QString> found;
        QStringList names = QDir(kHelpFolder).entryList({QStringLiteral("page-*.html")}, QDir::Files, QDir::Name);
        // The main page goes first, and the contains check below keeps the first file seen. So an
        // anchor found both there and in a page file maps to the main page, and among page files
        // the name-sorted first wins.
        names.prepend(kHelpPage);
        // Only an anchor whose first attribute is name with a digits-only value matches: `<a
        // name="120">` gives context 120, while `<a href="x" name="120">` gives nothing.
        static const QRegularExpression anchor(QStringLiteral("<a\\s+name=\"(\\d+)\""));
        for (const QString &name : names) {
            QFile file(kHelpFolder + name);
            // A help file that cannot be read is skipped, and its anchors count as unknown
            // contexts.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString html = QString::fromUtf8(file.readAll());
            for (auto it = anchor.globalMatch(html); it.hasNext();) {
                bool ok = false;
                // Digits too large for an int make toInt fail, so such an anchor is dropped rather
                // than stored as 0.
                const int context = it.next().captured(1).toInt(&ok);
                if (ok && !found.contains(context))
                    found.insert(context, name);
            }
        }
        return found;
    }();
    return files;
}

std::function<void(int)> &Hook()
{
    static std::function<void(int)> hook;
    return hook;
}

// QPointer becomes null once the window deletes itself on close, so the next ShowHelp builds a
// fresh window.
QPointer<THelpForm> &Window()
{
    static QPointer<THelpForm> window;
    return window;
}

class THelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad modifier is ignored, so Shift+F1 or Ctrl+F1 reach the widgets unchanged.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // The application filter sees the event for every receiver. Only the focus widget or a
        // top-level window may open help, which covers PressF1 sending to the active window when
        // nothing has focus. When both apply, the focus widget's context wins.
        if (!widget || (!widget->isWindow() && widget != QApplication::focusWidget()))
            return false;
        // Returning true consumes the key, so the focused control never sees F1.
        ShowHelp(HelpContextOf(QApplication::focusWidget() ? QApplication::focusWidget() : widget));
        return true;
    }
};
} // namespace

// Qt::Window keeps the form top-level even when ShowHelp gives it a modal dialog as parent.
THelpForm::THelpForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(AppTitle + QStringLiteral(" Help"));
    // Closing the main window ends the program even while the help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(QFont(Prefs.UIFontName, Prefs.UIFontSize));
    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // External links open in the desktop's browser instead of replacing the help page.
    FBrowser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(640, 560);
}

void THelpForm::ShowContext(int context)
{
    // FContext holds the context actually shown, so CurrentContext reports HelpContextContents
    // after an unknown context is requested.
    FContext = HelpContextKnown(context) ? context : HelpContextContents;
    FBrowser->setSource(QUrl(HelpUrl(FContext)));
    FBrowser->scrollToAnchor(QString::number(FContext));
}

bool HelpContextKnown(int context)
{
    return ContextFiles().contains(context);
}

QString HelpUrl(int context)
{
    if (!HelpContextKnown(context))
        context = HelpContextContents;
    // For context 120 anchored in page-a.html, this gives "qrc:/kalendo/help/page-a.html#120".
    return QStringLiteral("qrc") + kHelpFolder + ContextFiles().value(context) + u'#' + QString::number(context);
}

int HelpContextOf(const QWidget *widget)
{
    // The walk stops at the first widget whose property converts to a positive int. A widget set
    // to 0 therefore defers to its parent.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        bool ok = false;
        const int context = w->property(HelpContextProperty).toInt(&ok);
        if (ok && context > 0)
            return context;
    }
    return HelpContextContents;
}

void SetHelpContext(QWidget *widget, int context)
{
    widget->setProperty(HelpContextProperty, context);
}

void ShowHelp(int context)
{
    if (Hook()) {
        Hook()(context);
        return;
    }
    // Under a modal dialog only its own children take input: the help window becomes one of them.
    QWidget *modal = QApplication::activeModalWidget();
    if (!Window()) {
        Window() = new THelpForm(modal);
        Window()->setAttribute(Qt::WA_DeleteOnClose);
    } else if (Window()->parentWidget() != modal) {
        // Passing Qt::Window again keeps the form top-level. setParent hides the window, and the
        // show() below brings it back.
        Window()->setParent(modal, Qt::Window);
    }
    Window()->ShowContext(context);
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
}

THelpForm *HelpWindow()
{
    return Window();
}

void CloseHelp()
{
    // When no window exists, the pointer is null and nothing is deleted. Otherwise the QPointer
    // clears itself.
    delete Window().data();
}

void PressF1()
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    // sendEvent delivers at once, so the application filter has handled the press before this
    // function returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void InstallHelpKey()
{
    // The static pointer makes every later call a no-op. The filter is a child of qApp and goes
    // away with it.
    static THelpKeyFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new THelpKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

void SetHelpHook(std::function<void(int context)> hook)
{
    Hook() = std::move(hook);
}
