#include "GrevanBoxes.h"

#include "WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

namespace {

// Centres a box's outer frame, the frame the window manager draws around it,
// on the screen. Qt places a dialog by a guessed frame (10 pixels wide at the
// sides, 40 at the top) before the window system has framed it, which leaves
// it off centre under a window manager and without one. The box is placed
// once it has its final size and before it is mapped, on the frame the window
// manager announces (ExpectedFrame); once it is on screen, its real frame is
// checked, and a box the manager framed otherwise is centred again, once.
class CentreOnScreen final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWidgetType() && event->type() == QEvent::Show) {
            // The box sizes itself in its own show event, which comes after
            // this one; the native window's show comes after both, before it
            // is mapped.
            m_box = static_cast<QWidget*>(watched);
            if (QWindow* handle = m_box->windowHandle())
                handle->installEventFilter(this);
        } else if (m_box && watched == m_box->windowHandle()) {
            if (event->type() == QEvent::Show)
                Place();
            else if (event->type() == QEvent::Expose && m_box->windowHandle()->isExposed())
                Check();
        }
        return false;
    }

private:
    QRect Centred(QSize outerSize) const
    {
        QRect outer(QPoint(), outerSize);
        outer.moveCenter(m_box->screen()->availableGeometry().center());
        return outer;
    }

    void Place()
    {
        // Without an announced frame, the box is taken to have none (X
        // without a window manager), and the check below mends the rest.
        const QMargins frame = ExpectedFrame(*m_box).value_or(QMargins());
        m_placedAt = Centred(m_box->size().grownBy(frame)).topLeft() + QPoint(frame.left(), frame.top());
        m_box->setGeometry(QRect(m_placedAt, m_box->size()));
    }

    // Once: a box that was moved since it was placed is left where it is,
    // and a manager that insists on its own place gets no chain of moves.
    void Check()
    {
        QWindow* handle = m_box->windowHandle();
        handle->removeEventFilter(this);
        const QRect frame = handle->frameGeometry();
        const QPoint wanted = Centred(frame.size()).topLeft();
        if (handle->position() == m_placedAt && frame.topLeft() != wanted)
            m_box->move(wanted);
    }

    QWidget* m_box = nullptr;
    QPoint m_placedAt;
};

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::string& text, const std::string& details)
{
    // No parent: a parentless dialog is centred on the screen, not on the
    // hidden run window. Plain text, so the report's lone carriage return
    // is a line break and nothing in it is read as markup.
    QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (!details.empty())
        box.setDetailedText(QString::fromStdString(details));
    CentreOnScreen centring;
    box.installEventFilter(&centring);
    box.exec();
}

} // namespace

void ShowInformationBox(const std::string& text, const std::string& details)
{
    ShowBox(QMessageBox::Information, QStringLiteral("Information"), text, details);
}

void ShowWarningBox(const std::string& text, const std::string& details)
{
    ShowBox(QMessageBox::Warning, QStringLiteral("Warning"), text, details);
}

void ShowErrorBox(const std::string& message, const std::string& details)
{
    ShowBox(QMessageBox::Critical, QString::fromStdString(ProgramName()), message + ".", details);
}

std::string ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}
