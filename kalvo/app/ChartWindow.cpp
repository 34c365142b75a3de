#include "ChartWindow.h"

#include "ChartPicture.h"
#include "ErrorReport.h"
#include "FileReplace.h"
#include "NumberText.h"
#include "PictureFile.h"
#include "WindowParts.h"

#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize Client(640, 440);
// The smallest client area at which every axis number shows whole, in every
// order and both views: below 310 pixels of height the value axis of orders
// 2, 3 and 9 cuts its numbers to "...", and below 426 of width the legend of
// all orders cuts its longest entry. Measured with Qt Charts' own fonts,
// which no platform theme replaces; a little is added to spare.
constexpr QSize MinimumClient(440, 330);

} // namespace

ChartWindow::ChartWindow(const QString& decimalSeparator, const ChartRecord& orders, QWidget* parent)
    : QWidget(parent, Qt::Window), m_orders(orders), m_views(decimalSeparator, this)
{
    SetUpWindow(*this, QStringLiteral("fmGrafikon"), QStringLiteral("Eloszlások grafikonja"), false);

    rbEgyRend = new QRadioButton(EgyRendText, this);
    rbEgyRend->setObjectName(QStringLiteral("rbEgyRend"));
    rbEgyRend->setAccessibleName(EgyRendText);
    rbEgyRend->setChecked(true);
    rbOsszesRend = new QRadioButton(OsszesRendText, this);
    rbOsszesRend->setObjectName(QStringLiteral("rbOsszesRend"));
    rbOsszesRend->setAccessibleName(OsszesRendText);
    m_viewChoice = new QButtonGroup(this);
    m_viewChoice->addButton(rbEgyRend);
    m_viewChoice->addButton(rbOsszesRend);
    connect(m_viewChoice, &QButtonGroup::buttonClicked, this, Guard(this, &ChartWindow::rbNezetClick));

    // Default font and palette, unlike the program's black serif labels, so
    // that the label stays readable on a dark palette.
    lbN = new QLabel(QStringLiteral("N:"), this);
    lbN->setObjectName(QStringLiteral("lbN"));
    cbN = new QComboBox(this);
    cbN->setObjectName(QStringLiteral("cbN"));
    cbN->setAccessibleName(lbN->text());
    cbN->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbN->setMinimumContentsLength(2);
    lbN->setBuddy(cbN);
    // activated, not currentIndexChanged: only the user's own pick ends the
    // following of the largest order.
    connect(cbN, &QComboBox::activated, this, Guard(this, &ChartWindow::cbNSelect));

    btMentes = new QPushButton(QStringLiteral("&Mentés..."), this);
    btMentes->setObjectName(QStringLiteral("btMentes"));
    btMentes->setAccessibleName(QStringLiteral("Mentés..."));
    connect(btMentes, &QPushButton::clicked, this, Guard(this, &ChartWindow::btMentesClick));

    cvEgyRend = m_views.cvEgyRend;
    cvOsszesRend = m_views.cvOsszesRend;

    swNezetek = new QStackedWidget(this);
    swNezetek->setObjectName(QStringLiteral("swNezetek"));
    swNezetek->addWidget(cvEgyRend);
    swNezetek->addWidget(cvOsszesRend);

    auto* controls = new QHBoxLayout();
    controls->setContentsMargins(8, 6, 8, 4);
    controls->addWidget(rbEgyRend);
    controls->addWidget(rbOsszesRend);
    controls->addSpacing(20);
    controls->addWidget(lbN);
    controls->addSpacing(4);
    controls->addWidget(cbN);
    controls->addStretch(1);
    controls->addWidget(btMentes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addWidget(swNezetek, 1);

    setTabOrder(rbEgyRend, rbOsszesRend);
    setTabOrder(rbOsszesRend, cbN);
    setTabOrder(cbN, btMentes);
    setTabOrder(btMentes, cvEgyRend);
    setTabOrder(cvEgyRend, cvOsszesRend);

    m_views.ApplyColours(palette());
    m_built = true;
    setMinimumSize(MinimumClient);
    resize(Client);
}

int ChartWindow::ShownOrder() const
{
    return m_chosenN != 0 ? m_chosenN : m_orders.Largest();
}

QString ChartWindow::DefaultFileName() const
{
    return QString::fromStdString(ChartFileName(rbOsszesRend->isChecked(), ShownOrder()));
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

void ChartWindow::rbNezetClick()
{
    swNezetek->setCurrentWidget(ShownView());
    cbN->setEnabled(rbEgyRend->isChecked());
    Refresh();
}

void ChartWindow::cbNSelect()
{
    m_chosenN = cbN->currentData().toInt();
    m_views.DrawOrder(m_orders, ShownOrder());
}

void ChartWindow::btMentesClick()
{
    // Qt's own dialog, whose texts come from Qt's translations.
    QFileDialog dialog(this, QStringLiteral("Grafikon mentése"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("dlMentes"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const PictureFilter& filter : PictureFilters())
        filters << QString::fromStdString(filter.text);
    dialog.setNameFilters(filters);
    // A name typed without an extension gets the chosen filter's, before the
    // dialog asks whether to replace a file of that name.
    const auto chosenExtension = [&dialog] {
        const auto index = static_cast<std::size_t>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
        return QString::fromStdString(PictureFilters().at(index < PictureFilters().size() ? index : 0).extension);
    };
    dialog.setDefaultSuffix(chosenExtension());
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, chosenExtension] { dialog.setDefaultSuffix(chosenExtension()); });
    dialog.selectFile(DefaultFileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString fileName = dialog.selectedFiles().constFirst();
    const std::string shownName = QDir::toNativeSeparators(fileName).toStdString();
    try {
        SavePicture(fileName, chosenExtension());
    } catch (const UnknownPictureFormat&) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(UnknownFormatText(shownName, WritableRasterFormats())));
    } catch (const FileWriteError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(SaveFailureText(shownName, error.what())));
    }
}

void ChartWindow::SavePicture(const QString& fileName, const QString& chosenExtension)
{
    const PictureFormat picture = PictureFormatFor(fileName, chosenExtension);
    Refresh();
    WriteChartPicture(*ShownView(), windowTitle(), picture);
}

QChartView* ChartWindow::ShownView() const
{
    return rbEgyRend->isChecked() ? cvEgyRend : cvOsszesRend;
}

void ChartWindow::Refresh()
{
    RefreshOrderList();
    // Only the view on screen; the other one catches up when it is chosen.
    if (rbEgyRend->isChecked())
        m_views.DrawOrder(m_orders, ShownOrder());
    else
        m_views.DrawAllOrders(m_orders);
}

void ChartWindow::RefreshOrderList()
{
    if (cbN->count() != m_orders.Count()) {
        const QSignalBlocker quiet(cbN);
        cbN->clear();
        for (int N = 1; N <= 10; ++N) {
            if (m_orders.Has(N))
                cbN->addItem(QString::fromStdString(DecimalText(N)), N);
        }
    }
    const QSignalBlocker quiet(cbN);
    cbN->setCurrentIndex(cbN->findData(ShownOrder()));
}
