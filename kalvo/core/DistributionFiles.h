#pragma once
// The two text files written for every order N handed to the distribution
// window: the ratio file "Eloszlas.N" (count / N! with 8 decimals and ".")
// and the count file "Gyakorisag.N" (counts in decimal), one line per
// inversion number k = 0..N(N-1)/2, every line ending in CR LF.

#include "FileReplace.h"
#include "InversionEngine.h"

#include <cstdint>
#include <filesystem>
#include <string>

std::string RatioFileName(std::uint8_t N); // "Eloszlas." + N
std::string CountFileName(std::uint8_t N); // "Gyakorisag." + N

// The whole content of each file of order N (1..10); entries 0..N(N-1)/2 of
// dist are read.
std::string RatioFileText(std::uint8_t N, const TEloszlas& dist);
std::string CountFileText(std::uint8_t N, const TEloszlas& dist);

// Writes both files of order N into folder through ReplaceFiles, the ratio
// file first: on failure every file is either as it was or complete, and a
// refusal of one file ("Access denied") leaves the other untouched too.
// Throws FileWriteError with the cause ReplaceFiles names.
void WriteDistributionFiles(std::uint8_t N, const TEloszlas& dist, const std::filesystem::path& folder = ".");

// Removes from folder the temporary files that writing the distribution files
// of any order 1..10 left behind when the program writing them is gone (see
// RemoveLeftoverTemporaries). Called at start, before anything is written.
void RemoveDistributionLeftovers(const std::filesystem::path& folder = ".");
