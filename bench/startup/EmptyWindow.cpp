// The yardstick of bench/startup.sh: an empty Qt Widgets window of the program's design size,
// built with the same compiler and build type, reporting its first frame the way the program does.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {
class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !w || !w->isWindow() || seen)
            return false;
        seen = true;
        QTimer::singleShot(0, qApp, [] {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            std::printf("first-frame-ns %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
            QApplication::quit();
        });
        return false;
    }

private:
    bool seen = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.installEventFilter(new FirstFrameProbe(&app));
    QWidget window;
    window.resize(1126, 776);
    window.setWindowTitle(QStringLiteral("Empty"));
    window.show();
    return QApplication::exec();
}
