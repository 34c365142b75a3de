#pragma once
// The in-place rewrite of a target whose folder refuses new files (POSIX).

struct PendingFile;

// Opens the existing target and reserves the new content's size in it,
// leaving content and size as they were. Throws FileWriteError ("Disk Full"
// where the room cannot be reserved).
void ReserveInPlace(PendingFile& file);

// Journals the content, writes it over the target, cuts, flushes and closes
// the target and drops the journal. Throws FileWriteError.
void RewriteInPlace(PendingFile& file);

// Gives an unrewritten target back its old size and closes it; nothing for a
// target already closed.
void GiveUpInPlace(PendingFile& file) noexcept;
