#include "GeneralAppStart.h"

#include "GeneralDM.h"
#include "GeneralDS.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "Main.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A request to end (logout, shutdown, Ctrl+C in a terminal) closes the program the ordinary way,
// so that the preferences are saved, instead of ending it on the spot. The handler only writes a
// byte; the event loop does the rest.
int gSignalPipe[2] = {-1, -1};

void OnEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[0], &byte, 1);
}

void CloseOnEndSignals(QObject *context)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[1], &byte, 1);
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}
} // namespace

int TAppStartup::Run(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The executable's folder becomes the current directory.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QApplication::setApplicationName(AppTitle);
    QApplication::setApplicationDisplayName(AppTitle);
    QApplication::setQuitOnLastWindowClosed(true);
    InstallHelpKey();
    CloseOnEndSignals(&app);

    int code = 0;
    auto dm = std::make_unique<TGeneralDM>();
    {
        TMainForm mainForm(dm.get());
        mainForm.show();
        code = QApplication::exec();
        // Leaving this block destroys the main window: geometry recorded, pages freed, the
        // preferences saved into the store's image.
    }
    QString error;
    if (!dm->WriteConfigFile(&error)) {
        ShowWarning(QStringLiteral("Preferences Not Saved"),
                    QStringLiteral("The preferences could not be written to<br>%1<br><br>%2")
                        .arg(ConfigFileName().toHtmlEscaped(), error.toHtmlEscaped()));
        code = code ? code : 1;
    }
    dm.reset();
    return code;
}
