#pragma once
// What a folder holds, for the tests that check what a program left there.

#include <QDir>
#include <QDirIterator>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

// Everything below folder (hidden and system entries too, symbolic links
// not followed), by its path relative to folder, sorted.
inline std::vector<std::string> Everything(const QString& folder)
{
    std::vector<std::string> found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found.push_back(QDir(folder).relativeFilePath(entries.next()).toStdString());
    std::sort(found.begin(), found.end());
    return found;
}
