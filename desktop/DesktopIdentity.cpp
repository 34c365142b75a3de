#include "DesktopIdentity.h"

#include <QApplication>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

QIcon BuiltInIcon(const QString& desktopId)
{
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons/") + desktopId, {desktopId + QStringLiteral(".png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        icon.addFile(files.next());
    return icon;
}

void SetDesktopIdentity(const QString& desktopId)
{
    // On Wayland the desktop file name is the application's ID; on X the
    // menu entry names the windows' class instead (StartupWMClass).
    QGuiApplication::setDesktopFileName(desktopId);
    // Every top-level window and box without an icon of its own takes this.
    QApplication::setWindowIcon(QIcon::fromTheme(desktopId, BuiltInIcon(desktopId)));
}
