#include "EloszlasAblak.h"

#include "DistributionFiles.h"
#include "ErrorReport.h"
#include "KalvoFonts.h"
#include "NumberText.h"
#include "StringGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

QString decimal(std::int64_t value)
{
    return QString::fromStdString(DecimalText(value));
}

// Distances of the anchored controls from the right and bottom edges of the
// 390 x 400 client area they were laid out in.
constexpr int GridRightGap = 390 - (10 + 370);
constexpr int GridBottomGap = 400 - (32 + 320);
constexpr int ButtonRightGap = 390 - 310;
constexpr int ButtonBottomGap = 400 - 360;

} // namespace

TfmEloszlasok::TfmEloszlasok(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmEloszlasok"));
    setWindowTitle(QStringLiteral("Eloszlások"));
    setAccessibleName(windowTitle());
    // Only the main window's closing ends the program; this one merely hides.
    setAttribute(Qt::WA_QuitOnClose, false);

    lbCimke = new QLabel(QStringLiteral("Eloszlások"), this);
    lbCimke->setObjectName(QStringLiteral("lbCimke"));
    lbCimke->setAlignment(Qt::AlignCenter);
    lbCimke->setFont(KalvoFont(21));
    QPalette black = lbCimke->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lbCimke->setPalette(black);
    lbCimke->setGeometry(0, 0, 390, 30);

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
    sgEloszlasok->setGeometry(10, 32, 370, 320);
    lbCimke->setBuddy(sgEloszlasok);

    btBecsuk = new QPushButton(QStringLiteral("&Becsuk"), this);
    btBecsuk->setObjectName(QStringLiteral("btBecsuk"));
    btBecsuk->setGeometry(310, 360, 70, 25);
    connect(btBecsuk, &QPushButton::clicked, this, &TfmEloszlasok::btBecsukClick);

    setTabOrder(btBecsuk, sgEloszlasok);
    btBecsuk->setFocus();
    resize(390, 400);
}

void TfmEloszlasok::EloszlasKi(std::uint8_t N, const TEloszlas& Distribution)
{
    const int M = N * (N - 1) / 2;

    if (sgEloszlasok->ColCount() < N + 1) {
        sgEloszlasok->SetColCount(N + 1);
        sgEloszlasok->SetCell(N, 0, decimal(N));
    }
    if (sgEloszlasok->RowCount() < M + 2) {
        sgEloszlasok->SetRowCount(M + 2);
        for (int k = 0; k <= M; ++k)
            sgEloszlasok->SetCell(0, k + 1, decimal(k));
    }
    for (int k = 0; k <= M; ++k)
        sgEloszlasok->SetCell(N, k + 1, decimal(Distribution[k]));

    // The grid is complete before any file is touched, so a failure below
    // still leaves the order on screen.
    WriteDistributionFiles(N, Distribution, ".");
}

void TfmEloszlasok::btBecsukClick()
{
    Guarded([&] { close(); });
}

void TfmEloszlasok::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    lbCimke->setGeometry(0, 0, w, 30);
    sgEloszlasok->setGeometry(10, 32, w - 10 - GridRightGap, h - 32 - GridBottomGap);
    btBecsuk->setGeometry(w - ButtonRightGap, h - ButtonBottomGap, 70, 25);
}
