#pragma once
// Pieces every Kalvo window is built from: its name and caption, labels in the program's font,
// placing a window by its outer frame, kept on the screen to the device pixel (WindowPlace.cpp),
// and the anchored layout of a window designed at a fixed size.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

// Names a window, gives it its caption (also its accessible name) and KalvoUiFont for its
// controls; closing it ends the program when closingEndsProgram, otherwise merely hides it.
void SetUpWindow(QWidget& window, const QString& name, const QString& caption, bool closingEndsProgram);

// A label named name showing text in KalvoFont(pixelSize): black, or the palette's window text
// where the window's colour is dark.
QLabel* MakeLabel(const QString& name, const QString& text, int pixelSize, QWidget* parent);
// A push button named name showing text (its Alt letter after "&").
QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent);

// Moves a shown window's outer left edge to left; its top edge and size stay.
void SetLeft(QWidget& window, int left);
// Moves a shown window's outer top-left corner to outer; its size stays.
void MoveOuterTo(QWidget& window, QPoint outer);

// Shows a window with its outer corner at outer (put there first); a visible or minimised one is
// only moved (restored) there, neither raised nor activated.
void MakeVisibleAt(QWidget& window, QPoint outer);
// The same at outer left edge left, just below the outer frame of upper, a visible window.
void MakeVisibleBelow(QWidget& window, int left, QWidget& upper);

// Places a window about to be shown (before its native window exists) centred in area.
void CentreForShowing(QWidget& window, const QRect& area);

// The client area's edges a control keeps its distance to on a resize: both of a direction
// stretch it, the far one alone moves it.
struct Anchors {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};
inline constexpr Anchors KeepsTopLeft{};
inline constexpr Anchors FullWidthAtTop{.right = true};
inline constexpr Anchors FollowsAllEdges{.right = true, .bottom = true};
inline constexpr Anchors KeepsBottomRight{.left = false, .top = false, .right = true, .bottom = true};
inline constexpr Anchors KeepsBottomLeft{.top = false, .bottom = true};

// Places a window's controls at their designed rectangles and, on every resize, where their
// anchors take them; a child of the window, watching its resize events.
class AnchoredLayout final : public QObject {
public:
    AnchoredLayout(QWidget& window, QSize designedClient);

    // Puts control at designed now and keeps it anchored.
    void Place(QWidget* control, const QRect& designed, Anchors anchors = KeepsTopLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        QWidget* widget;
        QRect designed;
        Anchors anchors;
    };
    QSize m_designedClient;
    std::vector<Control> m_controls;
};
