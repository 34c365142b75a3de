#include "GrevanBoxes.h"

#include "BoxIdentity.h"
#include "BoxPlacement.h"
#include "DetailsArea.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <thread>

namespace {

// A text line wider than this wraps: half the screen, at most this much.
constexpr int WidestTextLine = 500;

// The box's width is at most this much, and no more than the screen.
constexpr int WidestBox = 1000;

// The message box of a run: icon, text, the button row and the details
// behind their button, sized by its layout. Closed, it is as wide as its
// text, title and details need and of fixed size; with the details open it
// grows downward and can be resized, within the screen. It gets its place,
// centred, before its native window is made, and keeps it. Ctrl+C copies
// its text and, after an empty line, its details; shown, it is an alert.
// Late details are computed off its thread once it is painted and given up
// when it closes; its property "detailsPending" is true until they join.
class GrevanBox final : public QDialog {
public:
    GrevanBox(QStyle::StandardPixmap icon, const QString& title, const std::string& text, const std::string& details,
              const LateDetails& late, const TBoxButton& button)
        : m_detailsText(details), m_late(details.empty() ? LateDetails() : late)
    {
        setWindowTitle(title);
        setObjectName(QString::fromLatin1(BoxObjectName));
        setProperty("detailsPending", bool(m_late.Compute));
        auto* grid = new QGridLayout(this);
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("icon"));
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(
            style()->standardIcon(icon, nullptr, this).pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
        grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);

        m_label = new QLabel(QString::fromStdString(text), this);
        m_label->setObjectName(QStringLiteral("text"));
        // Plain text, so that the report's lone carriage return is a line
        // break and nothing in it is read as markup. Selectable under every
        // style: the label then lays its text out as a document, which breaks
        // the line at the carriage return, where the painter's text of an
        // unselectable label runs it into a space (as the Windows styles
        // have it).
        m_label->setTextFormat(Qt::PlainText);
        m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_label->installEventFilter(this);
        grid->addWidget(m_label, 0, 1, Qt::AlignTop);

        m_buttons = new QDialogButtonBox(this);
        // The button's text is the program's own, whatever Qt's translation.
        QPushButton* ok = m_buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setDefault(true);
        connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        AddButtonRow(*grid, *m_buttons, button, *this);
        if (!details.empty()) {
            m_details = new DetailsArea(QString::fromStdString(details), this);
            m_details->SetWidthSample(QString::fromStdString(m_late.WidthSample));
            m_details->hide();
            grid->addWidget(m_details, 2, 0, 1, 2);
            grid->setRowStretch(2, 1);
            m_detailsButton = m_buttons->addButton(QString(), QDialogButtonBox::ActionRole);
            m_detailsButton->setAutoDefault(false);
            connect(m_detailsButton, &QAbstractButton::clicked, this, &GrevanBox::ToggleDetails);
        }
        SetDetailsButtonText();
        ok->setFocus();
    }

    ~GrevanBox() override
    {
        // A computation still under way gives up; what it posts is dropped.
        m_stop = true;
        if (m_worker.joinable())
            m_worker.join();
    }

    // Sizes and places the box, then shows it modally until it is answered.
    void Run()
    {
        m_place.PlaceBeforeShow([this] { Fit(); });
        exec();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        // After the first painting is on the screen, not before it.
        if (m_late.Compute && !m_worker.joinable())
            QTimer::singleShot(0, this, &GrevanBox::StartLateDetails);
    }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        AnnounceBox(*this);
        m_place.Shown();
    }

    void changeEvent(QEvent* event) override
    {
        QDialog::changeEvent(event);
        // Other letters or another style: the sizes no longer hold.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_width.reset();
            if (isVisible())
                Refit();
        }
        if (event->type() == QEvent::LanguageChange)
            SetDetailsButtonText();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The one copy on every platform; a selection in the details is
        // copied as it is.
        if (event->matches(QKeySequence::Copy)) {
            if (m_details && m_details->isVisible() && m_details->textCursor().hasSelection())
                m_details->copy();
            else
                CopyBox();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !m_label->hasSelectedText()) {
            // The label takes the focus when clicked, and would copy only
            // its selection, here none.
            CopyBox();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void StartLateDetails()
    {
        if (!m_worker.joinable())
            m_worker = std::thread([this, compute = m_late.Compute] {
                std::string more;
                try {
                    more = compute(m_stop);
                } catch (const std::exception&) {
                    // Without its late lines the box keeps the details it has.
                }
                QMetaObject::invokeMethod(
                    this, [this, more] { JoinLateDetails(more); }, Qt::QueuedConnection);
            });
    }

    void JoinLateDetails(const std::string& more)
    {
        m_detailsText = JoinedDetails(m_detailsText, more);
        m_details->SetText(QString::fromStdString(m_detailsText));
        setProperty("detailsPending", false);
        // An open box is fitted to them once their layout has settled.
        if (m_details->isVisibleTo(this))
            QTimer::singleShot(0, this, &GrevanBox::Refit);
    }

    void SetDetailsButtonText()
    {
        if (!m_detailsButton)
            return;
        // Qt's own texts of a message box's details button, in Qt's
        // translation.
        const bool open = m_details->isVisibleTo(this);
        m_detailsButton->setText(open ? QCoreApplication::translate("QMessageBox", "Hide Details...")
                                      : QCoreApplication::translate("QMessageBox", "Show Details..."));
    }

    void ToggleDetails()
    {
        m_details->setVisible(!m_details->isVisibleTo(this));
        SetDetailsButtonText();
        Refit();
    }

    // Sizes the shown box anew and keeps its outer frame on the screen.
    void Refit()
    {
        Fit();
        m_place.KeepOnScreen();
    }

    // The width the box takes before it is shown: what its text (wrapped
    // beyond WidestTextLine), its title and its details need, within the
    // room.
    int FirstWidth(QSize room)
    {
        QLayout* grid = layout();
        const QString lines = m_label->text().replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QFontMetrics metrics(m_label->font());
        const int natural = metrics.boundingRect(QRect(), 0, lines).width() + 1;
        const int widest = std::min(WidestTextLine, room.width() / 2);
        // Only a text wider than that wraps; a shorter one keeps its lines.
        m_label->setWordWrap(natural > widest);
        m_label->setMinimumWidth(std::min(natural, widest));
        grid->activate();
        const QMargins margins = grid->contentsMargins();
        int width = grid->totalMinimumSize().width();
        const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
        width = std::max(width, titleMetrics.horizontalAdvance(windowTitle()) + 50);
        if (m_details) {
            m_details->SetWidest(std::min(room.width(), WidestBox) - margins.left() - margins.right());
            width = std::max(width, m_details->sizeHint().width() + margins.left() + margins.right());
        }
        return std::min(width, std::min(room.width(), WidestBox));
    }

    // Gives the box its size for what it shows now: closed, the height its
    // layout needs at its width, fixed; open, as tall as its details need
    // too, and resizable, neither above the screen's room.
    void Fit()
    {
        ensurePolished();
        const QSize room = screen()->availableGeometry().size().shrunkBy(m_place.Frame());
        if (!m_width)
            m_width = FirstWidth(room);
        const int width = std::min(*m_width, room.width());
        QLayout* grid = layout();
        grid->activate();
        const int needed =
            grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
        const int height = std::min(needed, room.height());
        if (!m_details || !m_details->isVisibleTo(this)) {
            setFixedSize(width, height);
            return;
        }
        // The least height keeps the least rows of the details.
        const QMargins margins = grid->contentsMargins();
        const int areaWidth = width - margins.left() - margins.right();
        const int spare = std::max(0, m_details->heightForWidth(areaWidth) - m_details->minimumSizeHint().height());
        setMinimumSize(width, std::clamp(height - spare, std::min(grid->totalMinimumSize().height(), height), height));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(width, height);
    }

    // The box as text: its text with a line feed for the carriage return
    // between the report's lines, and after an empty line its details.
    void CopyBox() const
    {
        QString copied = m_label->text();
        copied.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (m_details)
            copied += QStringLiteral("\n\n") + m_details->toPlainText();
        QGuiApplication::clipboard()->setText(copied);
    }

    std::string m_detailsText; // the details as they stand
    LateDetails m_late;
    std::atomic<bool> m_stop = false; // set when the box closes: the late details are no longer wanted
    std::thread m_worker;             // computes the late details
    QLabel* m_label = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    DetailsArea* m_details = nullptr;
    QPushButton* m_detailsButton = nullptr;
    std::optional<int> m_width; // the box's width, once chosen
    BoxPlacement m_place{*this};
};

void ShowBox(QStyle::StandardPixmap icon, RunBoxKind kind, const std::string& text, const std::string& details,
             const LateDetails& late = {}, const TBoxButton& button = {})
{
    InstallBoxAccessibility();
    // No parent: the box belongs to the screen, not to the hidden run window.
    GrevanBox box(icon, QString::fromStdString(RunBoxTitle(kind)), text, details, late, button);
    box.Run();
}

} // namespace

void ShowInformationBox(const std::string& text, const std::string& details, const LateDetails& late,
                        const TBoxButton& button)
{
    ShowBox(QStyle::SP_MessageBoxInformation, RunBoxKind::Report, text, details, late, button);
}

void ShowWarningBox(const std::string& text, const std::string& details, const LateDetails& late,
                    const TBoxButton& button)
{
    ShowBox(QStyle::SP_MessageBoxWarning, RunBoxKind::StuckWalk, text, details, late, button);
}

void ShowErrorBox(const std::string& message, const std::string& details)
{
    ShowBox(QStyle::SP_MessageBoxCritical, RunBoxKind::LoadError, message + ".", details);
}
