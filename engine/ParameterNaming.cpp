#include "ParameterNaming.h"

#include <unordered_map>
#include <unordered_set>

namespace QuodraEngine::CodeReading {

namespace {

std::u16string toText(int aValue)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + aValue % 10));
        aValue /= 10;
    } while (aValue > 0);
    return digits;
}

} // namespace

void StripQuotesAroundParameters(Events &aEvents)
{
    for (auto it = aEvents.begin(); it != aEvents.end(); ++it) {
        if (it->kind != EventKind::Param || it == aEvents.begin())
            continue;
        const auto before = std::prev(it);
        const auto after = std::next(it);
        if (after == aEvents.end() || before->kind != EventKind::Text || after->kind != EventKind::Text ||
            before->text.empty() || after->text.empty())
            continue;
        const char16_t quote = before->text.back();
        if ((quote == u'\'' || quote == u'"') && after->text.front() == quote) {
            before->text.pop_back();
            after->text.erase(0, 1);
        }
    }
}

// The same expression keeps its name; different expressions that suggest the same

void NameParameters(Events &aEvents, CodeLanguage aLanguage)
{
    const std::u16string prefix = aLanguage == CodeLanguage::Delphi ? u":" : u"@";
    std::unordered_map<std::u16string, std::u16string> byExpression;
    std::unordered_set<std::u16string> used;
    int unnamed = 0;
    for (Event &e : aEvents) {
        if (e.kind != EventKind::Param)
            continue;
        const auto known = byExpression.find(e.text);
        if (known != byExpression.end()) {
            e.name = known->second;
            continue;
        }
        std::u16string name = e.name;
        if (name.empty()) {
            do
                name = u"p" + toText(++unnamed);
            while (used.count(name));
        } else if (used.count(name)) {
            int suffix = 2;
            while (used.count(name + u"_" + toText(suffix)))
                ++suffix;
            name += u"_" + toText(suffix);
        }
        used.insert(name);
        byExpression.emplace(e.text, name);
        e.name = name;
    }
    for (Event &e : aEvents)
        if (e.kind == EventKind::Param)
            e.name = prefix + e.name;
}

} // namespace QuodraEngine::CodeReading
