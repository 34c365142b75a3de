#pragma once
// The lesson on greed for the details of a finished load: the walk beside
// Prim's rule, the walk from every start, and the salesman's path, computed
// together (ComputeLesson) and told one fact a line in Hungarian, UTF-8.

#include "GreedyLesson.h"
#include "SalesmanPath.h"
#include "SpanningForest.h"

#include <optional>
#include <string>
#include <vector>

// Everything the lesson's lines tell.
struct TLesson {
    TWalkStats Walk;
    TSpanningForest Forest;
    std::vector<TPrimStep> Prim;
    TAllStarts Starts;
    TSalesmanPath Salesman;
    std::size_t PathVertices = 0;          // present vertices the salesman's path is to visit
    std::optional<std::uint64_t> Shortest; // Held-Karp's, for at most HeldKarpLimit vertices
};

// The lesson of `walk` on `graph` as `load` loaded it (a load that
// succeeded); reads OrigWeights only, so it may run after GreedyWalk;
// TStopped when stop is set.
TLesson ComputeLesson(const TGraph& graph, const TLoadDetails& load, const TWalk& walk,
                      const std::atomic<bool>& stop = NeverStop);

// The lesson's lines: totals in plain decimal, per cent and the average
// with one decimal rounded half up and `separator` as the decimal separator.
std::vector<std::string> LessonDetailLines(const TLesson& lesson, const std::string& separator);
