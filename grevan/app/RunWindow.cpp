// Grevan's run window `Gr` (class TGr) and the state of the run beside it.
// The core does the computation: Graf holds the graph record `Graph`, its
// loader LoadGraph and GreedyWalk with its total WalkLength; SpanningForest
// weighs the true minimal spanning tree; RunReport builds the texts and
// DetailsText the boxes' details from what the loader gathered. The window's
// creation handler Hajra times the load and the walk (MonotonicMilliseconds;
// the seconds shown with DecimalSeparator) and shows the report
// (GrevanBoxes), whose button opens the chart window (GreedChartWindow); its
// activation handler Zar closes it, ending the program.
#include "RunWindow.h"

#include "DetailsText.h"
#include "GreedChartWindow.h"
#include "GrevanBoxes.h"
#include "RunBox.h"
#include "RunReport.h"
#include "ScreenPlace.h"
#include "SpanningForest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLocale>
#include <QScreen>
#include <QString>
#include <QTimer>

#include <exception>
#include <filesystem>

namespace {

// How long a shown window may wait for its activation before it closes.
constexpr int ActivationGraceMs = 300;

// Shows the box of the run; a walk's box adds `late` to its details and
// has `button` too.
void ShowRunBox(const TRunBox& box, const LateDetails& late = {}, const TBoxButton& button = {})
{
    switch (box.Kind) {
    case RunBoxKind::Report:
        ShowInformationBox(box.Text, box.Details, late, button);
        break;
    case RunBoxKind::StuckWalk:
        ShowWarningBox(box.Text, box.Details, late, button);
        break;
    case RunBoxKind::LoadError:
        ShowErrorBox(box.Text, box.Details);
        break;
    }
}

} // namespace

TGr* Gr = nullptr;
std::string GraphPath = GraphFileName;
std::string GraphFileShown;
std::string DecimalSeparator = ".";
TLoadDetails LoadDetails;

void UseGraphFile(const std::string& file)
{
    // Absolute before a --folder start changes the working folder.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    GraphPath = error ? file : absolute.string();
    GraphFileShown = file;
}

std::string DecimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.toStdString() : std::string(".");
}

std::string ReadDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

// Builds the window with its stored layout (no border, 272 x 84 at 151,
// 75, button-face colour; moved the least distance that keeps it on a
// screen too small for that place), sets Gr, then runs Hajra. An error leaving
// Hajra ends it and is shown in the error box; the window is created
// either way, hidden and disabled.
TGr::TGr(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    Gr = this;
    setWindowTitle(QStringLiteral("Minimalis feszitofa kereses"));
    // At its stored place, unless that would put part of it off the
    // screen (a small one, or a large scale): then moved the least distance
    // that brings it on. It has no frame, so its outer edges are its own.
    const QRect stored(151, 75, 272, 84);
    setGeometry(QRect(PlaceInside(stored, screen()->availableGeometry()), stored.size()));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    // The creation handler runs once the window is built; what leaves it
    // ends it there and is reported, and the window is still created.
    try {
        Hajra();
    } catch (const GraphError& error) {
        FinishLoadDetails(Graph, LoadDetails);
        ShowRunBox(LoadErrorBox(error, LoadDetails, GraphFileShown));
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
}

TGr::~TGr()
{
    if (Gr == this)
        Gr = nullptr;
}

// Creation handler: clock, hide, disable, invisible, LoadGraphForRun,
// GreedyWalk, clock, then the load's details finished, the spanning tree
// and the report (or the warning of a stuck walk) with its details. Errors
// of the load leave it, with what the load found in LoadDetails.
void TGr::Hajra()
{
    const std::int64_t start = MonotonicMilliseconds();
    // Hide, disable, make invisible, in this order and inside the timed part
    // of the run. In Qt hide() is setVisible(false), so the third call finds
    // the window hidden and does nothing; the three steps stay, in their
    // order, because the time reported covers them: every run makes the
    // same calls, however the toolkit maps them.
    Gr->hide();
    Gr->setEnabled(false);
    Gr->setVisible(false);
    LoadGraphForRun(Graph, GraphFile(GraphPath.c_str()), LoadDetails);
    const TWalk walk = GreedyWalk(Graph);
    const std::int64_t elapsed = MonotonicMilliseconds() - start;
    // What only the details need of the load is done outside the seconds.
    FinishLoadDetails(Graph, LoadDetails);

    // The true tree and the details come after the second clock reading:
    // the seconds reported cover the load and the walk, as they always have.
    // The report and the details both show WalkLength.
    const TSpanningForest forest = PrimSpanningForest(Graph);
    // The lesson on greed is computed once the box is on the screen (so it
    // is shown no later), from copies of the walk and the load's details and
    // from Graph, which nothing changes until the box has stopped and joined
    // the computation.
    const LateDetails lesson{[walk, load = LoadDetails, separator = DecimalSeparator](const std::atomic<bool>& stop) {
                                 return LessonDetails(Graph, load, walk, separator, stop);
                             },
                             LessonWidthSample(DecimalSeparator)};
    // The chart is worked out when it is first asked for, from the graph as
    // loaded.
    const TBoxButton chart{"&Grafikon...", [walk](QWidget& box) { ShowGreedChart(Graph, walk, box); }};
    ShowRunBox(WalkBox(LoadDetails, walk, WalkLength, forest, elapsed, DecimalSeparator, GraphFileShown), lesson,
               chart);
}

void TGr::Zar()
{
    if (m_closing)
        return;
    m_closing = true;
    Gr->close();
}

bool TGr::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    if (type == QEvent::WindowActivate) {
        Zar();
    } else if (type == QEvent::Show && !m_shown) {
        // Without a window manager, and under some, a shown window is never
        // activated; then the window closes on its first showing instead,
        // once the window system has had time to activate it.
        m_shown = true;
        QTimer::singleShot(ActivationGraceMs, this, &TGr::Zar);
    }
    return handled;
}

void TGr::closeEvent(QCloseEvent* event)
{
    // Gr is the main window: closing it ends the event loop and the program.
    event->accept();
    m_closing = true;
    QCoreApplication::quit();
}

// Grevan's start-up on an existing application object: reads the decimal
// separator, creates Gr (whose creation does the whole run and shows its
// box), then runs the event loop, which shows Gr, activates it and ends when
// Zar has closed it. Returns the event loop's exit code.
int RunGrevan(QApplication& app)
{
    DecimalSeparator = ReadDecimalSeparator();
    // Only the closing of Gr ends the program (TGr::closeEvent); the boxes
    // shown while Gr is hidden must not end it when they close.
    app.setQuitOnLastWindowClosed(false);

    TGr window;

    // As for a main window, the event loop shows Gr when it starts; the
    // program asks for the activation itself, since some window systems
    // never activate a window that was only shown.
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        window.raise();
        window.activateWindow();
    });
    return app.exec();
}
