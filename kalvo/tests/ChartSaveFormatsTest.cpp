// Saving the chart window's views as pictures through its real widgets on
// the offscreen platform: the default names and folder, the format each
// extension or filter chooses, the pictures' sizes, the SVG against the PNG,
// and failures that leave the old file as it was.
#include "GrafikonFixture.h"

#include "ChartPicture.h"
#include "FileReplace.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace grafikon;

namespace {

// The names in the working folder apart from the distribution files.
std::set<std::string> PicturesInWorkingFolder()
{
    std::set<std::string> names = NamesInWorkingFolder();
    for (const std::string& distributionFile : AllDistributionFileNames())
        names.erase(distributionFile);
    return names;
}

} // namespace

// --- Saving ----------------------------------------------------------------------------

TEST_F(Grafikon, SavingOffersTheDefaultNameInTheWorkingFolderAndWritesAPngOfTheChartsSize)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());

    SeenSaveDialog seen;
    SaveDialogAnswerer dialog("abra.png", seen.Look());
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(seen.offered, "Grafikon.4.png");
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.folderShown, QDir(folder.path()).canonicalPath());

    QImage picture;
    ASSERT_TRUE(picture.load("abra.png", "PNG"));
    EXPECT_EQ(picture.size(), Chart().cvOneOrder->size() * Chart().cvOneOrder->devicePixelRatio());
    EXPECT_TRUE(boxes.seen.empty());
    // Written beside and renamed: nothing else is left in the folder.
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.png"}));
}

TEST_F(Grafikon, TheStandardisedViewSavesAsSvgUnderItsOwnDefaultName)
{
    OpenChartFor("6");
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);

    std::optional<QString> offered;
    SaveDialogAnswerer dialog(
        "abra.svg", [&](QFileDialog& d) { offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(); });
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(offered, "Grafikon.png");
    const std::string svg = FileText("abra.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    const QSize size = Chart().cvAllOrders->size();
    EXPECT_NE(svg.find(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toStdString()),
              std::string::npos);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(Grafikon, AReadOnlyTargetGetsAMessageAndKeepsItsContent)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("Grafikon.4.png", "old picture");
    MakeReadOnly("Grafikon.4.png");
    SeenErrorBox failure;
    SaveOverExpectingAWarning("Grafikon.4.png", "failure", failure);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(failure.text.contains(QDir(folder.path()).filePath("Grafikon.4.png"))
                || failure.text.contains(QDir(QDir(folder.path()).canonicalPath()).filePath("Grafikon.4.png")))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("A hiba oka: hozzáférés megtagadva.")) << failure.text.toStdString();
    EXPECT_FALSE(failure.text.contains("Access denied")) << "in Hungarian only";
    EXPECT_EQ(FileText("Grafikon.4.png"), "old picture");
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"Grafikon.4.png"}));
    EXPECT_TRUE(Chart().isVisible());
}

// The raster formats the chart can be saved in here: Qt's writers but for
// the icon formats, and among them at least PNG and JPEG.
std::vector<std::string> RasterFormats()
{
    std::vector<std::string> formats;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        if (format != "ico" && format != "cur" && format != "icns")
            formats.push_back(format.toStdString());
    }
    return formats;
}

// What a picture file holds, told from its bytes: the reader's name of its
// format and its size; for an SVG, "svg" and the size it asks to be shown at.
struct Picture {
    QByteArray format;
    QSize size;
};
Picture PictureIn(const QString& fileName)
{
    if (FileText(fileName).find("<svg") != std::string::npos) {
        QSvgRenderer svg(fileName);
        return {svg.isValid() ? "svg" : "broken svg", svg.defaultSize()};
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format(); // told before the read moves on
    const QImage image = reader.read();
    return {image.isNull() ? QByteArray("unreadable") : format, image.size()};
}

// Chooses the save dialog's filter whose text begins with `start`, with the
// keyboard, as the user does.
void ChooseFilter(QFileDialog& dialog, const QString& start)
{
    auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(filters, nullptr);
    filters->setFocus();
    QTest::keyClick(filters, Qt::Key_Home);
    while (!filters->currentText().startsWith(start) && filters->currentIndex() + 1 < filters->count())
        QTest::keyClick(filters, Qt::Key_Down);
    ASSERT_TRUE(filters->currentText().startsWith(start)) << start.toStdString();
}

TEST_F(Grafikon, TheExtensionChoosesTheFormatAndEveryPictureHasTheChartsSize)
{
    OpenChartFor("5");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> formats = RasterFormats();
    for (const char* needed : {"png", "jpg", "jpeg"})
        ASSERT_NE(std::find(formats.begin(), formats.end(), needed), formats.end()) << needed;
    const QSize size = Chart().cvOneOrder->size() * Chart().cvOneOrder->devicePixelRatio();

    std::vector<std::pair<QString, QByteArray>> cases = {
        {"abra.svg", "svg"}, {"ABRA2.SVG", "svg"}, {"abra2.JPG", "jpeg"}};
    for (const std::string& format : formats)
        cases.emplace_back(QString::fromStdString("abra." + format), format == "jpg" ? "jpeg" : format.c_str());
    for (const auto& [name, format] : cases) {
        SCOPED_TRACE(name.toStdString());
        Chart().SavePicture(name);
        const Picture picture = PictureIn(name);
        EXPECT_EQ(picture.format, format);
        EXPECT_EQ(picture.size, size);
    }
    // A JPEG under its name, not a PNG: the bytes start with JPEG's marker.
    EXPECT_EQ(FileText("abra.jpg").substr(0, 3), "\xFF\xD8\xFF");
    // Only the pictures: each was written beside its name and renamed.
    EXPECT_EQ(PicturesInWorkingFolder().size(), cases.size());
}

TEST_F(Grafikon, AnExtensionNoWriterKnowsWritesNothing)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    for (const QString& name : {QStringLiteral("abra.xyz"), QStringLiteral("abra.ico"), QStringLiteral("Grafikon.3"),
                                QStringLiteral("abra.")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(Chart().SavePicture(name), UnknownPictureFormat);
    }
    EXPECT_TRUE(PicturesInWorkingFolder().empty());
}

TEST_F(Grafikon, ANameWithoutAnExtensionGetsTheChosenFiltersThroughTheDialog)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    struct Row {
        QString filter;
        QString typed;
        QString written;
        QByteArray format;
    };
    for (const Row& row : {Row{"SVG", "abra", "abra.svg", "svg"}, Row{"JPEG", "kep", "kep.jpg", "jpeg"},
                           Row{"PNG", "rajz", "rajz.png", "png"}}) {
        SCOPED_TRACE(row.typed.toStdString());
        QStringList filters;
        SaveDialogAnswerer dialog(row.typed, [&](QFileDialog& d) {
            filters = d.nameFilters();
            ChooseFilter(d, row.filter);
        });
        Chart().activateWindow();
        QTest::mouseClick(Chart().btSave, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered);
        EXPECT_EQ(filters, QStringList({"PNG-kép (*.png)", "SVG-rajz (*.svg)", "JPEG-kép (*.jpg *.jpeg)"}));
        EXPECT_EQ(PictureIn(row.written).format, row.format);
    }
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.svg", "kep.jpg", "rajz.png"}));
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(Grafikon, AnUnknownExtensionGetsAClearMessageAndAnOldFileStays)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("abra.xyz", "old");
    SeenErrorBox message;
    SaveOverExpectingAWarning("abra.xyz", "message", message);
    ASSERT_FALSE(HasFatalFailure());
    const QString path = QDir(QDir(folder.path()).canonicalPath()).filePath("abra.xyz");
    EXPECT_TRUE(message.text.startsWith("A grafikont nem sikerült menteni ide:\n")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains("a program nem ismeri a(z) „.xyz” kiterjesztést")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(".png, .svg, .jpg, .jpeg")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(path) || message.text.contains(QDir(folder.path()).filePath("abra.xyz")))
        << message.text.toStdString();
    EXPECT_EQ(FileText("abra.xyz"), "old");
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.xyz"}));
}

TEST_F(Grafikon, TheSvgIsThePngsPictureAtThePngsSize)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    // Run at a scale too (kalvo_chart_pictures_at_scale_2), where the PNG has
    // the device's pixels.
    if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty()) {
        EXPECT_EQ(Chart().cvOneOrder->devicePixelRatio(), scale.toDouble());
    }
    for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        SCOPED_TRACE(Chart().swViews->currentWidget()->objectName().toStdString());
        Chart().SavePicture("abra.png");
        Chart().SavePicture("abra.svg");
        const QImage png = QImage("abra.png").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(png.isNull());

        // In plain pixels, so that every viewer shows it at that size.
        const std::string svg = FileText("abra.svg");
        EXPECT_NE(
            svg.find(
                QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(png.width()).arg(png.height()).toStdString()),
            std::string::npos)
            << svg.substr(0, 300);
        QSvgRenderer renderer(QStringLiteral("abra.svg"));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), png.size());
        // librsvg, as the desktop's image viewers and browsers render it (at
        // 96 pixels to the inch).
        if (const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")); !rsvg.isEmpty()) {
            QProcess convert;
            convert.start(rsvg, {QStringLiteral("-o"), QStringLiteral("rsvg.png"), QStringLiteral("abra.svg")});
            ASSERT_TRUE(convert.waitForFinished(30000));
            EXPECT_EQ(QImage("rsvg.png").size(), png.size());
            QFile::remove(QStringLiteral("rsvg.png"));
        } else {
            ADD_FAILURE() << "rsvg-convert is missing (Debian package librsvg2-bin, scripts/setup.sh installs it)";
        }

        // Drawn over white, it shows what the PNG shows, all but the edges
        // that each draws smooth its own way.
        QImage drawn(png.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            renderer.render(&painter);
        }
        int differing = 0;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                const QRgb a = png.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                differing +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96;
            }
        }
        EXPECT_LT(differing, png.width() * png.height() / 20);
    }
}

TEST_F(Grafikon, AFailedWriteLeavesTheOldFileInEveryFormat)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    for (const QString& name : {QStringLiteral("abra.png"), QStringLiteral("abra.svg"), QStringLiteral("abra.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        WriteFile(name, "old picture");
        MakeReadOnly(name);
        try {
            Chart().SavePicture(name);
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const FileWriteError& error) {
            EXPECT_STREQ(error.what(), "Access denied");
        }
        EXPECT_EQ(FileText(name), "old picture");
    }
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.jpg", "abra.png", "abra.svg"}));
}
