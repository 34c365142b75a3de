#include "GuiTestSupport.h"

#include "Graf.h"
#include "RunReport.h"
#include "RunWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <utility>

QByteArray ChainGraph()
{
    // The loop stops at c = 998, whose triple "998 999 1" is the last, so there are 998 edges.
    QByteArray text;
    for (int c = 1; c < 999; ++c)
        text += QByteArray::number(c) + ' ' + QByteArray::number(c + 1) + " 1\n";
    return text;
}

BoxAnswerer::BoxAnswerer(Details details, Action action) : m_details(details), m_action(std::move(action))
{
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::Poll);
    m_timer.start(5);
}

namespace {

// Which of the style's message box icons the box's icon shows, by its image.
QMessageBox::Icon ShownIcon(QDialog& box)
{
    const auto* shown = box.findChild<QLabel*>(QStringLiteral("icon"));
    if (!shown)
        return QMessageBox::NoIcon;
    const QImage image = shown->pixmap().toImage();
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const std::pair<QStyle::StandardPixmap, QMessageBox::Icon> kinds[] = {
        {QStyle::SP_MessageBoxInformation, QMessageBox::Information},
        {QStyle::SP_MessageBoxWarning, QMessageBox::Warning},
        {QStyle::SP_MessageBoxCritical, QMessageBox::Critical},
        {QStyle::SP_MessageBoxQuestion, QMessageBox::Question},
    };
    for (const auto& [standard, kind] : kinds) {
        const QPixmap pixmap =
            box.style()->standardIcon(standard, nullptr, &box).pixmap(QSize(size, size), box.devicePixelRatioF());
        if (!image.isNull() && pixmap.toImage() == image)
            return kind;
    }
    return QMessageBox::NoIcon;
}

// What `label` shows: its text, its rows, and how it breaks at the carriage return.
void ReadLabel(const QLabel& label, SeenBox& seen)
{
    seen.text = label.text();
    seen.labelText = label.text();
    const QFontMetrics metrics(label.font());
    seen.labelLines = qRound(double(label.height()) / metrics.lineSpacing());
    QString oneLine = label.text();
    oneLine.replace(QChar(13), QChar(' '));
    const int wrap = label.wordWrap() ? int(Qt::TextWordWrap) : 0;
    seen.brokenAtCr = label.height() > metrics.boundingRect(QRect(0, 0, label.width(), 10000), wrap, oneLine).height();
    QString withLineFeed = label.text();
    withLineFeed.replace(QChar(13), QChar(10));
    const QRect lineFeedBox = metrics.boundingRect(QRect(0, 0, label.width(), 10000), Qt::TextWordWrap, withLineFeed);
    seen.asWithLineFeed = label.height() == lineFeedBox.height();
}

} // namespace

void BoxAnswerer::Poll()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A box whose late details are still being computed is read once they
    // have joined.
    if (!box || !box->isVisible() || m_busy || box->property("detailsPending").toBool())
        return;
    // An action may wait for events, and with them for this timer.
    m_busy = true;
    const QScopeGuard done([this] { m_busy = false; });
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.icon = ShownIcon(*box);
    QAbstractButton* const detailsButton = DetailsButton(*box);
    for (QAbstractButton* button : BoxButtons(*box)) {
        if (button != detailsButton)
            seen.buttons << button->text();
    }
    auto* detailsArea = box->findChild<QTextEdit*>();
    if (detailsArea)
        seen.detailedText = detailsArea->toPlainText();
    seen.detailsHiddenAtFirst = detailsArea && !detailsArea->isVisible();
    if (detailsButton)
        seen.detailsButton = detailsButton->text();
    if (QLabel* label = BoxLabel(*box))
        ReadLabel(*label, seen);
    const QPoint centre = box->frameGeometry().center();
    const QPoint screenCentre = box->screen()->availableGeometry().center();
    seen.centred = (centre - screenCentre).manhattanLength() <= 2;
    if (m_details == OpenDetails && detailsButton && detailsArea) {
        QTest::mouseClick(detailsButton, Qt::LeftButton);
        if (detailsArea->isVisible())
            seen.shownDetails = detailsArea->toPlainText();
        seen.detailsButtonOpen = detailsButton->text();
    }
    boxes.push_back(seen);
    if (m_action)
        m_action(*box);
    if (!box->isVisible())
        return; // the action answered it
    auto* row = box->findChild<QDialogButtonBox*>();
    QAbstractButton* ok = nullptr;
    for (QAbstractButton* button : BoxButtons(*box)) {
        if (row && row->buttonRole(button) == QDialogButtonBox::AcceptRole)
            ok = button;
    }
    if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
}

QAbstractButton* DetailsButton(QDialog& box)
{
    // The only button in the action role: the program adds no other.
    auto* row = box.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : BoxButtons(box)) {
        if (row->buttonRole(button) == QDialogButtonBox::ActionRole)
            return button;
    }
    return nullptr;
}

QLabel* BoxLabel(QDialog& box)
{
    return box.findChild<QLabel*>(QStringLiteral("text"));
}

QTextEdit* DetailsArea(QDialog& box)
{
    return box.findChild<QTextEdit*>();
}

QList<QAbstractButton*> BoxButtons(QDialog& box)
{
    auto* row = box.findChild<QDialogButtonBox*>();
    return row ? row->buttons() : QList<QAbstractButton*>{};
}

namespace {

// While a RunFolder stands, the run's clock gives set readings.
bool ReadingsSet = false;
// File-wide because ClockReading is a plain function pointer and cannot carry state of its own.
std::vector<std::int64_t> ClockReadings;

} // namespace

// The run's clock in the window tests, linked in place of the core's: the
// readings RunFolder::Readings set, in turn, then the last one again (5000
// when none were set); the steady clock itself while no RunFolder stands.
std::int64_t MonotonicMilliseconds()
{
    if (!ReadingsSet) {
        using std::chrono::duration_cast;
        using std::chrono::milliseconds;
        return duration_cast<milliseconds>(RunClock::now().time_since_epoch()).count();
    }
    if (ClockReadings.empty())
        return 5000;
    const std::int64_t reading = ClockReadings.front();
    if (ClockReadings.size() > 1)
        ClockReadings.erase(ClockReadings.begin());
    return reading;
}

RunFolder::RunFolder(const std::optional<QByteArray>& graph)
    : m_previous(QDir::currentPath()), m_separator(DecimalSeparator)
{
    QDir::setCurrent(m_folder.path());
    DecimalSeparator = ",";
    ReadingsSet = true;
    ClockReadings.clear();
    // Each run starts from the program's start state: the loader leaves
    // row 0 and column 0 as an earlier run's walk left them.
    std::memset(static_cast<void*>(&Graph), 0, sizeof Graph);
    WalkLength = 0;
    if (graph)
        WriteGraph(*graph);
}

RunFolder::~RunFolder()
{
    QDir::setCurrent(m_previous);
    DecimalSeparator = m_separator;
    GraphPath = GraphFileName;
    GraphFileShown.clear();
    ReadingsSet = false;
}

void RunFolder::WriteGraph(const QByteArray& bytes)
{
    // A relative name, so the file lands in the temporary folder only while that is the current
    // one.
    QFile file(QStringLiteral("gm1000.08"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void RunFolder::Readings(std::vector<std::int64_t> readings)
{
    ClockReadings = std::move(readings);
}

ProgramEnd RunWholeProgram()
{
    ProgramEnd end;
    // Declared after end, so it is destroyed first and its handler cannot touch a dead result.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&end] {
        end.timedOut = true;
        QCoreApplication::exit(99);
    });
    watchdog.start(20000);
    end.code = RunGrevan(*qApp);
    qApp->setQuitOnLastWindowClosed(true);
    return end;
}
