// Telling SQL from everything else on a real clipboard, measured on corpora gathered from
// public sources (tests/engine/clipboard, each file naming its source): statements of
// seven dialects, and the other texts a database developer copies. The smart reading's
// recogniser was designed on the design half; the held-out half judges it, beside the
// classic keyword rule.

#include "CorpusFiles.h"
#include "TStringList.h"
#include "TamoTrim.h"
#include "TamoUtf8.h"
#include "engine/Conversion.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using QuodraEngine::ConversionOptions;
using QuodraEngine::SqlConverter;

struct Tally
{
    int hits = 0;
    int total = 0;
    double percent() const { return total ? 100.0 * hits / total : 0.0; }
    void add(bool aHit)
    {
        hits += aHit;
        ++total;
    }
};

struct Figures
{
    std::map<std::string, Tally> byDialect; // SQL recognised as SQL
    std::map<std::string, Tally> byKind;    // other text taken for SQL or code
    Tally sql, oneLine, other;
    std::vector<std::string> misses; // what went wrong, for the report
};

// "sql-oracle-quartz" gives "oracle".
std::string group(const std::string &aName)
{
    const std::size_t from = aName.find('-') + 1;
    return aName.substr(from, aName.find('-', from) - from);
}

std::string excerpt(const std::u16string &aText)
{
    std::string text = Tamo::Utf16ToUtf8(aText.substr(0, 160));
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// What the clipboard watcher does: the trimmed text, classified with aOptions.
Figures measure(const std::string &aHalf, const ConversionOptions &aOptions)
{
    TStringList keywords;
    keywords.LoadFromFile(QUODRA_TEST_KEYWORDS);
    const SqlConverter converter(keywords);
    Figures f;
    for (const auto &[name, file] : Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CLIPBOARD, aHalf, "sql")) {
        for (const auto &item : file.items) {
            const std::u16string text = Tamo::Trim(item);
            const bool hit = converter.Classify(text, aOptions) == skSQL2Language;
            f.byDialect[group(file.name)].add(hit);
            f.sql.add(hit);
            if (text.find_first_of(u"\r\n") == std::u16string::npos)
                f.oneLine.add(hit);
            if (!hit)
                f.misses.push_back("SQL missed (" + file.name + "): " + excerpt(text));
        }
    }
    for (const auto &[name, file] : Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CLIPBOARD, aHalf, "text")) {
        for (const auto &item : file.items) {
            const std::u16string text = Tamo::Trim(item);
            const bool taken = converter.Classify(text, aOptions) != skNone;
            f.byKind[group(file.name)].add(taken);
            f.other.add(taken);
            if (taken)
                f.misses.push_back("taken for SQL or code (" + file.name + "): " + excerpt(text));
        }
    }
    return f;
}

std::string rate(const Tally &aTally)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << aTally.percent() << " % (" << aTally.hits << " of "
        << aTally.total << ")";
    return out.str();
}

std::string report(const std::string &aTitle, const Figures &aFigures)
{
    std::ostringstream out;
    out << aTitle << ": SQL recognised " << rate(aFigures.sql) << ", one-line SQL " << rate(aFigures.oneLine)
        << ", other text taken for SQL or code " << rate(aFigures.other) << "\n";
    for (const auto &[dialect, tally] : aFigures.byDialect)
        out << "  SQL, " << dialect << ": " << rate(tally) << "\n";
    for (const auto &[kind, tally] : aFigures.byKind)
        out << "  other, " << kind << ": " << rate(tally) << " taken\n";
    return out.str();
}

ConversionOptions smart()
{
    ConversionOptions options;
    options.RozpoznavatSQL = true;
    options.ChytreCteni = true;
    return options;
}

ConversionOptions classic()
{
    ConversionOptions options;
    options.RozpoznavatSQL = true;
    return options;
}

TEST(ClipboardCorpusTest, EveryFileNamesItsSourceAndHoldsItems)
{
    for (const std::string half : {"design", "heldout"}) {
        for (const std::string kind : {"sql", "text"}) {
            const auto files = Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CLIPBOARD, half, kind);
            ASSERT_FALSE(files.empty()) << half << " " << kind;
            for (const auto &[name, file] : files) {
                EXPECT_NE(file.source.find("## Source:"), std::string::npos) << name << " names no source";
                EXPECT_FALSE(file.items.empty()) << name;
            }
        }
    }
}

struct Measured
{
    Figures design, heldOut, classicHeldOut;
};

Measured measureAll()
{
    Measured m{measure("design", smart()), measure("heldout", smart()), measure("heldout", classic())};
    std::cout << report("design, smart", m.design) << report("held out, smart", m.heldOut)
              << report("held out, classic", m.classicHeldOut);
    return m;
}

std::string listed(const std::vector<std::string> &aMisses)
{
    std::string text;
    for (const auto &miss : aMisses)
        text += "  " + miss + "\n";
    return text;
}

// The measured standing on the held-out half, with the classic rule's figures reported
// beside it, so that a change that makes any rate worse is noticed.
TEST(ClipboardCorpusTest, HeldOutHalfKeepsItsMeasuredRates)
{
    const Measured m = measureAll();
    EXPECT_GE(m.design.sql.percent(), 99.8) << listed(m.design.misses);
    EXPECT_LE(m.design.other.percent(), 0.1) << listed(m.design.misses);
    EXPECT_GE(m.heldOut.sql.percent(), 99.5) << listed(m.heldOut.misses);
    EXPECT_GE(m.heldOut.oneLine.percent(), 99.7) << listed(m.heldOut.misses);
    EXPECT_LE(m.heldOut.other.percent(), 0.5) << listed(m.heldOut.misses);
}

// The goals, with smart reading and SQL recognition on: at least 99 % of SQL and 98 % of
// one-line SQL recognised, at most 1 % of other text taken for SQL or code.
TEST(ClipboardCorpusTest, HeldOutHalfMeetsTheGoalsWithSmartReading)
{
    const Measured m = measureAll();
    EXPECT_GE(m.heldOut.sql.percent(), 99.0) << listed(m.heldOut.misses);
    EXPECT_GE(m.heldOut.oneLine.percent(), 98.0) << listed(m.heldOut.misses);
    EXPECT_LE(m.heldOut.other.percent(), 1.0) << listed(m.heldOut.misses);
}

} // namespace
