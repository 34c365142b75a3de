// Saving the chart, through the real dialog on the offscreen platform: the
// question whether to replace a file shows its whole title and keeps the
// file on No, and the file dialog's columns show their texts whole.
#include "ChartWindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

class ChartSave : public ChartWindows {};

// What the question to replace a file showed, and the room its title had.
struct SeenQuestion {
    QString title;
    int width = 0;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

SeenQuestion LookAtTheQuestion()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return {};
    return {box->windowTitle(), box->width(), box->standardButton(box->defaultButton())};
}

// The width a title bar as wide as width leaves for its title, as the style
// lays out one with a menu button and the buttons to minimise, maximise and
// close (the most a window manager shows).
int TitleRoom(int width)
{
    QStyleOptionTitleBar bar;
    bar.rect = QRect(0, 0, width, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                        | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    return QApplication::style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel).width();
}

} // namespace

TEST_F(ChartSave, TheQuestionToReplaceAFileShowsItsWholeTitle)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("Grafikon.4.png", "old picture");
    boxes.answer = QMessageBox::Yes;
    SeenQuestion question;
    boxes.whileShown = [&] { question = LookAtTheQuestion(); };
    SaveDialogAnswerer dialog("Grafikon.4.png");
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);

    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Grafikon mentése");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(boxes.seen[0].text.contains("Grafikon.4.png")) << boxes.seen[0].text.toStdString();
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    // In the platform's title font, bold as window managers write titles.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(question.title);
    EXPECT_GE(TitleRoom(question.width), titleWidth) << "the box is " << question.width << " wide";
    // Yes replaced the file.
    EXPECT_NE(FileText("Grafikon.4.png"), "old picture");
}

TEST_F(ChartSave, TheQuestionSpeaksQtsHungarianAsQtsOwnDialogWould)
{
    QTranslator qt;
    ASSERT_TRUE(qt.load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "Qt's Hungarian translation is missing (Debian package qt6-translations-l10n)";
    QCoreApplication::installTranslator(&qt);
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("Grafikon.4.png", "old picture");
    boxes.answer = QMessageBox::No;
    QTimer leave;
    QObject::connect(&leave, &QTimer::timeout, &leave, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); dialog && !boxes.seen.empty())
            dialog->reject();
    });
    leave.start(10);
    SaveDialogAnswerer dialog("Grafikon.4.png");
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    QCoreApplication::removeTranslator(&qt);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Grafikon.4.png már létezik.\nSzeretné lecserélni?");
    EXPECT_EQ(boxes.seen[0].title, "Grafikon mentése");
}

TEST_F(ChartSave, NoToTheQuestionKeepsTheFileAndTheDialogOpen)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("Grafikon.4.png", "old picture");
    boxes.answer = QMessageBox::No;
    bool openAfterNo = false;
    // Once the question is answered, the dialog is still there to be left.
    QTimer leave;
    QObject::connect(&leave, &QTimer::timeout, &leave, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!boxes.seen.empty() && dialog && dialog->isVisible()) {
            openAfterNo = true;
            dialog->reject();
        }
    });
    leave.start(10);
    SaveDialogAnswerer dialog("Grafikon.4.png");
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(FileText("Grafikon.4.png"), "old picture");
}

TEST_F(ChartSave, TheFileDialogsColumnsShowTheirTextsWhole)
{
    // The dialog is a window of its own, in the application's font: a
    // theme's large one, as qt6ct gives.
    struct FontBack {
        QFont saved = QApplication::font();
        ~FontBack() { QApplication::setFont(saved); }
    } back;
    QFont large(QStringLiteral("Liberation Sans"));
    large.setPointSize(16);
    QApplication::setFont(large);
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    // A picture of some 45 KiB, a large one (sparse) and a folder, which the
    // dialog shows under the PNG filter.
    WriteFile("Grafikon.3.png", std::string(46'000, 'x'));
    {
        QFile large(QStringLiteral("nagy.png"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(qint64(1'500'000'000)));
    }
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("képek")));

    std::vector<std::string> cut;
    int rows = 0;
    SaveDialogAnswerer dialog("abra.png", [&](QFileDialog& d) {
        auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = d.findChild<QFileSystemModel*>();
        ASSERT_TRUE(view && model);
        ASSERT_TRUE(view->isVisible()) << "the detail view";
        // The texts, in the view's font and with the style's margins, each
        // within its column; the folder is read in the background.
        const auto texts = [&] {
            std::vector<std::string> over;
            const QModelIndex folder = view->rootIndex();
            const QFontMetrics metrics(view->font());
            const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            rows = model->rowCount(folder);
            for (int row = 0; row < rows; ++row) {
                const QModelIndex name = model->index(row, 0, folder);
                if (view->sizeHintForIndex(name).width() > view->header()->sectionSize(0))
                    over.push_back(name.data().toString().toStdString());
                for (int column = 1; column < model->columnCount(folder); ++column) {
                    const QString text = model->index(row, column, folder).data().toString();
                    const int room = view->header()->sectionSize(column);
                    if (metrics.horizontalAdvance(text) + margins > room)
                        over.push_back(text.toStdString() + " in " + std::to_string(room) + " pixels");
                }
            }
            return over;
        };
        WaitUntil([&] { return model->rowCount(view->rootIndex()) >= 3 && texts().empty(); });
        cut = texts();
    });
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_GE(rows, 3);
    EXPECT_EQ(cut, std::vector<std::string>());
}
