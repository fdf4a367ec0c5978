#pragma once

// The parameter name an expression spliced into SQL suggests.

#include <string>
#include <string_view>

namespace QuodraEngine {

/// The name an expression's text suggests for a parameter: its last identifier,
/// passing over trailing conversions such as ToString or AsInteger; empty when it has
/// none. A string literal that reads as an identifier counts as one
/// (FieldByName('id').AsInteger gives "id").
std::u16string ParameterNameOf(std::u16string_view aExpression);

/// Collects, word by word in text order, the parameter name an expression suggests
/// (the rule of ParameterNameOf).
class ParameterNamer
{
public:
    /// An identifier, or the content of a string literal (taken only when it reads as one).
    void Take(std::u16string_view aWord);
    /// The words of an expression that stands after everything taken so far.
    void Merge(const ParameterNamer &aLater);
    std::u16string Name() const { return FBest.empty() ? FConversion : FBest; }
    void Clear()
    {
        FBest.clear();
        FConversion.clear();
    }

private:
    std::u16string FBest;
    std::u16string FConversion;
};

} // namespace QuodraEngine
