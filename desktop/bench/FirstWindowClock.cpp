// Loaded into a program by desktop_start_to_window (LD_PRELOAD): notes the
// moment the program's first top-level window or box has been exposed and
// painted, writes it to the file FIRST_WINDOW_CLOCK_FILE names
// (CLOCK_MONOTONIC, in nanoseconds) and ends the program there with status 0.
// It works on any build of either program and on any Qt Widgets program,
// since it uses nothing but Qt: a routine that QApplication's constructor
// runs, and an event filter.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// True when window is the native window of a top-level widget window or box
// (not a tool tip, a popup or a widget's own native child).
bool IsTopLevelWidgetWindow(const QWindow& window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == &window)
            return widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog;
    }
    return false;
}

class FirstWindowPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed() || !IsTopLevelWidgetWindow(*window))
            return false;
        // The window's own handling of its exposure paints every widget in
        // it and flushes the picture to the window system; the time is taken
        // once that is done.
        static_cast<QObject*>(window)->event(event);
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
