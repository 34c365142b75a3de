// The shipped default graph: the generator makes it byte for byte, and the
// program reads it whole and walks it to the end.
#include "Graf.h"
#include "GraphGenerator.h"
#include "LiteralWalk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ShippedGraph()
{
    std::ifstream in(GREVAN_DATA_DIR "/gm1000.08", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DefaultGraph, GeneratorReproducesTheShippedFile)
{
    const std::string shipped = ShippedGraph();
    ASSERT_FALSE(shipped.empty()) << "grevan/data/gm1000.08 is missing";
    const std::string generated = GenerateGraphText();
    ASSERT_EQ(generated.size(), shipped.size());
    EXPECT_TRUE(generated == shipped);
    EXPECT_EQ(shipped.find('\r'), std::string::npos);
    EXPECT_EQ(shipped.back(), '\n');
}

TEST(DefaultGraph, IsCompleteWithWeightsOneTo254)
{
    auto graph = FreshGraph();
    LoadFile(*graph, GREVAN_DATA_DIR "/gm1000.08");
    EXPECT_EQ(graph->EdgeCount, 499500u + 1u); // every pair, and the end triple
    for (std::size_t u = 0; u < VertexLimit; ++u) {
        ASSERT_TRUE(graph->Present[u]) << u;
        for (std::size_t v = 0; v < VertexLimit; ++v) {
            const std::uint8_t w = graph->Weights[u][v];
            if (u == v)
                ASSERT_EQ(w, NoEdge) << u;
            else
                ASSERT_TRUE(w >= 1 && w <= 254) << u << "," << v;
        }
    }
}

TEST(DefaultGraph, WalkRunsAllStepsAndAgreesWithLiteralWalk)
{
    auto fast = FreshGraph();
    auto literal = FreshGraph();
    LoadFile(*fast, GREVAN_DATA_DIR "/gm1000.08");
    *literal = *fast;
    const TWalk a = GreedyWalk(*fast);
    const std::uint32_t fastLength = WalkLength;
    const TWalk b = LiteralGreedyWalk(*literal);
    EXPECT_EQ(a.Stop, WalkStop::None);
    EXPECT_EQ(a.Steps, 999);
    EXPECT_EQ(a.Path, b.Path);
    EXPECT_EQ(fastLength, WalkLength);
    EXPECT_EQ(fastLength, 1074u); // the total the program reports for the shipped graph
    EXPECT_TRUE(fast->Weights == literal->Weights);
    EXPECT_FALSE(fast->Failed);
}

} // namespace
