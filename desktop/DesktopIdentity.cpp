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

// The copy of the program's icon built into it: the PNG renderings that its
// build puts among its resources under :/icons/<desktopId>/ (one per size,
// as <size>x<size>/<desktopId>.png), those up to largest pixels; a null icon
// when it has none. PNG needs no image plugin, so the copy shows wherever Qt
// runs.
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

// Sets the desktop file name (desktopId, the menu entry's name without
// ".desktop", also the icon's name) and the application-wide window icon:
// the icon theme's icon of that name, or where the theme has none, the copy
// built into the program (BuiltInIcon). The theme is asked, and the built-in
// copy's sizes above StartIconLargest are read, only once the first window
// has been shown; until then the windows carry the built-in copy's small
// sizes. Call once the QApplication exists, before the first window is made.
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
