// Written otherwise than the loader: the text is cut into tokens by string
// searches over the set of blanks, a token's sign and hex prefix are matched
// as strings, its digits converted by std::from_chars, and the ranges
// checked in 64-bit arithmetic.
#include "GraphReference.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A 64-bit constant, so that sums and comparisons around 2^32 do not overflow before a value is
// narrowed.
constexpr std::int64_t TwoTo32 = std::int64_t{1} << 32;

// Codes 0 to 32 but 26 (which ends the data before any blank is looked for).
const std::string& Blanks()
{
    static const std::string blanks = [] {
        std::string set;
        // Code 0 is part of the set, so the string is built one character at a time; a C string
        // literal would end at the NUL.
        for (int code = 0; code <= 32; ++code) {
            if (code != 26)
                set += static_cast<char>(code);
        }
        return set;
    }();
    return blanks;
}

// x modulo 2^32 as a signed 32-bit number (two's complement).
std::int32_t Wrapped(std::int64_t x)
{
    // The remainder of a negative number is negative or zero in C++, so 2^32 is added and the
    // remainder taken again: -1 becomes 4294967295.
    const std::int64_t low = ((x % TwoTo32) + TwoTo32) % TwoTo32;
    // The upper half stands for the negative numbers: 4294967295, read from $FFFFFFFF, gives -1.
    return static_cast<std::int32_t>(low >= TwoTo32 / 2 ? low - TwoTo32 : low);
}

// Keeps degree equal to the row's edges in columns 1 to 999 by taking off the old cell and adding
// the new one. A loop sets the same cell twice, and the second call changes nothing: from 255 to 3
// adds one, from 3 to 3 takes one off and adds one.
void SetCell(GraphReading& reading, std::uint16_t row, std::uint16_t column, std::uint8_t weight,
             std::array<bool, VertexLimit>& rowZeroSet)
{
    if (row == 0)
        rowZeroSet[column] = true;
    std::uint8_t& cell = reading.weights[row][column];
    if (column != 0)
        reading.degree[row] = static_cast<std::uint16_t>(reading.degree[row] - (cell != NoEdge) + (weight != NoEdge));
    // Must follow the degree update, which still needs the old weight.
    cell = weight;
}

void Fail(GraphReading& reading, int code, std::string message)
{
    reading.error = code;
    reading.message = std::move(message);
}

} // namespace

bool ReferenceTokenValue(std::string_view token, std::int32_t& value)
{
    // The limit covers sign, prefix and leading zeros, so a long run of zeros before a 1 is
    // refused although its value would fit.
    if (token.size() > 32)
        return false;
    bool negative = false;
    // Only one sign is taken off; in "--5" the second one is left for from_chars, which refuses
    // it.
    if (token.starts_with('-') || token.starts_with('+')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (token.starts_with(prefix)) {
            base = 16;
            token.remove_prefix(prefix.size());
            // Stops after one prefix, so "$x1" leaves "x1", which has no valid first digit.
            break;
        }
    }
    // Into an unsigned number from_chars takes no sign, and it takes no
    // prefix: what is left must be digits of the base, all of them taken.
    std::uint64_t magnitude = 0;
    const char* const end = token.data() + token.size();
    const auto [stop, problem] = std::from_chars(token.data(), end, magnitude, base);
    // A lone sign or prefix leaves no digits and fails here, as does a magnitude of 2^32 or more.
    // On any refusal value stays untouched.
    if (problem != std::errc() || stop != end || magnitude >= static_cast<std::uint64_t>(TwoTo32))
        return false;
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    if (base == 10) {
        const std::int64_t number = negative ? -signedMagnitude : signedMagnitude;
        // The sign is applied before this check, so -2147483648 is accepted and 2147483648 is
        // refused.
        if (!std::in_range<std::int32_t>(number))
            return false;
        value = static_cast<std::int32_t>(number);
    } else {
        // The hex digits are the number's 32 bits; a "-" negates the number they make.
        value = Wrapped(negative ? -Wrapped(signedMagnitude) : signedMagnitude);
    }
    return true;
}

namespace {

// A fresh record after the load's start: row and column 0 zero, the rest no
// edge; row 0's zero cells count as edges.
void StartReading(std::string_view text, GraphReading& reading)
{
    reading.error = 0;
    reading.message.clear();
    reading.stored = 0;
    reading.end = ListEnd::NotReached;
    reading.endAt = reading.errorAt = 0;
    reading.lineFeedAfterCr = reading.endTriple = false;
    reading.token.clear();
    reading.number = 0;
    reading.text = text;
    reading.shortTriple = reading.wrappedWeight = reading.wrappedVertex = reading.overwrite = {};
    reading.cutByCr = reading.byteOrderMark = false;
    reading.present.fill(false);
    reading.degree.fill(0);
    reading.degree[0] = VertexLimit - 1;
    reading.weights[0].fill(0);
    for (std::size_t r = 1; r < VertexLimit; ++r) {
        reading.weights[r].fill(NoEdge);
        reading.weights[r][0] = 0;
    }
}

// Counts one more triple of `kind` when it `happened`, keeping the first one's place.
void Count(GraphReading::Conversion& kind, bool happened, std::size_t at)
{
    if (happened && kind.count++ == 0)
        kind.at = at;
}

// The cells [0][1..999] no triple set, and those of them in a present vertex's column.
void CountUnsetRowZero(GraphReading& reading, const std::array<bool, VertexLimit>& rowZeroSet)
{
    reading.unsetRowZero = static_cast<std::uint16_t>(std::count(rowZeroSet.begin() + 1, rowZeroSet.end(), false));
    reading.unsetRowZeroToPresent = 0;
    for (std::size_t c = 1; c < VertexLimit; ++c) {
        if (!rowZeroSet[c] && reading.present[c])
            ++reading.unsetRowZeroToPresent;
    }
}

// How the list ended, `next` being the byte after the last number read.
void SetListEnd(GraphReading& reading, std::string_view text, std::string_view data, std::size_t next)
{
    if (next >= data.size()) {
        reading.end = data.size() < text.size() ? ListEnd::CtrlZ : ListEnd::EndOfFile;
        reading.endAt = data.size();
    } else {
        reading.end = ListEnd::CarriageReturn;
        reading.endAt = next;
        reading.lineFeedAfterCr = next + 1 < data.size() && data[next + 1] == '\n';
        reading.cutByCr = data.find_first_not_of(Blanks(), next + 1) != std::string_view::npos;
    }
}

// A number read: its value, where it starts, whether the data had ended.
struct Read {
    std::int32_t value = 0;
    std::size_t at = 0;
    bool atEnd = false;
};

// The number after `next` (which then points past it); a malformed one reads
// 0 and sets `invalid`; the first such gives `reading` its place and token.
Read NextNumber(std::string_view data, std::size_t& next, bool& invalid, GraphReading& reading)
{
    const std::size_t start = data.find_first_not_of(Blanks(), next);
    if (start == std::string_view::npos) {
        next = data.size();
        return {.atEnd = true}; // a number at the end of data reads 0
    }
    next = std::min(data.find_first_of(Blanks(), start), data.size());
    std::int32_t value = 0;
    if (!ReferenceTokenValue(data.substr(start, next - start), value)) {
        if (!invalid) {
            reading.errorAt = start;
            reading.token = data.substr(start, next - start);
        }
        invalid = true;
        value = 0;
    }
    return {.value = value, .at = start};
}

} // namespace

void ReadByTheRules(std::string_view text, GraphReading& reading)
{
    StartReading(text, reading);
    std::set<std::pair<std::uint16_t, std::uint16_t>> cellsSet; // each as (smaller, larger)
    std::array<bool, VertexLimit> rowZeroSet{};

    // The data ends at the first Ctrl-Z; `next` is the byte after the last
    // number read.
    const std::string_view data = text.substr(0, text.find('\x1a'));
    std::size_t next = 0;
    bool invalid = false;
    auto number = [&] { return NextNumber(data, next, invalid, reading); };

    // Before each triple: the byte right after the previous number.
    while (next < data.size() && data[next] != '\r') {
        const Read first = number();
        const Read second = number();
        const Read weight = number();
        if (invalid) {
            reading.byteOrderMark = reading.errorAt == 0 && reading.token.starts_with("\xEF\xBB\xBF");
            CountUnsetRowZero(reading, rowZeroSet);
            return Fail(reading, BadNumberErrorCode, "Invalid numeric input");
        }
        std::uint16_t ends[2];
        for (int i = 0; i < 2; ++i) {
            const Read& vertex = i == 0 ? first : second;
            const std::int64_t low16 = ((static_cast<std::int64_t>(vertex.value) % 65536) + 65536) % 65536;
            if (low16 >= VertexLimit) {
                reading.errorAt = vertex.at;
                reading.number = vertex.value;
                CountUnsetRowZero(reading, rowZeroSet);
                return Fail(reading, VertexRangeErrorCode,
                            "Vertex number out of range: " + std::to_string(vertex.value));
            }
            ends[i] = static_cast<std::uint16_t>(low16);
        }
        const auto low8 = static_cast<std::uint8_t>(((weight.value % 256) + 256) % 256);
        Count(reading.shortTriple, !first.atEnd && weight.atEnd, first.at);
        Count(reading.wrappedWeight, low8 != weight.value, first.at);
        Count(reading.wrappedVertex, ends[0] != first.value || ends[1] != second.value, first.at);
        const bool again = !cellsSet.insert({std::min(ends[0], ends[1]), std::max(ends[0], ends[1])}).second;
        Count(reading.overwrite, again && !first.atEnd, first.at);
        reading.present[ends[0]] = true;
        reading.present[ends[1]] = true;
        SetCell(reading, ends[0], ends[1], low8, rowZeroSet);
        SetCell(reading, ends[1], ends[0], low8, rowZeroSet);
        ++reading.stored;
        reading.endTriple = first.atEnd;
    }
    SetListEnd(reading, text, data, next);
    CountUnsetRowZero(reading, rowZeroSet);
    SetCell(reading, 0, 0, NoEdge, rowZeroSet);
}

namespace {

// The line and column of the byte at `offset`: the line feeds before it
// plus one, and its distance from the byte after the last of them.
TTextPlace PlaceInText(const std::string& text, std::size_t offset)
{
    const auto before = text.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), before, '\n'));
    const std::size_t lastFeed = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    const std::size_t lineStart = lastFeed == std::string::npos ? 0 : lastFeed + 1;
    return {feeds + 1, offset - lineStart + 1};
}

// Both values must have the same type, which is why callers cast; an empty result means they are
// equal.
template <typename T>
std::string Differs(const char* field, const T& actual, const T& expected)
{
    if (actual == expected)
        return {};
    auto shown = [](const T& value) {
        if constexpr (std::is_same_v<T, std::string>)
            return '"' + value + '"';
        else if constexpr (std::is_same_v<T, TTextPlace>)
            return std::to_string(value.Line) + ":" + std::to_string(value.Column);
        else
            return std::to_string(static_cast<long long>(value));
    };
    return std::string(field) + ": " + shown(actual) + " instead of " + shown(expected);
}

} // namespace

namespace {

std::string ConversionDifference(const char* name, const TConversion& loaded, const GraphReading::Conversion& read,
                                 const std::string& text)
{
    const std::string count = Differs((std::string(name) + ".Count").c_str(), loaded.Count, read.count);
    if (!count.empty())
        return count;
    return Differs((std::string(name) + ".Place").c_str(), loaded.Place,
                   read.count > 0 ? PlaceInText(text, read.at) : TTextPlace{});
}

} // namespace

std::string DetailsDifference(const TLoadDetails& details, const GraphReading& reading)
{
    const bool badNumber = reading.error == BadNumberErrorCode;
    const bool badVertex = reading.error == VertexRangeErrorCode;
    const bool listEnded = reading.error == 0;
    const bool placedEnd = reading.end == ListEnd::CtrlZ || reading.end == ListEnd::CarriageReturn;
    std::vector<std::uint16_t> absent;
    for (std::uint16_t v = 0; v < VertexLimit && absent.size() < 10; ++v) {
        if (!reading.present[v])
            absent.push_back(v);
    }
    const std::string differences[] = {
        Differs("Opened", details.Opened, true),
        Differs("Error", details.Error, reading.error),
        Differs("Stored", details.Stored, reading.stored),
        Differs("End", static_cast<int>(details.End), static_cast<int>(listEnded ? reading.end : ListEnd::NotReached)),
        Differs("EndPlace", details.EndPlace,
                listEnded && placedEnd ? PlaceInText(reading.text, reading.endAt) : TTextPlace{}),
        Differs("CrBeforeLf", details.CrBeforeLf, listEnded && reading.lineFeedAfterCr),
        Differs("EndTriple", details.EndTriple, reading.endTriple),
        Differs("PresentCount", details.PresentCount,
                static_cast<std::uint16_t>(std::count(reading.present.begin(), reading.present.end(), true))),
        details.FirstAbsent == absent ? std::string() : std::string("FirstAbsent"),
        Differs("UnsetRowZeroCells", details.UnsetRowZeroCells, reading.unsetRowZero),
        Differs("UnsetRowZeroToPresent", details.UnsetRowZeroToPresent, reading.unsetRowZeroToPresent),
        Differs("ErrorPlace", details.ErrorPlace,
                badNumber || badVertex ? PlaceInText(reading.text, reading.errorAt) : TTextPlace{}),
        Differs("Token", details.Token, badNumber ? reading.token.substr(0, 32) : std::string()),
        Differs("TokenLength", details.TokenLength, badNumber ? std::uint64_t{reading.token.size()} : std::uint64_t{0}),
        Differs("Number", details.Number, badVertex ? reading.number : 0),
        Differs("CutByCr", details.CutByCr, listEnded && reading.cutByCr),
        Differs("ByteOrderMark", details.ByteOrderMark, badNumber && reading.byteOrderMark),
        ConversionDifference("ShortTriple", details.ShortTriple, reading.shortTriple, reading.text),
        ConversionDifference("WrappedWeight", details.WrappedWeight, reading.wrappedWeight, reading.text),
        ConversionDifference("WrappedVertex", details.WrappedVertex, reading.wrappedVertex, reading.text),
        ConversionDifference("OverwrittenEdge", details.OverwrittenEdge, reading.overwrite, reading.text),
    };
    for (const std::string& difference : differences) {
        if (!difference.empty())
            return difference;
    }
    return {};
}
