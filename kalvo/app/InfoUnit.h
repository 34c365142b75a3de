#pragma once
// The information window: a memo showing the help file "Tajekoztato.inf" of the working folder,
// reloaded at every click of the main window's help button.

#include <QString>
#include <QWidget>

class QPlainTextEdit;

class TfmInfo final : public QWidget {
    Q_OBJECT
public:
    explicit TfmInfo(QWidget* parent = nullptr);

    QPlainTextEdit* mmInfo = nullptr;
};

// A help file up to its first zero byte, as code page 1250 or UTF-8 with "\n" line ends
// (JoinInfoText), within kInfoLimits, a last line saying when the rest is not shown. Throws
// std::runtime_error when the name is not a readable regular file.
QString ReadInfoFile(const QString& fileName);

// The help button's work: "Tajekoztato.inf" (or, on any failure, the missing-file message) into
// info.mmInfo, info shown at (1, 1) and mainWindow moved to (500, 430); only a failure while
// showing the message escapes.
void ShowInfoFile(TfmInfo& info, QWidget& mainWindow);
