#pragma once
// How well a colour stands out against another, by the Web Content Accessibility Guidelines' measure (WCAG 2): relative
// luminance and contrast ratio, from 1:1 (the same colour) to 21:1 (black on white).

#include <cstdint>

// A colour of 8-bit sRGB channels.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};

// The relative luminance of colour: 0 for black, 1 for white.
double RelativeLuminance(Rgb colour);

// The contrast ratio of two colours, at least 1, whichever is the lighter.
double ContrastRatio(Rgb a, Rgb b);

// Whether background is dark: white text stands out more on it than black.
bool IsDarkBackground(Rgb background);
