#pragma once
// Colours of a desktop theme for both programs' window tests: WCAG 2's
// contrast of two colours, a colour scheme's palette, and a fixture that
// gives the application back the palette it had before its test.

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace theme_colours {

// The contrast of two colours as WCAG 2 defines it: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, the lighter one's above; from 1 to 21.
inline double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& colour) {
        auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// base with the window, base and button colours set to window and their
// texts to text, as a colour scheme sets them.
inline QPalette SchemePalette(QPalette base, const QColor& window, const QColor& text)
{
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        base.setColor(role, window);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        base.setColor(role, text);
    return base;
}

// Fixture with the application's palette of its making (m_saved) set again
// before Fixture's own TearDown, whatever palette the test set.
template <typename Fixture>
class KeepsPalette : public Fixture {
protected:
    using Fixture::Fixture;
    void TearDown() override
    {
        QApplication::setPalette(m_saved);
        Fixture::TearDown();
    }
    QPalette m_saved = QApplication::palette();
};

} // namespace theme_colours
