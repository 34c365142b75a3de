#include "WindowParts.h"

#include "KalvoFonts.h"
#include "TextContrast.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>

namespace {

// A label in black where its window's colour is light, as the windows were
// designed; where that colour is dark (a dark palette), black would hardly
// show, and the label takes the palette's window text instead. It follows
// every change of the palette.
class BlackOnLightLabel final : public QLabel {
public:
    using QLabel::QLabel;

    void FollowPalette()
    {
        const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
        const QColor window = inherited.color(QPalette::Window);
        const bool dark =
            IsDarkBackground(Rgb{static_cast<std::uint8_t>(window.red()), static_cast<std::uint8_t>(window.green()),
                                 static_cast<std::uint8_t>(window.blue())});
        const bool black = testAttribute(Qt::WA_SetPalette) && palette().color(QPalette::WindowText) == Qt::black;
        // Setting the palette comes back here; only a change sets it.
        if (black == !dark)
            return;
        QPalette palette;
        if (!dark)
            palette.setColor(QPalette::WindowText, Qt::black);
        setPalette(palette);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            FollowPalette();
    }
};

// Where a control designed at designed stands in a client area of size.
QRect Anchored(const QRect& designed, Anchors anchors, QSize designedClient, QSize size)
{
    const int grownWidth = size.width() - designedClient.width();
    const int grownHeight = size.height() - designedClient.height();
    QRect placed = designed;
    if (anchors.right && anchors.left)
        placed.setWidth(designed.width() + grownWidth);
    else if (anchors.right)
        placed.translate(grownWidth, 0);
    if (anchors.bottom && anchors.top)
        placed.setHeight(designed.height() + grownHeight);
    else if (anchors.bottom)
        placed.translate(0, grownHeight);
    return placed;
}

} // namespace

void SetUpWindow(QWidget& window, const QString& name, const QString& caption, bool closingEndsProgram)
{
    // The window's own font, which its controls take whatever font the
    // application has: a platform theme (qt6ct) replaces the application's
    // font once the program runs, and its larger sizes would cut the texts
    // that fit their cells and buttons in this one.
    window.setFont(KalvoUiFont());
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.setAccessibleName(caption);
    window.setAttribute(Qt::WA_QuitOnClose, closingEndsProgram);
}

QLabel* MakeLabel(const QString& name, const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new BlackOnLightLabel(text, parent);
    label->setObjectName(name);
    label->setFont(KalvoFont(pixelSize));
    label->FollowPalette();
    return label;
}

QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

AnchoredLayout::AnchoredLayout(QWidget& window, QSize designedClient)
    : QObject(&window), m_designedClient(designedClient)
{
    window.installEventFilter(this);
}

void AnchoredLayout::Place(QWidget* control, const QRect& designed, Anchors anchors)
{
    control->setGeometry(designed);
    m_controls.push_back({control, designed, anchors});
}

bool AnchoredLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        for (const Control& control : m_controls)
            control.widget->setGeometry(Anchored(control.designed, control.anchors, m_designedClient, size));
    }
    return QObject::eventFilter(watched, event);
}
