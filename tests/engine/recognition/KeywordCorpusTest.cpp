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
std::map<std::string, CorpusFile> corpusHalf(const std::string &aHalf, const std::string &aKind)
{
    return Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CORPUS, aHalf, aKind);
}

struct Rate
{
    int accepted = 0;
    int total = 0;
    double percent() const { return total ? 100.0 * accepted / total : 0.0; }
};

// What the clipboard watcher does with SQL recognition on: the trimmed text, classified.
Rate acceptedBy(TSqlManager &aEngine, const std::map<std::string, CorpusFile> &aFiles)
{
    Rate rate;
    for (const auto &[name, file] : aFiles) {
        Rate own;
        for (const auto &item : file.items) {
            own.accepted += aEngine.AnalyzaTextu(Tamo::Trim(item)) != skNone;
            ++own.total;
        }
        std::cout << "  " << name << ": " << own.percent() << " % of " << own.total << "\n";
        rate.accepted += own.accepted;
        rate.total += own.total;
    }
    return rate;
}

struct Measured
{
    Rate sql;
    Rate prose;
};

Measured measure(const std::string &aHalf)
{
    TSqlManager engine(QUODRA_TEST_KEYWORDS);
    engine.SetRozpoznavatSQL(true);
    Measured m;
    m.sql = acceptedBy(engine, corpusHalf(aHalf, "sql"));
    m.prose = acceptedBy(engine, corpusHalf(aHalf, "prose"));
    std::cout << aHalf << ": SQL recognised " << m.sql.percent() << " % of " << m.sql.total
              << ", prose taken for SQL " << m.prose.percent() << " % of " << m.prose.total << "\n";
    return m;
}

TEST(KeywordCorpusTest, EveryCorpusFileNamesItsSourceAndHoldsItems)
{
    for (const std::string half : {"design", "heldout"}) {
        for (const std::string kind : {"sql", "prose"}) {
            const auto files = corpusHalf(half, kind);
            ASSERT_FALSE(files.empty()) << half << " " << kind;
            for (const auto &[name, file] : files) {
                EXPECT_NE(file.source.find("## "), std::string::npos) << name << " names no source";
                EXPECT_FALSE(file.items.empty()) << name;
                for (const auto &item : file.items)
                    EXPECT_FALSE(Tamo::Trim(item).empty()) << name << " holds an empty item";
            }
        }
    }
}

// The measured standing of the shipped list on the held-out half, so that a change of the
// list that makes either rate worse is noticed.
TEST(KeywordCorpusTest, HeldOutRatesDoNotFallBehindTheShippedList)
{
    const Measured m = measure("heldout");
    EXPECT_GE(m.sql.percent(), 89.4);
    EXPECT_LE(m.prose.percent(), 4.3);
}

// The goals: 98 % of SQL recognised, at most 2 % of prose taken for SQL. No list of the
// rule's kind reaches both on these corpora yet (see README), so this waits, disabled;
// run it with --gtest_also_run_disabled_tests.
TEST(KeywordCorpusTest, DISABLED_HeldOutRatesMeetTheGoals)
{
    const Measured m = measure("heldout");
    EXPECT_GE(m.sql.percent(), 98.0);
    EXPECT_LE(m.prose.percent(), 2.0);
}

} // namespace
