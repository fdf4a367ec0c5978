#include "HostileSql.h"

#include <random>
#include <string>

namespace StyleTests {

namespace {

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
std::u16string randomLine(std::mt19937 &aRandom)
{
    const auto pick = [&]() -> const std::u16string & {
        return kFragments[aRandom() % kFragments.size()];
    };
    std::u16string line;
    const unsigned kind = aRandom() % 100;
    if (kind < 10)
        return line;
    if (kind < 18) {
        while (line.size() <= 300)
            line += pick();
    } else {
        for (unsigned count = 1 + aRandom() % 10; count > 0; --count)
            line += pick();
    }
    if (!line.empty() && line.back() <= u' ')
        line += u'x';
    return line;
}

} // namespace

std::vector<Lines> HostileSqlTexts()
{
    std::vector<Lines> result = kFixedCases;
    std::mt19937 random(kSeed);
    for (int i = 0; i < kRandomCases; ++i) {
        Lines lines(1 + random() % 8);
        for (auto &line : lines)
            line = randomLine(random);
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
    void keep(const std::u16string &aText)
    {
        for (const char16_t c : aText) {
            if (c == u'\n') {
                endLine(true);
                continue;
            }
            sqlLine += c;
            if (pendingSpace && c > u' ')
                left.text += u' ';
            pendingSpace = false;
            left.text += c;
        }
    }
    // A block comment, cut out: a space is owed when text stood before it and
    // text follows it.
    void blockComment(const std::u16string &aBody)
    {
        if (pendingSpace)
            left.text += u' ';
        pendingSpace = false;
        const bool textBefore = !left.text.empty() && left.text.back() > u' ';
        sqlLine += u"/*";
        for (const char16_t c : aBody) {
            if (c == u'\n') {
                sql.push_back(std::move(sqlLine));
                sqlLine.clear();
            } else {
                sqlLine += c;
            }
        }
        sqlLine += u"*/";
        left.lostComment = true;
        pendingSpace = textBefore;
    }
    // A line comment: it ends the line.
    void lineComment(const std::u16string &aBody)
    {
        if (pendingSpace)
            left.text += u' ';
        sqlLine += u"--" + aBody;
        left.lostComment = true;
        endLine(false);
    }
    void endLine(bool aInQuotes)
    {
        pendingSpace = false;
        sql.push_back(std::move(sqlLine));
        sqlLine.clear();
        if (!aInQuotes) {
            while (!left.text.empty() && left.text.back() <= u' ')
                left.text.pop_back();
        }
        if (!(left.lostComment && left.text.empty()))
            result.push_back(left.text);
        left = Left();
    }
    CommentedText finish()
    {
        keep(u"END");
        endLine(false);
        return CommentedText{std::move(sql), std::move(result)};
    }

private:
    struct Left
    {
        std::u16string text;
        bool lostComment = false;
    };
    Lines sql;
    std::u16string sqlLine;
    Lines result;
    Left left;
    bool pendingSpace = false;
};

// Pieces of each kind; none of them, nor two side by side, forms another kind's marker.
const std::vector<std::u16string> kCode = {u"SELECT",     u" ", u"a", u",",  u"\\",  u"{",
                                           u"}",          u"(", u")", u"\t", u"#0#", u"Příliš",
                                           u"\U0001D11E", u"@", u";", u"="};
const std::vector<std::u16string> kInLiteral = {u"--", u"//", u"/*", u"*/", u"''", u"\"", u"x",
                                                u" ",  u"\\", u"(*", u"*)", u"}",  u"\n"};
const std::vector<std::u16string> kInIdentifier = {u"--", u"/*", u"*/", u"'", u"\"\"", u"a", u" ", u"\n"};
const std::vector<std::u16string> kInBlock = {u"--", u"'", u"\"", u"x", u" ", u"(*", u"*)", u"{", u"\n"};
const std::vector<std::u16string> kInLineComment = {u"'", u"\"", u"/*", u"*/", u"x", u" ", u"--", u"\t"};

std::u16string some(std::mt19937 &aRandom, const std::vector<std::u16string> &aPieces, unsigned aMax)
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
    std::mt19937 random(kSeed + 1);
    for (int i = 0; i < 400; ++i) {
        CommentedBuilder builder;
        for (unsigned line = random() % 6; line > 0; --line) {
            bool lineEnded = false;
            for (unsigned token = random() % 7; token > 0 && !lineEnded; --token) {
                const unsigned kind = random() % 100;
                if (kind < 40)
                    builder.keep(some(random, kCode, 3));
                else if (kind < 55)
                    builder.keep(u"'" + some(random, kInLiteral, 6) + u"'");
                else if (kind < 65)
                    builder.keep(u"\"" + some(random, kInIdentifier, 4) + u"\"");
                else if (kind < 85)
                    builder.blockComment(some(random, kInBlock, 6));
                else {
                    builder.lineComment(some(random, kInLineComment, 5));
                    lineEnded = true;
                }
            }
            if (!lineEnded)
                builder.endLine(false);
        }
        result.push_back(builder.finish());
    }
    return result;
}

} // namespace StyleTests
