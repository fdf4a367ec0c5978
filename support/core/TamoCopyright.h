#pragma once

#include <optional>
#include <string>

namespace Tamo {

/// "%s © %d %s" or "%s © %d-%d %s"; aCurrentYear defaults to the year of today's local date.
std::u16string CopyrightText(int aStartYear, const std::u16string &aHolder,
                             const std::u16string &aLeadingWord,
                             std::optional<int> aCurrentYear = std::nullopt);

} // namespace Tamo
