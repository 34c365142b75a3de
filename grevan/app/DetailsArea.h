#pragma once
// The details area of Grevan's boxes: read-only plain text whose size hint is
// the narrowest width (up to a widest one) at which no line takes more than
// two rows, and the height of its first fifteen lines there; more scroll.

#include <QTextEdit>

#include <memory>
#include <optional>

class DetailsArea final : public QTextEdit {
public:
    DetailsArea(const QString& text, QWidget* parent);
    ~DetailsArea() override;

    // Shows `text` in place of what it showed, measured anew, without a
    // width sample.
    void SetText(const QString& text);

    // A line the size hint makes room for (in at most two rows) as if it
    // followed the text, for lines still to come.
    void SetWidthSample(const QString& sample);

    // The widest the size hint may be, in pixels (the screen's room).
    void SetWidest(int widest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return HeightAt(width); }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QTextDocument& LaidOut(int width) const;
    bool FitsIn(int width) const;
    int Chrome() const;
    int HeightAt(int width) const;
    int WholeHeightAt(int width) const;
    int SampleWidth() const;

    int m_widest = 1000;
    QString m_sample;
    mutable std::unique_ptr<QTextDocument> m_measured; // the text as measured, apart from the shown one
    mutable std::optional<QSize> m_hint;
};
