// Loaded into a Grevan program by grevan_start_to_box (LD_PRELOAD): notes
// the moment the program's first message box is painted, writes it to the
// file GREVAN_BOX_CLOCK_FILE names (CLOCK_MONOTONIC, in nanoseconds) and
// answers the box with OK, so that the program goes on to its end. It works
// on any build of the program, since it uses nothing but Qt: a routine that
// QApplication's constructor runs, and an event filter.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstBoxPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint)
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box)
            return false;
        m_seen = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (const char* path = std::getenv("GREVAN_BOX_CLOCK_FILE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(file);
            }
        }
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
        });
        return false;
    }

private:
    bool m_seen = false;
};

void WatchForTheBox()
{
    QCoreApplication::instance()->installEventFilter(new FirstBoxPaint);
}

const bool Registered = [] {
    qAddPreRoutine(&WatchForTheBox);
    return true;
}();

} // namespace
