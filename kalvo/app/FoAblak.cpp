#include "FoAblak.h"

#include "EditBox.h"
#include "ErrorReport.h"
#include "NumberText.h"
#include "StringGrid.h"
#include "WindowParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The designed client area and each control's place in it.
constexpr QSize Client(504, 300);
constexpr QRect CimkeRect(0, 0, Client.width(), 30);
constexpr QRect NRect(10, 40, 20, 20);
constexpr QRect InvDbRect(10, 80, 130, 20);
constexpr QRect EdNRect(30, 40, 40, 20);
constexpr QRect GridRect(140, 80, 340, 160);
constexpr QRect VegeRect(405, 255, 75, 25);
constexpr QRect EloszlasRect(40, 136, 70, 70);
constexpr QRect InfoRect(40, 255, 70, 25);

constexpr std::array<int, 5> ColumnWidths = {29, 55, 77, 82, 77};

// The smallest client area at which every control shows whole: the title's
// text, "Vége" (which keeps its distance to the right and bottom edges) clear
// of the buttons on the left, and "Help", which keeps its place, inside.
QSize SmallestClient(const QLabel& title)
{
    constexpr int Gap = 10;
    const int beside = std::max(InfoRect.right(), EloszlasRect.right()) + 1 + Gap + (Client.width() - VegeRect.left());
    const int titleWidth = title.fontMetrics().horizontalAdvance(title.text()) + 2 * Gap;
    return {std::max(beside, titleWidth), InfoRect.bottom() + 1 + Gap};
}

// The result grid: five headed columns of the designed widths and an empty
// row 1.
StringGrid* MakeResultGrid(QWidget* parent)
{
    auto* grid = new StringGrid(5, 2, parent);
    grid->setObjectName(QStringLiteral("sgInvDb"));
    grid->SetDefaultColWidth(70);
    grid->SetDefaultRowHeight(20);
    for (int col = 0; col < static_cast<int>(ColumnWidths.size()); ++col)
        grid->SetColWidth(col, ColumnWidths[col]);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    const std::array<QString, 5> headers = {QStringLiteral("N"), QStringLiteral("Fakt(N)"), QStringLiteral("InvDb(N)"),
                                            QStringLiteral("Átlag(InvDb(N))"), QStringLiteral("Max(InvDb(N))")};
    for (int col = 0; col < static_cast<int>(headers.size()); ++col)
        grid->SetCell(col, 0, headers[col]);
    return grid;
}

QIcon HelpPicture(const QStyle& style)
{
    // The desktop's stock help picture: its icon theme's, by the freedesktop
    // names; Qt's own only where the theme has neither. Each looked up only
    // when the one before is missing, since every look-up costs the start.
    QIcon helpPicture = QIcon::fromTheme(QStringLiteral("help-contents"));
    if (helpPicture.isNull())
        helpPicture = QIcon::fromTheme(QStringLiteral("help-browser"));
    if (helpPicture.isNull())
        helpPicture = style.standardIcon(QStyle::SP_DialogHelpButton);
    return helpPicture;
}

} // namespace

TfmPermutaciok::TfmPermutaciok(const QString& decimalSeparator, MainWindowEvents events, QWidget* parent)
    : QWidget(parent), m_events(std::move(events)), m_decimalSeparator(decimalSeparator.toStdString())
{
    SetUpWindow(*this, QStringLiteral("fmPermutaciok"), QStringLiteral("Permutációk"), true);
    auto* layout = new AnchoredLayout(*this, Client);

    lbCimke = MakeLabel(QStringLiteral("lbCimke"), QStringLiteral("Permutációk inverziószám-vizsgálata"), 21, this);
    lbCimke->setAlignment(Qt::AlignCenter);
    layout->Place(lbCimke, CimkeRect, FullWidthAtTop);

    lbN = MakeLabel(QStringLiteral("lbN"), QStringLiteral("N:"), 16, this);
    layout->Place(lbN, NRect);

    lbInvDb = MakeLabel(QStringLiteral("lbInvDb"), QStringLiteral("Inverziók száma:"), 16, this);
    layout->Place(lbInvDb, InvDbRect);

    edN = new EditBox(QStringLiteral("1"), this);
    edN->setObjectName(QStringLiteral("edN"));
    layout->Place(edN, EdNRect);
    edN->setAccessibleName(lbN->text());
    lbN->setBuddy(edN);
    connect(edN, &EditBox::EditingDone, this, Guard(this, &TfmPermutaciok::edNEditingDone));

    sgInvDb = MakeResultGrid(this);
    sgInvDb->setAccessibleName(lbInvDb->text());
    lbInvDb->setBuddy(sgInvDb);
    layout->Place(sgInvDb, GridRect, FollowsAllEdges);

    btVege = MakeButton(QStringLiteral("btVege"), QStringLiteral("&Vége"), this);
    layout->Place(btVege, VegeRect, KeepsBottomRight);
    connect(btVege, &QPushButton::clicked, this, Guard(this, &TfmPermutaciok::btVegeClick));

    btEloszlas = MakeButton(QStringLiteral("btEloszlas"), QStringLiteral("&Eloszlás"), this);
    layout->Place(btEloszlas, EloszlasRect);
    connect(btEloszlas, &QPushButton::clicked, this, Guard(this, &TfmPermutaciok::btEloszlasClick));

    bbInfo = MakeButton(QStringLiteral("bbInfo"), QStringLiteral("&Help"), this);
    bbInfo->setIcon(HelpPicture(*style()));
    layout->Place(bbInfo, InfoRect);
    connect(bbInfo, &QPushButton::clicked, this, Guard(this, &TfmPermutaciok::bbInfoClick));

    setTabOrder(edN, btEloszlas);
    setTabOrder(btEloszlas, btVege);
    setTabOrder(btVege, bbInfo);
    setTabOrder(bbInfo, sgInvDb);
    edN->setFocus();

    // The stored place; the first showing centres the window on the desktop.
    move(492, 430);
    setMinimumSize(SmallestClient(*lbCimke));
    resize(Client);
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
        SetEdNRed(true);
        edN->setText(QString::fromStdString(DecimalText(LastN)));
        edN->setFocus();
        return;
    }
    if (NewN <= LastN)
        return;

    SetEdNRed(false);
    sgInvDb->SetRowCount(NewN + 1);
    // The owner hears where the run's orders end, however it ends: a visible
    // chart is drawn once, with every order of the run.
    m_events.ordersComing();
    const QScopeGuard runEnds([this] { m_events.ordersCame(); });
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
    const auto order = static_cast<std::uint8_t>(k);
    const std::int32_t factorial = Factorial(order);
    const double average = static_cast<double>(total) / static_cast<double>(factorial);
    const auto cell = [this, k](int col, const std::string& text) {
        sgInvDb->SetCell(col, k, QString::fromStdString(text));
    };
    cell(0, DecimalText(k));
    cell(1, DecimalText(factorial));
    cell(2, DecimalText(total));
    cell(3, FloatText(average, m_decimalSeparator));
    cell(4, DecimalText(MaxInversions(order)));
}

void TfmPermutaciok::HandOff(std::uint8_t N, const TEloszlas& Dist)
{
    m_events.orderHandedOver(N, Dist);
    m_reportedActivationFailure.reset();
}

void TfmPermutaciok::btVegeClick()
{
    close();
}

void TfmPermutaciok::btEloszlasClick()
{
    m_events.distributionWanted();
    SetLeft(*this, 40);
}

void TfmPermutaciok::bbInfoClick()
{
    m_events.helpWanted();
}

void TfmPermutaciok::SetEdNRed(bool red)
{
    // Pure red with black text, which stands out on it (5.3:1) where the
    // palette's text, light on a dark palette, would not; otherwise the
    // palette's own colours, which follow a change of the palette.
    QPalette palette;
    if (red) {
        palette.setColor(QPalette::Base, Qt::red);
        palette.setColor(QPalette::Text, Qt::black);
    }
    edN->setPalette(palette);
}

void TfmPermutaciok::setVisible(bool visible)
{
    // Its outer frame centred on the whole desktop the first time it is
    // shown, placed before its native window is made where the platform
    // allows: some window managers (Weston's for X) keep only a place given
    // before. Afterwards it stays where it was put.
    if (visible && !m_placed) {
        m_placed = true;
        CentreForShowing(*this, screen()->virtualGeometry());
    }
    QWidget::setVisible(visible);
}

void TfmPermutaciok::closeEvent(QCloseEvent* event)
{
    m_events.closing();
    event->accept();
}
