/*
 * Builds the text of a complete graph in one pass over its vertex pairs, drawing one generator
 * output per pair and mapping it to a weight. The state is carried from call to call, so changing
 * the loop order would change the weights.
 */
#include "GraphGenerator.h"

namespace {

// splitmix64 (Steele, Lea, Flood): one 64-bit output per call.
std::uint64_t NextRandom(std::uint64_t& state)
{
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The top 32 bits scaled onto 0..253, then shifted to 1..254.
unsigned WeightFrom(std::uint64_t random)
{
    // Top bits 0x80000000 give 127 and so weight 128; the largest value gives 253, weight 254.
    return 1 + static_cast<unsigned>(((random >> 32) * 254u) >> 32);
}

} // namespace

std::string GenerateGraphText(std::uint64_t seed)
{
    constexpr unsigned vertices = 1000;
    std::string text;
    // Enough for all 499500 lines at no more than 12 bytes each, 5994000 bytes.
    text.reserve(6u << 20);
    std::uint64_t state = seed;
    for (unsigned u = 0; u < vertices; ++u) {
        for (unsigned v = u + 1; v < vertices; ++v) {
            text += std::to_string(u);
            text += ' ';
            text += std::to_string(v);
            text += ' ';
            text += std::to_string(WeightFrom(NextRandom(state)));
            text += '\n';
        }
    }
    return text;
}
