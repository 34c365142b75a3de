#include "BoxIdentity.h"

#include "GrevanBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>

namespace {

// A plain dialog tells assistive technology it is a Dialog; the box is an
// alert, as a message box is.
QAccessibleInterface* BoxAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("QDialog") || object->objectName() != QLatin1String(BoxObjectName))
        return nullptr;
    auto* box = qobject_cast<QDialog*>(object);
    return box ? new QAccessibleWidget(box, QAccessible::AlertMessage) : nullptr;
}

} // namespace

void InstallBoxAccessibility()
{
    static const bool installed = (QAccessible::installFactory(&BoxAccessible), true);
    (void)installed;
}

void AnnounceBox(QWidget& box)
{
    // A screen reader reads an alert out when it comes, which it does not
    // do for a dialog's role alone.
    QAccessibleEvent event(&box, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

std::string ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

std::string RunBoxTitle(RunBoxKind kind)
{
    switch (kind) {
    case RunBoxKind::Report:
        return "Information";
    case RunBoxKind::StuckWalk:
        return "Warning";
    case RunBoxKind::LoadError:
        break;
    }
    return ProgramName();
}
