// kalvo_bare_window: the yardstick of Kalvo's start. A bare Qt Widgets
// program that shows one window with the kinds of controls Kalvo's main
// window has (labels, a line edit, a table with headers, push buttons, a
// button with the desktop's help icon), at the same size, centred, and runs
// its event loop until the window is closed. It has nothing else: no other
// window, no files, no fonts of its own. desktop_start_to_window times it
// against Kalvo.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Permutációk"));
    auto* title = new QLabel(QStringLiteral("Permutációk inverziószám-vizsgálata"), &window);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, 504, 30);
    (new QLabel(QStringLiteral("N:"), &window))->setGeometry(10, 40, 20, 20);
    (new QLabel(QStringLiteral("Inverziók száma:"), &window))->setGeometry(10, 80, 130, 20);
    (new QLineEdit(QStringLiteral("1"), &window))->setGeometry(30, 40, 40, 20);
    auto* table = new QTableWidget(2, 5, &window);
    table->setHorizontalHeaderLabels({QStringLiteral("N"), QStringLiteral("Fakt(N)"), QStringLiteral("InvDb(N)"),
                                      QStringLiteral("Átlag(InvDb(N))"), QStringLiteral("Max(InvDb(N))")});
    table->setGeometry(140, 80, 340, 160);
    (new QPushButton(QStringLiteral("&Vége"), &window))->setGeometry(405, 255, 75, 25);
    (new QPushButton(QStringLiteral("&Eloszlás"), &window))->setGeometry(40, 136, 70, 70);
    const QIcon help =
        QIcon::fromTheme(QStringLiteral("help-contents"), window.style()->standardIcon(QStyle::SP_DialogHelpButton));
    (new QPushButton(help, QStringLiteral("&Help"), &window))->setGeometry(40, 255, 70, 25);

    window.resize(504, 300);
    const QRect desktop = window.screen()->availableGeometry();
    window.move(desktop.center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
