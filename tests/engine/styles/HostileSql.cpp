#include "HostileSql.h"

#include <random>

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
    u"{0}",        u"FROM t"};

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

} // namespace StyleTests
