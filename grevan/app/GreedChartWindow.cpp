/*
 * Shows the charts as pages of a stack chosen by radio buttons, and saves the page on screen as a
 * picture. Which page that is gets asked of ShownView, which reads the buttons, so the display,
 * the offered file name and the saved picture agree without a state of their own. The graph's
 * button, view and chart are created together or stay null together. Failures in saving travel as
 * PictureError from SavePicture to SaveClicked, which shows them.
 */
#include "GreedChartWindow.h"

#include "ChartPicture.h"
#include "ChartViewPicture.h"
#include "GreedChartViews.h"
#include "NoSettings.h"
#include "ScreenPlace.h"
#include "WindowFrame.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QChartView>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>
#include <vector>

namespace {

const QString WindowTitle = QStringLiteral("A mohó bejárás grafikonja");
const QString StepsText = QStringLiteral("Lépések");
const QString GraphText = QStringLiteral("Gráf");

constexpr QSize Client(760, 520);
constexpr QSize MinimumClient(480, 360);

// The save dialog's filters and the extension each gives a bare name.
const std::vector<PictureFilterChoice> PictureFilters = {
    {QStringLiteral("PNG-kép (*.png)"), QStringLiteral("png")},
    {QStringLiteral("SVG-rajz (*.svg)"), QStringLiteral("svg")},
};

QRadioButton* MakeViewButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    return button;
}

QByteArray Svg(QChartView& view, const QString& title)
{
    return QByteArray::fromStdString(SvgInPixels(ViewSvg(view, title).toStdString(), view.width(), view.height()));
}

// Takes the widget's pixels as painted, so on a screen with a device pixel ratio of 2 a view 760
// wide gives a picture 1520 wide. The format is named because a buffer has no file name to tell
// it. SavePicture turns the exception into a PictureError.
QByteArray Png(QChartView& view)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(view.grab().toImage()))
        throw std::runtime_error(writer.errorString().toStdString());
    return bytes;
}

// The size and place of a new window: centred on area with its outer frame
// inside it, smaller where the area is smaller. Given before its native
// window exists, for a frame of none; where the window manager tells the
// frame in advance, again for that frame (in Qt's pixels), by the client
// area's corner, as Qt places a framed window.
void PlaceOnScreen(QWidget& window, const QRect& area)
{
    // Taken before the first resize, so that the second pass starts from the wished size and not
    // from the first pass's result.
    const QSize wanted = window.size();
    const auto place = [&window, &area, wanted](const QMargins& frame) {
        const QSize room = area.size().shrunkBy(frame);
        // The minimum is itself cut to the room, so the size asked for does not exceed it. With an
        // area of 1920 x 1040 at 0, 0 and a frame of 8 left, right and below and 31 above, the
        // room is 1904 x 1001, 760 x 520 stays, the outer size is 776 x 559 and the centred corner
        // is 571, 240.
        window.resize(wanted.boundedTo(room).expandedTo(window.minimumSize().boundedTo(room)));
        const QSize outer = window.size().grownBy(frame);
        const QRect centred(area.center() - QPoint(outer.width() / 2, outer.height() / 2), outer);
        return PlaceInside(centred, area);
    };
    window.move(place(QMargins()));
    // The frame comes in device pixels: at a ratio of 2, 16 of them are 8 of Qt's. move() counts
    // the frame in but setGeometry() does not, so the left and top margins are added to the
    // corner.
    if (const std::optional<QMargins> device = ExpectedFrame(window)) {
        const qreal scale = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
        const QMargins frame(qRound(device->left() / scale), qRound(device->top() / scale),
                             qRound(device->right() / scale), qRound(device->bottom() / scale));
        const QPoint corner = place(frame) + QPoint(frame.left(), frame.top());
        window.setGeometry(QRect(corner, window.size()));
    }
}

} // namespace

GreedChartWindow::GreedChartWindow(const TGreedChart& figures, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("greedChart"));
    setWindowTitle(WindowTitle);
    setAccessibleName(WindowTitle);
    // Qt leaves this window out when it looks whether the last window has closed, so closing the
    // chart does not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_stepsButton = MakeViewButton(QStringLiteral("stepsButton"), StepsText, this);
    m_stepsButton->setChecked(true);
    auto* choice = new QButtonGroup(this);
    choice->addButton(m_stepsButton);
    m_steps = new StepsChart(figures);
    m_stepsView = MakeChartView(QStringLiteral("stepsView"), StepsText, m_steps, this);
    m_stepsView->setAccessibleDescription(m_steps->Description());
    m_views = new QStackedWidget(this);
    m_views->addWidget(m_stepsView);
    if (figures.Circle) {
        m_graphButton = MakeViewButton(QStringLiteral("graphButton"), GraphText, this);
        choice->addButton(m_graphButton);
        m_circle = new CircleChart(figures, *figures.Circle);
        m_graphView = MakeChartView(QStringLiteral("graphView"), GraphText, m_circle, this);
        m_graphView->setAccessibleDescription(m_circle->Description());
        m_views->addWidget(m_graphView);
    }
    connect(choice, &QButtonGroup::buttonClicked, this, &GreedChartWindow::ChooseView);

    m_saveButton = new QPushButton(QStringLiteral("&Mentés..."), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setAccessibleName(QStringLiteral("Mentés..."));
    connect(m_saveButton, &QPushButton::clicked, this, &GreedChartWindow::SaveClicked);

    auto* controls = new QHBoxLayout();
    controls->setContentsMargins(8, 6, 8, 4);
    controls->addWidget(m_stepsButton);
    if (m_graphButton)
        controls->addWidget(m_graphButton);
    controls->addStretch(1);
    controls->addWidget(m_saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addWidget(m_views, 1);

    // Needs the charts to exist, and gives them their first colours and fonts.
    Restyle();
    setMinimumSize(MinimumClient);
    resize(Client);
}

GreedChartWindow::~GreedChartWindow() = default;

QString GreedChartWindow::DefaultFileName() const
{
    return ShownView() == m_graphView ? QStringLiteral("Graf.png") : QStringLiteral("Lepesek.png");
}

// The event can arrive while the constructor is still running, before m_steps is set; hence the
// test.
void GreedChartWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another palette (light or dark) or other letters: the charts follow.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) && m_steps)
        Restyle();
}

void GreedChartWindow::ChooseView()
{
    m_views->setCurrentWidget(ShownView());
}

// Falls back to the steps view when there is no graph button, so the result is not null once the
// window is built.
QChartView* GreedChartWindow::ShownView() const
{
    return m_graphButton && m_graphButton->isChecked() ? m_graphView : m_stepsView;
}

void GreedChartWindow::Restyle()
{
    // The charts stand on the palette's base colour, in the window's font
    // (the application's, which the boxes have too).
    const QColor ground = palette().color(QPalette::Base);
    // The ground's lightness decides the mode: white has 1.0 and is light, a grey of 30, 30, 30
    // has about 0.12 and is dark.
    const TChartLook look{ground.lightnessF() < 0.5, palette().color(QPalette::Text), ground, font()};
    m_steps->Restyle(look);
    if (m_circle)
        m_circle->Restyle(look);
}

void GreedChartWindow::SaveClicked()
{
    // Qt's own dialog, keeping no settings, whose texts come from Qt's
    // translations; it asks before it lets a file be replaced.
    SettingsFreeFileDialog dialog(this, QStringLiteral("Grafikon mentése"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const std::optional<ChosenPicture> chosen = AskPictureFile(dialog, PictureFilters, DefaultFileName());
    if (!chosen)
        return;
    try {
        SavePicture(chosen->fileName, chosen->extension);
    } catch (const PictureError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

// The format is settled and the whole picture drawn in memory before a file is opened, so an
// unknown format or a failed drawing leaves the disk untouched. The name written is
// picture->FileName, which can differ from fileName; the last error text therefore names the file
// itself.
void GreedChartWindow::SavePicture(const QString& fileName, const QString& chosenExtension)
{
    const std::string shown = QDir::toNativeSeparators(fileName).toStdString();
    const std::optional<TPicture> picture = ChoosePicture(fileName.toStdString(), chosenExtension.toStdString());
    if (!picture)
        throw PictureError(UnknownPictureText(shown));
    QChartView* view = ShownView();
    QByteArray bytes;
    try {
        bytes = picture->Kind == PictureKind::Svg ? Svg(*view, windowTitle()) : Png(*view);
    } catch (const std::exception& error) {
        throw PictureError(SaveFailureText(shown, error.what()));
    }
    // Written beside the file and put in its place only when complete, so
    // a failure leaves a file of that name as it was.
    QSaveFile file(QString::fromStdString(picture->FileName));
    // The tests run in this order and stop at the first failure; a short write counts as one, so
    // commit is reached only with the full picture written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // Read before cancelWriting, which sets an error of its own.
        const std::string cause = file.errorString().toStdString();
        file.cancelWriting();
        throw PictureError(SaveFailureText(QDir::toNativeSeparators(file.fileName()).toStdString(), cause));
    }
}

// A closed window is only hidden and stays a child of the parent, so the search finds it again.
// The graph and walk of later calls are then not looked at: the window keeps the figures of the
// first call, and also its place, since PlaceOnScreen runs only for a new one.
GreedChartWindow* ShowGreedChart(const TGraph& graph, const TWalk& walk, QWidget& parent)
{
    auto* window = parent.findChild<GreedChartWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new GreedChartWindow(GreedChart(graph, walk), &parent);
        PlaceOnScreen(*window, parent.screen()->availableGeometry());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
