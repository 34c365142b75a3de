/*
 * Builds the distribution window and fills its grid one order at a time. EloszlasKi lets ShowOrder
 * put the order on screen, then passes the same distribution to the file writer. Between calls the
 * grid is the only record of what was shown: its row and column counts decide whether headings are
 * written. The buttons run through Guard, and the chart button only emits a signal.
 */
#include "EloszlasAblak.h"

#include "DistributionFiles.h"
#include "ErrorReport.h"
#include "NumberText.h"
#include "StringGrid.h"
#include "WindowParts.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The designed client area and each control's place in it.
constexpr QSize Client(390, 400);
constexpr QRect CimkeRect(0, 0, Client.width(), 30);
// Ends at x = 380 and y = 352, which leaves 10 pixels to the right edge and 8 above the buttons.
constexpr QRect GridRect(10, 32, 370, 320);
constexpr QRect BecsukRect(310, 360, 70, 25);
constexpr QRect ChartRect(10, 360, 80, 25);

} // namespace

TfmEloszlasok::TfmEloszlasok(QWidget* parent) : QWidget(parent)
{
    SetUpWindow(*this, QStringLiteral("fmEloszlasok"), QStringLiteral("Eloszlások"), false);
    auto* layout = new AnchoredLayout(*this, Client);

    lbCimke = MakeLabel(QStringLiteral("lbCimke"), QStringLiteral("Eloszlások"), 21, this);
    lbCimke->setAlignment(Qt::AlignCenter);
    layout->Place(lbCimke, CimkeRect, FullWidthAtTop);

    sgEloszlasok = new StringGrid(2, 2, this);
    sgEloszlasok->setObjectName(QStringLiteral("sgEloszlasok"));
    sgEloszlasok->setAccessibleName(QStringLiteral("Eloszlások"));
    sgEloszlasok->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgEloszlasok->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgEloszlasok->SetDefaultColWidth(40);
    sgEloszlasok->SetDefaultRowHeight(20);
    sgEloszlasok->SetColWidth(0, 27);
    sgEloszlasok->SetColWidth(1, 40);
    sgEloszlasok->SetCell(0, 0, QStringLiteral("N"));
    sgEloszlasok->SetCell(1, 0, QStringLiteral("1"));
    layout->Place(sgEloszlasok, GridRect, FollowsAllEdges);
    lbCimke->setBuddy(sgEloszlasok);

    btBecsuk = MakeButton(QStringLiteral("btBecsuk"), QStringLiteral("&Becsuk"), this);
    layout->Place(btBecsuk, BecsukRect, KeepsBottomRight);
    connect(btBecsuk, &QPushButton::clicked, this, Guard(this, &TfmEloszlasok::btBecsukClick));

    btChart = MakeButton(QStringLiteral("btChart"), QStringLiteral("&Grafikon"), this);
    layout->Place(btChart, ChartRect, KeepsBottomLeft);
    connect(btChart, &QPushButton::clicked, this, Guard(this, &TfmEloszlasok::btChartClick));

    // The grid is made before the buttons but comes last in the tab order.
    setTabOrder(btBecsuk, btChart);
    setTabOrder(btChart, sgEloszlasok);
    btBecsuk->setFocus();
    resize(Client);
}

void TfmEloszlasok::EloszlasKi(std::uint8_t N, const TEloszlas& Distribution)
{
    ShowOrder(N, Distribution);
    // The grid is complete before any file is touched, so a failure below
    // still leaves the order on screen.
    WriteDistributionFiles(N, Distribution, ".");
}

void TfmEloszlasok::ShowOrder(std::uint8_t N, const TEloszlas& Distribution)
{
    const int M = MaxInversions(N);
    const auto text = [](std::int64_t value) { return QString::fromStdString(DecimalText(value)); };

    // Only column N gets a heading, so new orders must arrive in ascending order or the columns
    // between stay unheaded.
    if (sgEloszlasok->ColCount() < N + 1) {
        sgEloszlasok->SetColCount(N + 1);
        sgEloszlasok->SetCell(N, 0, text(N));
    }
    // One heading row plus k = 0..M: order 4 has M = 6 and needs 8 rows. Labels restart at 0
    // because the initial row 1 has none.
    if (sgEloszlasok->RowCount() < M + 2) {
        sgEloszlasok->SetRowCount(M + 2);
        for (int k = 0; k <= M; ++k)
            sgEloszlasok->SetCell(0, k + 1, text(k));
    }
    // Entries beyond M are never read.
    for (int k = 0; k <= M; ++k)
        sgEloszlasok->SetCell(N, k + 1, text(Distribution[static_cast<std::size_t>(k)]));
}

void TfmEloszlasok::btBecsukClick()
{
    // The grid keeps its columns for the next showing.
    close();
}

void TfmEloszlasok::btChartClick()
{
    Q_EMIT ChartWanted();
}
