#include "GuiTestSupport.h"

#include "Graf.h"
#include "GrafAblak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

QByteArray ChainGraph()
{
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

void BoxAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || m_busy)
        return;
    // An action may wait for events, and with them for this timer.
    m_busy = true;
    const QScopeGuard done([this] { m_busy = false; });
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    QAbstractButton* const detailsButton = DetailsButton(*box);
    for (QAbstractButton* button : box->buttons()) {
        if (button != detailsButton)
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
        const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        seen.brokenAtCr =
            label->height() > metrics.boundingRect(QRect(0, 0, label->width(), 10000), wrap, oneLine).height();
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
        seen.detailsButtonOpen = detailsButton->text();
    }
    boxes.push_back(seen);
    if (m_action)
        m_action(*box);
    if (!box->isVisible())
        return; // the action answered it
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
}

QAbstractButton* DetailsButton(QMessageBox& box)
{
    // The only button in the action role: the program adds no such button
    // of its own.
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            return button;
    }
    return nullptr;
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
    GraphPath = GraphFileName;
    GraphFileShown.clear();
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
