#include "ChartViewPicture.h"

#include <QBuffer>
#include <QChartView>
#include <QFileDialog>
#include <QPainter>
#include <QSvgGenerator>

QChartView* MakeChartView(const QString& name, const QString& accessibleName, QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

QByteArray ViewSvg(QWidget& view, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(0, 0), view.size()));
    svg.setTitle(title);
    // Plain text, the screen reader's: a chart's own title is rich text, and
    // the generator writes the description as it is given.
    svg.setDescription(view.accessibleDescription());
    QPainter painter(&svg);
    view.render(&painter);
    painter.end();
    return bytes;
}

std::optional<ChosenPicture> AskPictureFile(QFileDialog& dialog, const std::vector<PictureFilterChoice>& filters,
                                            const QString& defaultName)
{
    QStringList texts;
    for (const PictureFilterChoice& filter : filters)
        texts << filter.text;
    dialog.setNameFilters(texts);
    const auto chosenExtension = [&dialog, filters] {
        const auto index = static_cast<std::size_t>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
        return filters.at(index < filters.size() ? index : 0).extension;
    };
    // Set anew at every choice of filter: the dialog adds the default suffix
    // before it asks whether to replace a file of that name.
    dialog.setDefaultSuffix(chosenExtension());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, chosenExtension] { dialog.setDefaultSuffix(chosenExtension()); });
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenPicture{dialog.selectedFiles().constFirst(), chosenExtension()};
}
