/*
 * Randomised differential tests that check three fast engine routines against plain references:
 * the code comment stash against the marker loop in LiteralOracle, literal extraction against a
 * PCRE16 pattern, and the keyword matcher against one search per keyword. Each test seeds
 * std::mt19937 with a fixed value, so every run draws the same cases. A failing case number
 * therefore reproduces, and each assertion reports it.
 */
#include "LiteralOracle.h"
#include "classic/CommentStash.h"
#include "classic/KeywordMatcher.h"
#include "classic/LiteralExtract.h"
#include "classic/Pcre16Regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Picks by modulo, so aFrom must not be empty.
template <typename T> const T &Pick(std::mt19937 &aRandom, const std::vector<T> &aFrom)
{
    return aFrom[aRandom() % aFrom.size()];
}

// Random string-building code in the forms the engine writes: literals, comments
// between two literals (also over several lines), pluses, line comments. Literal
// contents and comment bodies hold the engine's old placeholder texts, dashes,
// slashes and stars, but never a comment marker, so the plain marker loop applies.
std::u16string CodeText(std::mt19937 &aRandom, bool aPascal)
{
    // Literal contents. The last two entries are the language's own escaped quote, doubled for
    // Pascal and backslashed for C#, and the other language's quote, which is plain text inside
    // the literal.
    const std::vector<std::u16string> content = {u"a",
                                                 u" ",
                                                 u"SELECT",
                                                 u"#0#",
                                                 u"#1#",
                                                 u"-c_CRLF-",
                                                 u"*",
                                                 u")",
                                                 u"-",
                                                 u"\u00E9",
                                                 aPascal ? u"''" : u"\\\"",
                                                 aPascal ? u"\"" : u"'"};
    // Comment bodies include CR LF, so comments span lines. Each language gets a slash or a paren
    // that cannot form its own closing marker after a star.
    const std::vector<std::u16string> body = {
        u"a", u" ", u"x", u"\r\n", u"-c_CRLF-", u"#1#", u"*", aPascal ? u"/" : u"(", u"-"};
    const std::u16string quote = aPascal ? u"'" : u"\"";
    std::u16string text;
    // Draws one to five lines. Each line is optionally led by "+ " and opened with the quote.
    for (int line = static_cast<int>(aRandom() % 5); line >= 0; --line) {
        if (aRandom() % 2)
            text += u"+ ";
        text += quote;
        // Draws one to four segments per line, each with up to three content pieces. One time in
        // three, a segment also gets a comment that closes the literal, as in "' (*", and reopens
        // it after " +".
        for (int k = static_cast<int>(aRandom() % 4); k >= 0; --k) {
            for (int c = static_cast<int>(aRandom() % 4); c > 0; --c)
                text += Pick(aRandom, content);
            if (aRandom() % 3 == 0) {
                // Pascal picks at random between the paren-star and the brace form. brace records
                // which one was picked, so the matching closer is written.
                text += aPascal ? (aRandom() % 2 ? u"' (*" : u"' {") : u"\" /*";
                const bool brace = aPascal && text.ends_with(u"{");
                // Every body starts with "a", so no comment is empty, as the plain loop requires.
                text += u"a";
                for (int c = static_cast<int>(aRandom() % 4); c > 0; --c)
                    text += Pick(aRandom, body);
                text += brace ? u"} +" : aPascal ? u"*) +" : u"*/ +";
                text += quote;
            }
        }
        text += quote;
        if (aRandom() % 2)
            text += u" +";
        if (aRandom() % 4 == 0)
            text += u" // note " + Pick(aRandom, content);
        text += u"\r\n";
    }
    return text;
}

// Even cases are Pascal and odd ones C#, and removal flips every two cases, so all four
// combinations recur.
TEST(DifferentialTest, CodeCommentStashMatchesThePlainMarkerLoop)
{
    std::mt19937 random(20261211);
    for (int i = 0; i < 20000; ++i) {
        const bool pascal = i % 2 == 0;
        const bool remove = (i / 2) % 2 == 1;
        const std::u16string text = CodeText(random, pascal);

        std::vector<std::u16string> fastStash;
        const std::u16string fast = QuodraEngine::StashCodeComments(text, pascal, remove, fastStash);
        std::vector<std::u16string> plainStash;
        // The oracle needs one pass per comment form. Its end markers include " +" and the
        // reopening quote, matching what CodeText writes. For C#, the first pass is skipped and
        // the second handles the slash-star form.
        std::u16string plain = pascal ? Oracle::Stash(text, u"' (*", u"*) +'", remove, plainStash) : text;
        plain = pascal ? Oracle::Stash(plain, u"' {", u"} +'", remove, plainStash)
                       : Oracle::Stash(plain, u"\" /*", u"*/ +\"", remove, plainStash);
        // The engine numbers the comments in text order, the loop form by form, so
        // the texts are compared once restored.
        std::vector<std::u16string> fastSorted = fastStash;
        std::vector<std::u16string> plainSorted = plainStash;
        std::sort(fastSorted.begin(), fastSorted.end());
        std::sort(plainSorted.begin(), plainSorted.end());
        // Once sorted, both stashes must hold the same comment bodies, whatever numbers they were
        // given.
        ASSERT_EQ(fastSorted, plainSorted) << "case " << i;
        // Each side is restored with its own stash, which undoes the differing numbering, so the
        // texts must then be equal.
        ASSERT_EQ(QuodraEngine::RestoreCodeComments(fast, fastStash), Oracle::Restore(plain, plainStash))
            << "case " << i;
    }
}

TEST(DifferentialTest, LiteralExtractionMatchesThePattern)
{
    // Lines of quotes, pluses, spaces and other characters, with now and then one that
    // only the pattern engine handles (line-end characters, surrogates).
    static const std::vector<std::u16string> kPieces = {u"\"",
                                                        u"'",
                                                        u"+",
                                                        u" ",
                                                        u"a",
                                                        u"\uFDD0",
                                                        u"\u00E9",
                                                        u"\\",
                                                        u"\u0085",
                                                        u"\u2028",
                                                        u"\v",
                                                        u"\U0001F600",
                                                        std::u16string(1, char16_t(0xD800)),
                                                        std::u16string(1, char16_t(0xDC00))};
    // Optional plus, optional blank, quote, a greedy run, quote, optional blank, optional plus.
    // Being greedy, group 1 runs from the first quote of a match to its last.
    const Pcre16Regex pascal(u"\\+? ?'(.{0,})' ?\\+?");
    const Pcre16Regex csharp(u"\\+? ?\"(.{0,})\" ?\\+?");
    std::mt19937 random(314);
    int extracted = 0;
    for (int i = 0; i < 40000; ++i) {
        std::u16string line;
        for (int k = static_cast<int>(random() % 12); k > 0; --k)
            line += kPieces[random() % (i % 2 ? 8 : kPieces.size())];
        const bool isPascal = random() % 2;
        std::u16string fast = line;
        // When ExtractLiteral declines, the line must stay untouched. Otherwise it must equal the
        // pattern's replacement of each match by its group 1.
        if (!QuodraEngine::ExtractLiteral(fast, isPascal ? u'\'' : u'"')) {
            ASSERT_EQ(fast, line) << "case " << i;
            continue;
        }
        ++extracted;
        ASSERT_EQ(fast, (isPascal ? pascal : csharp).ReplaceAllByGroup(line, 1)) << "case " << i;
    }
    // Requires that more than 10000 of the 40000 lines went through extraction.
    EXPECT_GT(extracted, 10000); // the fast path was taken, not only passed by
}

TEST(DifferentialTest, KeywordTestMatchesOneSearchPerKeyword)
{
    TStringList keywords;
    // The list holds an empty line, a duplicate from, a two-word keyword, an uppercase one, a
    // non-ASCII one, one spanning a word break, and a single letter. The matcher must treat them
    // all as the oracle's loop does.
    keywords.SetText(u"select\nfrom\n\nwhere\nfrom\norder by\nSEL\n\u00E9t\nom f\nt");
    const QuodraEngine::KeywordMatcher matcher(keywords);
    static const std::vector<std::u16string> kPieces = {
        u"select",  u"SELECT", u"from", u"FroM", u"where", u"order by", u"order", u" by",
        u"\u00E9t", u"x",      u"_",    u" ",    u"\r\n",  u"1",        u"om",    u"t"};
    std::mt19937 random(99);
    for (int i = 0; i < 20000; ++i) {
        std::u16string text;
        for (int k = static_cast<int>(random() % 10); k > 0; --k)
            text += kPieces[random() % kPieces.size()];
        // Only the yes-or-no answer at two hits is compared, not the counts.
        ASSERT_EQ(matcher.CountHits(text, 2) >= 2, Oracle::ContainsSqlKeywords(text, keywords))
            << "case " << i;
    }
}

} // namespace
