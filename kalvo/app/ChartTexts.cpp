#include "ChartTexts.h"

#include "ChartViews.h"
#include "ChartZoom.h"
#include "ErrorReport.h"
#include "KalvoFonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

namespace {

// The desktop's font size in points: the application's font where a platform
// theme (qt6ct) or the user has set it since the program set its own, which
// is in pixels; otherwise the platform's general font, which the program's
// own does not change.
double DesktopPoints()
{
    const double application = QApplication::font().pointSizeF();
    return application > 0 ? application : QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
}

// The program's font, whose family no platform theme replaces, at points.
QFont ProgramFontAt(double points)
{
    QFont font = KalvoUiFont();
    font.setPointSizeF(points);
    return font;
}

} // namespace

ChartTexts::ChartTexts(QWidget& window, ChartViews& views) : QObject(&window), m_window(window), m_views(views)
{
    Update(UnzoomedPercent);
    const auto bind = [this, &window](const QList<QKeySequence>& keys, auto zoom) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, &window);
            connect(shortcut, &QShortcut::activated, this, [this, zoom] { Guarded([&] { Update(zoom(m_zoom)); }); });
        }
    };
    // Ctrl+= too: the "+" of many keyboards needs Shift, on the key of "=".
    bind({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, ZoomedIn);
    bind({QKeySequence(QKeySequence::ZoomOut)}, ZoomedOut);
    bind({QKeySequence(Qt::CTRL | Qt::Key_0)}, [](int) { return UnzoomedPercent; });
    window.installEventFilter(this);
}

QSize ChartTexts::SmallestClient() const
{
    const ClientSize size = SmallestChartClient(QFontInfo(m_text).pixelSize(), QFontInfo(m_title).pixelSize());
    // Never larger than the screen's free area leaves for the client area
    // inside a frame (a title bar and borders, told once the window is
    // shown): a window too large for the screen is made smaller to fit,
    // and there the texts give way.
    const QWidget& window = m_window;
    const QSize shownFrame = window.frameGeometry().size() - window.size();
    const QSize frame = window.isVisible() ? shownFrame : QSize(16, 40);
    return QSize(size.width, size.height).boundedTo(window.screen()->availableGeometry().size() - frame);
}

bool ChartTexts::eventFilter(QObject* watched, QEvent* event)
{
    // The desktop's font comes into the application's font (a platform
    // theme sets it while the program runs) or into the platform's own.
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::ThemeChange)
        Guarded([this] { Update(m_zoom); });
    return QObject::eventFilter(watched, event);
}

void ChartTexts::Update(int percent)
{
    const ChartTextPoints points = ChartTextSizes(DesktopPoints(), percent);
    const QFont text = ProgramFontAt(points.text);
    const QFont title = ProgramFontAt(points.title);
    m_zoom = percent;
    if (text == m_text && title == m_title)
        return;
    m_text = text;
    m_title = title;
    m_views.ApplyFonts(m_text, m_title);
    m_window.setMinimumSize(SmallestClient());
}
