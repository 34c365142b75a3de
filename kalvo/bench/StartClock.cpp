// Loaded into a program by kalvo_start_to_window (LD_PRELOAD): notes the
// moment the program's first top-level window has been exposed and painted,
// writes it to the file KALVO_START_CLOCK_FILE names (CLOCK_MONOTONIC, in
// nanoseconds) and ends the program's event loop, so that the program goes
// on to its own end. It works on any Qt Widgets program, since it uses
// nothing but Qt: a routine that QApplication's constructor runs, and an
// event filter.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// True when window is the native window of a top-level widget window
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
        if (m_seen || event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed() || !IsTopLevelWidgetWindow(*window))
            return false;
        m_seen = true;
        // The window's own handling of its exposure paints every widget in
        // it and flushes the picture to the window system; the time is taken
        // once that is done.
        static_cast<QObject*>(window)->event(event);
        const long long painted = MonotonicNs();
        if (const char* path = std::getenv("KALVO_START_CLOCK_FILE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", painted);
                std::fclose(file);
            }
        }
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
        return true;
    }

private:
    bool m_seen = false;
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
