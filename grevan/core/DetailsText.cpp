#include "DetailsText.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace {

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

// "a(z) L. sor": the Hungarian article before a number depends on how the
// number is spoken, so it is written both ways, as the program's other texts do.
std::string LineOf(const TTextPlace& place)
{
    return "a(z) " + Number(place.Line) + ". sor";
}

// The token as read: printable ASCII as it is, every other byte as \xNN, so
// that a stray byte of a binary file shows what it is.
std::string Shown(const std::string& token)
{
    std::string shown;
    for (const char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 32 && byte < 127) {
            shown += c;
        } else {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            shown += escaped.data();
        }
    }
    return shown;
}

std::string RefusalLine(const TLoadDetails& load)
{
    const std::string start = "A gráf fájlja nem nyitható meg: ";
    switch (load.Refusal) {
    case OpenRefusal::Folder:
        return start + "ez egy mappa, nem fájl.";
    case OpenRefusal::NotRegularFile:
        return start + "nem közönséges fájl (hanem például cső vagy eszköz).";
    case OpenRefusal::System:
    case OpenRefusal::None:
        break;
    }
    return start + load.SystemReason + ".";
}

// Said in place of a line and column that could not be told: the file was
// changed after it was read, or could not be read again to count its lines.
const std::string PlaceUnknown =
    " A helye nem adható meg, mert a fájl az olvasása óta megváltozott, vagy nem olvasható újra.";

bool Known(const TTextPlace& place)
{
    return place.Line > 0;
}

std::string ErrorLine(const TLoadDetails& load)
{
    const bool known = Known(load.ErrorPlace);
    const std::string where =
        known ? " " + LineOf(load.ErrorPlace) + " " + Number(load.ErrorPlace.Column) + ". oszlopában" : "";
    const std::string unknown = known ? "" : PlaceUnknown;
    switch (load.Error) {
    case BadNumberErrorCode: {
        std::string line = "Hibás szám" + where + ": „" + Shown(load.Token);
        if (load.TokenLength > load.Token.size())
            return line + "…” (" + Number(load.TokenLength) + " karakter; egy szám legfeljebb 32 karakteres lehet)."
                   + unknown;
        return line + "”." + unknown;
    }
    case VertexRangeErrorCode:
        return "A csúcs sorszáma" + where + " kívül esik a 0–999 tartományon: " + std::to_string(load.Number) + "."
               + unknown;
    case ReadErrorCode:
        if (load.CloseFailed)
            return "A fájl bezárása nem sikerült: " + load.SystemReason + ".";
        if (!known)
            return "Olvasási hiba: " + load.SystemReason + "." + PlaceUnknown;
        return "Olvasási hiba " + LineOf(load.ErrorPlace) + "ban: " + load.SystemReason + ".";
    default:
        return "Hiba: " + std::to_string(load.Error) + ".";
    }
}

std::string ListEndLine(const TLoadDetails& load)
{
    const bool known = Known(load.EndPlace);
    switch (load.End) {
    case ListEnd::EndOfFile:
        return "A lista vége: a fájl vége.";
    case ListEnd::CtrlZ:
        if (!known)
            return "A lista vége: Ctrl-Z." + PlaceUnknown;
        return "A lista vége: Ctrl-Z " + LineOf(load.EndPlace) + "ban.";
    case ListEnd::CarriageReturn: {
        std::string line = "A lista vége: kocsivissza (CR)";
        line += known ? " " + LineOf(load.EndPlace) + " végén." : ".";
        if (load.CrBeforeLf) {
            line += " A fájl CR LF sorvégeket használ, ezért csak ";
            line += known ? "az első " + Number(load.EndPlace.Line) + " sora" : "az eleje";
            line += " számít; mentse LF sorvégekkel.";
        }
        return known ? line : line + PlaceUnknown;
    }
    case ListEnd::NotReached:
        break;
    }
    return ErrorLine(load);
}

std::string VerticesLine(const TLoadDetails& load)
{
    std::string line = "Csúcsok: " + Number(load.PresentCount) + " szerepel az 1000-ből.";
    if (load.FirstAbsent.empty())
        return line;
    const bool all = static_cast<std::size_t>(VertexLimit - load.PresentCount) == load.FirstAbsent.size();
    line += all ? " Hiányzik: " : " Az első tíz hiányzó: ";
    for (std::size_t i = 0; i < load.FirstAbsent.size(); ++i)
        line += (i == 0 ? "" : ", ") + Number(load.FirstAbsent[i]);
    return line + ".";
}

// The per cent by which `longer` exceeds `base` (or falls short of it),
// with one decimal: std::to_chars, which ignores the C locale, then the
// user's separator in place of its point.
std::string PercentText(std::uint32_t difference, std::uint32_t base, const std::string& separator)
{
    const double percent = 100.0 * difference / base;
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), percent, std::chars_format::fixed, 1);
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace

std::vector<std::string> LoadDetailLines(const TLoadDetails& load)
{
    if (!load.Opened)
        return {RefusalLine(load)};
    std::vector<std::string> lines;
    lines.push_back("Beolvasott hármasok: " + Number(load.Stored));
    lines.push_back(ListEndLine(load));
    if (load.EndTriple)
        lines.push_back(
            "Az utolsó súly után üres karakterek állnak, ezért az olvasó a (0, 0, 0) záró hármast is tárolta.");
    lines.push_back(VerticesLine(load));
    if (load.UnsetRowZeroCells > 0)
        lines.push_back("A 0. sor " + Number(load.UnsetRowZeroCells)
                        + " celláját egyetlen hármas sem állította be: súlyuk 0, mert az olvasó a 0. sort és "
                          "a 0. oszlopot kezdőértékükön hagyja, és a bejárás és a feszítőfa ezeket is élnek veszi.");
    return lines;
}

std::vector<std::string> WalkDetailLines(const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                                         const std::string& separator)
{
    std::vector<std::string> lines;
    lines.push_back("A mohó bejárás hossza: " + Number(length) + " (" + Number(walk.Steps) + " lépés).");
    if (forest.Components == 0) {
        lines.push_back("A gráfnak nincs csúcsa, így feszítőfája sincs.");
    } else if (forest.Components == 1) {
        lines.push_back("A minimális feszítőfa valódi hossza (Prim-algoritmus): " + Number(forest.Weight));
        // A percentage of a tree of weight 0 means nothing.
        if (walk.Stop == WalkStop::None && forest.Weight > 0) {
            if (length >= forest.Weight)
                lines.push_back("A mohó bejárás ennél " + PercentText(length - forest.Weight, forest.Weight, separator)
                                + "%-kal hosszabb.");
            else
                lines.push_back("A mohó bejárás ennél " + PercentText(forest.Weight - length, forest.Weight, separator)
                                + "%-kal rövidebb.");
        }
    } else {
        lines.push_back("A gráf nem összefüggő (" + Number(forest.Components)
                        + " komponens); a minimális feszítőerdő hossza: " + Number(forest.Weight));
    }
    return lines;
}

std::string JoinDetailLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string RunDetailsText(const TLoadDetails& load, const TWalk& walk, std::uint32_t length,
                           const TSpanningForest& forest, const std::string& separator)
{
    std::vector<std::string> lines = LoadDetailLines(load);
    for (std::string& line : WalkDetailLines(walk, length, forest, separator))
        lines.push_back(std::move(line));
    return JoinDetailLines(lines);
}
