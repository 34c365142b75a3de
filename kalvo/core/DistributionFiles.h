#pragma once
// The two text files written for every order N handed to the distribution
// window: the ratio file "Eloszlas.N" (count / N! with 8 decimals and ".")
// and the count file "Gyakorisag.N" (counts in decimal), one line per
// inversion number k = 0..N(N-1)/2, every line ending in CR LF.

#include "InversionEngine.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

// A file of an order could not be written; what() is the short English
// message shown to the user ("Access denied", "Disk Full", ...).
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string RatioFileName(std::uint8_t N); // "Eloszlas." + N
std::string CountFileName(std::uint8_t N); // "Gyakorisag." + N

// The whole content of each file of order N (1..10); entries 0..N(N-1)/2 of
// dist are read.
std::string RatioFileText(std::uint8_t N, const TEloszlas& dist);
std::string CountFileText(std::uint8_t N, const TEloszlas& dist);

// Writes both files of order N into folder. Each file is written whole beside
// its final name and replaces the old one only when complete, so on failure
// every file is either as it was or complete. A target that is a directory or
// whose write permission is off is never replaced (also for the superuser):
// "Access denied", and the other file of the order is not touched either;
// so is a folder where no file can be created. Throws FileWriteError with
// "Access denied", "Disk Full" (a write that could not store everything),
// "Path not found" (no such folder) or another short cause such as
// "I/O error"; no temporary file is left behind. A symbolic link keeps
// pointing at the file it names, which is the one replaced.
void WriteDistributionFiles(std::uint8_t N, const TEloszlas& dist,
                            const std::filesystem::path& folder = ".");
