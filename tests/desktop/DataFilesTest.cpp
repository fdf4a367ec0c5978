// Where the programs find their data files: beside themselves, else in the installed
// data folder relative to themselves.

#include "TamoDataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One table row: whether the file exists beside the program, whether it exists in the installed
// data folder, and the path FindDataFile must return for that arrangement.
struct LookupCase
{
    const char *Name;
    bool Beside;
    bool Installed;
    const char *Expected; // relative to the temporary root
};

// GoogleTest calls PrintTo to show a parameter in messages, so a failing case is named by Name
// instead of being printed as the raw bytes of the struct.
void PrintTo(const LookupCase &aCase, std::ostream *aOut)
{
    *aOut << aCase.Name;
}

class DataFilesTest : public testing::TestWithParam<LookupCase>
{
protected:
    void SetUp() override
    {
        // The process id keeps the root apart from test runs of other processes; within one
        // process every case reuses this path, so TearDown must empty it between cases.
        FRoot = fs::temp_directory_path() / ("quodra-datafiles-" + std::to_string(getpid()));
        fs::create_directories(FRoot / "usr/bin");
        fs::create_directories(FRoot / "usr/share/quodra");
    }
    // Removing the whole root after each case keeps a file made by one case, such as BesideOnly,
    // from changing the result of the next.
    void TearDown() override { fs::remove_all(FRoot); }
    void Touch(const fs::path &aPath) { std::ofstream(aPath) << "select\n"; }

    fs::path FRoot;
};

TEST_P(DataFilesTest, FindsTheFile)
{
    const LookupCase &c = GetParam();
    // usr/bin stands in for the program's own folder, and usr/share/quodra for the installed data
    // folder relative to it.
    if (c.Beside)
        Touch(FRoot / "usr/bin/SQLkeywords.txt");
    if (c.Installed)
        Touch(FRoot / "usr/share/quodra/SQLkeywords.txt");
    const std::string folder = (FRoot / "usr/bin").string() + "/";
    // For NeitherNamesBeside no file exists, yet the path beside the program is still expected
    // back.
    EXPECT_EQ(Tamo::FindDataFile(folder, "SQLkeywords.txt"), (FRoot / c.Expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, DataFilesTest,
    testing::Values(LookupCase{"BesideOnly", true, false, "usr/bin/SQLkeywords.txt"},
                    LookupCase{"InstalledOnly", false, true, "usr/share/quodra/SQLkeywords.txt"},
                    LookupCase{"BesideWinsOverInstalled", true, true, "usr/bin/SQLkeywords.txt"},
                    // A message about the missing file names the first place looked at.
                    LookupCase{"NeitherNamesBeside", false, false, "usr/bin/SQLkeywords.txt"}),
    [](const testing::TestParamInfo<LookupCase> &aInfo) { return std::string(aInfo.param.Name); });

} // namespace
