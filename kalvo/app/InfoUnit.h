#pragma once
// The information window: a memo that shows the help file "Tajekoztato.inf"
// of the working folder, reloaded at every click of the main window's help
// button.

#include <QString>
#include <QWidget>

class QPlainTextEdit;

class TfmInfo final : public QWidget {
    Q_OBJECT
public:
    explicit TfmInfo(QWidget* parent = nullptr);

    QPlainTextEdit* mmInfo = nullptr;
};

// Reads a help file up to its first zero byte and decodes it as code page 1250
// or UTF-8, with every line end turned into one "\n" (JoinInfoText). Only the
// lines that end within the file's first MiB are shown, at most 50000 of them
// (kInfoLimits); when a line is left out, a last line says that the rest is
// not shown. Throws std::runtime_error when the name is not a readable
// regular file.
QString ReadInfoFile(const QString& fileName);

// The help button's work: loads "Tajekoztato.inf" from the working folder into
// info.mmInfo (or, when it cannot be read, the missing-file message), shows
// info with its outer top-left corner at (1, 1) and moves mainWindow to
// (500, 430). Every failure of loading, showing or placing is answered by the
// missing-file message; only a failure while doing that escapes, as an
// exception.
void InfoMegjelenites(TfmInfo& info, QWidget& mainWindow);
