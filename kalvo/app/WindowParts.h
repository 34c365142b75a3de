#pragma once
// Pieces every Kalvo window is built from: its name and caption, labels in
// the program's font, placing and showing a window by its outer frame, and
// the anchored layout of a window designed at a fixed size.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QLabel;
class QWidget;

// Names a top-level window and gives it its caption, which screen readers
// also hear as its name, and KalvoUiFont, which its controls keep whatever
// font a platform theme gives the application. Closing it ends the program when closingEndsProgram
// (the main window); otherwise closing merely hides it.
void SetUpWindow(QWidget& window, const QString& name, const QString& caption, bool closingEndsProgram);

// A label named name showing text in KalvoFont(pixelSize) without a
// background: black, or, where the window's colour is dark, in the palette's
// window text (and again black when the palette turns light).
QLabel* MakeLabel(const QString& name, const QString& text, int pixelSize, QWidget* parent);

// Every place below is kept on the screen: where the outer frame would stand
// partly outside the available area of its screen (the screen less panels and
// docks), it is moved the least distance that brings it inside, or, where it
// is larger than the area, to the area's top or left edge (PlaceInside);
// where it lies inside, also across two screens, the place stays exact.
// Places are computed in device pixels, with the frame the window system
// draws, so that they hold to the device pixel also when Qt's pixels are
// scaled.

// Move a shown top-level window so that its outer frame's left edge is at
// the given screen coordinate; its top edge and its size stay.
void SetLeft(QWidget& window, int left);
// Both edges in one move.
void MoveOuterTo(QWidget& window, QPoint outer);

// Makes a top-level window visible with its outer frame's top-left corner at
// outer; the size stays. A hidden window is put there before it is shown, so
// that a window manager frames it there from its first showing on, and is
// then shown as the platform shows a window (a window manager usually
// activates it). A window already visible is only moved there, and a
// minimised one is restored there: neither is raised nor activated, so the
// window that is active stays so wherever the window manager allows.
void MakeVisibleAt(QWidget& window, QPoint outer);

// The same with the outer frame's left edge at left and its top edge just
// below the outer frame of upper, a visible window.
void MakeVisibleBelow(QWidget& window, int left, QWidget& upper);

// Places a top-level window that is about to be shown (hidden, before its
// native window exists where the platform allows) so that its outer frame is
// centred in area.
void CentreForShowing(QWidget& window, const QRect& area);

// The edges of the client area that a control keeps its distance to when the
// window is resized. Anchored to both edges of a direction, it stretches;
// to the far edge only, it moves; to the near edge only, it stays.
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

// Places the controls of a window at their rectangles in the client size the
// window was designed for, and, whenever the window is resized, puts each at
// the rectangle its anchors give for the new size. It watches the window's
// resize events itself, as a child of the window.
class AnchoredLayout final : public QObject {
public:
    AnchoredLayout(QWidget& window, QSize designedClient);

    // Sets control's geometry to designed now (for the designed size) and
    // keeps it anchored from then on.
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
