#include "FoAblak.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "InfoUnit.h"
#include "KalvoFonts.h"
#include "KalvoStartup.h"
#include "NumberText.h"
#include "StringGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <array>

namespace {

constexpr int ClientWidth = 504;
constexpr int ClientHeight = 300;

// Distances of the anchored controls from the right and bottom edges of the
// client area they were laid out in.
constexpr int GridRightGap = ClientWidth - (140 + 340);
constexpr int GridBottomGap = ClientHeight - (80 + 160);
constexpr int VegeRightGap = ClientWidth - 405;
constexpr int VegeBottomGap = ClientHeight - 255;

constexpr std::array<int, 5> ColumnWidths = {29, 55, 77, 82, 77};

QString decimal(std::int64_t value)
{
    return QString::fromStdString(DecimalText(value));
}

QLabel* makeLabel(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(KalvoFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

TfmPermutaciok::TfmPermutaciok(const QString& decimalSeparator, QWidget* parent)
    : QWidget(parent), m_decimalSeparator(decimalSeparator)
{
    setObjectName(QStringLiteral("fmPermutaciok"));
    setWindowTitle(QStringLiteral("Permutációk"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_QuitOnClose, true);

    lbCimke = makeLabel(QStringLiteral("Permutációk inverziószám-vizsgálata"), 21, this);
    lbCimke->setObjectName(QStringLiteral("lbCimke"));
    lbCimke->setAlignment(Qt::AlignCenter);
    lbCimke->setGeometry(0, 0, ClientWidth, 30);

    lbN = makeLabel(QStringLiteral("N:"), 16, this);
    lbN->setObjectName(QStringLiteral("lbN"));
    lbN->setGeometry(10, 40, 20, 20);

    lbInvDb = makeLabel(QStringLiteral("Inverziók száma:"), 16, this);
    lbInvDb->setObjectName(QStringLiteral("lbInvDb"));
    lbInvDb->setGeometry(10, 80, 130, 20);

    edN = new EditBox(QStringLiteral("1"), this);
    edN->setObjectName(QStringLiteral("edN"));
    edN->setGeometry(30, 40, 40, 20);
    edN->setAccessibleName(lbN->text());
    lbN->setBuddy(edN);
    connect(edN, &EditBox::EditingDone, this, [this] { Guarded([this] { edNEditingDone(); }); });

    sgInvDb = new StringGrid(5, 2, this);
    sgInvDb->setObjectName(QStringLiteral("sgInvDb"));
    sgInvDb->setAccessibleName(lbInvDb->text());
    lbInvDb->setBuddy(sgInvDb);
    sgInvDb->SetDefaultColWidth(70);
    sgInvDb->SetDefaultRowHeight(20);
    for (int col = 0; col < static_cast<int>(ColumnWidths.size()); ++col)
        sgInvDb->SetColWidth(col, ColumnWidths[col]);
    sgInvDb->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgInvDb->setSelectionMode(QAbstractItemView::ContiguousSelection);
    const std::array<QString, 5> headers = {QStringLiteral("N"), QStringLiteral("Fakt(N)"),
                                            QStringLiteral("InvDb(N)"), QStringLiteral("Átlag(InvDb(N))"),
                                            QStringLiteral("Max(InvDb(N))")};
    for (int col = 0; col < static_cast<int>(headers.size()); ++col)
        sgInvDb->SetCell(col, 0, headers[col]);
    sgInvDb->setGeometry(140, 80, 340, 160);

    btVege = new QPushButton(QStringLiteral("&Vége"), this);
    btVege->setObjectName(QStringLiteral("btVege"));
    btVege->setGeometry(405, 255, 75, 25);
    connect(btVege, &QPushButton::clicked, this, [this] { Guarded([this] { btVegeClick(); }); });

    btEloszlas = new QPushButton(QStringLiteral("&Eloszlás"), this);
    btEloszlas->setObjectName(QStringLiteral("btEloszlas"));
    btEloszlas->setGeometry(40, 136, 70, 70);
    connect(btEloszlas, &QPushButton::clicked, this, [this] { Guarded([this] { btEloszlasClick(); }); });

    bbInfo = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"), this);
    bbInfo->setObjectName(QStringLiteral("bbInfo"));
    bbInfo->setGeometry(40, 255, 70, 25);
    connect(bbInfo, &QPushButton::clicked, this, [this] { Guarded([this] { bbInfoClick(); }); });

    setTabOrder(edN, btEloszlas);
    setTabOrder(btEloszlas, btVege);
    setTabOrder(btVege, bbInfo);
    setTabOrder(bbInfo, sgInvDb);
    edN->setFocus();

    // The stored place; the first showing centres the window on the desktop.
    move(492, 430);
    resize(ClientWidth, ClientHeight);
}

TfmPermutaciok::~TfmPermutaciok()
{
    // The box may still report a focus loss while the window's base part is
    // torn down; the handler must not run on a half-destroyed window.
    disconnect(edN, nullptr, this, nullptr);
}

bool TfmPermutaciok::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        ActivateReportingOnce();
    return handled;
}

void TfmPermutaciok::ActivateReportingOnce()
{
    // Dismissing the error report gives the window its activation back, and
    // with it the failing hand-off of order 1; showing the same failure again
    // and again would leave the user in an endless chain of boxes.
    Guarded([this] {
        try {
            fmPermutaciokActivate();
        } catch (const std::exception& failure) {
            if (m_reportedActivationFailure == failure.what())
                return;
            m_reportedActivationFailure = failure.what();
            throw;
        }
    });
}

void TfmPermutaciok::fmPermutaciokActivate()
{
    NewN = 1;
    WriteRow(1, 0);
    TEloszlas Dist{};
    Dist[0] = 1;
    HandOff(1, Dist);
    LastN = NewN;
    ClearDistributions();
}

void TfmPermutaciok::edNEditingDone()
{
    const std::optional<std::int32_t> parsed = ParseOrderText(edN->text().toStdString());
    if (parsed)
        NewN = *parsed;
    if (!parsed || NewN < 1 || NewN > 10) {
        SetEdNColour(Qt::red);
        edN->setText(decimal(LastN));
        edN->setFocus();
        return;
    }
    if (NewN <= LastN)
        return;

    SetEdNColour(QApplication::palette(edN).color(QPalette::Base));
    sgInvDb->SetRowCount(NewN + 1);
    for (std::int32_t k = LastN + 1; k <= NewN; ++k) {
        TEloszlas Dist;
        ComputeDistribution(k, InvTotal, Dist);
        WriteRow(k, InvTotal);
        HandOff(static_cast<std::uint8_t>(k), Dist);
    }
    LastN = NewN;
}

void TfmPermutaciok::WriteRow(std::int32_t k, std::int32_t total)
{
    const std::int32_t factorial = Factorial(static_cast<std::uint8_t>(k));
    sgInvDb->SetCell(0, k, decimal(k));
    sgInvDb->SetCell(1, k, decimal(factorial));
    sgInvDb->SetCell(2, k, decimal(total));
    sgInvDb->SetCell(3, k, FloatCellText(static_cast<double>(total) / static_cast<double>(factorial)));
    sgInvDb->SetCell(4, k, decimal((k - 1) * k / 2));
}

void TfmPermutaciok::HandOff(std::uint8_t N, const TEloszlas& Dist)
{
    fmEloszlasok->EloszlasKi(N, Dist);
    m_reportedActivationFailure.reset();
}

void TfmPermutaciok::btVegeClick()
{
    close();
}

void TfmPermutaciok::btEloszlasClick()
{
    fmEloszlasok->show();
    // On X without a window manager nothing else raises or activates it.
    fmEloszlasok->raise();
    fmEloszlasok->activateWindow();
    fmEloszlasok->move(fmEloszlasok->x(), 1);
    fmEloszlasok->move(550, fmEloszlasok->y());
    move(40, y());
}

void TfmPermutaciok::bbInfoClick()
{
    InfoMegjelenites(*fmInfo, *this);
}

void TfmPermutaciok::SetEdNColour(const QColor& colour)
{
    QPalette palette = edN->palette();
    palette.setColor(QPalette::Base, colour);
    edN->setPalette(palette);
}

QString TfmPermutaciok::FloatCellText(double value) const
{
    QString text = QString::fromStdString(FloatText(value, '.'));
    text.replace(QLatin1Char('.'), m_decimalSeparator);
    return text;
}

void TfmPermutaciok::showEvent(QShowEvent* event)
{
    // Centred on the whole desktop the first time it is shown; afterwards it
    // stays where it was put.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        const QRect desktop = screen()->virtualGeometry();
        const QSize frame = frameGeometry().size();
        move(desktop.x() + (desktop.width() - frame.width()) / 2,
             desktop.y() + (desktop.height() - frame.height()) / 2);
    }
    QWidget::showEvent(event);
}

void TfmPermutaciok::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    lbCimke->setGeometry(0, 0, w, 30);
    sgInvDb->setGeometry(140, 80, w - 140 - GridRightGap, h - 80 - GridBottomGap);
    btVege->setGeometry(w - VegeRightGap, h - VegeBottomGap, 75, 25);
}

void TfmPermutaciok::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever else is open.
    if (fmEloszlasok)
        fmEloszlasok->hide();
    if (fmInfo)
        fmInfo->hide();
    event->accept();
}
