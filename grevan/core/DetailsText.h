#pragma once
// The details section of Grevan's boxes: what the loader read and found, and
// for a walk, its length beside the true minimal spanning tree. One fact a
// line, in Hungarian; plain C++, UTF-8.

#include "Graf.h"
#include "SpanningForest.h"

#include <cstdint>
#include <string>
#include <vector>

// The lines about the load. When the file was not opened: only why. When
// it was: the triples stored, how the list ended (or where and what the
// error is, with a malformed number's bytes shown so that each can be told),
// the end triple if blanks made the reader store it, a byte-order mark, each
// kind of conversion the reader made silently (count and first place), the
// present vertices (with the first ten absent ones), and, after a load that
// succeeded with vertex 0 present, the cells of row 0 that no triple set,
// with what the walk and the tree make of them. Lines and columns are
// counted from 1, columns in bytes; a place the load could not tell
// (TTextPlace) is left out, and the line says why.
std::vector<std::string> LoadDetailLines(const TLoadDetails& load);

// The lines about a walk (finished or stuck) of total `length` that
// reached `reached` of the `present` vertices: its length and steps, then
// the minimal spanning tree's weight, and for a full walk how much longer
// the walk is, in per cent with one decimal rounded half up and `separator`
// as the decimal separator (against a tree of weight 0, the difference
// alone), or how much shorter where it reached every vertex (else that it
// reached only so many); or, for a graph of several components, the
// forest's weight.
std::vector<std::string> WalkDetailLines(const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                                         const std::string& separator, std::uint16_t reached, std::uint16_t present);

// The per cent that `difference` is of `base` (not 0), with one decimal,
// computed from the integers and rounded half up (1 of 16 is exactly 6.25
// per cent and reads 6,3 with ","), `separator` as the decimal separator.
std::string PercentText(std::uint64_t difference, std::uint64_t base, const std::string& separator);

// The lines joined by line feeds, as the box's detailed text shows them.
std::string JoinDetailLines(const std::vector<std::string>& lines);

// The details of a run's report or stuck-walk warning: the load's lines,
// then the walk's, joined.
std::string RunDetailsText(const TLoadDetails& load, const TWalk& walk, std::uint32_t length,
                           const TSpanningForest& forest, const std::string& separator);
