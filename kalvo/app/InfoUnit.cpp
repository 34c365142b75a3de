#include "InfoUnit.h"

#include "Cp1250.h"
#include "InfoText.h"
#include "KalvoFonts.h"
#include "WindowParts.h"

#include <QByteArrayView>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

const QString kInfoFileName = QStringLiteral("Tajekoztato.inf");
const QString kTruncatedNote = QStringLiteral("(A fájl további része túl nagy, ezért nem látható.)");

void ShowAndPlace(TfmInfo& info, QWidget& mainWindow)
{
    // Visible with its top and left edges at 1; a window already visible is
    // only moved back there, and the main window keeps the activation.
    MakeVisibleAt(info, QPoint(1, 1));
    MoveOuterTo(mainWindow, QPoint(500, 430));
}

// The file's first bytes, as many as the help text can show, up to the first
// zero byte: nothing after either is ever shown, so a huge file, or an
// endless one, is not read on.
std::string ReadTextBytes(QFile& file)
{
    constexpr std::size_t kChunk = 64 * 1024;
    const std::size_t needed = InfoBytesNeeded(kInfoLimits);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::clamp<qint64>(file.size(), 0, qint64(needed))));
    std::string chunk(kChunk, '\0');
    while (bytes.size() < needed) {
        const qint64 got = file.read(chunk.data(), qint64(std::min(kChunk, needed - bytes.size())));
        if (got < 0)
            throw std::runtime_error("Read error");
        if (got == 0)
            break;
        const std::string_view part(chunk.data(), static_cast<std::size_t>(got));
        const std::size_t zero = part.find('\0');
        bytes.append(part.substr(0, zero));
        if (zero != std::string_view::npos)
            break;
    }
    return bytes;
}

} // namespace

TfmInfo::TfmInfo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    SetUpWindow(*this, QStringLiteral("fmInfo"), QStringLiteral("Tájékoztató"), false);
    resize(468, 440);

    mmInfo = new QPlainTextEdit(this);
    mmInfo->setObjectName(QStringLiteral("mmInfo"));
    // The memo has no label of its own; screen readers name it after its window.
    mmInfo->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mmInfo);

    QPalette palette = mmInfo->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::Text, Qt::black);
    mmInfo->setPalette(palette);
    mmInfo->setFont(KalvoFont(16));
    // No wrapping, so that long lines bring up the horizontal scroll bar.
    mmInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mmInfo->setPlainText(QString()); // one empty line
    mmInfo->setFocus();
}

QString ReadInfoFile(const QString& fileName)
{
    // Only a regular file: a directory cannot be read, and a pipe or device
    // of that name could block or never end.
    if (!QFileInfo(fileName).isFile())
        throw std::runtime_error("File not found");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("File not readable");

    InfoText text = JoinInfoText(ReadTextBytes(file));
    file.close();
    // The byte-order mark is already gone (a second one is text), and the
    // whole text is at hand: a sequence cut short at its end is decoded as
    // malformed rather than kept back for more bytes. Code page 1250 is the
    // core's own, since Qt has no decoder for it unless built with ICU.
    QString shown;
    if (text.encoding == InfoEncoding::Utf8) {
        constexpr auto kFlags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
        QStringDecoder decoder(QStringDecoder::Utf8, kFlags);
        // A malformed sequence after a byte-order mark shows as U+FFFD rather
        // than losing the whole file.
        shown = decoder.decode(QByteArrayView(text.text.data(), qsizetype(text.text.size())));
    } else {
        const std::u16string decoded = DecodeCp1250(text.text);
        shown = QString::fromUtf16(decoded.data(), qsizetype(decoded.size()));
    }
    if (text.truncated)
        shown += (text.lines > 0 ? QStringLiteral("\n") : QString()) + kTruncatedNote;
    return shown;
}

void ShowInfoFile(TfmInfo& info, QWidget& mainWindow)
{
    try {
        info.mmInfo->setPlainText(ReadInfoFile(kInfoFileName));
        ShowAndPlace(info, mainWindow);
        return;
    } catch (...) {
        // Any failure of loading, showing or placing: the message instead.
    }
    info.mmInfo->setPlainText(QStringLiteral("Nem található a \"Tajekoztato.inf\" fájl!"));
    ShowAndPlace(info, mainWindow);
}
