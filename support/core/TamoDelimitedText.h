#pragma once

// Text between markers: reading and replacing the stretch between two markers.

#include <string>

namespace Tamo {

/// The characters between aStart and aEnd (markers matched ignoring ASCII case);
/// the empty text when no stretch exists. Positions count from 1.
std::u16string TextBetween(const std::u16string &aText, const std::u16string &aStart,
                           const std::u16string &aEnd, int aStartPos, bool aEndAfterStart);

/// Replaces the stretch between aStart and aEnd (and the markers too when
/// aReplaceMarkers) by aNewText; false and aText unchanged when no stretch exists.
bool ReplaceBetween(std::u16string &aText, const std::u16string &aNewText, const std::u16string &aStart,
                    const std::u16string &aEnd, bool aReplaceMarkers, int aStartPos, bool aEndAfterStart);

} // namespace Tamo
