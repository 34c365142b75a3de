/*
 * Runs a window with four chart views, of which Refresh draws just the one whose radio button is
 * checked. The buttons also settle the suggested file name, the picture saved and the chart in the
 * handout. Showing the window, choosing a view, picking an order, saving and making a handout all
 * pass through Refresh first, so each works from the record as it stands then. The order drawn
 * comes from the user's pick or, without one, from the record. Handouts use the same chart as the
 * screen, recoloured for the time of drawing.
 */
#include "ChartWindow.h"

#include "ChartControls.h"
#include "ChartPicture.h"
#include "ChartTexts.h"
#include "ChartViewPicture.h"
#include "ErrorReport.h"
#include "FileReplace.h"
#include "PictureFile.h"
#include "WindowParts.h"

#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Without the window frame, as resize takes it.
constexpr QSize Client(640, 440);

} // namespace

ChartWindow::ChartWindow(const QString& decimalSeparator, const ChartRecord& orders,
                         std::function<HandoutTables()> handoutTables, QWidget* parent)
    : QWidget(parent, Qt::Window), m_orders(orders), m_views(decimalSeparator, this),
      m_handoutTables(std::move(handoutTables))
{
    SetUpWindow(*this, QStringLiteral("fmChart"), QStringLiteral("Eloszlások grafikonja"), false);

    rbOneOrder = new QRadioButton(OneOrderText, this);
    rbOneOrder->setObjectName(QStringLiteral("rbOneOrder"));
    rbOneOrder->setAccessibleName(OneOrderText);
    // Agrees with the stack, whose first page, cvOneOrder, is the current one at the start; no
    // click is needed to bring them together.
    rbOneOrder->setChecked(true);
    rbAllOrders = new QRadioButton(AllOrdersText, this);
    rbAllOrders->setObjectName(QStringLiteral("rbAllOrders"));
    rbAllOrders->setAccessibleName(AllOrdersText);
    rbFunction = new QRadioButton(FunctionText, this);
    rbFunction->setObjectName(QStringLiteral("rbFunction"));
    rbFunction->setAccessibleName(FunctionText);
    rbConvergence = new QRadioButton(ConvergenceText, this);
    rbConvergence->setObjectName(QStringLiteral("rbConvergence"));
    rbConvergence->setAccessibleName(ConvergenceText);
    m_viewChoice = new QButtonGroup(this);
    // The order matters: a button's place in the group is the page number of its view in swViews,
    // which ShownView relies on. A new view has to go into both lists at the same place.
    for (QRadioButton* choice : {rbOneOrder, rbAllOrders, rbFunction, rbConvergence})
        m_viewChoice->addButton(choice);
    connect(m_viewChoice, &QButtonGroup::buttonClicked, this, Guard(this, &ChartWindow::rbViewClick));

    // Default font and palette, unlike the program's black serif labels, so
    // that the label stays readable on a dark palette.
    lbOrder = new QLabel(QStringLiteral("N:"), this);
    lbOrder->setObjectName(QStringLiteral("lbOrder"));
    cbOrder = new QComboBox(this);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    cbOrder->setAccessibleName(lbOrder->text());
    cbOrder->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbOrder->setMinimumContentsLength(2);
    lbOrder->setBuddy(cbOrder);
    // activated, not currentIndexChanged: only the user's own pick ends the
    // following of the largest order.
    connect(cbOrder, &QComboBox::activated, this, Guard(this, &ChartWindow::cbOrderSelect));

    btSave = new QPushButton(QStringLiteral("&Mentés..."), this);
    btSave->setObjectName(QStringLiteral("btSave"));
    // Set apart from the caption, whose & only marks the accelerator letter.
    btSave->setAccessibleName(QStringLiteral("Mentés..."));
    connect(btSave, &QPushButton::clicked, this, Guard(this, &ChartWindow::btSaveClick));
    btPdf = new QPushButton(QStringLiteral("&PDF…"), this);
    btPdf->setObjectName(QStringLiteral("btPdf"));
    btPdf->setAccessibleName(QStringLiteral("PDF…"));
    connect(btPdf, &QPushButton::clicked, this, Guard(this, &ChartWindow::btPdfClick));
    btPrint = new QPushButton(QStringLiteral("&Nyomtatás…"), this);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPrint->setAccessibleName(QStringLiteral("Nyomtatás…"));
    connect(btPrint, &QPushButton::clicked, this, Guard(this, &ChartWindow::btPrintClick));

    cvOneOrder = m_views.cvOneOrder;
    cvAllOrders = m_views.cvAllOrders;
    cvFunction = m_views.cvFunction;
    cvConvergence = m_views.cvConvergence;

    swViews = new QStackedWidget(this);
    swViews->setObjectName(QStringLiteral("swViews"));
    // The same order as the buttons in m_viewChoice.
    for (QChartView* view : {cvOneOrder, cvAllOrders, cvFunction, cvConvergence})
        swViews->addWidget(view);

    LayOutChartControls(*this);
    m_views.ApplyColours(palette());
    // The chart's texts follow the desktop's font size and the zoom keys;
    // the controls above keep the program's font.
    new ChartTexts(*this, m_views);
    // From here on changeEvent recolours the charts; the palette in force until now was applied
    // above.
    m_built = true;
    resize(Client);
}

// Defined here, where QPrinter is a complete type, as the unique_ptr to it needs; the header only
// declares the class.
ChartWindow::~ChartWindow() = default;

int ChartWindow::ShownOrder() const
{
    // With 7 the largest recorded and no pick this gives 7, and 8 once order 8 is recorded. After
    // a pick of 4 it stays 4, whatever is recorded later.
    return m_chosenN != 0 ? m_chosenN : m_orders.Largest();
}

// Only the two views that show a single order through their own name or ChartFileName depend on
// ShownOrder: the distribution function of order 6 gives "Eloszlasfuggveny.6.png".
QString ChartWindow::DefaultFileName() const
{
    if (rbFunction->isChecked())
        return QStringLiteral("Eloszlasfuggveny.%1.png").arg(ShownOrder());
    if (rbConvergence->isChecked())
        return QStringLiteral("Konvergencia.png");
    return QString::fromStdString(ChartFileName(rbAllOrders->isChecked(), ShownOrder()));
}

void ChartWindow::showEvent(QShowEvent* event)
{
    // Built before the first paint, also from orders that came while it was
    // hidden, so the window never shows a stale chart.
    Refresh();
    QWidget::showEvent(event);
}

void ChartWindow::changeEvent(QEvent* event)
{
    // Not before the charts exist: they are the last part the window builds.
    if (event->type() == QEvent::PaletteChange && m_built)
        m_views.ApplyColours(palette());
    QWidget::changeEvent(event);
}

void ChartWindow::rbViewClick()
{
    swViews->setCurrentWidget(ShownView());
    // The other two views draw no single order. The pick itself is kept in m_chosenN and holds
    // again when the box is enabled.
    cbOrder->setEnabled(rbOneOrder->isChecked() || rbFunction->isChecked());
    Refresh();
}

void ChartWindow::cbOrderSelect()
{
    // The number comes from the item's data, not its text or position. Data that is no number
    // would give 0, which means following the largest order.
    m_chosenN = cbOrder->currentData().toInt();
    Refresh();
}

void ChartWindow::btSaveClick()
{
    PictureSaveDialog dialog(this, QStringLiteral("Grafikon mentése"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("dlSave"));
    std::vector<PictureFilterChoice> filters;
    for (const PictureFilter& filter : PictureFilters())
        filters.push_back({QString::fromStdString(filter.text), QString::fromStdString(filter.extension)});
    const std::optional<ChosenPicture> chosen = AskPictureFile(dialog, filters, DefaultFileName());
    if (!chosen)
        return;

    // Only for the messages; the file is written under the name as chosen.
    const std::string shownName = QDir::toNativeSeparators(chosen->fileName).toStdString();
    // Both expected failures end in a message with the window still usable; any other exception
    // leaves this method.
    try {
        SavePicture(chosen->fileName, chosen->extension);
    } catch (const UnknownPictureFormat&) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(UnknownFormatText(shownName, WritableRasterFormats())));
    } catch (const FileWriteError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(SaveFailureText(shownName, error.what())));
    }
}

void ChartWindow::btPdfClick()
{
    // The handout is made before the call begins, so it holds the tables and the chart as they
    // were at the click.
    AskAndWriteHandoutPdf(this, PaperHandout());
}

void ChartWindow::btPrintClick()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    AskAndPrintHandout(this, PaperHandout(), *m_printer);
}

// The result points to the view on screen and its chartLook captures this window, so it must not
// outlive the window. Whoever draws it calls chartLook(true) before the chart and chartLook(false)
// after; the second call reads the palette anew.
Handout ChartWindow::PaperHandout()
{
    Refresh();
    Handout handout = KalvoHandout(m_handoutTables(), ShownView());
    // Only while the page is drawn, with no event handled in between: the
    // window never shows the paper's look.
    handout.chartLook = [this](bool onPaper) {
        if (onPaper)
            m_views.ApplyPaperColours();
        else
            m_views.ApplyColours(palette());
    };
    return handout;
}

void ChartWindow::SavePicture(const QString& fileName, const QString& chosenExtension)
{
    // Comes first, so that an unknown format throws before anything is drawn or written.
    const PictureFormat picture = PictureFormatFor(fileName, chosenExtension);
    // The window may be hidden, or orders may have come since the last drawing.
    Refresh();
    WriteChartPicture(*ShownView(), windowTitle(), picture);
}

QChartView* ChartWindow::ShownView() const
{
    // For rbFunction, added third, the index is 2, and page 2 is cvFunction. Going by the button,
    // not the current page, lets rbViewClick use this to switch the page. One button has to be
    // checked: with none the index is -1 and the result null, which SavePicture would dereference.
    return qobject_cast<QChartView*>(swViews->widget(m_viewChoice->buttons().indexOf(m_viewChoice->checkedButton())));
}

void ChartWindow::Refresh()
{
    // Gets the same order as the drawing below, so box and chart agree. A choice set from code
    // does not emit activated, so refilling the list never counts as the user's pick.
    FillOrderList(*cbOrder, m_orders, ShownOrder());
    // Only the view on screen; the other one catches up when it is chosen.
    if (rbOneOrder->isChecked())
        m_views.DrawOrder(m_orders, ShownOrder());
    else if (rbAllOrders->isChecked())
        m_views.DrawAllOrders(m_orders);
    else if (rbFunction->isChecked())
        m_views.DrawFunction(m_orders, ShownOrder());
    else
        m_views.DrawConvergence();
}
