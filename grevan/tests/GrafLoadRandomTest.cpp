// The loader on random texts: numbers of every length read exactly, texts
// held to the reference reading of the rules, and any bytes loaded safely.
#include "Graf.h"
#include "GrafTriples.h"
#include "GraphReference.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Numbers of every length from 1 to 13 characters (leading zeros, signs),
// between blanks of every kind, read exactly by every reader: the values
// written against the values read.
TEST(LoadGraphRecord, NumbersOfEveryLengthReadExactly)
{
    TestRandom random{2024};
    const char blanks[] = {' ', '\t', '\n', '\v', '\f', '\x01', '\x1f', '\0'};
    auto number = [&](long long value) {
        std::string digits = std::to_string(value < 0 ? -value : value);
        digits.insert(0, random.Below(13 - static_cast<unsigned>(digits.size())), '0');
        std::string text = (value < 0 ? "-" : random.Below(5) == 0 ? "+" : "") + digits;
        for (unsigned n = 1 + random.Below(3); n > 0; --n)
            text += blanks[random.Below(sizeof blanks)];
        return text;
    };
    auto expected = std::make_unique<TWeightMatrix>();
    for (std::size_t r = 0; r < VertexLimit; ++r) {
        for (std::size_t c = 0; c < VertexLimit; ++c)
            (*expected)[r][c] = r == 0 || c == 0 ? 0 : NoEdge;
    }
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        const auto u = static_cast<std::uint16_t>(random.Below(1000));
        const auto v = static_cast<std::uint16_t>(random.Below(1000));
        const long long w = static_cast<long long>(random.Next() % 4294967296u) - 2147483648LL;
        text += number(u) + number(v) + number(w);
        (*expected)[u][v] = (*expected)[v][u] = static_cast<std::uint8_t>(w);
    }
    (*expected)[0][0] = NoEdge;
    for (const TestReader& reader : EveryReader) {
        SCOPED_TRACE(reader.name);
        auto graph = FreshGraph();
        TLoadDetails details;
        LoadGraphWith(*graph, GraphBytes(text), details, reader.reader);
        EXPECT_EQ(graph->EdgeCount, 20001u); // the text ends in blanks: the end triple
        EXPECT_TRUE(graph->Weights == *expected);
    }
}

// `value` in hex, after one of the prefixes the reader takes.
std::string RandomHex(TestRandom& random, unsigned value)
{
    const char* prefixes[] = {"$", "x", "X", "0x", "0X", "+$", "+0x"};
    char digits[16];
    std::snprintf(digits, sizeof digits, random.Below(2) ? "%x" : "%X", value);
    return prefixes[random.Below(7)] + std::string(digits);
}

// A vertex number: mostly plain, now and then in another form, rarely one that ends the load.
std::string RandomVertex(TestRandom& random)
{
    const unsigned kind = random.Below(10000);
    const unsigned v = random.Below(1000);
    if (kind < 9000)
        return std::to_string(v);
    if (kind < 9300)
        return "+" + std::to_string(v);
    if (kind < 9600)
        return std::string(1 + random.Below(9), '0') + std::to_string(v);
    if (kind < 9900)
        return RandomHex(random, v);
    if (kind < 9950)
        return std::to_string(65536 * (1 + random.Below(100)) + v); // low 16 bits in range
    if (kind < 9960)
        return std::to_string(1000 + random.Below(70000)); // out of range unless its low bits fit
    if (kind < 9965)
        return "-" + std::to_string(1 + random.Below(999));
    if (kind < 9970) {
        const std::string invalid[] = {"q", "1.5", "$", "0x", "--1", "1e3", "12a", std::string(33, '1')};
        return invalid[random.Below(8)];
    }
    return std::string(31, '0') + std::to_string(random.Below(10)); // 32 characters
}

// A weight: mostly 0..254, now and then one that wraps.
std::string RandomWeight(TestRandom& random)
{
    const unsigned kind = random.Below(100);
    if (kind < 80)
        return std::to_string(random.Below(255));
    if (kind < 85)
        return std::to_string(static_cast<std::int32_t>(random.Next()));
    if (kind < 90)
        return "-" + std::to_string(random.Below(100000));
    if (kind < 95)
        return RandomHex(random, static_cast<std::uint32_t>(random.Next()));
    return std::to_string(10000000 + random.Below(90000000)); // 8 digits
}

// The blanks after a number; rarely a carriage return, which ends the list after a weight.
std::string RandomBlanks(TestRandom& random, bool afterWeight)
{
    const unsigned kind = random.Below(2000);
    if (kind == 0)
        return "\r\n"; // ends the list after a weight
    if (kind == 1)
        return "\r";
    if (kind < 1000)
        return afterWeight ? "\n" : " ";
    if (kind < 1600)
        return " ";
    if (kind < 1800)
        return "\t";
    if (kind < 1900)
        return "   ";
    if (kind < 1950)
        return "\x01\v\f";
    return "\n\n";
}

// Mostly plain triples, with now and then every other kind of number and
// blank, and rarely something that ends the load (a malformed number, a
// vertex out of range, a carriage return after a weight, a Ctrl-Z).
std::string RandomGraphText(TestRandom& random)
{
    std::string text;
    const unsigned triples = 10 + random.Below(400);
    for (unsigned i = 0; i < triples; ++i)
        text += RandomVertex(random) + RandomBlanks(random, false) + RandomVertex(random) + RandomBlanks(random, false)
                + RandomWeight(random) + RandomBlanks(random, true);
    if (random.Below(4) == 0)
        text.pop_back();
    if (random.Below(8) == 0)
        text += "\x1a"
                "5 6 7\n";
    return text;
}

// The loader from memory and from the file, with every reader, against the
// reference reading of the rules (GraphReference), on texts made mostly of
// plain triples: the record and the details.
TEST(LoadGraphRecord, AgreesWithThePlainReadingOfTheRules)
{
    TestRandom random{99};
    WorkingFolder folder;
    auto reference = std::make_unique<GraphReading>();
    for (int n = 0; n < 300; ++n) {
        const std::string text = RandomGraphText(random);
        SCOPED_TRACE("text " + std::to_string(n) + ": " + text.substr(0, 200));
        ReadByTheRules(text, *reference);
        const Raised expected{reference->error, reference->message};
        WriteBytes(GraphFileName, text);
        for (const TestReader& reader : EveryReader) {
            SCOPED_TRACE(reader.name);
            auto graph = FreshGraph();
            TLoadDetails details;
            ASSERT_EQ(RaisedBy([&] { LoadGraphWith(*graph, GraphBytes(text), details, reader.reader); }), expected);
            ASSERT_EQ(graph->EdgeCount, reference->stored);
            ASSERT_EQ(graph->Present, reference->present);
            ASSERT_TRUE(graph->Weights == reference->weights);
            ASSERT_TRUE(graph->OrigWeights == reference->weights);
            ASSERT_EQ(DetailsDifference(details, *reference), "");

            auto fromFile = FreshGraph();
            ASSERT_EQ(RaisedBy([&] { LoadGraphWith(*fromFile, GraphFile(GraphFileName), details, reader.reader); }),
                      expected);
            ASSERT_EQ(fromFile->EdgeCount, reference->stored);
            ASSERT_TRUE(fromFile->Weights == reference->weights);
            ASSERT_EQ(DetailsDifference(details, *reference), "") << "from the file";
        }
    }
}

// Any bytes at all load without touching memory outside the record (the
// sanitizer build watches), raise nothing but GraphError, and leave a
// record the walk can run on.
TEST(LoadGraphRecord, AnyBytesLoadSafelyAndCanBeWalked)
{
    TestRandom random{4242};
    const std::string alphabet = "0123456789 \n\r\t$xX+-aFq\x1a\x01";
    auto graph = FreshGraph();
    for (int n = 0; n < 400; ++n) {
        std::string bytes(random.Below(3000), '\0');
        const bool anyByte = random.Below(4) == 0;
        for (char& c : bytes)
            c = anyByte ? static_cast<char>(random.Below(256))
                        : alphabet[random.Below(static_cast<unsigned>(alphabet.size()))];
        try {
            LoadBytes(*graph, bytes);
        } catch (const GraphError&) {
        }
        const TWalk walk = GreedyWalk(*graph);
        ASSERT_LE(walk.Steps, 999);
    }
}

} // namespace
