#pragma once
// The generator of Grevan's default graph file "gm1000.08": the complete
// graph on the vertices 0..999, every pair u < v once as the line "u v w"
// ending in a line feed, u ascending, then v ascending, with weights 1..254
// drawn from a fixed seed by our own mapping (splitmix64, then a
// multiply-shift onto 1..254), so every compiler gives the same bytes.

#include <cstdint>
#include <string>

// The seed the shipped file was made with.
inline constexpr std::uint64_t DefaultGraphSeed = 0x67726576616E0008u;

// The whole text of the graph file for `seed`; DefaultGraphSeed gives the
// shipped "gm1000.08" byte for byte.
std::string GenerateGraphText(std::uint64_t seed = DefaultGraphSeed);
