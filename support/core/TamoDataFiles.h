#pragma once

// Where the program's data files are: beside the executable when it runs from its
// build folder or an unpacked archive, in ../share/quodra/ when it is installed.

#include <string>

namespace Tamo {

/// The folder, relative to the executable's folder, that an installed program's data
/// files live in.
extern const char *const kInstalledDataFolder;

/// aFolder + aName when that file exists; else the same name in kInstalledDataFolder
/// below aFolder when that one exists; else aFolder + aName, so that a message about a
/// missing file names the first place looked at. aFolder ends with a separator.
std::string FindDataFile(const std::string &aFolder, const std::string &aName);

} // namespace Tamo
