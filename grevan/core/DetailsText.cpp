#include "DetailsText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <string_view>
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

// The length of the valid UTF-8 sequence that starts at `at`, with the code
// point it encodes in `code`; 0 when the bytes there are none: a stray
// continuation byte, a lead byte whose continuation bytes are missing (also
// when the token's end cuts them off), an overlong form, a surrogate, or a
// code point beyond U+10FFFF.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t at, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Characters that would show as nothing or as a blank between the quotes,
// or look like a character the reader could not decode: the control
// characters, Unicode's blanks, the format characters and other default
// ignorables, the replacement character and the noncharacters.
struct CodeRange {
    char32_t first;
    char32_t last;
};
// clang-format off
constexpr CodeRange UnseenCharacters[] = {
    {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x115F, 0x1160}, {0x1680, 0x1680},
    {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000},
    {0x3164, 0x3164}, {0xFDD0, 0xFDEF}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFD},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};
// clang-format on

bool Unseen(char32_t code)
{
    // The last two code points of every plane are noncharacters.
    if ((code & 0xFFFE) == 0xFFFE)
        return true;
    return std::any_of(std::begin(UnseenCharacters), std::end(UnseenCharacters),
                       [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

// The token as read, so that every byte can be told: valid UTF-8 as its
// characters, a backslash as \\, and every other byte as \xHH (upper-case
// hex), also the bytes of a character that would not be seen. So a stray byte
// of a binary file shows what it is, and the four characters \x41 in the
// file show as \\x41, apart from the byte \x41 would stand for.
std::string Shown(std::string_view token)
{
    std::string shown;
    for (std::size_t at = 0; at < token.size();) {
        char32_t code = 0;
        std::size_t length = Utf8Sequence(token, at, code);
        if (length == 0 || Unseen(code)) {
            // One byte at a time: the bytes after it are told on their own.
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned char>(token[at]));
            shown += escaped.data();
            length = 1;
        } else if (code == '\\') {
            shown += "\\\\";
        } else {
            shown += token.substr(at, length);
        }
        at += length;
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
    // Built by appending: a literal put in front of a temporary string
    // draws GCC 12's -Wrestrict in optimised builds.
    std::string where;
    if (known)
        where.append(" ")
            .append(LineOf(load.ErrorPlace))
            .append(" ")
            .append(Number(load.ErrorPlace.Column))
            .append(". oszlopában");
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

// What a CR that cut the list short means. The advice counts lines by line
// feeds, as the place does. A lone CR ends a line of a file with CR line
// ends; after lines ended by line feeds, the file uses CR line ends too.
// Before the first triple, no line counts.
std::string CrAdvice(const TLoadDetails& load, bool known)
{
    const bool laterLine = known && load.EndPlace.Line > 1;
    const std::string ends = load.CrBeforeLf ? "CR LF sorvégeket használ"
                             : laterLine     ? "CR sorvégeket is használ"
                                             : "CR sorvégeket használ";
    std::string counted;
    if (load.Stored == 0)
        counted = "egyetlen sora sem számít";
    else if (!known)
        counted = "csak az eleje számít";
    else if (load.EndPlace.Line == 1)
        counted = "csak az első sora számít";
    else
        counted = "csak az első " + Number(load.EndPlace.Line) + " sora számít";
    return " A fájl " + ends + ", ezért " + counted + "; mentse LF sorvégekkel.";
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
        if (known)
            line.append(" ").append(LineOf(load.EndPlace)).append(" végén.");
        else
            line += ".";
        // Advice only where the CR cut something off: blanks after it are
        // all the file would have given anyway.
        if (load.CutByCr)
            line += CrAdvice(load, known);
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

// What the cells of row 0 that no triple set are to the walk and the tree,
// after a load that succeeded with vertex 0 present (else neither looks at
// them). The walk starts at vertex 0 and takes every such cell for an edge
// (one to an absent vertex stops it); the tree joins present vertices only.
std::string RowZeroLine(const TLoadDetails& load)
{
    std::string line = "A 0. sor " + Number(load.UnsetRowZeroCells)
                       + " celláját egyetlen hármas sem állította be: súlyuk 0, mert az olvasó a 0. sort és a 0. "
                         "oszlopot kezdőértékükön hagyja";
    if (load.UnsetRowZeroToPresent == load.UnsetRowZeroCells)
        return line + ", és a bejárás és a feszítőfa ezeket is élnek veszi.";
    if (load.UnsetRowZeroToPresent == 0)
        return line + "; a bejárás ezeket is élnek veszi, a feszítőfa egyiket sem, mert mind hiányzó csúcshoz vezet.";
    return line + "; a bejárás ezeket is élnek veszi, a feszítőfa csak azt a(z) " + Number(load.UnsetRowZeroToPresent)
           + " cellát, amely jelen lévő csúcshoz vezet.";
}

// Where the first triple of a kind is: its first number's line and column.
std::string FirstAt(const TConversion& kind)
{
    if (!Known(kind.Place))
        return "az első helye nem adható meg, mert a fájl az olvasása óta megváltozott, vagy nem olvasható újra";
    return "az első " + LineOf(kind.Place) + " " + Number(kind.Place.Column) + ". oszlopában";
}

std::string Cell(const TConversion& kind)
{
    return "(" + Number(kind.U) + ", " + Number(kind.V) + ")";
}

// A line for each kind of conversion the reader made without a word.
void ConversionLines(const TLoadDetails& load, std::vector<std::string>& lines)
{
    if (const TConversion& c = load.ShortTriple; c.Count > 0)
        lines.push_back(
            "Csonka hármas: a fájl a hármas súlya előtt ért véget, ezért az olvasó a hiányzó számokat 0-nak "
            "vette, és a(z) "
            + Cell(c) + " élt 0 súllyal tárolta; " + FirstAt(c) + " kezdődik.");
    if (const TConversion& c = load.WrappedWeight; c.Count > 0) {
        const auto stored = static_cast<std::uint8_t>(c.Read);
        lines.push_back("Átfordult súly " + Number(c.Count)
                        + " hármasban: a súly 0 és 255 közötti lehet, ezért az "
                          "olvasó csak az alsó 8 bitjét tárolta; "
                        + FirstAt(c) + " kezdődő hármasban a(z) " + Cell(c) + " él súlya " + std::to_string(c.Read)
                        + " helyett " + Number(stored) + (stored == NoEdge ? " (ez azt jelenti: nincs él)." : "."));
    }
    if (const TConversion& c = load.WrappedVertex; c.Count > 0)
        lines.push_back("Átfordult csúcssorszám " + Number(c.Count)
                        + " hármasban: az olvasó a sorszámnak csak az alsó "
                          "16 bitjét veszi, így a 0–65535 tartományon kívüli sorszám 1000 alatti csúcsot jelölhet; "
                        + FirstAt(c) + " kezdődő hármasban " + std::to_string(c.Read) + " a(z) "
                        + Number(static_cast<std::uint16_t>(c.Read)) + ". csúcsot jelenti.");
    if (const TConversion& c = load.OverwrittenEdge; c.Count > 0)
        lines.push_back("Felülírt él " + Number(c.Count)
                        + " hármasban: egy későbbi hármas ugyanarra az élre új súlyt "
                          "írt, és csak az utolsó számít; "
                        + FirstAt(c) + " kezdődő hármas a(z) " + Cell(c) + " élt írta felül.");
}

} // namespace

// From the integers, rounded half up: 1 of 16 (6.25 per cent) reads 6,3 with ",".
std::string PercentText(std::uint64_t difference, std::uint64_t base, const std::string& separator)
{
    const std::uint64_t tenths = (2000 * difference + base) / (2 * base);
    return Number(tenths / 10) + separator + Number(tenths % 10);
}

std::vector<std::string> LoadDetailLines(const TLoadDetails& load)
{
    if (!load.Opened)
        return {RefusalLine(load)};
    std::vector<std::string> lines;
    lines.push_back("Beolvasott hármasok: " + Number(load.Stored));
    lines.push_back(ListEndLine(load));
    // The end triple is the only one stored when no number came before the
    // blanks: then there is no last weight to speak of.
    if (load.EndTriple && load.Stored > 1)
        lines.push_back(
            "Az utolsó súly után üres karakterek állnak, ezért az olvasó a (0, 0, 0) záró hármast is tárolta.");
    else if (load.EndTriple)
        lines.push_back("A fájlban egyetlen szám sincs, csak üres karakterek, ezért az olvasó a (0, 0, 0) záró "
                        "hármast tárolta.");
    if (load.ByteOrderMark)
        lines.push_back("A fájl bájtsorrend-jellel (BOM: EF BB BF) kezdődik, amelyet az olvasó nem ismer, ezért az "
                        "első számot hibásnak olvassa; mentse a fájlt BOM nélkül (például „UTF-8” kódolással, nem "
                        "„UTF-8 BOM” kódolással).");
    ConversionLines(load, lines);
    lines.push_back(VerticesLine(load));
    const bool vertexZeroPresent = load.FirstAbsent.empty() || load.FirstAbsent.front() != 0;
    if (load.UnsetRowZeroCells > 0 && load.Error == 0 && vertexZeroPresent)
        lines.push_back(RowZeroLine(load));
    return lines;
}

std::vector<std::string> WalkDetailLines(const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                                         const std::string& separator, std::uint16_t reached, std::uint16_t present)
{
    std::vector<std::string> lines;
    lines.push_back("A mohó bejárás hossza: " + Number(length) + " (" + Number(walk.Steps) + " lépés).");
    if (forest.Components == 0) {
        lines.push_back("A gráfnak nincs csúcsa, így feszítőfája sincs.");
    } else if (forest.Components == 1) {
        // A non-breaking hyphen (U+2011): the name is not broken at its end.
        lines.push_back("A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): " + Number(forest.Weight) + ".");
        // Against a tree of weight 0 no percentage can be given, only the
        // difference (a walk is never lighter than 0).
        if (walk.Stop == WalkStop::None && forest.Weight == 0) {
            lines.push_back("Eltérés a fától: " + Number(length) + " (a fa hossza 0, ezért százalék nem adható).");
        } else if (walk.Stop == WalkStop::None) {
            if (length >= forest.Weight)
                lines.push_back("A mohó bejárás ennél " + PercentText(length - forest.Weight, forest.Weight, separator)
                                + "%-kal hosszabb.");
            else if (reached < present)
                // Loops and returns took it fewer places than the tree joins.
                lines.push_back("A mohó bejárás rövidebb a fánál, de csak " + Number(reached) + " csúcsot ért el a(z) "
                                + Number(present)
                                + " jelen lévő csúcsból: nem feszíti ki a gráfot, így a hossza a fáéval nem vethető "
                                  "össze.");
            else
                lines.push_back("A mohó bejárás ennél " + PercentText(forest.Weight - length, forest.Weight, separator)
                                + "%-kal rövidebb.");
        }
    } else {
        lines.push_back("A gráf nem összefüggő (" + Number(forest.Components)
                        + " komponens); a minimális feszítőerdő hossza: " + Number(forest.Weight) + ".");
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
    std::array<bool, VertexLimit> onPath{};
    std::uint16_t reached = 0;
    for (std::size_t i = 0; i <= walk.Steps && i < VertexLimit; ++i) {
        reached = static_cast<std::uint16_t>(reached + !onPath[walk.Path[i]]);
        onPath[walk.Path[i]] = true;
    }
    for (std::string& line : WalkDetailLines(walk, length, forest, separator, reached, load.PresentCount))
        lines.push_back(std::move(line));
    return JoinDetailLines(lines);
}
