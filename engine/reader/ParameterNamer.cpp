/*
 * Each identifier and each quoted literal's content is fed, left to right, to a ParameterNamer.
 * The namer keeps two slots, the last plain identifier and the last conversion name, and later
 * words overwrite them. Name() prefers the plain slot, so a trailing conversion never hides the
 * identifier before it.
 */
#include "reader/ParameterNamer.h"
#include "reader/CodeCharacters.h"
#include "reader/CodeWords.h"

#include <array>

namespace QuodraEngine {

using CodeReading::IsDigit;
using CodeReading::IsIdentChar;
using CodeReading::IsIdentStart;
using CodeReading::WordSet;

namespace {

// Names in this set fill the conversion slot, so "Value" alone still names a parameter while
// "x.Value" gives "x".
bool IsConversionName(std::u16string_view aName)
{
    static constexpr WordSet<22> kNames{u"ToString",   u"Trim",      u"TrimEnd",          u"TrimStart",
                                        u"ToUpper",    u"ToLower",   u"ToUpperInvariant", u"ToLowerInvariant",
                                        u"Value",      u"Text",      u"AsString",         u"AsInteger",
                                        u"AsLargeInt", u"AsFloat",   u"AsCurrency",       u"AsDateTime",
                                        u"AsBoolean",  u"AsVariant", u"AsWideString",     u"AsAnsiString",
                                        u"AsExtended", u"AsBCD"};
    return kNames.Contains(aName);
}

} // namespace

void ParameterNamer::Take(std::u16string_view aWord)
{
    static constexpr WordSet<9> kIgnored{u"new", u"this", u"null", u"true", u"false",
                                         u"nil", u"not",  u"and",  u"or"};
    // A literal's content also arrives here; content holding a space, or an empty literal, is
    // passed over.
    if (aWord.empty() || !IsIdentStart(aWord[0]))
        return;
    for (const char16_t c : aWord)
        if (!IsIdentChar(c))
            return;
    if (kIgnored.Contains(aWord))
        return;
    if (IsConversionName(aWord))
        FConversion.assign(aWord);
    else
        FBest.assign(aWord);
}

void ParameterNamer::Merge(const ParameterNamer &aLater)
{
    // Each slot is replaced only by a non-empty one, so an earlier identifier survives a later
    // expression that holds only conversions.
    if (!aLater.FBest.empty())
        FBest = aLater.FBest;
    if (!aLater.FConversion.empty())
        FConversion = aLater.FConversion;
}

std::u16string ParameterNameOf(std::u16string_view aExpression)
{
    ParameterNamer namer;
    std::size_t k = 0;
    const std::size_t n = aExpression.size();
    while (k < n) {
        const char16_t c = aExpression[k];
        // The quoted content is offered whole. With no closing quote it runs to the end and k
        // passes n, which ends the loop.
        if (c == u'\'' || c == u'"') {
            const std::size_t from = ++k;
            while (k < n && aExpression[k] != c)
                ++k;
            namer.Take(aExpression.substr(from, k - from));
            ++k;
        } else if (IsIdentStart(c)) {
            const std::size_t from = k;
            while (k < n && IsIdentChar(aExpression[k]))
                ++k;
            namer.Take(aExpression.substr(from, k - from));
        } else if (IsDigit(c)) {
            while (k < n && IsIdentChar(aExpression[k]))
                ++k;
        } else {
            ++k;
        }
    }
    // For FieldByName('id').AsInteger, FieldByName and then id fill the plain slot in turn and
    // AsInteger fills the conversion slot, so the result is "id".
    return namer.Name();
}

} // namespace QuodraEngine
