#pragma once
// The harness of Grevan's X tests: every message box answered with a real
// Enter, and where the server showed it (read through XServerProbe).

#include <QDialog>
#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

// A rectangle as text for the failure messages: "(x, y) w x h".
std::string Text(const QRect& rect);

// What a box looked like on the server.
struct SeenOnServer {
    QString title;
    QRect firstSeen;  // its outer frame when Qt first saw it exposed
    QRect whenFramed; // once the window manager, if any, had framed it
    QMargins frame;
    QRect created;     // its client area when its native window was made
    QRect opened;      // its outer frame with its details opened (OpenDetails)
    QSize leastOpened; // the least and greatest size it then asked for (WM_NORMAL_HINTS)
    QSize mostOpened;
    int detailsScroll = -1;       // how far the opened details scroll; 0: every line shows
    int detailsLines = 0;         // the opened details' lines
    double leastContrast = 0;     // the lowest contrast of a text against its background
    bool fractionalScale = false; // its device pixels per Qt pixel are not a whole number
    bool answeredByEnter = false;
};

// Answers every message box with a real Enter, once the server shows it
// framed and it has the keyboard, and records where it stood; with
// OpenDetails it first opens the details and waits for the server to show
// the box grown. A box that Enter does not close is closed after a few
// seconds, unanswered.
class EnterAnswerer final : public QObject {
public:
    enum Details { LeaveDetails, OpenDetails };
    explicit EnterAnswerer(Details details = LeaveDetails);
    ~EnterAnswerer() override;

    std::vector<SeenOnServer> boxes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Poll();

    Details m_details;
    QTimer m_timer;
    QPointer<QDialog> m_box;
    std::optional<QRect> m_firstSeen;
    QRect m_created;
    QElapsedTimer m_since;
    bool m_pressed = false;
};
