#include "RunReport.h"

#include <array>
#include <charconv>

// Elapsed milliseconds as seconds: ms / 1000 in the general format with 15
// significant digits, trailing zeros and a bare separator removed, and
// `separator` in place of the decimal point: 1234 -> "1,234", 40 -> "0,04",
// 0 -> "0" (with ","); a leading "-" for a negative time.
std::string SecondsText(std::int64_t elapsedMs, const std::string& separator)
{
    // std::to_chars does not follow the C locale, so the point it writes is
    // always "."; the general format drops trailing zeros by itself.
    const double seconds = static_cast<double>(elapsedMs) / 1000.0;
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

namespace {

std::string RunTimeLine(const std::string& seconds)
{
    return "A program " + seconds + " másodperc alatt futott le.";
}

} // namespace

// The report of a finished walk: "A minimális feszítofa hossza: " + length
// + CR + "A program " + seconds + " másodperc alatt futott le." The two lines
// are joined by a carriage return alone.
std::string ReportText(std::uint32_t walkLength, const std::string& seconds)
{
    return "A minimális feszítofa hossza: " + std::to_string(walkLength) + "\r" + RunTimeLine(seconds);
}

std::string StuckWalkText(const TWalk& walk, const std::string& seconds)
{
    std::string reason;
    switch (walk.Stop) {
    case WalkStop::DeadEnd:
        reason = "nincs több éle.";
        break;
    case WalkStop::AbsentVertex:
        reason = "a csúcs nem szerepel a gráfban.";
        break;
    case WalkStop::AbsentCandidate:
        // The number is the neighbour's vertex number, not its place among
        // the neighbours: "a(z) 3. szomszéd" would read as "the third one".
        reason = "a szomszéd, a(z) " + std::to_string(walk.StopCandidate) + ". csúcs nem szerepel a gráfban.";
        break;
    case WalkStop::None:
        break;
    }
    return "A bejárás elakadt a(z) " + std::to_string(walk.StopStep) + ". lépésben a(z) "
           + std::to_string(walk.StopVertex) + ". csúcsnál: " + reason + "\r" + RunTimeLine(seconds);
}
