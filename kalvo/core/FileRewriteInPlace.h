#pragma once
// The in-place rewrite of a target whose folder refuses new files (POSIX).

struct PendingFile;

// Opens the target and reserves the new size in it, content and size kept;
// throws FileWriteError ("Disk Full" where there is no room).
void ReserveInPlace(PendingFile& file);

// Journals, writes over, cuts and closes the target; throws FileWriteError.
void RewriteInPlace(PendingFile& file);

// Gives an unrewritten target back its old size and closes it, if open.
void GiveUpInPlace(PendingFile& file) noexcept;
