#pragma once
// The chart window's tests' fixture: the chart opened as the user opens it,
// through the distribution window's button after an order is confirmed, and
// what the save dialog showed as it came up.
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>

// The visible texts of a view's scene that pattern matches (anywhere in them).
inline QStringList SceneTexts(const QChartView& view, const QRegularExpression& pattern)
{
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
            if (pattern.match(text->toPlainText()).hasMatch())
                texts << text->toPlainText();
        }
    }
    return texts;
}

// The visible texts of a view's scene that are numbers: the axes' labels.
inline QStringList NumberTexts(const QChartView& view)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
    return SceneTexts(view, number);
}

// The visible texts of a view's scene cut short to "..." or "…" (Qt Charts'
// elision).
inline QStringList CutTexts(const QChartView& view)
{
    static const QRegularExpression cut(QStringLiteral("\\.\\.\\.|\u2026"));
    return SceneTexts(view, cut);
}

class ChartWindows : public KalvoWindows {
protected:
    using KalvoWindows::KalvoWindows;

    ChartWindow& Chart() const { return *TheChart(); }

    // Shows the distribution window, and the chart window through its button.
    void OpenChart()
    {
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
        QTest::mouseClick(Dist().btChart, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Chart()));
    }

    // Starts the program, confirms order in the main window and opens the chart.
    void OpenChartFor(const QString& order)
    {
        Start();
        Confirm(order);
        OpenChart();
    }

    // Selects order N in the selector with the keyboard, as the user does:
    // Home, then Down until it shows N or the list ends.
    void SelectOrder(int N)
    {
        Chart().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Chart()));
        Chart().cbOrder->setFocus();
        QTest::keyClick(Chart().cbOrder, Qt::Key_Home);
        for (int i = 0; i < Chart().cbOrder->count() && Chart().cbOrder->currentText().toInt() != N; ++i)
            QTest::keyClick(Chart().cbOrder, Qt::Key_Down);
    }

    // Resizes the chart window to 1 x 1, which its smallest size holds it at.
    void ShrinkToTheSmallest()
    {
        Chart().resize(1, 1);
        QCoreApplication::processEvents();
        ASSERT_EQ(Chart().size(), Chart().minimumSize());
    }
};

// What a save dialog showed as it came up: the name it offered, whether it
// was the platform's own, and the folder it showed.
struct SeenSaveDialog {
    std::optional<QString> offered;
    bool native = true;
    QString folderShown;

    // The look for SaveDialogAnswerer that records into this.
    std::function<void(QFileDialog&)> Look()
    {
        return [this](QFileDialog& d) {
            offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            native = !d.testOption(QFileDialog::DontUseNativeDialog);
            folderShown = d.directory().absolutePath();
        };
    }
};
