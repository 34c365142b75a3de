#pragma once
// The batch mode: each graph file run as the window runs it, its box written to standard output instead of shown.

#include "GrevanBoxes.h"
#include "RunBox.h"

#include <cstdio>
#include <string>
#include <vector>

// A box as printed: its title, text (each CR a line feed), an empty line and its details, each ended by a line feed.
std::string PrintedBox(const TRunBox& box);

// One run on `file` as Hajra makes it, on a fresh graph record, seconds with DecimalSeparator, its box's lesson added.
TRunBox RunOnFile(const std::string& file);

// Writes each file's PrintedBox to `out`, an empty line between two; needs a QCoreApplication, no display. Returns 0
// when every walk made all its steps, else 1 (also when `out` could not be written, said on standard error).
int PrintRuns(const std::vector<std::string>& files, std::FILE* out);
