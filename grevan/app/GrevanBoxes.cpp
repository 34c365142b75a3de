#include "GrevanBoxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// Qt places a dialog before the window system has told it the size of the
// window's frame, and guesses one; without a window manager (no frame at all)
// that leaves the box off centre. Once the box is on screen it is centred
// again on its real frame.
class CentreOnScreen final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] {
                QRect frame = window->frameGeometry();
                frame.moveCenter(window->screen()->availableGeometry().center());
                window->move(frame.topLeft());
            });
        }
        return false;
    }
};

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::string& text)
{
    // No parent: a parentless dialog is centred on the screen, not on the
    // hidden run window. Plain text, so the report's lone carriage return
    // is a line break and nothing in it is read as markup.
    QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    CentreOnScreen centring;
    box.installEventFilter(&centring);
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
