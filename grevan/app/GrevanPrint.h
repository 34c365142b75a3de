#pragma once
// The batch mode: each graph file run as the window runs it, its box
// written to standard output instead of shown.

#include "GrevanBoxes.h"
#include "RunBox.h"

#include <cstdio>
#include <string>
#include <vector>

// A box as printed: the title, the text (a line feed for each carriage
// return; an error's message with the box's full stop), an empty line and
// the details, each ended by a line feed.
std::string PrintedBox(const TRunBox& box);

// One run on `file`, as Hajra makes it, on a fresh graph record: timed with
// MonotonicMilliseconds, the seconds with DecimalSeparator, the box naming
// `file`, a walk's details with the lesson the box adds once shown.
TRunBox RunOnFile(const std::string& file);

// Runs every file in turn and writes its PrintedBox to `out`, an empty line
// between two. Needs a QCoreApplication (for the program's name), no
// display. Returns 0 when every walk made all its steps, else 1 (also when
// `out` could not be written, said on standard error).
int PrintRuns(const std::vector<std::string>& files, std::FILE* out);
