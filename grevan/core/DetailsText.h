#pragma once
// The details of Grevan's boxes, one fact a line, in Hungarian (UTF-8);
// what each line says is listed in docs/grevan.md ("The details"). Plain C++.

#include "Graf.h"
#include "SpanningForest.h"

#include <cstdint>
#include <string>
#include <vector>

// The lines about the load: why it was not opened, or what it read, converted and found.
std::vector<std::string> LoadDetailLines(const TLoadDetails& load);

// The lines about a walk of total `length` that reached `reached` of `present` vertices, beside the tree or forest.
std::vector<std::string> WalkDetailLines(const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                                         const std::string& separator, std::uint16_t reached, std::uint16_t present);

// The per cent `difference` is of `base` (not 0), one decimal rounded half up, `separator` between.
std::string PercentText(std::uint64_t difference, std::uint64_t base, const std::string& separator);

// The lines joined by line feeds, as the box's detailed text shows them.
std::string JoinDetailLines(const std::vector<std::string>& lines);

// The details of a run's report or stuck-walk warning: the load's lines, then the walk's, joined.
std::string RunDetailsText(const TLoadDetails& load, const TWalk& walk, std::uint32_t length,
                           const TSpanningForest& forest, const std::string& separator);
