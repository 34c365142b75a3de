#include "GuiTestSupport.h"

#include "Graf.h"
#include "GrafAblak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

BoxAnswerer::BoxAnswerer(Details details) : m_details(details)
{
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::Poll);
    m_timer.start(5);
}

void BoxAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    // The details button is the only one in the action role: the program
    // adds no such button of its own.
    QAbstractButton* detailsButton = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole)
            detailsButton = button;
        else
            seen.buttons << button->text();
    }
    seen.detailedText = box->detailedText();
    auto* detailsArea = box->findChild<QTextEdit*>();
    seen.detailsHiddenAtFirst = detailsArea && !detailsArea->isVisible();
    if (detailsButton)
        seen.detailsButton = detailsButton->text();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.labelText = label->text();
        const QFontMetrics metrics(label->font());
        seen.labelLines = qRound(double(label->height()) / metrics.lineSpacing());
        QString oneLine = label->text();
        oneLine.replace(QChar(13), QChar(' '));
        seen.brokenAtCr = label->width() < metrics.horizontalAdvance(oneLine);
        QString withLineFeed = label->text();
        withLineFeed.replace(QChar(13), QChar(10));
        const QRect lineFeedBox =
            metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, withLineFeed);
        seen.asWithLineFeed = label->height() == lineFeedBox.height();
    }
    const QPoint centre = box->frameGeometry().center();
    const QPoint screenCentre = box->screen()->availableGeometry().center();
    seen.centred = (centre - screenCentre).manhattanLength() <= 2;
    if (m_details == OpenDetails && detailsButton && detailsArea) {
        QTest::mouseClick(detailsButton, Qt::LeftButton);
        if (detailsArea->isVisible())
            seen.shownDetails = detailsArea->toPlainText();
    }
    boxes.push_back(seen);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
}

namespace {

std::vector<std::int64_t> ClockReadings;

std::int64_t FixedClock()
{
    if (ClockReadings.empty())
        return 5000;
    const std::int64_t reading = ClockReadings.front();
    if (ClockReadings.size() > 1)
        ClockReadings.erase(ClockReadings.begin());
    return reading;
}

} // namespace

RunFolder::RunFolder() : m_previous(QDir::currentPath()), m_separator(DecimalSeparator), m_clock(ClockReading)
{
    QDir::setCurrent(m_folder.path());
    DecimalSeparator = ",";
    ClockReading = &FixedClock;
    ClockReadings.clear();
    // Each run starts from the program's start state: the loader leaves
    // row 0 and column 0 as an earlier run's walk left them.
    std::memset(static_cast<void*>(&Graph), 0, sizeof Graph);
    WalkLength = 0;
}

RunFolder::~RunFolder()
{
    QDir::setCurrent(m_previous);
    DecimalSeparator = m_separator;
    ClockReading = m_clock;
}

void RunFolder::WriteGraph(const QByteArray& bytes)
{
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
