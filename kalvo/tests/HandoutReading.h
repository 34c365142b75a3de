#pragma once
// Reading Kalvo's handouts back as a reader sees them, for the handout tests:
// poppler's tools on a PDF, the rows of the windows' tables as the known
// answers give them, the windows with every order shown, a print dialog answerer.

#include "ChartWindowFixture.h"

#include "Handout.h"
#include "KnownAnswers.h"
#include "StringGrid.h"

#include <QApplication>
#include <QChartView>
#include <QDate>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace handout_test {

// What a poppler tool prints for its arguments; fails the test when it fails.
inline QString Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    const bool ran =
        process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(ran) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return Poppler(QStringLiteral("pdftotext"), {"-layout", "-f", number, "-l", number, pdf, "-"});
}

inline int PageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    return pages.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// A whole line of pdftotext's layout holding the row's non-empty cells in
// order, and nothing else.
inline QRegularExpression RowLine(const QStringList& cells)
{
    QStringList parts;
    for (const QString& cell : cells) {
        if (!cell.isEmpty())
            parts << QRegularExpression::escape(cell);
    }
    return QRegularExpression(QStringLiteral("^\\s*") + parts.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption);
}

// The distribution table's row k as the known counts give it: k, then the
// count of each order 1..10 that has k inversions at all.
inline QStringList DistributionRow(int k)
{
    QStringList cells{QString::number(k)};
    for (int order = 1; order <= 10; ++order)
        cells << (k <= order * (order - 1) / 2 ? QString::number(known::Distribution(order)[k]) : QString());
    return cells;
}

inline QStringList DistributionHeader()
{
    QStringList cells{QStringLiteral("N")};
    for (int order = 1; order <= 10; ++order)
        cells << QString::number(order);
    return cells;
}

// Answers the print dialog when it comes up: look sees it, then it is
// accepted or cancelled.
inline void AnswerPrintDialog(bool accept, bool& seen, std::function<void(QPrintDialog&)> look = {})
{
    QTimer::singleShot(50, qApp, [accept, &seen, look] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerPrintDialog(accept, seen, look);
            return;
        }
        seen = true;
        if (look)
            look(*dialog);
        accept ? dialog->accept() : dialog->reject();
    });
}

class Handouts : public ChartWindows {
protected:
    explicit Handouts(QString separator = QStringLiteral(",")) : ChartWindows(std::move(separator)) {}

    // Orders 1..10 in both windows and the chart shown in view "Egy rend".
    void ShowAllOrders() { OpenChartFor(QStringLiteral("10")); }

    QChartView* ShownChart() const { return qobject_cast<QChartView*>(TheChart()->swViews->currentWidget()); }

    Handout WindowsHandout() const
    {
        return KalvoHandout(KalvoHandoutTables(*Main().sgInvDb, *Dist().sgEloszlasok), ShownChart());
    }

    // Writes WindowsHandout() to Kalvo.pdf in m_out; that file's path.
    QString WriteWindowsHandout() const
    {
        const QString pdf = m_out.filePath(QStringLiteral("Kalvo.pdf"));
        WriteHandoutPdf(pdf, WindowsHandout());
        return pdf;
    }

    // Every page's text, from page 1.
    QStringList Pages(const QString& pdf) const
    {
        QStringList pages;
        for (int page = 1; page <= PageCount(pdf); ++page)
            pages << PageText(pdf, page);
        return pages;
    }

    // The main table (header and orders 1..10 with separator), the distribution
    // table with its header row on every page it runs onto, the headings, the
    // chart's axis titles and every page's footer.
    void ExpectHandoutTexts(const QString& pdf, const QString& separator)
    {
        const QStringList pages = Pages(pdf);
        ASSERT_GE(pages.size(), 2);
        const QString all = pages.join(QString());
        EXPECT_TRUE(all.contains(RowLine({"N", "Fakt(N)", "InvDb(N)", "Átlag(InvDb(N))", "Max(InvDb(N))"})));
        for (int order = 1; order <= 10; ++order)
            EXPECT_TRUE(all.contains(RowLine(ExpectedRowTexts(order, separator)))) << "order " << order;
        int distributionPages = 0;
        for (const QString& page : pages) {
            bool holdsRows = false;
            for (int k = 0; k <= 45; ++k)
                holdsRows = holdsRows || page.contains(RowLine(DistributionRow(k)));
            distributionPages += holdsRows ? 1 : 0;
            EXPECT_TRUE(!holdsRows || page.contains(RowLine(DistributionHeader()))) << page.toStdString();
        }
        EXPECT_GE(distributionPages, 2) << "the distribution table should run onto a second page";
        for (int k = 0; k <= 45; ++k)
            EXPECT_TRUE(all.contains(RowLine(DistributionRow(k)))) << "k = " << k;
        for (const char* text : {"Permutációk inverziószám-vizsgálata", "Eloszlások", "Eloszlások grafikonja",
                                 "Inverziók száma (k)", "Relatív gyakoriság"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy. MM. dd."));
        for (int page = 0; page < pages.size(); ++page) {
            const QString footer = pages[page].trimmed().split(QLatin1Char('\n')).constLast();
            EXPECT_TRUE(footer.contains(
                RowLine({"Kalvo", date, QStringLiteral("%1/%2. oldal").arg(page + 1).arg(pages.size())})))
                << footer.toStdString();
        }
    }

    QTemporaryDir m_out;
};

} // namespace handout_test
