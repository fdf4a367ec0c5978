// Measures the shipped keyword list with the engine itself on corpora gathered from public
// sources: application SQL must pass the "Rozpoznávat SQL" test, English and Czech prose
// must not. The list was built on the design half; the held-out half judges it.

#include "CorpusFiles.h"
#include "TamoTrim.h"
#include "engine/SqlManager.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Quodra::Test::CorpusFile;

// "sql" or "prose" files of one half, by name.
std::map<std::string, CorpusFile> CorpusHalf(const std::string &aHalf, const std::string &aKind)
{
    return Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CORPUS, aHalf, aKind);
}

struct Rate
{
    int Accepted = 0;
    int Total = 0;
    double Percent() const { return Total ? 100.0 * Accepted / Total : 0.0; }
};

// What the clipboard watcher does with SQL recognition on: the trimmed text, classified.
Rate AcceptedBy(TSqlManager &aEngine, const std::map<std::string, CorpusFile> &aFiles)
{
    Rate rate;
    for (const auto &[name, file] : aFiles) {
        Rate own;
        for (const auto &item : file.Items) {
            own.Accepted += aEngine.AnalyzaTextu(Tamo::Trim(item)) != skNone;
            ++own.Total;
        }
        std::cout << "  " << name << ": " << own.Percent() << " % of " << own.Total << "\n";
        rate.Accepted += own.Accepted;
        rate.Total += own.Total;
    }
    return rate;
}

struct Measured
{
    Rate Sql;
    Rate Prose;
};

Measured Measure(const std::string &aHalf)
{
    TSqlManager engine(QUODRA_TEST_KEYWORDS);
    engine.SetRozpoznavatSQL(true);
    Measured m;
    m.Sql = AcceptedBy(engine, CorpusHalf(aHalf, "sql"));
    m.Prose = AcceptedBy(engine, CorpusHalf(aHalf, "prose"));
    std::cout << aHalf << ": SQL recognised " << m.Sql.Percent() << " % of " << m.Sql.Total
              << ", prose taken for SQL " << m.Prose.Percent() << " % of " << m.Prose.Total << "\n";
    return m;
}

TEST(KeywordCorpusTest, EveryCorpusFileNamesItsSourceAndHoldsItems)
{
    for (const std::string half : {"design", "heldout"}) {
        for (const std::string kind : {"sql", "prose"}) {
            const auto files = CorpusHalf(half, kind);
            ASSERT_FALSE(files.empty()) << half << " " << kind;
            for (const auto &[name, file] : files) {
                EXPECT_NE(file.Source.find("## "), std::string::npos) << name << " names no source";
                EXPECT_FALSE(file.Items.empty()) << name;
                for (const auto &item : file.Items)
                    EXPECT_FALSE(Tamo::Trim(item).empty()) << name << " holds an empty item";
            }
        }
    }
}

// The measured standing of the shipped list on the held-out half, so that a change of the
// list that makes either rate worse is noticed.
TEST(KeywordCorpusTest, HeldOutRatesDoNotFallBehindTheShippedList)
{
    const Measured m = Measure("heldout");
    EXPECT_GE(m.Sql.Percent(), 89.4);
    EXPECT_LE(m.Prose.Percent(), 4.3);
}

// The goals: 98 % of SQL recognised, at most 2 % of prose taken for SQL. No list of the
// rule's kind reaches both on these corpora yet (see README), so this waits, disabled;
// run it with --gtest_also_run_disabled_tests.
TEST(KeywordCorpusTest, DISABLED_HeldOutRatesMeetTheGoals)
{
    const Measured m = Measure("heldout");
    EXPECT_GE(m.Sql.Percent(), 98.0);
    EXPECT_LE(m.Prose.Percent(), 2.0);
}

} // namespace
