#pragma once

#include <QString>

#include <string>

class SaveFile;

// The message for a file that could not be saved: the file's full path, the
// cause in Japanese as the system's error number of the failure tells it (no
// such folder, a file where a folder of the path should be, a folder of that
// name, no permission on the file or on the folder, a read-only file system,
// a full disk, or else a general sentence), then the system's own words for
// it.
std::string SaveFailureMessage(const QString& path, const SaveFile& file);
