#pragma once
// The greedy walk done literally, the definition GreedyWalk is held to by
// the tests, the fuzz target and the benchmark.

#include "Graf.h"

// The walk of GreedyWalk done with Degree, NeighbourAt and EdgeWeight, query
// by query and without caching (about a thousand row scans per step): at
// each step the best candidate so far is compared with each later one,
// EdgeWeight(v, NeighbourAt(v, j)) < EdgeWeight(v, NeighbourAt(v, best)),
// the left operand asked first; the walk stops at the first query that
// fails. The same effects and result as GreedyWalk: the walked edges erased,
// WalkLength summed from OrigWeights, Failed set when it stopped.
TWalk LiteralGreedyWalk(TGraph& graph);
