#include "ChartPicture.h"

#include "FileReplace.h"

#include <QBuffer>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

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
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.format == "svg") {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view.size());
        svg.setViewBox(QRect(QPoint(0, 0), view.size()));
        svg.setTitle(title);
        // Plain text, the screen reader's: the chart's own title is rich text,
        // and the generator writes the description as it is given.
        svg.setDescription(view.accessibleDescription());
        QPainter painter(&svg);
        view.render(&painter);
        painter.end();
        bytes = QByteArray::fromStdString(SvgWithPixelSize(bytes.toStdString(), image.width(), image.height()));
    } else {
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
