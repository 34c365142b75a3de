// The report reads on two lines under each of Qt's styles that draw a
// label's text in their own way: the label shows the carriage return
// between its sentences as a line break, in its height and in its picture.
#include "RunWindow.h"

#include "CaseTable.h"
#include "GuiTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using grevan_test::PrintTo;

// The runs of pixel rows of the label's picture that hold anything but its
// background: one per line of text.
int InkedBands(QLabel& label)
{
    QImage picture(label.size(), QImage::Format_RGB32);
    picture.fill(label.palette().color(label.backgroundRole()));
    const QRgb background = picture.pixel(0, 0);
    label.render(&picture);
    int bands = 0;
    bool inked = false;
    for (int y = 0; y < picture.height(); ++y) {
        bool row = false;
        for (int x = 0; x < picture.width() && !row; ++x)
            row = picture.pixel(x, y) != background;
        if (row && !inked)
            ++bands;
        inked = row;
    }
    return bands;
}

struct StyleCase {
    const char* name;
    const char* style; // as QStyleFactory knows it
};

const StyleCase StyleCases[] = {
    {.name = "Windows", .style = "Windows"},
    {.name = "Fusion", .style = "Fusion"},
};

class ReportUnderAStyle : public testing::TestWithParam<StyleCase> {
protected:
    void SetUp() override { m_previous = QApplication::style()->name(); }
    void TearDown() override { QApplication::setStyle(m_previous); }
    QString m_previous;
};

TEST_P(ReportUnderAStyle, ShowsTwoLines)
{
    const StyleCase& c = GetParam();
    ASSERT_NE(QApplication::setStyle(QString::fromLatin1(c.style)), nullptr) << "Qt has no style " << c.style;
    RunFolder folder{ChainGraph()};
    int bands = 0;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&bands](QDialog& box) {
        if (QLabel* label = BoxLabel(box))
            bands = InkedBands(*label);
    });
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_TRUE(box.labelText.contains(QChar('\r'))) << "the report's own text, its carriage return kept";
    EXPECT_EQ(box.labelLines, 2);
    EXPECT_TRUE(box.brokenAtCr);
    EXPECT_EQ(bands, 2) << "lines of text in the label's picture";
}

INSTANTIATE_TEST_SUITE_P(Styles, ReportUnderAStyle, testing::ValuesIn(StyleCases), grevan_test::RowName{});

} // namespace
