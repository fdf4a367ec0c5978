/*
 * Builds the two seeded sets of SQL test texts. HostileSqlTexts returns the fixed statements
 * followed by kRandomCases random texts whose lines RandomLine assembles from kFragments.
 * CommentedSqlTexts drives a CommentedBuilder with random pieces of code, literals, quoted
 * identifiers and comments, and the builder records the SQL and its expected comment-free text
 * side by side. Each generator seeds its own std::mt19937 (kSeed and kSeed + 1), so the texts
 * repeat exactly on every run as long as the order of draws from the generator stays the same.
 */
#include "HostileSql.h"

#include <random>
#include <string>

namespace StyleTests {

namespace {

// Number of random texts added after the fixed cases.
constexpr int kRandomCases = 1200;
constexpr unsigned kSeed = 20261212;

// Statements as a developer copies them; each once caught a converter out.
const std::vector<Lines> kFixedCases = {
    {u"SELECT replace(\"Path\", '\\', '/') AS p", u"FROM files -- the files", u"WHERE name LIKE 'A\\_%'"},
    {u"ALTER DATABASE x ADD FILE (name = N'mod', filename = N'C:\\Data\\MemoryOptimizedData')",
     u"TO FILEGROUP mod"},
    {u"SELECT 1;", u"GO", u"", u"SELECT 2;", u"GO"},
    {u"SELECT E'\\\\(' AS re, '--' AS dashes, 'http://x' AS url /* count(*) */", u"FROM t"},
    {u"", u"  SELECT '#0#', '-c_CRLF-' -- don't", u"  FROM \"My \"\"Table\"\"\""},
};

// Fragments joined at random, so quotes, doubled quotes, comment markers, backslashes, braces,
// tabs, a character outside the BMP (two code units), U+2028, U+0085 and other control characters
// meet in every order.
const std::vector<std::u16string> kFragments = {
    u"SELECT",     u" ",      u"a",      u",",        u"'",
    u"''",         u"'''",    u"\"x\"",  u"\"",       u"\"\"\"",
    u"--",         u"//",     u"/*",     u"*/",       u"\\",
    u"\\\\",       u"{",      u"}",      u"(*",       u"*)",
    u"\t",         u"#0#",    u";",      u"-c_CRLF-", u"Příliš žluťoučký kůň",
    u"\U0001D11E", u"\u2028", u"\u0085", u"@\"",      u"$",
    u"{0}",        u"FROM t", u"\x1A",   u"\x01",     u"\x0B"};

// A random SQL line: blank, long (beyond 255 characters) or a few fragments. No line
// ends in a blank, so the built string is the SQL exactly.
std::u16string RandomLine(std::mt19937 &aRandom)
{
    const auto pick = [&]() -> const std::u16string & {
        return kFragments[aRandom() % kFragments.size()];
    };
    std::u16string line;
    // Values 0–9 give an empty line (10%), 10–17 a long line (8%), and the rest one to ten
    // fragments.
    const unsigned kind = aRandom() % 100;
    if (kind < 10)
        return line;
    if (kind < 18) {
        // Grows until the line passes 300 code units, beyond the 255 the comment above names.
        while (line.size() <= 300)
            line += pick();
    } else {
        for (unsigned count = 1 + aRandom() % 10; count > 0; --count)
            line += pick();
    }
    // A last character at or below U+0020 gets an 'x' after it; U+0085 and U+2028 lie above that
    // bound and may still end a line.
    if (!line.empty() && line.back() <= u' ')
        line += u'x';
    return line;
}

} // namespace

std::vector<Lines> HostileSqlTexts()
{
    // The fixed cases come first, so they keep the indices 0–4 that failure messages print.
    std::vector<Lines> result = kFixedCases;
    std::mt19937 random(kSeed);
    for (int i = 0; i < kRandomCases; ++i) {
        // One to eight lines per text.
        Lines lines(1 + random() % 8);
        for (auto &line : lines)
            line = RandomLine(random);
        // Only the last line is replaced when empty; empty lines in the middle stay.
        if (lines.back().empty())
            lines.back() = u"END";
        result.push_back(std::move(lines));
    }
    return result;
}

namespace {

// Builds the SQL and the text left without comments side by side.
class CommentedBuilder
{
public:
    // Text that stays: code, a literal or an identifier (aText may hold line breaks).
    void Keep(const std::u16string &aText)
    {
        for (const char16_t c : aText) {
            if (c == u'\n') {
                EndLine(true);
                continue;
            }
            FSqlLine += c;
            if (FPendingSpace && c > u' ')
                FLeft.Text += u' ';
            FPendingSpace = false;
            FLeft.Text += c;
        }
    }
    // A block comment, cut out: a space is owed when text stood before it and
    // text follows it.
    void BlockComment(const std::u16string &aBody)
    {
        if (FPendingSpace)
            FLeft.Text += u' ';
        FPendingSpace = false;
        const bool textBefore = !FLeft.Text.empty() && FLeft.Text.back() > u' ';
        FSqlLine += u"/*";
        for (const char16_t c : aBody) {
            if (c == u'\n') {
                FSql.push_back(std::move(FSqlLine));
                FSqlLine.clear();
            } else {
                FSqlLine += c;
            }
        }
        FSqlLine += u"*/";
        // Marks the kept line so that EndLine drops it if nothing but comments stood on it.
        FLeft.LostComment = true;
        FPendingSpace = textBefore;
    }
    // A line comment: it ends the line.
    void LineComment(const std::u16string &aBody)
    {
        if (FPendingSpace)
            FLeft.Text += u' ';
        FSqlLine += u"--" + aBody;
        FLeft.LostComment = true;
        EndLine(false);
    }
    void EndLine(bool aInQuotes)
    {
        // With aInQuotes true the trailing blanks stay, because they belong to a literal or
        // identifier that runs on past the break. A line is dropped only when it lost a comment
        // and nothing remains, so blank lines without comments stay as empty lines.
        FPendingSpace = false;
        FSql.push_back(std::move(FSqlLine));
        FSqlLine.clear();
        if (!aInQuotes) {
            while (!FLeft.Text.empty() && FLeft.Text.back() <= u' ')
                FLeft.Text.pop_back();
        }
        if (!(FLeft.LostComment && FLeft.Text.empty()))
            FResult.push_back(FLeft.Text);
        FLeft = Left();
    }
    CommentedText Finish()
    {
        // Every generated line has already been ended, so "END" forms a line of its own and the
        // last line is never empty, as in HostileSqlTexts.
        Keep(u"END");
        EndLine(false);
        return CommentedText{std::move(FSql), std::move(FResult)};
    }

private:
    // The kept text of the current line and whether a comment was cut from it.
    struct Left
    {
        std::u16string Text;
        bool LostComment = false;
    };
    Lines FSql;
    std::u16string FSqlLine;
    Lines FResult;
    Left FLeft;
    // Set after a block comment that followed text, and paid as one space only when a non-blank
    // character comes next.
    bool FPendingSpace = false;
};

// Pieces of each kind; none of them, nor two side by side, forms another kind's marker.
const std::vector<std::u16string> kCode = {u"SELECT",     u" ", u"a", u",",  u"\\",  u"{",
                                           u"}",          u"(", u")", u"\t", u"#0#", u"Příliš",
                                           u"\U0001D11E", u"@", u";", u"="};
// "\n" makes literals span lines through Keep's newline path, and a quote appears only doubled, so
// a literal never closes early.
const std::vector<std::u16string> kInLiteral = {u"--", u"//", u"/*", u"*/", u"''", u"\"", u"x",
                                                u" ",  u"\\", u"(*", u"*)", u"}",  u"\n"};
// Double quotes appear only doubled, so an identifier never closes early.
const std::vector<std::u16string> kInIdentifier = {u"--", u"/*", u"*/", u"'", u"\"\"", u"a", u" ", u"\n"};
const std::vector<std::u16string> kInBlock = {u"--", u"'", u"\"", u"x", u" ", u"(*", u"*)", u"{", u"\n"};
// There is no "\n" piece, so a line comment stays on its line.
const std::vector<std::u16string> kInLineComment = {u"'", u"\"", u"/*", u"*/", u"x", u" ", u"--", u"\t"};

// Zero to aMax pieces, so empty literals, identifiers and comments occur.
std::u16string Some(std::mt19937 &aRandom, const std::vector<std::u16string> &aPieces, unsigned aMax)
{
    std::u16string text;
    for (unsigned count = aRandom() % (aMax + 1); count > 0; --count)
        text += aPieces[aRandom() % aPieces.size()];
    return text;
}

} // namespace

std::vector<CommentedText> CommentedSqlTexts()
{
    std::vector<CommentedText> result;
    // A different seed from HostileSqlTexts, so the two sets differ.
    std::mt19937 random(kSeed + 1);
    for (int i = 0; i < 400; ++i) {
        CommentedBuilder builder;
        // Zero to five lines of zero to six tokens; zero lines leaves only the "END" line from
        // Finish.
        for (unsigned line = random() % 6; line > 0; --line) {
            bool lineEnded = false;
            for (unsigned token = random() % 7; token > 0 && !lineEnded; --token) {
                // Roughly 40% code, 15% literals, 10% quoted identifiers, 20% block comments and
                // 15% line comments, which end the line and stop its token loop.
                const unsigned kind = random() % 100;
                if (kind < 40)
                    builder.Keep(Some(random, kCode, 3));
                else if (kind < 55)
                    builder.Keep(u"'" + Some(random, kInLiteral, 6) + u"'");
                else if (kind < 65)
                    builder.Keep(u"\"" + Some(random, kInIdentifier, 4) + u"\"");
                else if (kind < 85)
                    builder.BlockComment(Some(random, kInBlock, 6));
                else {
                    builder.LineComment(Some(random, kInLineComment, 5));
                    lineEnded = true;
                }
            }
            if (!lineEnded)
                builder.EndLine(false);
        }
        result.push_back(builder.Finish());
    }
    return result;
}

} // namespace StyleTests
