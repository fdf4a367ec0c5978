#pragma once

// Names a row of a GoogleTest table by its `name` field, so that ctest lists
// and failures show "Table/CompareVersionsTest.GivesTheCode/MajorNewer" rather
// than a number.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Quodra::Test {

struct CaseName
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case> &aInfo) const
    {
        return std::string(aInfo.param.name);
    }
};

/// Prints a table row as its name in ctest's list and in failure messages
/// instead of a byte dump. A test file brings it in with
/// `using Quodra::Test::PrintTo;` inside the namespace of its case struct.
template <typename Case>
requires requires(const Case &aCase)
{
    std::string(aCase.name);
}
void PrintTo(const Case &aCase, std::ostream *aOut)
{
    *aOut << aCase.name;
}

} // namespace Quodra::Test
