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
    int Hits = 0;
    int Total = 0;
    double Percent() const { return Total ? 100.0 * Hits / Total : 0.0; }
    void Add(bool aHit)
    {
        Hits += aHit;
        ++Total;
    }
};

struct Figures
{
    std::map<std::string, Tally> ByDialect; // SQL recognised as SQL
    std::map<std::string, Tally> ByKind;    // other text taken for SQL or code
    Tally Sql, OneLine, Other;
    std::vector<std::string> Misses; // what went wrong, for the report
};

// "sql-oracle-quartz" gives "oracle".
std::string Group(const std::string &aName)
{
    const std::size_t from = aName.find('-') + 1;
    return aName.substr(from, aName.find('-', from) - from);
}

std::string Excerpt(const std::u16string &aText)
{
    std::string text = Tamo::Utf16ToUtf8(aText.substr(0, 160));
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// What the clipboard watcher does: the trimmed text, classified with aOptions.
Figures Measure(const std::string &aHalf, const ConversionOptions &aOptions)
{
    TStringList keywords;
    keywords.LoadFromFile(QUODRA_TEST_KEYWORDS);
    const SqlConverter converter(keywords);
    Figures f;
    for (const auto &[name, file] : Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CLIPBOARD, aHalf, "sql")) {
        for (const auto &item : file.Items) {
            const std::u16string text = Tamo::Trim(item);
            const bool hit = converter.Classify(text, aOptions) == skSQL2Language;
            f.ByDialect[Group(file.Name)].Add(hit);
            f.Sql.Add(hit);
            if (text.find_first_of(u"\r\n") == std::u16string::npos)
                f.OneLine.Add(hit);
            if (!hit)
                f.Misses.push_back("SQL missed (" + file.Name + "): " + Excerpt(text));
        }
    }
    for (const auto &[name, file] : Quodra::Test::ReadCorpusHalf(QUODRA_TEST_CLIPBOARD, aHalf, "text")) {
        for (const auto &item : file.Items) {
            const std::u16string text = Tamo::Trim(item);
            const bool taken = converter.Classify(text, aOptions) != skNone;
            f.ByKind[Group(file.Name)].Add(taken);
            f.Other.Add(taken);
            if (taken)
                f.Misses.push_back("taken for SQL or code (" + file.Name + "): " + Excerpt(text));
        }
    }
    return f;
}

std::string Rate(const Tally &aTally)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << aTally.Percent() << " % (" << aTally.Hits << " of "
        << aTally.Total << ")";
    return out.str();
}

std::string Report(const std::string &aTitle, const Figures &aFigures)
{
    std::ostringstream out;
    out << aTitle << ": SQL recognised " << Rate(aFigures.Sql) << ", one-line SQL " << Rate(aFigures.OneLine)
        << ", other text taken for SQL or code " << Rate(aFigures.Other) << "\n";
    for (const auto &[dialect, tally] : aFigures.ByDialect)
        out << "  SQL, " << dialect << ": " << Rate(tally) << "\n";
    for (const auto &[kind, tally] : aFigures.ByKind)
        out << "  other, " << kind << ": " << Rate(tally) << " taken\n";
    return out.str();
}

ConversionOptions Smart()
{
    ConversionOptions options;
    options.RozpoznavatSQL = true;
    options.ChytreCteni = true;
    return options;
}

ConversionOptions Classic()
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
                EXPECT_NE(file.Source.find("## Source:"), std::string::npos) << name << " names no source";
                EXPECT_FALSE(file.Items.empty()) << name;
            }
        }
    }
}

struct Measured
{
    Figures Design, HeldOut, ClassicHeldOut;
};

Measured MeasureAll()
{
    Measured m{Measure("design", Smart()), Measure("heldout", Smart()), Measure("heldout", Classic())};
    std::cout << Report("design, smart", m.Design) << Report("held out, smart", m.HeldOut)
              << Report("held out, classic", m.ClassicHeldOut);
    return m;
}

std::string Listed(const std::vector<std::string> &aMisses)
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
    const Measured m = MeasureAll();
    EXPECT_GE(m.Design.Sql.Percent(), 99.8) << Listed(m.Design.Misses);
    EXPECT_LE(m.Design.Other.Percent(), 0.1) << Listed(m.Design.Misses);
    EXPECT_GE(m.HeldOut.Sql.Percent(), 99.5) << Listed(m.HeldOut.Misses);
    EXPECT_GE(m.HeldOut.OneLine.Percent(), 99.7) << Listed(m.HeldOut.Misses);
    EXPECT_LE(m.HeldOut.Other.Percent(), 0.5) << Listed(m.HeldOut.Misses);
}

// The goals, with smart reading and SQL recognition on: at least 99 % of SQL and 98 % of
// one-line SQL recognised, at most 1 % of other text taken for SQL or code.
TEST(ClipboardCorpusTest, HeldOutHalfMeetsTheGoalsWithSmartReading)
{
    const Measured m = MeasureAll();
    EXPECT_GE(m.HeldOut.Sql.Percent(), 99.0) << Listed(m.HeldOut.Misses);
    EXPECT_GE(m.HeldOut.OneLine.Percent(), 98.0) << Listed(m.HeldOut.Misses);
    EXPECT_LE(m.HeldOut.Other.Percent(), 1.0) << Listed(m.HeldOut.Misses);
}

} // namespace
