// Loaded into a program by desktop_start_to_window (LD_PRELOAD): notes the
// moment the program first paints a top-level window or box, writes it to
// the file FIRST_WINDOW_CLOCK_FILE names (CLOCK_MONOTONIC, in nanoseconds)
// and ends the program there with status 0. It works on any build of either
// program, since it uses nothing but Qt: a routine that QApplication's
// constructor runs, and an event filter.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstWindowPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || !widget->isVisible())
            return false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (const char* path = std::getenv("FIRST_WINDOW_CLOCK_FILE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(file);
            }
        }
        std::_Exit(0);
    }
};

void WatchForTheFirstWindow()
{
    QCoreApplication::instance()->installEventFilter(new FirstWindowPaint);
}

const bool Registered = [] {
    qAddPreRoutine(&WatchForTheFirstWindow);
    return true;
}();

} // namespace
