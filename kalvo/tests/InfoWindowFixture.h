#pragma once
// The information window's tests' fixture: the window beside a stand-in for
// the main window in a working folder of its own, the help file written
// there, and the memo's lines read back.
#include "InfoUnit.h"

#include "KalvoGuiFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTextBlock>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace info_window {

// The memo's text when the help file cannot be read.
inline const std::string kMissing = "Nem található a \"Tajekoztato.inf\" fájl!";
// Where showing the help file puts the information window's and the main
// window's outer corners.
inline const QPoint kInfoPlace(1, 1);
inline const QPoint kMainPlace(500, 430);

// The memo's lines in UTF-8, so that a failure prints them readably.
using Lines = std::vector<std::string>;
inline Lines MemoLines(const QPlainTextEdit& memo)
{
    Lines lines;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().toStdString());
    return lines;
}

// The information window and a main window of 504 x 300 at (200, 150),
// in a fresh working folder.
class InfoWindow : public testing::Test {
protected:
    void SetUp() override
    {
        main.setWindowTitle("main");
        main.resize(504, 300);
        main.move(200, 150);
        main.show();
    }
    // Writes bytes as the help file of the working folder.
    void WriteInfo(const std::string& bytes)
    {
        QFile f(dir.filePath("Tajekoztato.inf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }
    // Shows the help file as the help button does.
    void Click() { ASSERT_NO_THROW(ShowInfoFile(info, main)); }
    // Expects the information window shown, both windows at their places
    // and no box up.
    void ExpectPlaced()
    {
        EXPECT_TRUE(info.isVisible());
        EXPECT_EQ(info.frameGeometry().topLeft(), kInfoPlace);
        EXPECT_EQ(main.frameGeometry().topLeft(), kMainPlace);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    WorkingFolder folder;
    const QDir dir{folder.path()};
    QWidget main;
    TfmInfo info;
};

} // namespace info_window
