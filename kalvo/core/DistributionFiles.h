#pragma once
// The two text files of every order N handed to the distribution window
// (their format: docs/kalvo.md, DistributionFiles.cpp).

#include "FileReplace.h"
#include "InversionEngine.h"

#include <cstdint>
#include <filesystem>
#include <string>

std::string RatioFileName(std::uint8_t N); // "Eloszlas." + N
std::string CountFileName(std::uint8_t N); // "Gyakorisag." + N

// The whole content of each file of order N (1..10), from dist[0..N(N-1)/2].
std::string RatioFileText(std::uint8_t N, const TEloszlas& dist);
std::string CountFileText(std::uint8_t N, const TEloszlas& dist);

// Writes both files of order N into folder through ReplaceFiles, the ratio
// file first; throws FileWriteError, every file as it was or complete.
void WriteDistributionFiles(std::uint8_t N, const TEloszlas& dist, const std::filesystem::path& folder = ".");

// Removes the leftover temporaries of both files of orders 1..10 in folder
// (RemoveLeftoverTemporaries); called at start.
void RemoveDistributionLeftovers(const std::filesystem::path& folder = ".");
