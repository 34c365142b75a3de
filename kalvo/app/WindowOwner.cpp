#include "WindowOwner.h"

#include "ChartWindow.h"
#include "DistributionFiles.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "Handout.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "WindowFrame.h"
#include "WindowParts.h"

#include <QLocale>

#include <utility>

QString LocaleDecimalSeparator()
{
    // One character, counted in code points: a separator outside the BMP is
    // two UTF-16 units but still one character.
    const QString point = QLocale().decimalPoint();
    return point.toUcs4().size() == 1 ? point : QStringLiteral(".");
}

WindowOwner::WindowOwner(const QString& decimalSeparator)
    : m_separator(decimalSeparator), m_main(std::make_unique<TfmPermutaciok>(decimalSeparator, Events()))
{
    // The window manager estimates the main window's frame while the rest of
    // the start runs; its place needs it only when it is shown.
    RequestFrame(*m_main);
}

WindowOwner::~WindowOwner() = default;

MainWindowEvents WindowOwner::Events()
{
    return {
        .orderHandedOver = [this](std::uint8_t N, const TEloszlas& Dist) { HandOver(N, Dist); },
        .ordersComing = [this] { OrdersComing(); },
        .ordersCame = [this] { OrdersCame(); },
        .distributionWanted = [this] { DistributionWanted(); },
        .helpWanted = [this] { ShowInfoFile(fmInfo(), *m_main); },
        .closing = [this] { MainWindowClosing(); },
    };
}

TfmEloszlasok& WindowOwner::fmEloszlasok()
{
    // Made only when it is to be shown or read: until then the orders go
    // straight to their files, and the grid, made now, takes every order
    // handed over so far. They came in increasing runs from order 1, so
    // showing each once, from 1 up, leaves the grid as showing them as they
    // came would have.
    if (!m_distribution) {
        m_distribution = std::make_unique<TfmEloszlasok>();
        for (int N = 1; N <= 10; ++N) {
            if (m_handed.Has(N))
                m_distribution->ShowOrder(static_cast<std::uint8_t>(N), m_handed.Distribution(N));
        }
        connect(m_distribution.get(), &TfmEloszlasok::ChartWanted, this, Guard(this, &WindowOwner::ShowChartWindow));
    }
    return *m_distribution;
}

TfmInfo& WindowOwner::fmInfo()
{
    if (!m_info)
        m_info = std::make_unique<TfmInfo>();
    return *m_info;
}

void WindowOwner::ShowMainWindow()
{
    m_main->show();
    // On X without a window manager (and on the offscreen platform) nothing
    // else activates the window, and the activation handler must run at start.
    m_main->raise();
    m_main->activateWindow();
}

void WindowOwner::ShowChartWindow()
{
    // The handout's tables are read from the grids when it is asked for, as they show then.
    const auto tables = [this] { return KalvoHandoutTables(*m_main->sgInvDb, *fmEloszlasok().sgEloszlasok); };
    if (!m_chart)
        m_chart = std::make_unique<ChartWindow>(m_separator, m_handed, tables);
    // Opened, or restored, beside the main window and below the distribution
    // window, so that it covers neither; a visible one stays where it is.
    // Restored here, as the window to be activated.
    if (!m_chart->isVisible() || m_chart->isMinimized()) {
        m_chart->setWindowState(m_chart->windowState() & ~Qt::WindowMinimized);
        MakeVisibleBelow(*m_chart, 550, fmEloszlasok());
    }
    m_chart->raise();
    m_chart->activateWindow();
}

void WindowOwner::HandOver(std::uint8_t N, const TEloszlas& Dist)
{
    // The chart first: a failure to write the order's files ends the handler,
    // and the order is charted all the same.
    if (m_handed.Record(N, Dist)) {
        if (m_ordersComing > 0)
            m_drawingOwed = true;
        else
            DrawChartIfVisible();
    }
    if (m_distribution)
        m_distribution->EloszlasKi(N, Dist);
    else
        WriteDistributionFiles(N, Dist, ".");
}

void WindowOwner::OrdersComing()
{
    ++m_ordersComing;
}

void WindowOwner::OrdersCame()
{
    // Drawing each order as it comes would lay the chart's axes out again for
    // every order, which costs more than the whole rest of the run.
    if (--m_ordersComing == 0 && std::exchange(m_drawingOwed, false))
        DrawChartIfVisible();
}

void WindowOwner::DistributionWanted()
{
    // Visible, with its top edge at 1 and its left edge at 550; a window
    // already visible is only moved back there, and the main window keeps the
    // activation.
    MakeVisibleAt(fmEloszlasok(), QPoint(550, 1));
}

void WindowOwner::MainWindowClosing()
{
    // Closing the main window ends the program, whatever else is open.
    if (m_distribution)
        m_distribution->hide();
    if (m_info)
        m_info->hide();
}

void WindowOwner::DrawChartIfVisible()
{
    if (m_chart && m_chart->isVisible())
        m_chart->Refresh();
}
