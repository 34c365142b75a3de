// A damaged graph file through the whole program: start-up, the load's
// error box, the event loop, and the program's end by itself. The loads
// themselves, with their memory and time, are GraphFileFaultTest's.
#include "GrafAblak.h"
#include "GrevanBoxes.h"
#include "GrevanStartup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What the user saw in a message box before clicking its OK button.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers every message box that becomes the active modal window.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::Poll);
        m_timer.start(5);
    }
    std::vector<SeenBox> boxes;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        boxes.push_back(seen);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    }
    QTimer m_timer;
};

struct RunFaultCase {
    const char* name;
    std::optional<QByteArray> file; // none: a folder named "gm1000.08"
    const char* text;               // the error box's text
};

QByteArray Digits(int count)
{
    return QByteArray(count, '7');
}

// The start of a picture file: its signature and header chunk.
const char PngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x03\xe8";

const RunFaultCase RunFaultCases[] = {
    {"FolderNamedLikeTheFile", std::nullopt, "I/O error 104."},
    {"HundredThousandDigitWeight", "1 2 5\n3 4 " + Digits(100000) + "\n", "Invalid numeric input."},
    {"PictureUnderTheName", QByteArray(PngStart, sizeof PngStart - 1), "Invalid numeric input."},
};

void PrintTo(const RunFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedGraphFileRun : public testing::TestWithParam<RunFaultCase> {};

TEST_P(DamagedGraphFileRun, ErrorBoxThenTheProgramEnds)
{
    const RunFaultCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    const std::string separator = DecimalSeparator;
    QDir::setCurrent(folder.path());
    if (c.file) {
        QFile file(QStringLiteral("gm1000.08"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(*c.file), c.file->size());
    } else {
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("gm1000.08")));
    }

    BoxAnswerer answerer;
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(99);
    });
    watchdog.start(20000);

    const int code = RunGrevan(*qApp);

    QDir::setCurrent(previous);
    DecimalSeparator = separator;
    qApp->setQuitOnLastWindowClosed(true);
    EXPECT_FALSE(timedOut) << "the event loop did not end by itself";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Gr, nullptr);
    ASSERT_EQ(answerer.boxes.size(), 1u) << "the error box and nothing else";
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.title, QString::fromStdString(ProgramName()));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, DamagedGraphFileRun, testing::ValuesIn(RunFaultCases),
                         [](const testing::TestParamInfo<RunFaultCase>& info) { return std::string(info.param.name); });

} // namespace
