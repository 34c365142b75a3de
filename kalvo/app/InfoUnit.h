#pragma once
// The information window: a memo showing the help file "Tajekoztato.inf" of the working folder.

#include <QString>
#include <QWidget>

class QPlainTextEdit;

class TfmInfo final : public QWidget {
    Q_OBJECT
public:
    explicit TfmInfo(QWidget* parent = nullptr);

    QPlainTextEdit* mmInfo = nullptr;
};

// A help file's text as JoinInfoText reads it, decoded, with a last line when some is not shown;
// throws std::runtime_error when the name is not a readable regular file.
QString ReadInfoFile(const QString& fileName);

// "Tajekoztato.inf" (on any failure the missing-file message) into info, shown at (1, 1), and
// mainWindow moved to (500, 430); only a failure while showing the message escapes.
void ShowInfoFile(TfmInfo& info, QWidget& mainWindow);
