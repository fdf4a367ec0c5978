// The smart reading's code reader on real code: a corpus of excerpts gathered from public
// repositories, each with the SQL it builds written by hand; plain SQL that must
// not be taken for code; and SQL sent through the classic generator and read back.

#include "TStringList.h"
#include "TamoTrim.h"
#include "TamoUtf8.h"
#include "engine/SqlManager.h"
#include "reader/CodeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using QuodraEngine::CodeLanguage;
using Lines = std::vector<std::u16string>;

struct Excerpt
{
    CodeLanguage Language = CodeLanguage::Delphi;
    std::string Source; // repository and path
    std::u16string Code;
    Lines Sql;
};

Lines FileLines(const std::string &aPath)
{
    // Binary mode hands the file's own line breaks to TStringList unchanged; decoding the bytes
    // and splitting them into lines are left to TStringList.
    std::ifstream in(aPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TStringList lines;
    lines.SetText(TStringList::DecodeBytes(bytes));
    return lines.Lines();
}

// A corpus file: "###" lines describe it; "@@@ language repository path" starts an
// excerpt, "---" divides its code from the SQL it builds.
std::vector<Excerpt> ReadCorpus(const std::string &aName)
{
    std::vector<Excerpt> excerpts;
    bool inSql = false;
    // The folder is QUODRA_TEST_CODE_CORPUS, fixed when the test is built, with the file name
    // appended after a slash.
    for (const auto &line : FileLines(std::string(QUODRA_TEST_CODE_CORPUS) + "/" + aName)) {
        // Description lines are skipped wherever they stand, inside an excerpt's SQL as well.
        if (line.starts_with(u"###")) {
            continue;
        } else if (line.starts_with(u"@@@ ")) {
            excerpts.emplace_back();
            const std::string header = Tamo::Utf16ToUtf8(line.substr(4));
            excerpts.back().Language =
                header.starts_with("csharp") ? CodeLanguage::CSharp : CodeLanguage::Delphi;
            // Example: "@@@ csharp repo path/File.cs" leaves the header "csharp repo path/File.cs"
            // and the Source "repo path/File.cs". A header with no space makes find return npos,
            // npos + 1 wraps to 0, and the whole header becomes the Source.
            excerpts.back().Source = header.substr(header.find(' ') + 1);
            // Each new excerpt starts in its code part, even if the previous one never reached a
            // divider.
            inSql = false;
        } else if (excerpts.empty()) {
            continue;
        } else if (!inSql && line == u"---") {
            inSql = true;
        } else if (inSql) {
            excerpts.back().Sql.push_back(line);
        } else {
            // Code lines are rejoined with "\n" whatever break the file used, so the reader always
            // sees one form of line break.
            excerpts.back().Code += line + u"\n";
        }
    }
    // Blank lines that separate excerpts land at the end of the previous excerpt's SQL. Only those
    // trailing blanks are removed; blank lines inside the SQL stay.
    for (auto &excerpt : excerpts)
        while (!excerpt.Sql.empty() && Tamo::Trim(excerpt.Sql.back()).empty())
            excerpt.Sql.pop_back();
    return excerpts;
}

std::vector<Excerpt> AllExcerpts()
{
    auto excerpts = ReadCorpus("delphi.txt");
    auto csharp = ReadCorpus("csharp.txt");
    excerpts.insert(excerpts.end(), csharp.begin(), csharp.end());
    return excerpts;
}

// Keeps only characters above the space, so control characters go too. {"SELECT a", "  FROM t"}
// becomes "SELECTaFROMt", which lets differing line breaks and indentation compare equal.
std::u16string WithoutWhitespace(const Lines &aLines)
{
    std::u16string text;
    for (const auto &line : aLines)
        for (const char16_t c : line)
            if (c > u' ')
                text += c;
    return text;
}

// Trailing blanks and blank lines at either end do not count.
Lines Normalised(Lines aLines)
{
    for (auto &line : aLines) {
        std::size_t end = line.size();
        // Only the right end is trimmed, so indentation still counts: "  FROM t \t" becomes "
        // FROM t".
        while (end > 0 && line[end - 1] <= u' ')
            --end;
        line.resize(end);
    }
    // A line counts as blank only after its trailing whitespace is gone, so a line of spaces is
    // removed here as well.
    while (!aLines.empty() && aLines.back().empty())
        aLines.pop_back();
    while (!aLines.empty() && aLines.front().empty())
        aLines.erase(aLines.begin());
    return aLines;
}

bool NormalisedEmpty(const Lines &aLines)
{
    // True for no lines at all, and for lines holding only characters up to the space, the same
    // threshold that Normalised trims by.
    return std::all_of(aLines.begin(), aLines.end(), [](const std::u16string &aLine) {
        return std::all_of(aLine.begin(), aLine.end(), [](char16_t aChar) { return aChar <= u' '; });
    });
}

std::string Shown(const Lines &aLines)
{
    std::string text;
    for (const auto &line : aLines)
        text += "    | " + Tamo::Utf16ToUtf8(line) + "\n";
    return text;
}

TEST(CodeCorpusTest, HoldsEnoughRealCode)
{
    const auto excerpts = AllExcerpts();
    std::vector<std::string> repositories;
    for (const auto &excerpt : excerpts) {
        EXPECT_FALSE(excerpt.Code.empty()) << excerpt.Source;
        EXPECT_FALSE(excerpt.Sql.empty()) << excerpt.Source;
        // The repository is the Source up to its first space; with no space the whole Source
        // counts as one repository.
        const std::string repository = excerpt.Source.substr(0, excerpt.Source.find(' '));
        if (std::find(repositories.begin(), repositories.end(), repository) == repositories.end())
            repositories.push_back(repository);
    }
    EXPECT_GE(excerpts.size(), 60u);
    EXPECT_GE(repositories.size(), 15u);
}

TEST(CodeCorpusTest, ReadsTheSqlTheCodeBuilds)
{
    const auto excerpts = AllExcerpts();
    int exact = 0;
    int sameLines = 0;
    for (const auto &excerpt : excerpts) {
        // The third argument false reads with comments kept.
        const Lines got = QuodraEngine::ReadSqlFromCode(excerpt.Code, excerpt.Language, false);
        // Only the whitespace-free comparison counts toward the threshold. The line-for-line one
        // is reported but never asserted.
        const bool equal = WithoutWhitespace(got) == WithoutWhitespace(excerpt.Sql);
        exact += equal ? 1 : 0;
        const bool sameLine = Normalised(got) == Normalised(excerpt.Sql);
        sameLines += sameLine ? 1 : 0;
        if (equal && !sameLine)
            std::cout << "read with other line breaks: " << excerpt.Source << "\n";
        if (!equal)
            std::cout << "not read as written: " << excerpt.Source << "\n  expected:\n"
                      << Shown(excerpt.Sql) << "  got:\n"
                      << Shown(got);
    }
    // Example: 57 exact of 63 gives 90.48 %, which passes. An empty corpus gives 0 / 0, a NaN that
    // fails the check below.
    const double share = 100.0 * exact / static_cast<double>(excerpts.size());
    std::cout << "real code read exactly (whitespace aside): " << exact << " of " << excerpts.size() << " = "
              << share << " %; line for line: " << sameLines << "\n";
    EXPECT_GE(share, 90.0);
}

TEST(CodeCorpusTest, RecognisesEveryExcerptAsItsLanguage)
{
    for (const auto &excerpt : AllExcerpts()) {
        const auto language = QuodraEngine::RecogniseSqlBuildingCode(excerpt.Code);
        EXPECT_TRUE(language.has_value() && *language == excerpt.Language) << excerpt.Source;
    }
}

// The items of the shared corpora whose file names start with aPrefix ("sql", "prose"),
// in the corpus folder and below it: items are separated by lines holding "===", and
// lines starting with "## " describe a file. QUODRA_SHARED_CORPUS in the environment
// names another folder to measure.
std::vector<Lines> SharedItems(const std::string &aPrefix)
{
    // QUODRA_SHARED_CORPUS in the environment, when set, takes the place of the folder fixed at
    // build time.
    const char *other = std::getenv("QUODRA_SHARED_CORPUS");
    const std::filesystem::path folder = other ? other : QUODRA_TEST_SHARED_CORPUS;
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(aPrefix) && name.ends_with(".txt"))
            files.push_back(entry.path());
    }
    // Directory iteration order is unspecified, so the files are sorted to give the items a fixed
    // order.
    std::sort(files.begin(), files.end());
    std::vector<Lines> items;
    for (const auto &file : files) {
        // Each file opens a fresh item, so no item spans two files.
        items.emplace_back();
        for (const auto &line : FileLines(file.string())) {
            if (line == u"===")
                items.emplace_back();
            else if (!line.starts_with(u"## "))
                items.back().push_back(line);
        }
    }
    // Drops items left empty by a leading or trailing "===", by two separators in a row, or by
    // holding blank lines only.
    std::erase_if(items, [](const Lines &aItem) { return NormalisedEmpty(aItem); });
    return items;
}

std::vector<Lines> SqlItems()
{
    return SharedItems("sql");
}

std::u16string Joined(const Lines &aLines)
{
    std::u16string text;
    for (const auto &line : aLines)
        text += line + u"\r\n";
    return text;
}

TEST(CodeCorpusTest, PlainSqlIsNotTakenForCode)
{
    const auto items = SqlItems();
    // ASSERT ends the test here, so the rate below is never computed over fewer than 50 items.
    ASSERT_GE(items.size(), 50u);
    int takenForCode = 0;
    for (const auto &item : items) {
        if (QuodraEngine::RecogniseSqlBuildingCode(Joined(item))) {
            ++takenForCode;
            std::cout << "plain SQL taken for code:\n" << Shown(item);
        }
    }
    const double rate = 100.0 * takenForCode / static_cast<double>(items.size());
    std::cout << "plain SQL taken for code: " << takenForCode << " of " << items.size() << " = " << rate
              << " %\n";
    // At most 1 %: with 50 to 99 items not one may be taken for code; from 100 items one may,
    // since 1 / 100 is exactly 1.0.
    EXPECT_LE(rate, 1.0);
}

// Prose that reaches the classifier (the keyword test off, or passed) is no code either.
TEST(CodeCorpusTest, ProseIsNotTakenForCode)
{
    const auto items = SharedItems("prose");
    ASSERT_GE(items.size(), 50u);
    int takenForCode = 0;
    for (const auto &item : items) {
        if (QuodraEngine::RecogniseSqlBuildingCode(Joined(item))) {
            ++takenForCode;
            std::cout << "prose taken for code:\n" << Shown(item);
        }
    }
    std::cout << "prose taken for code: " << takenForCode << " of " << items.size() << "\n";
    // At most 2 %: with 50 items one may be taken for code, since 1 / 50 is exactly 2.0.
    EXPECT_LE(100.0 * takenForCode / static_cast<double>(items.size()), 2.0);
}

// Holds the text that the engine reads through the callback handed to SetClipboardText.
struct FakeClipboard
{
    std::u16string Text;
};

// SQL turned into code by the classic generator reads back as its lines.
void ExpectRoundTrip(const Lines &aSql, bool aPlusAtStart)
{
    TSqlManager engine(QUODRA_TEST_KEYWORDS);
    FakeClipboard clipboard;
    clipboard.Text = Joined(aSql);
    // The lambda captures the clipboard by reference, so each call returns the text set just
    // above.
    engine.SetClipboardText([&clipboard] { return clipboard.Text; });
    engine.SetPridavatPlusNaZacatek(aPlusAtStart);
    // ASSERT returns from this helper, not from the test. A failed conversion ends only this
    // round, and the caller's next call still runs.
    ASSERT_EQ(engine.Convert(skSQL2Language, u""), skSQL2Language);
    const Lines expected = Normalised(aSql);
    // Both generated forms are read back with comments kept and compared after Normalised.
    // Trailing blanks and blank lines at the ends do not count, while indentation and inner blank
    // lines do.
    EXPECT_EQ(Normalised(QuodraEngine::ReadSqlFromCode(Joined(engine.CilDelphi().Lines()),
                                                       CodeLanguage::Delphi, false)),
              expected)
        << "Delphi:\n"
        << Shown(engine.CilDelphi().Lines());
    EXPECT_EQ(Normalised(QuodraEngine::ReadSqlFromCode(Joined(engine.CilCSharp().Lines()),
                                                       CodeLanguage::CSharp, false)),
              expected)
        << "C#:\n"
        << Shown(engine.CilCSharp().Lines());
}

TEST(CodeCorpusTest, GeneratedCodeReadsBackToItsSql)
{
    // Every shared SQL item is generated twice, once with aPlusAtStart false and once true.
    for (const auto &item : SqlItems()) {
        ExpectRoundTrip(item, false);
        ExpectRoundTrip(item, true);
    }
}

TEST(CodeCorpusTest, GeneratedCodeWithCommentsAndQuotesReadsBack)
{
    // Hand-made cases cover both comment kinds, doubled and double quotes, a blank line inside, a
    // block comment over two lines, and backslashes inside a literal.
    const std::vector<Lines> cases = {
        {u"SELECT name, 'x' AS tag -- the name", u"FROM people /* all */", u"WHERE id = 1"},
        {u"SELECT \"Name\", 'it''s' AS s", u"FROM t"},
        {u"SELECT a", u"", u"FROM t"},
        {u"SELECT * /* a", u"b */ FROM t", u"WHERE x = 'it''s'"},
        {u"UPDATE t SET path = 'C:\\dir\\file' WHERE id = 1"},
    };
    for (const auto &sql : cases) {
        ExpectRoundTrip(sql, false);
        ExpectRoundTrip(sql, true);
    }
}

} // namespace
