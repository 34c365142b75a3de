#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"
#include "StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <array>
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

QString RatioFileName(int order)
{
    return QStringLiteral("Eloszlas.%1").arg(order);
}

QString CountFileName(int order)
{
    return QStringLiteral("Gyakorisag.%1").arg(order);
}

QStringList RowTexts(const StringGrid& grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.ColCount(); ++col)
        texts << grid.Cell(col, row);
    return texts;
}

namespace {

// The main grid's rows for orders 1..10, with "," as the decimal separator.
struct GridRow {
    const char* n;
    const char* factorial;
    const char* inversions;
    const char* average;
    const char* largest;
};
constexpr std::array<GridRow, 10> ExpectedRows = {{
    {"1", "1", "0", "0", "0"},
    {"2", "2", "1", "0,5", "1"},
    {"3", "6", "9", "1,5", "3"},
    {"4", "24", "72", "3", "6"},
    {"5", "120", "600", "5", "10"},
    {"6", "720", "5400", "7,5", "15"},
    {"7", "5040", "52920", "10,5", "21"},
    {"8", "40320", "564480", "14", "28"},
    {"9", "362880", "6531840", "18", "36"},
    {"10", "3628800", "81648000", "22,5", "45"},
}};

} // namespace

QStringList ExpectedRowTexts(int order, const QString& separator)
{
    const GridRow& row = ExpectedRows.at(order - 1);
    return {row.n, row.factorial, row.inversions, QString(row.average).replace(",", separator), row.largest};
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
