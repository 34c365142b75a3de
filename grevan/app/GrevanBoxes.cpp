#include "GrevanBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::string& text)
{
    // No parent: a parentless dialog is centred on the screen, not on the
    // hidden run window. Plain text, so the report's lone carriage return
    // is a line break and nothing in it is read as markup.
    QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void ShowInformationBox(const std::string& text)
{
    ShowBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

void ShowWarningBox(const std::string& text)
{
    ShowBox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void ShowErrorBox(const std::string& message)
{
    ShowBox(QMessageBox::Critical, QString::fromStdString(ProgramName()), message + ".");
}

std::string ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}
