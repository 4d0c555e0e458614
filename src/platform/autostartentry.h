#pragma once

#include <QString>

// The XDG autostart entry that starts the program at login with its window hidden:
// "velmoran.desktop" in the autostart folder of the user's configuration directory.
namespace AutostartEntry
{

QString filePath();
bool exists();
// Writes the entry for the program at `executable` (an absolute path), started with "--hidden".
// False when it cannot be written (or the path holds a line break).
bool write(const QString &executable);
bool remove();
// The Exec value for `executable`: quoted and escaped as desktop entries require.
QString execLine(const QString &executable);

} // namespace AutostartEntry
