/*
 * Builds an Aho-Corasick trie from the keyword lines, lowered to ASCII lowercase, with a
 * listed-twice keyword kept as one entry carrying a weight. The constructor then sets fail and
 * output links breadth first. CountHits walks the text once, follows each position's output chain
 * and judges every keyword only at its first occurrence.
 */
#include "classic/KeywordMatcher.h"

#include "TamoAsciiCase.h"

#include <algorithm>
#include <deque>
#include <map>

namespace QuodraEngine {

namespace {

char16_t LowerAscii(char16_t aChar)
{
    // Only A-Z is lowered; every other code unit, non-ASCII letters included, passes unchanged.
    return (aChar >= u'A' && aChar <= u'Z') ? aChar + (u'a' - u'A') : aChar;
}

} // namespace

int KeywordMatcher::Child(int aNode, char16_t aChar) const
{
    const auto &next = FNodes[static_cast<std::size_t>(aNode)].Next;
    // A binary search, which relies on Next staying sorted by the insertion in the constructor.
    const auto it = std::lower_bound(
        next.begin(), next.end(), aChar,
        [](const std::pair<char16_t, int> &aEntry, char16_t aChar) { return aEntry.first < aChar; });
    return (it != next.end() && it->first == aChar) ? it->second : -1;
}

KeywordMatcher::KeywordMatcher(const TStringList &aKeywords)
{
    // A keyword listed twice counts twice: one automaton entry with a weight.
    std::map<std::u16string, int> ids;
    for (const auto &line : aKeywords.Lines()) {
        if (line.empty())
            continue; // an empty keyword never matches
        const std::u16string keyword = Tamo::LowerAscii(line);
        // The id indexes FLength and FWeight; a second "select" line only raises its weight to 2,
        // so one hit of it adds 2.
        const auto [it, added] = ids.emplace(keyword, static_cast<int>(FLength.size()));
        if (!added) {
            ++FWeight[static_cast<std::size_t>(it->second)];
            continue;
        }
        FLength.push_back(keyword.size());
        FWeight.push_back(1);
        int node = 0;
        for (const char16_t c : keyword) {
            int next = Child(node, c);
            if (next < 0) {
                next = static_cast<int>(FNodes.size());
                FNodes.emplace_back();
                // Re-indexed after emplace_back, because growing FNodes may move every node and
                // its edge list.
                auto &edges = FNodes[static_cast<std::size_t>(node)].Next;
                // Inserting at upper_bound keeps the edges sorted, as Child's lower_bound needs.
                edges.insert(std::upper_bound(edges.begin(), edges.end(), std::make_pair(c, -1),
                                              [](const auto &aLeft, const auto &aRight) {
                                                  return aLeft.first < aRight.first;
                                              }),
                             {c, next});
            }
            node = next;
        }
        FNodes[static_cast<std::size_t>(node)].Output = it->second;
    }

    // Fail links breadth first.
    std::deque<int> queue;
    // Depth-one nodes fail to the root; breadth-first order settles each node's link before its
    // children read it.
    for (const auto &[c, next] : FNodes[0].Next) {
        FNodes[static_cast<std::size_t>(next)].Fail = 0;
        queue.push_back(next);
    }
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        const int fail = FNodes[static_cast<std::size_t>(node)].Fail;
        // Points to the nearest node on the fail chain with an output, so following OutputLink
        // visits every shorter keyword that ends at the same place.
        FNodes[static_cast<std::size_t>(node)].OutputLink =
            FNodes[static_cast<std::size_t>(fail)].Output >= 0
                ? fail
                : FNodes[static_cast<std::size_t>(fail)].OutputLink;
        const auto edges = FNodes[static_cast<std::size_t>(node)].Next;
        for (const auto &[c, next] : edges) {
            int f = fail;
            int target = Child(f, c);
            while (target < 0 && f != 0) {
                f = FNodes[static_cast<std::size_t>(f)].Fail;
                target = Child(f, c);
            }
            FNodes[static_cast<std::size_t>(next)].Fail = (target >= 0 && target != next) ? target : 0;
            queue.push_back(next);
        }
    }
}

int KeywordMatcher::CountHits(std::u16string_view aText, int aEnough) const
{
    const std::size_t keywords = FLength.size();
    if (keywords == 0)
        return 0;
    // One flag per distinct keyword; unseen reaching 0 ends the scan early.
    std::vector<char> seen(keywords, 0);
    std::size_t unseen = keywords;
    int hits = 0;
    int node = 0;
    for (std::size_t i = 0; i < aText.size() && unseen > 0; ++i) {
        const char16_t c = LowerAscii(aText[i]);
        int next = Child(node, c);
        while (next < 0 && node != 0) {
            node = FNodes[static_cast<std::size_t>(node)].Fail;
            next = Child(node, c);
        }
        // With no edge even from the root, the match restarts at the root.
        node = next < 0 ? 0 : next;
        // Every keyword ending here; the first time one is seen is its first occurrence.
        for (int k = FNodes[static_cast<std::size_t>(node)].Output >= 0
                         ? node
                         : FNodes[static_cast<std::size_t>(node)].OutputLink;
             k >= 0; k = FNodes[static_cast<std::size_t>(k)].OutputLink) {
            const auto id = static_cast<std::size_t>(FNodes[static_cast<std::size_t>(k)].Output);
            if (seen[id])
                continue;
            seen[id] = 1;
            --unseen;
            // For example, "from" (length 4) ending at i = 9 starts at 6.
            const std::size_t start = i + 1 - FLength[id];
            // A first occurrence at the very start is marked seen but not counted, so later
            // occurrences of that keyword never count either.
            if (start == 0)
                continue;
            const char16_t before = LowerAscii(aText[start - 1]);
            // Only an ASCII letter before blocks a hit; a digit or underscore does not.
            if (before >= u'a' && before <= u'z')
                continue;
            hits += FWeight[id];
            if (hits >= aEnough)
                return hits;
        }
    }
    return hits;
}

} // namespace QuodraEngine
