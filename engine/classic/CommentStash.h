#pragma once

// The comment stash of the code-to-SQL pass. The comments that SQL-to-code writes
// between two string literals ("' (*" body "*) +'" or "' {" body "} +'" in Delphi,
// "\" /*" body "*/ +\"" in C#) are lifted out before the lines are converted and put
// back afterwards as SQL block comments. Only comments standing in code count: the
// text is read with the language's literals and line comments, so such markers
// inside a literal or a line comment stay text. A placeholder is made of
// noncharacters that the input's own text can never produce (the input's own
// U+FDD0 is doubled on the way in and undoubled on the way out), so nothing that
// was in the text is ever taken for one.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

/// The character that opens a placeholder; where the input has it, it is doubled.
constexpr char16_t kStashMark = u'\uFDD0';

/// Returns aText with each comment between two literals, markers and all, replaced by
/// a placeholder (by nothing when aRemove); the comment bodies go to aBodies, in text
/// order, removed or not.
std::u16string StashCodeComments(std::u16string_view aText, bool aPascal, bool aRemove,
                                 std::vector<std::u16string> &aBodies);

/// Stashes as StashCodeComments does and calls aVisit(line, bodies) for every line of
/// the stashed text (split as ForEachLine splits), with the bodies of that line's
/// placeholders, numbered from 0 on each line; the bodies are views into aText.
/// The line is the stash's own buffer: aVisit may change it.
void ForEachStashedLine(
    std::u16string_view aText, bool aPascal, bool aRemove,
    const std::function<void(std::u16string &, const std::vector<std::u16string_view> &)> &aVisit);

/// Appends aText from aFrom on to aOut with its placeholders restored as
/// RestoreCodeComments does, stopping between two characters, placeholders or
/// surrogate pairs once aOut holds aEnough characters; returns where it stopped
/// (aText's size when it is through).
std::size_t AppendRestoredComments(std::u16string &aOut, std::u16string_view aText,
                                   const std::vector<std::u16string_view> &aBodies, std::size_t aFrom = 0,
                                   std::size_t aEnough = std::u16string_view::npos);

/// The placeholder that stands for comment aIndex.
std::u16string CommentPlaceholder(std::size_t aIndex);

/// Replaces every placeholder of aText by "/*" + its body + "*/" and undoes the doubling.
std::u16string RestoreCodeComments(std::u16string_view aText, const std::vector<std::u16string> &aBodies);

/// Replaces every occurrence of aFrom by aTo, left to right, without overlap.
std::u16string ReplaceAllText(std::u16string_view aText, std::u16string_view aFrom, std::u16string_view aTo);

} // namespace QuodraEngine
