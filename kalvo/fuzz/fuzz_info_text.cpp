// Feeds any bytes to the help file's reader and holds its answer to the
// tests' own reading of the rules (InfoTextReference.h): lines found by their
// places in the file, each kept when it ends within the byte limit, and UTF-8
// judged from the Unicode Standard's table of well-formed sequences.
//
// Once with the program's limits, and once with small ones, so that short
// inputs cross them: the input's first byte gives limits.bytes (1..256), its
// second limits.lines (1..64), and the rest is the file. The reader's answer
// on the file's first InfoBytesNeeded(limits) bytes must also be its answer
// on the whole file.
#include "InfoText.h"
#include "InfoTextReference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool same(const InfoText& a, const InfoText& b)
{
    return a.text == b.text && a.lines == b.lines && a.encoding == b.encoding && a.truncated == b.truncated;
}

// Without limits the reading has the lines of SplitInfoText.
bool agreesWithLines(const InfoText& joined, const InfoLines& split)
{
    std::string text;
    for (std::size_t i = 0; i < split.lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + split.lines[i];
    return joined.text == text && joined.lines == split.lines.size() && joined.encoding == split.encoding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const InfoText whole = JoinInfoText(std::string(bytes));
    const InfoText expected = ReferenceJoinInfoText(bytes, kInfoLimits);
    if (!same(whole, expected))
        std::abort();
    if (!expected.truncated && !agreesWithLines(expected, SplitInfoText(bytes)))
        std::abort();

    // Small limits from the first two bytes, the rest is the file.
    if (size < 2)
        return 0;
    const InfoLimits limits{std::size_t(data[0]) + 1, std::size_t(data[1] % 64) + 1};
    const std::string_view file = bytes.substr(2);
    const InfoText cut = JoinInfoText(std::string(file), limits);
    if (!same(cut, ReferenceJoinInfoText(file, limits)))
        std::abort();

    // A reader passes on only the file's first InfoBytesNeeded(limits) bytes.
    const std::size_t needed = InfoBytesNeeded(limits);
    if (file.size() > needed && !same(JoinInfoText(std::string(file.substr(0, needed)), limits), cut))
        std::abort();
    return 0;
}
