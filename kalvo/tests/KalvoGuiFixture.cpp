#include "KalvoGuiFixture.h"

#include "DistributionFiles.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "KnownAnswers.h"
#include "StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

const std::array<ShowingButton, 2> ShowingButtons = {{
    {.name = "Eloszlas",
     .button = &TfmPermutaciok::btEloszlas,
     .window = [] { return static_cast<QWidget*>(fmEloszlasok); },
     .place = {550, 1},
     .mainPlace = {40, -1}},
    {.name = "Help",
     .button = &TfmPermutaciok::bbInfo,
     .window = [] { return static_cast<QWidget*>(fmInfo); },
     .place = {1, 1},
     .mainPlace = {500, 430}},
}};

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
    QStringList buttonTexts;
    for (const QAbstractButton* button : box->buttons())
        buttonTexts << button->text();
    seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), buttonTexts});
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

SaveDialogAnswerer::SaveDialogAnswerer(QString name, std::function<void(QFileDialog&)> look)
    : m_name(std::move(name)), m_look(std::move(look))
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answer(); });
    m_timer.start();
}

void SaveDialogAnswerer::answer()
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    m_timer.stop();
    if (m_look)
        m_look(*dialog);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, m_name);
    answered = true;
    QTest::keyClick(box, Qt::Key_Return);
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

std::string StateOf(const QString& name)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(name.toStdString(), error);
    if (!std::filesystem::exists(status))
        return "<missing>";
    if (std::filesystem::is_directory(status))
        return "<directory>";
    return "file:" + FileText(name);
}

std::map<QString, std::string> DistributionFileStates()
{
    std::map<QString, std::string> states;
    for (int order = 1; order <= 10; ++order) {
        states[RatioFileName(order)] = StateOf(RatioFileName(order));
        states[CountFileName(order)] = StateOf(CountFileName(order));
    }
    return states;
}

std::set<std::string> AllDistributionFileNames()
{
    std::set<std::string> names;
    for (int order = 1; order <= 10; ++order) {
        names.insert(RatioFileName(order).toStdString());
        names.insert(CountFileName(order).toStdString());
    }
    return names;
}

std::set<std::string> NamesInWorkingFolder()
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

void MakeReadOnly(const QString& name)
{
    using std::filesystem::perms;
    std::filesystem::permissions(name.toStdString(), perms::owner_read | perms::group_read | perms::others_read);
}

void MakeWritable(const QString& name)
{
    using std::filesystem::perms;
    std::filesystem::permissions(name.toStdString(), perms::owner_read | perms::owner_write);
}

QStringList RowTexts(const StringGrid& grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.ColCount(); ++col)
        texts << grid.Cell(col, row);
    return texts;
}

QStringList ExpectedRowTexts(int order, const QString& separator)
{
    const auto n = static_cast<std::size_t>(order);
    return {QString::number(order), QString::number(known::Factorials.at(n)),
            QString::number(known::InversionTotals.at(n)),
            QString::fromLatin1(known::AverageTexts.at(n)).replace(QLatin1Char(','), separator),
            QString::number(order * (order - 1) / 2)};
}

KalvoWindows::KalvoWindows(QString separator) : m_separator(std::move(separator))
{
}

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

void KalvoWindows::ExpectConfirmingSixWritesOrderSixAlone()
{
    EXPECT_EQ(Main().LastN, 5);
    Confirm("6");
    EXPECT_EQ(Main().LastN, 6);
    for (int order = 1; order <= 5; ++order)
        EXPECT_FALSE(FileExists(RatioFileName(order)) || FileExists(CountFileName(order))) << order;
    EXPECT_TRUE(FileExists(RatioFileName(6)) && FileExists(CountFileName(6)));
}
