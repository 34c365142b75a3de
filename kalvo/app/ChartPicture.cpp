#include "ChartPicture.h"

#include "ChartViewPicture.h"
#include "FileReplace.h"

#include <QBuffer>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <optional>

// The raster formats Qt's image writer can write here, by their names in
// lower case, but for the icon formats, which hold small pictures only (Qt
// shrinks the chart to 256 pixels for them); SVG is written by Qt SVG's
// generator.
std::vector<std::string> WritableRasterFormats()
{
    std::vector<std::string> formats;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QByteArray name = format.toLower();
        if (name != "ico" && name != "cur" && name != "icns")
            formats.push_back(name.toStdString());
    }
    return formats;
}

PictureFormat PictureFormatFor(const QString& fileName, const QString& chosenExtension)
{
    const std::optional<PictureFormat> picture =
        ChoosePictureFormat(fileName.toStdString(), chosenExtension.toStdString(), WritableRasterFormats());
    if (!picture)
        throw UnknownPictureFormat("no writer for " + fileName.toStdString());
    return *picture;
}

void WriteChartPicture(QChartView& view, const QString& title, const PictureFormat& picture)
{
    // The raster picture is the view as the screen shows it, in device
    // pixels; the SVG is drawn in the view's own units and given the same
    // size in pixels.
    const QImage image = view.grab().toImage();
    QByteArray bytes;
    if (picture.format == "svg") {
        bytes = QByteArray::fromStdString(
            SvgWithPixelSize(ViewSvg(view, title).toStdString(), image.width(), image.height()));
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArray::fromStdString(picture.format));
        // JPEG's default quality smears the texts and lines.
        writer.setQuality(picture.format == "jpg" || picture.format == "jpeg" ? 95 : -1);
        if (!writer.write(image))
            throw FileWriteError(PictureEncodingFailed);
    }
    const std::string name = QFile::encodeName(QString::fromStdString(picture.fileName)).toStdString();
    const FileReplacement file{std::filesystem::path(name), bytes.toStdString()};
    ReplaceFiles({&file, 1});
}

namespace {

// The columns after the name as wide as their texts; the name's takes the
// rest of the view, and at least its own texts' width up to half the view.
void FitColumns(QTreeView& details)
{
    int others = 0;
    for (int column = 0; column < details.header()->count(); ++column) {
        details.resizeColumnToContents(column);
        others += column == 0 ? 0 : details.header()->sectionSize(column);
    }
    const int view = details.viewport()->width();
    const int names = details.header()->sectionSize(0);
    details.setColumnWidth(0, std::max(view - others, std::min(names, view / 2)));
}

} // namespace

PictureSaveDialog::PictureSaveDialog(QWidget* parent, const QString& caption, const QString& folder)
    : SettingsFreeFileDialog(parent, caption, folder)
{
    // Qt's own dialog (SettingsFreeFileDialog), whose texts come from Qt's
    // translations; the question to replace a file is asked by accept().
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Qt sizes the columns of size, type and date for short English texts
    // ("128.88 GB", "10/29/81 02:02PM"), which the user's locale and the
    // item font outgrow: each folder's columns are fitted once it is read.
    auto* files = findChild<QFileSystemModel*>();
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files && details)
        connect(files, &QFileSystemModel::directoryLoaded, details, [details] { FitColumns(*details); });
}

void PictureSaveDialog::accept()
{
    // As Qt's own dialog asks, but for the box: an existing file (not a
    // folder, which the dialog opens) is replaced only on Yes.
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
        const QFileInfo file(files.constFirst());
        if (file.exists() && !file.isDir() && !AskToReplace(this, windowTitle(), file.fileName()))
            return;
    }
    QFileDialog::accept();
}

bool AskToReplace(QWidget* parent, const QString& title, const QString& fileName)
{
    QMessageBox box(
        QMessageBox::Warning, title,
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg(fileName),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    // Qt makes the box as wide as its title in its own font, which is
    // smaller than a window manager's, with no room for the frame's buttons,
    // and the title is cut. Room for it in the platform's title font, bold
    // as window managers write it, beside an icon and three buttons of the
    // title bar's height.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(title) + 4 * (metrics.height() + 8);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec() == QMessageBox::Yes;
}
