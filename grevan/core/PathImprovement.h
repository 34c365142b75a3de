#pragma once
// Bettering a path along given edges by 2-opt and Or-opt (PathImprovement.cpp).

#include "GivenEdges.h"
#include "StopRequest.h"

#include <cstdint>
#include <vector>

// Betters path (every vertex once, along given edges) in place by 2-opt,
// ends included; returns the new length; TStopped when stop is set.
std::uint64_t TwoOpt(const TGivenEdges& edges, std::vector<std::uint16_t>& path,
                     const std::atomic<bool>& stop = NeverStop);

// Betters path in place by Or-opt (stretches of 1 to 3 moved, either way
// round); returns the new length; TStopped when stop is set.
std::uint64_t OrOpt(const TGivenEdges& edges, std::vector<std::uint16_t>& path,
                    const std::atomic<bool>& stop = NeverStop);
