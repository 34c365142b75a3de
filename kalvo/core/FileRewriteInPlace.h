#pragma once

struct PendingFile;

// Opens the target and reserves its new size, content and size kept; throws FileWriteError ("Disk Full": no room).
void ReserveInPlace(PendingFile& file);

// Journals, writes over, cuts and closes the target; throws FileWriteError.
void RewriteInPlace(PendingFile& file);

// Gives an unrewritten target back its old size and closes it, if open.
void GiveUpInPlace(PendingFile& file) noexcept;
