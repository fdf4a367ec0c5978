// The smart reading reads every style back to the SQL's lines: the lines as the
// reader gives them (trailing blanks cut, blank lines at the ends dropped, indentation
// common to all lines removed).

#include "HostileSql.h"
#include "TamoUtf8.h"
#include "reader/CodeReader.h"
#include "styles/StyleRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using QuodraEngine::CodeLanguage;
using StyleTests::Lines;

// What the reader promises to give for the SQL lines aSql.
Lines AsRead(Lines aSql)
{
    // Any unit up to the space counts as a blank here, so tabs and control characters at a line's
    // end are cut too.
    for (auto &line : aSql) {
        while (!line.empty() && line.back() <= u' ')
            line.pop_back();
    }
    // Blank lines at both ends are dropped before the indent is measured. Empty lines inside the
    // text are skipped when finding it and are never shortened.
    while (!aSql.empty() && aSql.back().empty())
        aSql.pop_back();
    while (!aSql.empty() && aSql.front().empty())
        aSql.erase(aSql.begin());
    // npos stands for no non-empty line, and std::min lowers it to the smallest indent. Spaces and
    // tabs each count as one, so lines indented 4 and 2 each lose 2.
    std::size_t common = std::u16string::npos;
    for (const auto &line : aSql) {
        if (line.empty())
            continue;
        std::size_t indent = 0;
        while (indent < line.size() && (line[indent] == u' ' || line[indent] == u'\t'))
            ++indent;
        common = std::min(common, indent);
    }
    if (common != std::u16string::npos && common > 0) {
        for (auto &line : aSql) {
            if (!line.empty())
                line.erase(0, common);
        }
    }
    return aSql;
}

// Shows lines as UTF-8, one per row, for the failure message.
std::string Shown(const Lines &aLines)
{
    std::string out;
    for (const auto &line : aLines)
        out += Tamo::Utf16ToUtf8(line) + "\n";
    return out;
}

struct Sample
{
    Lines Sql;
    bool RemoveComments;
    Lines Expected;
};

// Each hostile text is expected back unchanged. Each commented text is rendered with removal on
// and expected back as its text without comments.
TEST(StyleRoundTrip, TheReaderReadsEveryStyleBack)
{
    std::vector<Sample> samples;
    for (auto &sql : StyleTests::HostileSqlTexts())
        samples.push_back(Sample{sql, false, sql});
    for (auto &text : StyleTests::CommentedSqlTexts())
        samples.push_back(Sample{text.Sql, true, text.WithoutComments});

    int failures = 0;
    int checked = 0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const Sample &sample = samples[n];
        for (const TCodeStyle style : {csBreaks, csLines, csMultiline, csVerbatim}) {
            for (const TProgramovaciJazyk language : {plPascal, plCSharp}) {
                if (!QuodraEngine::IsStyleAvailable(style, language))
                    continue;
                QuodraEngine::StyleOptions options;
                options.Style = style;
                options.OdstranitKomentare = sample.RemoveComments;
                // Odd samples put the plus at the start, so both plus positions are read back
                // across the samples.
                options.PridavatPlusNaZacatek = n % 2 == 1;
                const Lines code = QuodraEngine::RenderCodeStyle(sample.Sql, language, options);
                std::u16string text;
                // The code lines, joined with CRLF and with a break after the last line too, form
                // the source text the reader scans.
                for (const auto &line : code)
                    text += line + u"\r\n";
                const Lines back = QuodraEngine::ReadSqlFromCode(
                    text, language == plPascal ? CodeLanguage::Delphi : CodeLanguage::CSharp, false);
                ++checked;
                const Lines expected = AsRead(sample.Expected);
                // Only the first five mismatches print their code, the lines read back and the
                // expected lines. The rest are only counted for the final check.
                if (back != expected && ++failures <= 5)
                    ADD_FAILURE() << QuodraEngine::CodeStyleName(style)
                                  << (language == plPascal ? " Delphi" : " C#") << "\ncode:\n"
                                  << Shown(code) << "read back:\n"
                                  << Shown(back) << "expected:\n"
                                  << Shown(expected);
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << checked;
    std::cout << "[ read back ] " << checked << " code texts in every style\n";
}

} // namespace
