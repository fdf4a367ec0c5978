#pragma once

// Version texts: four decimal numbers joined by "."; one ending in ".0" is a release.

#include <string>

namespace Tamo {

/// True when the version text does not end with ".0" (the empty text too).
bool IsBetaVersion(const std::u16string &aVersion);

/// Compares two version texts part by part: 0 first older, 1 equal in four parts,
/// 2 first newer, 3 first empty, 4 second empty or a needed part missing or not a number.
unsigned CompareVersions(const std::u16string &aFirst, const std::u16string &aSecond);

} // namespace Tamo
