#pragma once

#include <QString>

#include <string>

class QFileDevice;

// The message for a file that could not be saved: the file's full path and
// the reason in Japanese, then the system's own words for it.
std::string SaveFailureMessage(const QString& path, const QFileDevice& file);
