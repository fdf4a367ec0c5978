#include "CodeReader.h"
#include "TamoAsciiCase.h"

#include <algorithm>
#include <array>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace QuodraEngine {

namespace {

// ---- shared helpers ----

template <std::size_t N>
bool isOneOf(std::u16string_view aWord, const std::array<std::u16string_view, N> &aSet)
{
    for (const auto &word : aSet)
        if (Tamo::EqualsIgnoreAsciiCase(aWord, word))
            return true;
    return false;
}

bool isSymbol(const CodeToken *aToken, std::u16string_view aText)
{
    return aToken && aToken->kind == CodeTokenKind::Symbol && aToken->text == aText;
}

bool isAssignment(std::u16string_view aSymbol, CodeLanguage aLanguage)
{
    if (aSymbol == u"+=")
        return true;
    return aLanguage == CodeLanguage::Delphi ? aSymbol == u":=" : (aSymbol == u"=" || aSymbol == u"?\?=");
}

// Words that end an expression: statements and clauses around the string-building code.
bool isStatementKeyword(std::u16string_view aWord, CodeLanguage aLanguage)
{
    static constexpr std::array<std::u16string_view, 33> delphi{
        u"then",      u"do",       u"else",   u"begin",   u"end",       u"of",   u"if",  u"while",  u"until",
        u"repeat",    u"try",      u"except", u"finally", u"with",      u"case", u"var", u"const",  u"and",
        u"or",        u"not",      u"xor",    u"raise",   u"exit",      u"for",  u"to",  u"downto", u"in",
        u"procedure", u"function", u"uses",   u"type",    u"inherited", u"out"};
    static constexpr std::array<std::u16string_view, 20> csharp{
        u"return", u"if",      u"else", u"while",  u"for", u"foreach", u"using", u"var", u"await", u"throw",
        u"case",   u"default", u"do",   u"switch", u"in",  u"is",      u"as",    u"out", u"ref",   u"yield"};
    if (aLanguage == CodeLanguage::Delphi)
        return isOneOf(aWord, delphi);
    for (const auto &word : csharp)
        if (aWord == word)
            return true;
    return false;
}

// Calls whose string arguments name fields, parameters or messages, never SQL.
bool isNonSqlCall(std::u16string_view aCallee, std::u16string_view aQualifier)
{
    static constexpr std::array<std::u16string_view, 16> callees{
        u"ParamByName", u"FieldByName", u"FindField", u"FindParam",  u"AddWithValue", u"ShowMessage",
        u"MessageDlg",  u"MessageBox",  u"WriteLine", u"Write",      u"Assert",       u"GetOrdinal",
        u"GetString",   u"Locate",      u"nameof",    u"ParamValues"};
    static constexpr std::array<std::u16string_view, 8> qualifiers{
        u"Parameters", u"Params", u"Console", u"Debug", u"Trace", u"Logger", u"Log", u"Fields"};
    if (isOneOf(aCallee, callees) || isOneOf(aQualifier, qualifiers))
        return true;
    const auto endsWith = [](std::u16string_view aWord, std::u16string_view aEnd) {
        return aWord.size() >= aEnd.size() &&
               Tamo::EqualsIgnoreAsciiCase(aWord.substr(aWord.size() - aEnd.size()), aEnd);
    };
    // new SqlParameter("@id", ...), raise EMyError.Create('...'), Exception.Create(...)
    return endsWith(aCallee, u"Parameter") || endsWith(aQualifier, u"Exception") ||
           endsWith(aQualifier, u"Error");
}

// ---- events: what the code contributes to the SQL, in source order ----

enum class EventKind
{
    Text,
    Param,
    Break
};

struct Event
{
    EventKind kind = EventKind::Text;
    std::size_t pos = 0;
    std::u16string text; // Text: the content; Param: the expression, as a key
    std::u16string name; // Param: the suggested name
    int chain = 0;       // Text, Param: the chain of operands it comes from
};

using Events = std::list<Event>;

constexpr std::size_t kKeyLimit = 256;  // expressions compare by this much of their text
constexpr std::size_t kMaxDepth = 4096; // nesting of brackets the reader follows

void appendKey(std::u16string &aKey, std::u16string_view aText)
{
    if (aKey.size() < kKeyLimit)
        aKey.append(aText.substr(0, kKeyLimit - aKey.size()));
}

// One level of brackets: the chains of operands joined by "+" that it holds.
struct Frame
{
    char16_t closer = 0; // ')' or ']'; 0 for the whole text
    bool dropped = false;
    bool lineAdd = false;    // Delphi's Strings.Add: one line per call
    bool appendLine = false; // AppendLine: a line break after its argument
    Events out;              // what the finished chains contribute
    ParameterNamer groupNames;
    std::u16string groupKey;

    // The chain being read.
    Events sqlItems;   // its contribution when it turns out to hold a literal
    Events childItems; // its contribution otherwise: what its brackets hold
    bool chainHasLiteral = false;
    bool firstOperand = true;
    std::u16string target;      // the variable the statement assigns to
    bool dropChain = false;     // the chain assigns to a parameter or field value: no SQL
    bool inCondition = false;   // Delphi: between if/while/until/case and then/do/of
    bool conditionNext = false; // C#: the next bracket holds a condition

    // The operand being read.
    bool started = false;
    bool pureLiteral = false;
    bool literalSuffix = false; // a member access on a literal: "...".ToUpper()
    bool lastWasWord = false;
    std::size_t operandPos = 0;
    Events operandLiteral;
    Events operandChildren;
    ParameterNamer names;
    std::u16string key;
    std::u16string path;        // the dotted name the operand is, for the assignment target
    bool operandDenied = false; // it names a parameter or a field: ParamByName(...), Parameters[...]
};

class Reader
{
public:
    Reader(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments)
        : FLanguage(aLanguage), FRemoveComments(aRemoveComments), FTokens(LexCode(aCode, aLanguage))
    {}

    std::vector<std::u16string> run()
    {
        Events events = isFormFile() ? readFormFile() : readCode();
        stripQuotesAroundParameters(events);
        nameParameters(events);
        return write(events);
    }

private:
    CodeLanguage FLanguage;
    bool FRemoveComments;
    std::vector<CodeToken> FTokens;
    std::vector<const CodeToken *> FNewlines;
    std::vector<const CodeToken *> FComments;
    std::vector<bool> FCommentInChain;
    int FChains = 0;
    std::size_t FOverflow = 0; // brackets opened beyond kMaxDepth and not closed yet

    // ---- code ----

    Events readCode()
    {
        std::vector<Frame> stack(1);
        const CodeToken *prev = nullptr;  // the last significant token
        const CodeToken *prev2 = nullptr; // and the two before it
        const CodeToken *prev3 = nullptr;
        std::size_t heldNewlines = 0; // code line breaks after a "+" that a multi-line string may join over
        for (const CodeToken &token : FTokens) {
            if (token.kind == CodeTokenKind::Newline) {
                // A multi-line string brings its own line breaks: the code's line break
                // between it and a piece joined to it by "+" is layout, as for the compiler.
                if (isSymbol(prev, u"+") && prev2 && prev2->multiLine)
                    continue;
                FNewlines.push_back(&token);
                heldNewlines = isSymbol(prev, u"+") ? heldNewlines + 1 : 0;
                continue;
            }
            if (token.kind != CodeTokenKind::Comment) {
                if (token.multiLine)
                    FNewlines.resize(FNewlines.size() - heldNewlines);
                heldNewlines = 0;
            }
            if (token.kind == CodeTokenKind::Comment) {
                if (!FRemoveComments && !token.directive) {
                    FComments.push_back(&token);
                    // Inside a chain of literals a comment line's indentation is the SQL's.
                    const Frame &top = stack.back();
                    FCommentInChain.push_back(top.chainHasLiteral || (top.started && top.pureLiteral));
                }
                continue;
            }
            Frame &f = stack.back();
            switch (token.kind) {
            case CodeTokenKind::String:
                if (f.started && !(f.pureLiteral && !f.literalSuffix))
                    finishChain(f);
                startLiteral(f, token);
                break;
            case CodeTokenKind::Identifier:
                if (isStatementKeyword(token.text, FLanguage)) {
                    finishChain(f);
                    f.target.clear();
                    conditionKeyword(f, token.text);
                    break;
                }
                word(f, token, true);
                break;
            case CodeTokenKind::Other:
                word(f, token, false);
                break;
            case CodeTokenKind::Symbol:
                symbol(stack, token, prev, prev2, prev3);
                break;
            default:
                break;
            }
            prev3 = prev2;
            prev2 = prev;
            prev = &token;
        }
        while (stack.size() > 1)
            closeFrame(stack, FTokens.empty() ? 0 : FTokens.back().pos);
        finishChain(stack.back());
        return std::move(stack.back().out);
    }

    // Literals in conditions are compared with, never part of the SQL.
    void conditionKeyword(Frame &f, std::u16string_view aWord)
    {
        if (FLanguage == CodeLanguage::Delphi) {
            static constexpr std::array<std::u16string_view, 4> opening{u"if", u"while", u"until", u"case"};
            f.inCondition = isOneOf(aWord, opening);
        } else {
            f.conditionNext = aWord == u"if" || aWord == u"while" || aWord == u"switch";
        }
    }

    void startOperand(Frame &f, std::size_t aPos)
    {
        f.started = true;
        f.pureLiteral = false;
        f.operandPos = aPos;
    }

    void startLiteral(Frame &f, const CodeToken &aToken)
    {
        if (!f.started) {
            f.started = true;
            f.pureLiteral = true;
            f.operandPos = aToken.pos;
        }
        for (const StringSegment &segment : aToken.segments) {
            Event e;
            e.pos = aToken.pos;
            if (segment.hole) {
                e.kind = EventKind::Param;
                e.text = segment.text;
                e.name = ParameterNameOf(segment.text);
            } else {
                e.text = segment.text;
                f.groupNames.Take(segment.text);
                appendKey(f.groupKey, u"'");
                appendKey(f.groupKey, segment.text);
            }
            f.operandLiteral.push_back(std::move(e));
        }
    }

    void word(Frame &f, const CodeToken &aToken, bool aIdentifier)
    {
        if (f.started && f.pureLiteral && !f.literalSuffix)
            finishChain(f); // a literal followed by a word: a new statement without a separator
        if (!f.started)
            startOperand(f, aToken.pos);
        if (f.pureLiteral)
            return; // the member access on a literal adds nothing
        if (aIdentifier) {
            if (aToken.text == u"Parameters" || aToken.text == u"Params")
                f.operandDenied = true;
            f.names.Take(aToken.text);
            f.groupNames.Take(aToken.text);
            // A declaration "string sql" names the variable by its last word.
            if (f.lastWasWord)
                f.path.clear();
            f.path += aToken.text;
        }
        f.lastWasWord = true;
        appendKey(f.key, aToken.text);
        appendKey(f.groupKey, aToken.text);
    }

    void symbol(std::vector<Frame> &aStack, const CodeToken &aToken, const CodeToken *aPrev,
                const CodeToken *aPrev2, const CodeToken *aPrev3)
    {
        Frame &f = aStack.back();
        const std::u16string_view s = aToken.text;
        if (s == u"(" || s == u"[") {
            const bool onLiteral = f.started && f.pureLiteral;
            if (onLiteral && !f.literalSuffix)
                finishChain(f);
            Frame &current = aStack.back();
            const bool callOnLiteral = current.started && current.pureLiteral && current.literalSuffix;
            if (!current.started)
                startOperand(current, aToken.pos);
            current.lastWasWord = false;
            if (aStack.size() >= kMaxDepth) {
                // Deeper brackets than any code has: count them, read them as plain symbols.
                ++FOverflow;
                appendKey(current.key, s);
                return;
            }
            Frame child;
            child.closer = s == u"(" ? u')' : u']';
            std::u16string_view callee;
            std::u16string_view qualifier;
            if (aPrev && aPrev->kind == CodeTokenKind::Identifier) {
                callee = aPrev->text;
                if (isSymbol(aPrev2, u".") && aPrev3 && aPrev3->kind == CodeTokenKind::Identifier)
                    qualifier = aPrev3->text;
            }
            const bool denied = isNonSqlCall(callee, qualifier);
            current.operandDenied = current.operandDenied || denied;
            child.dropped = s == u"[" || callOnLiteral || denied || current.conditionNext;
            current.conditionNext = false;
            child.lineAdd = FLanguage == CodeLanguage::Delphi && Tamo::EqualsIgnoreAsciiCase(callee, u"Add");
            child.appendLine = callee == u"AppendLine";
            aStack.push_back(std::move(child));
            return;
        }
        if (s == u")" || s == u"]") {
            if (FOverflow > 0) {
                --FOverflow;
                appendKey(f.key, s);
            } else if (aStack.size() > 1) {
                closeFrame(aStack, aToken.pos);
            } else {
                finishChain(f);
                f.target.clear();
            }
            return;
        }
        if (s == u"+") {
            finishOperand(f);
            return;
        }
        if (s == u".") {
            if (f.started && f.pureLiteral) {
                f.literalSuffix = true;
            } else if (f.started) {
                f.path += u'.';
                f.lastWasWord = false;
                appendKey(f.key, s);
            }
            return;
        }
        static constexpr std::array<std::u16string_view, 21> terminators{
            u";",  u",",  u":=", u"=", u"+=", u"-=", u"*=", u"/=", u"==", u"!=", u"<>",
            u"<=", u">=", u"=>", u"?", u":",  u"{",  u"}",  u"&&", u"||", u"??"};
        if (isOneOf(s, terminators) || s == u"?\?=") {
            const bool assignment = isAssignment(s, FLanguage);
            const bool single = f.started && !f.pureLiteral && f.firstOperand;
            std::u16string target = assignment && single ? f.path : std::u16string();
            const bool deniedTarget = assignment && f.operandDenied;
            finishChain(f);
            f.target = std::move(target);
            f.dropChain = deniedTarget;
            if (s == u";")
                f.inCondition = false;
            return;
        }
        // Any other operator belongs to the expression it stands in.
        if (f.started && f.pureLiteral && !f.literalSuffix)
            finishChain(f);
        if (!f.started)
            startOperand(f, aToken.pos);
        f.lastWasWord = false;
        appendKey(f.key, s);
        appendKey(f.groupKey, s);
    }

    void closeFrame(std::vector<Frame> &aStack, std::size_t aPos)
    {
        Frame child = std::move(aStack.back());
        aStack.pop_back();
        finishChain(child);
        Events result = std::move(child.out);
        if (child.appendLine) {
            result.push_back(Event{EventKind::Break, aPos, {}, {}});
        } else if (child.lineAdd && !result.empty()) {
            result.push_back(Event{EventKind::Break, aPos, {}, {}});
        }
        if (child.dropped)
            result.clear();
        Frame &parent = aStack.back();
        parent.operandChildren.splice(parent.operandChildren.end(), result);
        // An index says less about the value than what it indexes: AFieldNames[i] is AFieldNames.
        if (child.closer != u']') {
            parent.names.Merge(child.groupNames);
            parent.groupNames.Merge(child.groupNames);
        }
        appendKey(parent.key, u"(");
        appendKey(parent.key, child.groupKey);
        appendKey(parent.key, u")");
        appendKey(parent.groupKey, u"(");
        appendKey(parent.groupKey, child.groupKey);
        appendKey(parent.groupKey, u")");
        parent.lastWasWord = false;
    }

    void finishOperand(Frame &f)
    {
        if (!f.started)
            return;
        if (f.pureLiteral) {
            f.chainHasLiteral = true;
            f.sqlItems.splice(f.sqlItems.end(), f.operandLiteral);
        } else {
            const bool selfReference = f.firstOperand && !f.target.empty() && f.path == f.target;
            if (!selfReference)
                f.sqlItems.push_back(Event{EventKind::Param, f.operandPos, f.key, f.names.Name()});
            f.childItems.splice(f.childItems.end(), f.operandChildren);
        }
        f.firstOperand = false;
        f.started = false;
        f.pureLiteral = false;
        f.literalSuffix = false;
        f.lastWasWord = false;
        f.operandLiteral.clear();
        f.operandChildren.clear();
        f.names.Clear();
        f.key.clear();
        f.path.clear();
        f.operandDenied = false;
    }

    void finishChain(Frame &f)
    {
        finishOperand(f);
        if (f.chainHasLiteral) {
            ++FChains;
            for (Event &e : f.sqlItems)
                e.chain = FChains;
        }
        if (!f.dropChain && !f.inCondition)
            f.out.splice(f.out.end(), f.chainHasLiteral ? f.sqlItems : f.childItems);
        f.dropChain = false;
        f.sqlItems.clear();
        f.childItems.clear();
        f.chainHasLiteral = false;
        f.firstOperand = true;
    }

    // ---- form files: SQL.Strings = ( '...' '...' ) ----

    bool isFormFile() const
    {
        if (FLanguage != CodeLanguage::Delphi)
            return false;
        for (std::size_t k = 0; k + 2 < FTokens.size(); ++k) {
            const CodeToken &t = FTokens[k];
            if (t.kind == CodeTokenKind::Identifier && t.text.size() >= 7 &&
                Tamo::EqualsIgnoreAsciiCase(std::u16string_view(t.text).substr(t.text.size() - 7),
                                            u"Strings") &&
                isSymbol(&FTokens[k + 1], u"=") && isSymbol(&FTokens[k + 2], u"("))
                return true;
        }
        return false;
    }

    // Each item of a list property is a line; "+" continues an item that the form
    // designer split over several lines of the file. Lists follow one another with a
    // blank line between them.
    Events readFormFile()
    {
        Events events;
        bool first = true;
        for (std::size_t k = 0; k + 2 < FTokens.size(); ++k) {
            const CodeToken &t = FTokens[k];
            if (!(t.kind == CodeTokenKind::Identifier && t.text.size() >= 7 &&
                  Tamo::EqualsIgnoreAsciiCase(std::u16string_view(t.text).substr(t.text.size() - 7),
                                              u"Strings") &&
                  isSymbol(&FTokens[k + 1], u"=") && isSymbol(&FTokens[k + 2], u"(")))
                continue;
            if (!first) {
                events.push_back(Event{EventKind::Break, t.pos, {}, {}});
                events.push_back(Event{EventKind::Break, t.pos, {}, {}});
            }
            first = false;
            k += 3;
            bool continued = true;
            for (; k < FTokens.size() && !isSymbol(&FTokens[k], u")"); ++k) {
                const CodeToken &item = FTokens[k];
                if (item.kind == CodeTokenKind::String) {
                    if (!continued)
                        events.push_back(Event{EventKind::Break, item.pos, {}, {}});
                    for (const StringSegment &segment : item.segments)
                        events.push_back(Event{EventKind::Text, item.pos, segment.text, {}});
                    continued = false;
                } else if (isSymbol(&item, u"+")) {
                    continued = true;
                }
            }
        }
        return events;
    }

    // ---- from events to lines ----

    // '...''' + x + '''...' : the quotes around a parameter go, so that it stays a parameter.
    static void stripQuotesAroundParameters(Events &aEvents)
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
    // name get a number; expressions that suggest none are p1, p2 and so on.
    void nameParameters(Events &aEvents) const
    {
        const std::u16string prefix = FLanguage == CodeLanguage::Delphi ? u":" : u"@";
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

    static std::u16string toText(int aValue)
    {
        std::u16string digits;
        do {
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + aValue % 10));
            aValue /= 10;
        } while (aValue > 0);
        return digits;
    }

    // Writes the events with the comments and the code's line breaks merged in by
    // position. A line break of the code between two pieces is one line break of the
    // SQL (one more for every blank code line); line breaks the pieces themselves
    // bring at that place (a literal's "\r\n", sLineBreak, AppendLine) count towards it.
    std::vector<std::u16string> write(const Events &aEvents) const
    {
        Writer w(FLanguage == CodeLanguage::Delphi);
        auto event = aEvents.begin();
        std::size_t comment = 0;
        std::size_t newline = 0;
        constexpr std::size_t end = static_cast<std::size_t>(-1);
        for (;;) {
            const std::size_t eventPos = event != aEvents.end() ? event->pos : end;
            const std::size_t commentPos = comment < FComments.size() ? FComments[comment]->pos : end;
            const std::size_t newlinePos = newline < FNewlines.size() ? FNewlines[newline]->pos : end;
            if (eventPos == end && commentPos == end && newlinePos == end)
                break;
            if (newlinePos < eventPos && newlinePos < commentPos) {
                w.codeNewline(FNewlines[newline++]->blankLine);
            } else if (commentPos < eventPos) {
                w.comment(*FComments[comment], FCommentInChain[comment]);
                ++comment;
            } else {
                switch (event->kind) {
                case EventKind::Text:
                    w.piece(event->chain);
                    w.text(event->text);
                    break;
                case EventKind::Param:
                    w.piece(event->chain);
                    w.text(event->name);
                    break;
                case EventKind::Break:
                    w.explicitBreak();
                    break;
                }
                ++event;
            }
        }
        return w.finish();
    }

    class Writer
    {
    public:
        explicit Writer(bool aDelphi) : FDelphi(aDelphi) {}

        // Blank code lines count only inside one chain of literals: between two
        // statements they are the code's layout, not the SQL's.
        void piece(int aChain)
        {
            if (aChain != FChain)
                FPendingBlank = 0;
            FChain = aChain;
        }

        void codeNewline(bool aBlank)
        {
            ++FPendingNewlines;
            FPendingBlank += aBlank ? 1 : 0;
        }

        // A break a call asks for (Add, AppendLine): it waits for the next piece, so that a
        // comment later on the same code line stays on the SQL line it belongs to.
        void explicitBreak()
        {
            if (FContentSeen)
                ++FPendingExplicit;
        }

        void text(std::u16string_view aText, bool aSettle = true)
        {
            for (std::size_t k = 0; k < aText.size(); ++k) {
                const char16_t c = aText[k];
                if (c == u'\r' || c == u'\n') {
                    if (c == u'\r' && k + 1 < aText.size() && aText[k + 1] == u'\n')
                        ++k;
                    if (FContentSeen)
                        lineBreak();
                    else
                        FLine.clear(); // blanks of a line before the first one with SQL
                    continue;
                }
                character(c, aSettle);
            }
        }

        void comment(const CodeToken &aComment, bool aKeepIndent)
        {
            if (FPendingNewlines > 0 || FBreakAfterComment)
                settlePending();
            if (FLine.empty()) {
                if (aKeepIndent)
                    FLine.append(aComment.indent); // a comment line inside the SQL keeps its indentation
            } else if (FLine.back() > u' ') {
                FLine += u' ';
            }
            if (aComment.lineComment) {
                // "///" opens a documentation comment: its third slash is no text. Other
                // slashes pair up as the dashes SQL writes ("--  -----" became "//  /////").
                std::u16string_view body = aComment.text;
                if (body.starts_with(u"/") && !body.starts_with(u"//"))
                    body.remove_prefix(1);
                std::u16string dashed(body);
                for (std::size_t k = dashed.find(u"//"); k != std::u16string::npos;
                     k = dashed.find(u"//", k + 2))
                    dashed.replace(k, 2, u"--");
                text(u"--", false);
                text(dashed, false);
                FBreakAfterComment = true;
            } else {
                // A Delphi comment that starts with "$" is written with a space before it, so
                // that it is no compiler directive; the space is not the comment's.
                std::u16string_view body = aComment.text;
                if (FDelphi && body.starts_with(u" $"))
                    body.remove_prefix(1);
                text(u"/*", false);
                text(body, false);
                text(u"*/", false);
            }
        }

        std::vector<std::u16string> finish()
        {
            FLines.push_back(trimRight(FLine));
            while (!FLines.empty() && FLines.back().empty())
                FLines.pop_back();
            std::size_t first = 0;
            while (first < FLines.size() && FLines[first].empty())
                ++first;
            FLines.erase(FLines.begin(), FLines.begin() + static_cast<std::ptrdiff_t>(first));
            dedent();
            return std::move(FLines);
        }

    private:
        std::vector<std::u16string> FLines;
        std::u16string FLine;
        bool FContentSeen = false;
        int FBreaksSinceContent = 0;
        int FPendingNewlines = 0;
        int FPendingBlank = 0;
        int FPendingExplicit = 0;
        int FChain = -1;
        bool FDelphi;
        bool FBreakAfterComment = false;

        static std::u16string trimRight(const std::u16string &aLine)
        {
            std::size_t end = aLine.size();
            while (end > 0 && aLine[end - 1] <= u' ')
                --end;
            return aLine.substr(0, end);
        }

        void lineBreak()
        {
            FLines.push_back(trimRight(FLine));
            FLine.clear();
            ++FBreaksSinceContent;
        }

        // The line breaks the code asked for since the last piece, less those that
        // the pieces brought themselves.
        void settlePending()
        {
            if (FContentSeen) {
                int required = FPendingNewlines > 0 ? 1 + FPendingBlank : 0;
                required = std::max(required, FBreaksSinceContent + FPendingExplicit);
                if (FBreakAfterComment)
                    required = std::max(required, 1);
                while (FBreaksSinceContent < required)
                    lineBreak();
            }
            FPendingNewlines = 0;
            FPendingBlank = 0;
            FPendingExplicit = 0;
            FBreakAfterComment = false;
        }

        void character(char16_t c, bool aSettle)
        {
            if (aSettle && (FPendingNewlines > 0 || FPendingExplicit > 0 || FBreakAfterComment))
                settlePending();
            FLine += c;
            if (c != u' ' && c != u'\t') {
                FContentSeen = true;
                FBreaksSinceContent = 0;
            }
        }

        // Indentation that every line shares goes.
        void dedent()
        {
            std::u16string_view common;
            bool any = false;
            for (const auto &line : FLines) {
                if (line.empty())
                    continue;
                std::size_t blanks = 0;
                while (blanks < line.size() && (line[blanks] == u' ' || line[blanks] == u'\t'))
                    ++blanks;
                const std::u16string_view indent(line.data(), blanks);
                if (!any) {
                    common = indent;
                    any = true;
                    continue;
                }
                std::size_t same = 0;
                while (same < common.size() && same < indent.size() && common[same] == indent[same])
                    ++same;
                common = common.substr(0, same);
            }
            if (common.empty())
                return;
            const std::size_t drop = common.size();
            for (auto &line : FLines)
                if (!line.empty())
                    line.erase(0, drop);
        }
    };
};

// ---- recognition ----

// Words that only SQL uses, looked for in the code around the literals.
bool isSqlOnlyWord(std::u16string_view aWord)
{
    static constexpr std::array<std::u16string_view, 21> words{
        u"select", u"from", u"where", u"insert",   u"into",   u"update",  u"delete",
        u"values", u"join", u"union", u"having",   u"group",  u"order",   u"create",
        u"alter",  u"drop", u"table", u"distinct", u"exists", u"between", u"truncate"};
    return isOneOf(aWord, words);
}

// The common glue of clauses; English has most of them too, so they count only in
// literals that hold SQL-only words as well.
bool isGlueWord(std::u16string_view aWord)
{
    static constexpr std::array<std::u16string_view, 26> glue{
        u"and",     u"or",   u"not",   u"null",  u"like", u"in",     u"is",      u"set",     u"on",
        u"as",      u"by",   u"inner", u"outer", u"left", u"right",  u"case",    u"when",    u"then",
        u"declare", u"exec", u"limit", u"top",   u"show", u"pragma", u"explain", u"describe"};
    return isOneOf(aWord, glue);
}

struct SqlWords
{
    int only = 0; // SQL-only words
    int glue = 0;
};

// Verbs that open a statement: SQL when they open a literal ('SHOW ENGINES').
bool isStatementVerb(std::u16string_view aWord)
{
    static constexpr std::array<std::u16string_view, 10> verbs{u"show",   u"pragma",  u"explain", u"describe",
                                                               u"exec",   u"execute", u"merge",   u"grant",
                                                               u"revoke", u"set"};
    return isOneOf(aWord, verbs);
}

bool isIdentifierStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// SQL words in a literal, and parameter markers (= @id, (:name) as SQL-only words.
SqlWords countSqlWords(std::u16string_view aText)
{
    SqlWords count;
    bool first = true;
    for (std::size_t k = 0; k + 1 < aText.size(); ++k) {
        const char16_t c = aText[k];
        if ((c == u'@' || c == u':') && isIdentifierStart(aText[k + 1])) {
            const char16_t before = k > 0 ? aText[k - 1] : u' ';
            if (before == u' ' || before == u'(' || before == u',' || before == u'=' || before == u'<' ||
                before == u'>' || before == u'\t')
                ++count.only;
        }
    }
    std::size_t k = 0;
    const std::size_t n = aText.size();
    while (k < n) {
        const char16_t c = aText[k];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter) {
            ++k;
            continue;
        }
        const std::size_t from = k;
        while (k < n && ((aText[k] >= u'a' && aText[k] <= u'z') || (aText[k] >= u'A' && aText[k] <= u'Z') ||
                         aText[k] == u'_' || (aText[k] >= u'0' && aText[k] <= u'9')))
            ++k;
        const std::u16string_view word = aText.substr(from, k - from);
        const bool opening = first;
        first = false;
        if (isSqlOnlyWord(word) || (opening && isStatementVerb(word)))
            ++count.only;
        else if (isGlueWord(word))
            ++count.glue;
    }
    return count;
}

struct Evidence
{
    bool valid = true;
    bool structure = false; // literals used the way code uses them
    bool joined = false;    // quoted literals joined by "+"
    int sqlInside = 0;      // SQL-only words inside the literals
    int glueInside = 0;     // glue words inside them
    int sqlOutside = 0;     // SQL-only words outside them
};

Evidence gatherEvidence(std::u16string_view aText, CodeLanguage aLanguage)
{
    Evidence evidence;
    const std::vector<CodeToken> tokens = LexCode(aText, aLanguage);
    std::vector<const CodeToken *> significant;
    significant.reserve(tokens.size());
    for (const CodeToken &t : tokens)
        if (t.kind != CodeTokenKind::Newline && t.kind != CodeTokenKind::Comment)
            significant.push_back(&t);
    bool anyLiteral = false;
    bool anyWord = false;
    const std::size_t n = significant.size();
    for (std::size_t k = 0; k < n; ++k) {
        const CodeToken &t = *significant[k];
        const CodeToken *before = k > 0 ? significant[k - 1] : nullptr;
        const CodeToken *after = k + 1 < n ? significant[k + 1] : nullptr;
        if (t.malformed) {
            evidence.valid = false;
            return evidence;
        }
        if (t.kind == CodeTokenKind::Identifier) {
            anyWord = true;
            evidence.sqlOutside += isSqlOnlyWord(t.text) ? 1 : 0;
            if (aLanguage == CodeLanguage::Delphi && t.text.size() >= 7 &&
                Tamo::EqualsIgnoreAsciiCase(std::u16string_view(t.text).substr(t.text.size() - 7),
                                            u"Strings") &&
                isSymbol(after, u"=") && k + 2 < n && isSymbol(significant[k + 2], u"("))
                evidence.structure = true;
            continue;
        }
        if (t.kind != CodeTokenKind::String)
            continue;
        anyLiteral = true;
        SqlWords words;
        for (const StringSegment &segment : t.segments) {
            if (segment.hole)
                continue;
            const SqlWords inSegment = countSqlWords(segment.text);
            words.only += inSegment.only;
            words.glue += inSegment.glue;
        }
        evidence.sqlInside += words.only;
        evidence.glueInside += words.glue;
        // Character codes alone (#13, #1021873) are no quoted text.
        const bool quoted = t.segments.size() != 1 || aText.substr(t.pos, 1) != u"#";
        if (quoted && (isSymbol(before, u"+") || isSymbol(after, u"+")))
            evidence.joined = true;
        // A call's argument; not after SQL's own words: VALUES ('a'), IN ('a'), SET('a', 'b').
        const bool callArgument =
            isSymbol(before, u"(") && k >= 2 && significant[k - 2]->kind == CodeTokenKind::Identifier &&
            ((k >= 3 && isSymbol(significant[k - 3], u".")) ||
             (!isSqlOnlyWord(significant[k - 2]->text) && !isGlueWord(significant[k - 2]->text)));
        const bool assigned =
            before && before->kind == CodeTokenKind::Symbol && isAssignment(before->text, aLanguage);
        const bool returned =
            before && before->kind == CodeTokenKind::Identifier && before->text == u"return";
        // A form file's property: CommandText = 'select ...'.
        const bool property = aLanguage == CodeLanguage::Delphi && isSymbol(before, u"=") &&
                              words.only >= 1 && words.only + words.glue >= 2;
        if (t.special || isSymbol(before, u"+") || isSymbol(after, u"+") || isSymbol(after, u";") ||
            callArgument || assigned || returned || property)
            evidence.structure = true;
    }
    if (!anyLiteral)
        evidence.valid = false;
    // Nothing but literals and punctuation: a literal standing alone is code too.
    if (anyLiteral && !anyWord)
        evidence.structure = true;
    return evidence;
}

// Code builds SQL when its literals hold more SQL than the code around them (glue
// words count once the literals hold SQL-only words); code that joins quoted pieces
// of a fragment without a single SQL word (", a = :a") counts too, as long as no SQL
// word stands outside its literals.
bool accepts(const Evidence &aEvidence)
{
    if (!aEvidence.valid || !aEvidence.structure)
        return false;
    const int inside = aEvidence.sqlInside > 0 ? aEvidence.sqlInside + aEvidence.glueInside : 0;
    if (inside > aEvidence.sqlOutside)
        return true;
    return inside == 0 && aEvidence.sqlOutside == 0 && aEvidence.joined;
}

} // namespace

std::vector<std::u16string> ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage,
                                            bool aRemoveComments)
{
    return Reader(aCode, aLanguage, aRemoveComments).run();
}

bool IsSqlBuildingCode(std::u16string_view aText, CodeLanguage aLanguage)
{
    return accepts(gatherEvidence(aText, aLanguage));
}

std::optional<CodeLanguage> RecogniseSqlBuildingCode(std::u16string_view aText)
{
    const Evidence delphi = gatherEvidence(aText, CodeLanguage::Delphi);
    const Evidence csharp = gatherEvidence(aText, CodeLanguage::CSharp);
    const bool isDelphi = accepts(delphi);
    const bool isCSharp = accepts(csharp);
    if (isDelphi && isCSharp)
        return csharp.sqlInside > delphi.sqlInside ? CodeLanguage::CSharp : CodeLanguage::Delphi;
    if (isDelphi)
        return CodeLanguage::Delphi;
    if (isCSharp)
        return CodeLanguage::CSharp;
    return std::nullopt;
}

} // namespace QuodraEngine
