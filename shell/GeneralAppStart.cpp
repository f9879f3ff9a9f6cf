#include "GeneralAppStart.h"

#include "GeneralDM.h"
#include "GeneralDS.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "Main.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <dlfcn.h>
#include <thread>
#include <cstdio>
#include <ctime>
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

// For bench/startup.sh: with KALENDO_BENCH_FIRST_FRAME set, the wall-clock time in nanoseconds
// at which the first frame of a window was painted goes to stdout, and the program closes the
// ordinary way.
class TFirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !w || !w->isWindow() || FSeen)
            return false;
        FSeen = true;
        // Runs once the paint event and the flush that follows it are done.
        QTimer::singleShot(0, qApp, [] {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            std::printf("first-frame-ns %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
            QApplication::closeAllWindows();
            QApplication::quit();
        });
        return false;
    }

private:
    bool FSeen = false;
};

// fontconfig's own initialisation, which Qt's font database would otherwise run on first use. It
// is thread-safe; the library is already loaded with Qt, so it is looked up rather than linked.
void WarmFontConfiguration()
{
    using FcInitFn = int (*)();
    if (auto init = reinterpret_cast<FcInitFn>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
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
    // The font configuration (some tens of XML files) is read on the other processor while the
    // application and the window are set up; the first text needs it.
    std::thread fonts(WarmFontConfiguration);
    QApplication app(argc, argv);
    // The executable's folder becomes the current directory.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // No display name: Qt would append it to every caption ("Kalendo Pro v10.2 — Kalendo Pro").
    QApplication::setApplicationName(AppTitle);
    // The desktop (Wayland in particular) matches the window to the installed desktop entry, and
    // so to its icon and name, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KALENDO_APP_ID));
    QApplication::setQuitOnLastWindowClosed(true);
    InstallHelpKey();
    CloseOnEndSignals(&app);
    if (qEnvironmentVariableIsSet("KALENDO_BENCH_FIRST_FRAME"))
        app.installEventFilter(new TFirstFrameProbe(&app));

    int code = 0;
    auto dm = std::make_unique<TGeneralDM>();
    fonts.join();
    {
        TMainForm mainForm(dm.get());
        mainForm.show();
        code = QApplication::exec();
        CloseHelp();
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
