#pragma once

// Names a row of a GoogleTest table by its `Name` field, so that ctest lists
// and failures show "Table/CompareVersionsTest.GivesTheCode/MajorNewer" rather
// than a number.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Quodra::Test {

/// A table row: a struct with a `Name` field.
template <typename Case>
concept TableRow = requires(const Case &aCase)
{
    std::string(aCase.Name);
};

template <TableRow Case> std::string RowName(const Case &aCase)
{
    return std::string(aCase.Name);
}

struct CaseName
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case> &aInfo) const
    {
        return RowName(aInfo.param);
    }
};

/// Prints a table row as its name in ctest's list and in failure messages
/// instead of a byte dump. A test file brings it in with
/// `using Quodra::Test::PrintTo;` inside the namespace of its case struct.
template <TableRow Case> void PrintTo(const Case &aCase, std::ostream *aOut)
{
    *aOut << RowName(aCase);
}

} // namespace Quodra::Test
