#include "DesktopIdentity.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>

namespace {

// Gives the application its full icon once the first window has been
// exposed (and so painted): the icon theme's icon of the program, where the
// theme has one, else every size of the built-in copy. Looking the theme up
// reads its index, and decoding and sending the larger sizes to the window
// system costs the start more than the rest of its icon work; until then the
// windows carry the built-in copy's small sizes, the same picture unless the
// theme draws its own.
class FullIconOnceShown final : public QObject {
public:
    FullIconOnceShown(const QString& desktopId, QObject* parent) : QObject(parent), m_desktopId(desktopId)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && qobject_cast<QWindow*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the exposure is painted first.
            QTimer::singleShot(0, this, [this] {
                const QIcon themed = QIcon::fromTheme(m_desktopId);
                QApplication::setWindowIcon(
                    !themed.isNull() && !themed.availableSizes().isEmpty() ? themed : BuiltInIcon(m_desktopId));
                deleteLater();
            });
        }
        return false;
    }

private:
    QString m_desktopId;
};

} // namespace

QIcon BuiltInIcon(const QString& desktopId, int largest)
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/") + desktopId);
    for (const QString& folder : sizes.entryList(QDir::Dirs)) {
        // The size is the folder's name; given, it spares reading each
        // image's header (and Qt's search of its image plugins) up front.
        const int side = folder.section(QLatin1Char('x'), 0, 0).toInt();
        const QString file = sizes.filePath(folder + QLatin1Char('/') + desktopId + QStringLiteral(".png"));
        if (side > 0 && side <= largest && QFile::exists(file))
            icon.addFile(file, QSize(side, side));
    }
    return icon;
}

void SetDesktopIdentity(const QString& desktopId)
{
    // On Wayland the desktop file name is the application's ID; on X the
    // menu entry names the windows' class instead (StartupWMClass).
    QGuiApplication::setDesktopFileName(desktopId);
    // Every top-level window and box without an icon of its own takes the
    // application's, and takes it anew when it changes.
    QApplication::setWindowIcon(BuiltInIcon(desktopId, StartIconLargest));
    new FullIconOnceShown(desktopId, QCoreApplication::instance());
}
