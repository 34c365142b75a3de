#pragma once
// The operating system's part of Grevan's graph loader: opening the graph
// file. GrafPosix.cpp is the POSIX version, GrafWindows.cpp the Windows one.

#include "Graf.h"

#include <cstdio>
#include <string>

// The file `name` opened for reading in binary mode, if it is a regular
// file that can be opened; null otherwise (missing, unreadable, a folder, a
// pipe, a device), with nothing reported. `refusal` says why there is no
// file (None when there is one); for OpenRefusal::System, `reason` holds
// the system's own words for the failure, as its error texts give them
// ("Permission denied"), and is left alone otherwise.
std::FILE* OpenRegularFile(const char* name, OpenRefusal& refusal, std::string& reason);
