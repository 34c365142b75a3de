#include "GrafikonAblak.h"

#include "DistributionChart.h"
#include "ErrorReport.h"
#include "FileReplace.h"
#include "KalvoFonts.h"
#include "KalvoStartup.h"
#include "NumberText.h"
#include "WindowParts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr QSize Client(640, 440);
// The smallest client area at which every axis number shows whole, in every
// order and both views: below 310 pixels of height the value axis of orders
// 2, 3 and 9 cuts its numbers to "...", and below 426 of width the legend of
// all orders cuts its longest entry. Measured with Qt Charts' own fonts,
// which no platform theme replaces; a little is added to spare.
constexpr QSize MinimumClient(440, 330);

const QString EgyRendText = QStringLiteral("Egy rend");
const QString OsszesRendText = QStringLiteral("Összes rend, standardizálva");
const QString BarsName = QStringLiteral("Relatív gyakoriság");
const QString CurveName = QStringLiteral("Normális sűrűség");
const QString StandardNormalName = QStringLiteral("Standard normális sűrűség");
const QString OsszesTitle = QStringLiteral("A standardizált eloszlások és a standard normális sűrűség");

// A locale that writes numbers with separator, for the axes (which locale,
// FirstWithSeparator says); grouping is left off, as everywhere else in the
// program.
QLocale LocaleWithSeparator(const QString& separator)
{
    QList<QLocale> candidates = {QLocale::system(), QLocale::c()};
    candidates += QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    std::vector<std::string> separators;
    separators.reserve(static_cast<std::size_t>(candidates.size()));
    for (const QLocale& locale : candidates)
        separators.push_back(locale.decimalPoint().toStdString());
    const std::optional<std::size_t> found = FirstWithSeparator(separators, separator.toStdString());
    QLocale locale = found ? candidates[static_cast<qsizetype>(*found)] : QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The raster formats Qt's image writer can write here, by their names in
// lower case, but for the icon formats, which hold small pictures only (Qt
// shrinks the chart to 256 pixels for them); SVG is written by Qt SVG's
// generator.
std::vector<std::string> WritableRasterFormats()
{
    std::vector<std::string> formats;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QByteArray name = format.toLower();
        if (name != "ico" && name != "cur" && name != "icns")
            formats.push_back(name.toStdString());
    }
    return formats;
}

QList<QPointF> ToPoints(const std::vector<ChartPoint>& points)
{
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& point : points)
        list.append(QPointF(point.x, point.y));
    return list;
}

QValueAxis* MakeAxis(const QString& title, const char* labelFormat, Qt::Alignment alignment, QChart* chart)
{
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QString::fromLatin1(labelFormat));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    chart->addAxis(axis, alignment);
    return axis;
}

void SetAxis(QValueAxis* axis, double from, double to, double step)
{
    if (StepBeforeRange(axis->min(), axis->max(), axis->tickInterval(), from, to, step)) {
        axis->setTickInterval(step);
        axis->setRange(from, to);
    } else {
        axis->setRange(from, to);
        axis->setTickInterval(step);
    }
}

QChart* MakeChart(const QLocale& locale, Qt::Alignment legend)
{
    auto* chart = new QChart();
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(legend);
    chart->setBackgroundRoundness(0);
    // The background fills the whole view, with no frame of the window's
    // colour around it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

QChartView* MakeView(const QString& name, const QString& accessibleName, QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

Rgb ToRgb(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void HideFromLegend(QChart* chart, QLineSeries* series, bool hidden)
{
    bool changed = false;
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        changed = changed || marker->isVisible() == hidden;
        marker->setVisible(!hidden);
    }
    // The legend does not lay itself out again when a marker comes back, and
    // would draw it over its neighbour without its label.
    if (changed && chart->legend()->layout())
        chart->legend()->layout()->invalidate();
}

// Orders 1..10 as they were handed over for the chart.
ChartRecord RecordedOrders;

// How many ChartDrawnOnce live, and whether the record changed meanwhile.
int HeldDrawings = 0;
bool DrawingOwed = false;

void DrawIfVisible()
{
    if (fmGrafikon && fmGrafikon->isVisible())
        fmGrafikon->Frissit();
}

} // namespace

ChartRecord& ChartOrders()
{
    return RecordedOrders;
}

void GrafikonRogzit(std::uint8_t N, const TEloszlas& Distribution)
{
    if (!RecordedOrders.Record(N, Distribution))
        return;
    if (HeldDrawings > 0)
        DrawingOwed = true;
    else
        DrawIfVisible();
}

ChartDrawnOnce::ChartDrawnOnce()
{
    ++HeldDrawings;
}

ChartDrawnOnce::~ChartDrawnOnce()
{
    if (--HeldDrawings == 0 && std::exchange(DrawingOwed, false))
        DrawIfVisible();
}

TfmGrafikon::TfmGrafikon(const QString& decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), m_decimalSeparator(decimalSeparator.toStdString())
{
    SetUpWindow(*this, QStringLiteral("fmGrafikon"), QStringLiteral("Eloszlások grafikonja"), false);

    rbEgyRend = new QRadioButton(EgyRendText, this);
    rbEgyRend->setObjectName(QStringLiteral("rbEgyRend"));
    rbEgyRend->setAccessibleName(EgyRendText);
    rbEgyRend->setChecked(true);
    rbOsszesRend = new QRadioButton(OsszesRendText, this);
    rbOsszesRend->setObjectName(QStringLiteral("rbOsszesRend"));
    rbOsszesRend->setAccessibleName(OsszesRendText);
    m_views = new QButtonGroup(this);
    m_views->addButton(rbEgyRend);
    m_views->addButton(rbOsszesRend);
    connect(m_views, &QButtonGroup::buttonClicked, this, Guard(this, &TfmGrafikon::rbNezetClick));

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
    connect(cbN, &QComboBox::activated, this, Guard(this, &TfmGrafikon::cbNSelect));

    btMentes = new QPushButton(QStringLiteral("&Mentés..."), this);
    btMentes->setObjectName(QStringLiteral("btMentes"));
    btMentes->setAccessibleName(QStringLiteral("Mentés..."));
    connect(btMentes, &QPushButton::clicked, this, Guard(this, &TfmGrafikon::btMentesClick));

    const QLocale locale = LocaleWithSeparator(decimalSeparator);

    m_egyRend = MakeChart(locale, Qt::AlignBottom);
    auto* bars = new QBarSeries(m_egyRend);
    m_bars = new QBarSet(BarsName, bars);
    bars->append(m_bars);
    bars->setBarWidth(0.9);
    m_curve = new QLineSeries(m_egyRend);
    m_curve->setName(CurveName);
    m_egyRend->addSeries(bars);
    m_egyRend->addSeries(m_curve);
    m_egyX = MakeAxis(QStringLiteral("Inverziók száma (k)"), "%.0f", Qt::AlignBottom, m_egyRend);
    m_egyY = MakeAxis(QStringLiteral("Relatív gyakoriság"), "%.2f", Qt::AlignLeft, m_egyRend);
    for (QAbstractSeries* series : m_egyRend->series()) {
        series->attachAxis(m_egyX);
        series->attachAxis(m_egyY);
    }
    cvEgyRend = MakeView(QStringLiteral("cvEgyRend"), EgyRendText, m_egyRend, this);

    m_osszes = MakeChart(locale, Qt::AlignRight);
    m_osszes->setTitle(OsszesTitle);
    m_standardNormal = new QLineSeries(m_osszes);
    m_standardNormal->setName(StandardNormalName);
    m_osszes->addSeries(m_standardNormal);
    m_osszesX = MakeAxis(QStringLiteral("Standardizált inverziószám, (k - μ)/σ"), "%.0f", Qt::AlignBottom, m_osszes);
    m_osszesY = MakeAxis(QStringLiteral("σ · relatív gyakoriság"), "%.2f", Qt::AlignLeft, m_osszes);
    m_standardNormal->attachAxis(m_osszesX);
    m_standardNormal->attachAxis(m_osszesY);
    cvOsszesRend = MakeView(QStringLiteral("cvOsszesRend"), OsszesRendText, m_osszes, this);
    cvOsszesRend->setAccessibleDescription(OsszesTitle);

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

    AlkalmazSzineket();
    setMinimumSize(MinimumClient);
    resize(Client);
}

TfmGrafikon::~TfmGrafikon() = default;

int TfmGrafikon::ShownOrder() const
{
    return m_chosenN != 0 ? m_chosenN : RecordedOrders.Largest();
}

QString TfmGrafikon::DefaultFileName() const
{
    return QString::fromStdString(ChartFileName(rbOsszesRend->isChecked(), ShownOrder()));
}

void TfmGrafikon::showEvent(QShowEvent* event)
{
    // Built before the first paint, also from orders that came while it was
    // hidden, so the window never shows a stale chart.
    Frissit();
    QWidget::showEvent(event);
}

void TfmGrafikon::changeEvent(QEvent* event)
{
    // Not before the charts exist: they are the last part the window builds.
    if (event->type() == QEvent::PaletteChange && m_standardNormal)
        AlkalmazSzineket();
    QWidget::changeEvent(event);
}

void TfmGrafikon::rbNezetClick()
{
    swNezetek->setCurrentWidget(ShownView());
    cbN->setEnabled(rbEgyRend->isChecked());
    Frissit();
}

void TfmGrafikon::cbNSelect()
{
    m_chosenN = cbN->currentData().toInt();
    FrissitEgyRend();
}

void TfmGrafikon::btMentesClick()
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
        KepMentes(fileName, chosenExtension());
    } catch (const UnknownPictureFormat&) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(UnknownFormatText(shownName, WritableRasterFormats())));
    } catch (const FileWriteError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(SaveFailureText(shownName, error.what())));
    }
}

void TfmGrafikon::KepMentes(const QString& fileName, const QString& chosenExtension)
{
    const std::optional<PictureFormat> picture =
        ChoosePictureFormat(fileName.toStdString(), chosenExtension.toStdString(), WritableRasterFormats());
    if (!picture)
        throw UnknownPictureFormat("no writer for " + fileName.toStdString());

    Frissit();
    QChartView* view = ShownView();
    // The raster picture is the view as the screen shows it, in device
    // pixels; the SVG is drawn in the view's own units and given the same
    // size in pixels.
    const QImage image = view->grab().toImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture->format == "svg") {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view->size());
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(windowTitle());
        // Plain text, the screen reader's: the chart's own title is rich text,
        // and the generator writes the description as it is given.
        svg.setDescription(view->accessibleDescription());
        QPainter painter(&svg);
        view->render(&painter);
        painter.end();
        bytes = QByteArray::fromStdString(SvgWithPixelSize(bytes.toStdString(), image.width(), image.height()));
    } else {
        QImageWriter writer(&buffer, QByteArray::fromStdString(picture->format));
        // JPEG's default quality smears the texts and lines.
        writer.setQuality(picture->format == "jpg" || picture->format == "jpeg" ? 95 : -1);
        if (!writer.write(image))
            throw FileWriteError(picture->format + " encoding failed: " + writer.errorString().toStdString());
    }
    const std::string name = QFile::encodeName(QString::fromStdString(picture->fileName)).toStdString();
    const FileReplacement file{std::filesystem::path(name), bytes.toStdString()};
    ReplaceFiles({&file, 1});
}

QChartView* TfmGrafikon::ShownView() const
{
    return rbEgyRend->isChecked() ? cvEgyRend : cvOsszesRend;
}

void TfmGrafikon::Frissit()
{
    FrissitOrderList();
    // Only the view on screen; the other one catches up when it is chosen.
    if (rbEgyRend->isChecked())
        FrissitEgyRend();
    else
        FrissitOsszesRend();
}

void TfmGrafikon::FrissitOrderList()
{
    if (cbN->count() != RecordedOrders.Count()) {
        const QSignalBlocker quiet(cbN);
        cbN->clear();
        for (int N = 1; N <= 10; ++N) {
            if (RecordedOrders.Has(N))
                cbN->addItem(QString::fromStdString(DecimalText(N)), N);
        }
    }
    const QSignalBlocker quiet(cbN);
    cbN->setCurrentIndex(cbN->findData(ShownOrder()));
}

void TfmGrafikon::FrissitEgyRend()
{
    const int N = ShownOrder();
    if (N == 0) {
        m_egyRend->setTitle(QStringLiteral("Még nincs kiszámított rend"));
        cvEgyRend->setAccessibleDescription(m_egyRend->title());
        return;
    }
    const auto order = static_cast<std::uint8_t>(N);
    const TEloszlas& dist = RecordedOrders.Distribution(N);

    const std::vector<ChartPoint> bars = RelativeFrequencies(order, dist);
    QList<qreal> heights;
    heights.reserve(static_cast<qsizetype>(bars.size()));
    for (const ChartPoint& bar : bars)
        heights.append(bar.y);
    m_bars->remove(0, m_bars->count());
    m_bars->append(heights);

    const std::vector<ChartPoint> curve = NormalCurve(order);
    m_curve->replace(ToPoints(curve));
    m_curve->setVisible(!curve.empty());
    HideFromLegend(m_egyRend, m_curve, curve.empty());

    const int M = MaxInversions(order);
    SetAxis(m_egyX, -0.5, M + 0.5, TickStep(M));
    const AxisScale y = YAxisScale(std::max(LargestY(bars), LargestY(curve)));
    SetAxis(m_egyY, 0, y.top, y.step);

    // The title is too long for one line of a window this wide; it breaks
    // after its first part (a chart title is rich text).
    const std::string title = ChartTitle(order, dist, m_decimalSeparator);
    m_egyRend->setTitle(QString::fromStdString(title).replace(QStringLiteral("; "), QStringLiteral(";<br>")));
    std::vector<DrawnSeries> drawn = {{.name = BarsName.toStdString(), .points = bars.size()}};
    if (!curve.empty())
        drawn.push_back({.name = CurveName.toStdString(), .points = curve.size()});
    cvEgyRend->setAccessibleDescription(QString::fromStdString(ChartDescription(title, drawn)));
}

void TfmGrafikon::FrissitOsszesRend()
{
    // The lines keep the order of N in the legend: when an order comes that
    // has no line yet, the lines of the orders above it are put back after it.
    bool reorder = false;
    for (int N = 2; N <= 10; ++N) {
        const auto n = static_cast<std::size_t>(N);
        if (!RecordedOrders.Has(N))
            continue;
        const bool added = !m_standardised[n];
        if (added) {
            m_standardised[n] = new QLineSeries(m_osszes);
            m_standardised[n]->setName(QStringLiteral("N = %1").arg(N));
            m_standardised[n]->setPointsVisible(true);
            m_standardised[n]->setMarkerSize(3);
            reorder = true;
        } else if (reorder) {
            m_osszes->removeSeries(m_standardised[n]);
        }
        if (reorder) {
            m_osszes->addSeries(m_standardised[n]);
            m_standardised[n]->attachAxis(m_osszesX);
            m_standardised[n]->attachAxis(m_osszesY);
        }
        // After adding: the theme gives a new series its own colour, and
        // keeps a colour once set.
        if (added)
            m_standardised[n]->setPen(QPen(ToQColor(OrderColour(N, SotetHatter())), OrderLineWidth));
    }
    if (reorder) {
        // The standard normal density drawn over the orders and listed last.
        m_osszes->removeSeries(m_standardNormal);
        m_osszes->addSeries(m_standardNormal);
        m_standardNormal->attachAxis(m_osszesX);
        m_standardNormal->attachAxis(m_osszesY);
    }

    double reach = 0;
    double largest = StandardNormalDensity(0);
    std::vector<DrawnSeries> drawn;
    for (int N = 2; N <= 10; ++N) {
        if (!RecordedOrders.Has(N))
            continue;
        const std::vector<ChartPoint> points =
            StandardisedPoints(static_cast<std::uint8_t>(N), RecordedOrders.Distribution(N));
        QLineSeries* line = m_standardised[static_cast<std::size_t>(N)];
        line->replace(ToPoints(points));
        drawn.push_back({.name = line->name().toStdString(), .points = points.size()});
        reach = std::max(reach, -points.front().x);
        largest = std::max(largest, LargestY(points));
    }
    const double to = StandardisedAxisEnd(reach);
    const std::vector<ChartPoint> normal = StandardNormalCurve(-to, to);
    m_standardNormal->replace(ToPoints(normal));
    drawn.push_back({.name = StandardNormalName.toStdString(), .points = normal.size()});
    cvOsszesRend->setAccessibleDescription(QString::fromStdString(ChartDescription(OsszesTitle.toStdString(), drawn)));
    SetAxis(m_osszesX, -to, to, 1);
    const AxisScale y = YAxisScale(largest);
    SetAxis(m_osszesY, 0, y.top, y.step);
}

bool TfmGrafikon::SotetHatter() const
{
    // The charts stand on the palette's base colour.
    return IsDarkBackground(ToRgb(palette().color(QPalette::Base)));
}

void TfmGrafikon::AlkalmazSzineket()
{
    const QPalette& colours = palette();
    const bool dark = SotetHatter();
    // The text colour that goes with the base colour the charts stand on.
    const QColor text = colours.color(QPalette::Text);
    const QColor ground = colours.color(QPalette::Base);
    for (QChart* chart : {m_egyRend, m_osszes}) {
        // The theme sets grid lines and fonts for the kind of background; the
        // background and every text then come from the palette itself.
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        // Qt Charts writes in the application's font, which a platform theme
        // replaces (and a larger one cuts the axes' numbers): the program's
        // own, as the window's controls have it.
        const QFont font = KalvoUiFont();
        chart->setTitleFont(font);
        chart->legend()->setFont(font);
        for (QAbstractAxis* axis : chart->axes()) {
            axis->setLabelsFont(font);
            axis->setTitleFont(font);
        }
        chart->setBackgroundBrush(ground);
        chart->setTitleBrush(text);
        chart->legend()->setLabelColor(text);
        for (QAbstractAxis* axis : chart->axes()) {
            axis->setLabelsColor(text);
            axis->setTitleBrush(text);
        }
    }
    m_bars->setColor(dark ? QColor(0x5B, 0x9B, 0xD5) : QColor(0x4A, 0x7E, 0xBB));
    m_bars->setBorderColor(ground);
    m_curve->setPen(QPen(ToQColor(DensityColour(dark)), 2.5));
    for (int N = 2; N <= 10; ++N) {
        if (QLineSeries* series = m_standardised[static_cast<std::size_t>(N)])
            series->setPen(QPen(ToQColor(OrderColour(N, dark)), OrderLineWidth));
    }
    // In a colour of its own, thicker, drawn over the orders: the limit
    // they converge to.
    m_standardNormal->setPen(QPen(ToQColor(DensityColour(dark)), DensityLineWidth));
    // The theme shows every series in the legend again.
    if (m_curve->points().isEmpty())
        HideFromLegend(m_egyRend, m_curve, true);
}
