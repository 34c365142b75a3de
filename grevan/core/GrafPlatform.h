#pragma once
// The system's part of Grevan's loader: opening the graph file.

#include "Graf.h"

#include <cstdio>
#include <string>

// The regular file `name` opened binary, else null, refusal saying why (for System, reason the system's words).
std::FILE* OpenRegularFile(const char* name, OpenRefusal& refusal, std::string& reason);

// A second handle on the open file `handle`, its own to close; null if none.
std::FILE* SecondHandle(std::FILE* handle);
