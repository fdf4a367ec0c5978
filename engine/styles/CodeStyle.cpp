/*
 * Maps each code style to its name and back; parsing compares against every style's name, so an
 * unknown name gives nullopt.
 */
#include "engine/CodeStyle.h"

namespace QuodraEngine {

std::string_view CodeStyleName(TCodeStyle aStyle)
{
    switch (aStyle) {
    case csConcat:
        return "concat";
    case csBreaks:
        return "breaks";
    case csLines:
        return "lines";
    case csMultiline:
        return "multiline";
    case csVerbatim:
        return "verbatim";
    }
    // A value outside the listed styles is named concat.
    return "concat";
}

std::optional<TCodeStyle> ParseCodeStyle(std::string_view aName)
{
    for (const TCodeStyle style : {csConcat, csBreaks, csLines, csMultiline, csVerbatim}) {
        if (CodeStyleName(style) == aName)
            return style;
    }
    return std::nullopt;
}

} // namespace QuodraEngine
