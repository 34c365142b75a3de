#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <fstream>
#include <iterator>

ErrorBoxAnswerer::ErrorBoxAnswerer()
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerOpenBox(); });
    m_timer.start();
}

void ErrorBoxAnswerer::answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    if (whileShown)
        whileShown();
    const QPointer<QWidget> owner = box->parentWidget();
    if (QAbstractButton* button = box->button(answer))
        button->click();
    else
        box->reject();
    // A window manager gives the activation back to the window the box stood
    // over; the offscreen platform has none, so the answerer does it. Past a
    // few boxes it stops, so that an endless chain of them fails a test
    // instead of hanging it.
    if (owner && owner->isVisible() && seen.size() < 10)
        owner->activateWindow();
}

WorkingFolder::WorkingFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder()
{
    QDir::setCurrent(m_previous);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

std::string FileText(const QString& name)
{
    std::ifstream in(name.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const QString& name)
{
    return QFileInfo::exists(name);
}

void WriteFile(const QString& name, const std::string& content)
{
    std::ofstream(name.toStdString(), std::ios::binary) << content;
}

KalvoWindows::KalvoWindows(QString separator) : m_separator(std::move(separator)) {}

void KalvoWindows::SetUp()
{
    ForceDecimalSeparator(m_separator);
    CreateKalvoWindows();
}

void KalvoWindows::TearDown()
{
    DestroyKalvoWindows();
    ForceDecimalSeparator(std::nullopt);
    SetProgramStopHook({});
    // Let the deletions and deactivations settle before the next test.
    QTest::qWait(5);
}

void KalvoWindows::Start()
{
    ShowKalvoMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmPermutaciok));
    QCoreApplication::processEvents();
}

void KalvoWindows::ReturnToMainWindow()
{
    fmPermutaciok->activateWindow();
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeWindow() == fmPermutaciok; }));
    QCoreApplication::processEvents();
}

void KalvoWindows::TypeIntoEdN(const QString& text)
{
    EditBox* box = Main().edN;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void KalvoWindows::Confirm(const QString& text)
{
    TypeIntoEdN(text);
    QTest::keyClick(Main().edN, Qt::Key_Return);
}
