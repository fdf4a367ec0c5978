#include "reader/StatementReader.h"
#include "TamoAsciiCase.h"
#include "reader/CodeWords.h"
#include "reader/ParameterNamer.h"

#include <array>

namespace QuodraEngine::CodeReading {

namespace {

constexpr std::size_t kKeyLimit = 256;  // expressions compare by this much of their text
constexpr std::size_t kMaxDepth = 4096; // nesting of brackets the reader follows

void AppendKey(std::u16string &aKey, std::u16string_view aText)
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
    bool appendCall = false; // Append, AppendLine, Delphi's Add: its arguments are added to the text
    bool bottom = false;     // the whole text's level, whose events go on as they are read
    Events out;              // what the finished chains contribute
    // What the whole bracket says, for the operand it stands in: never read for the
    // whole text's level, so not kept there.
    ParameterNamer groupNames;
    std::u16string groupKey;

    // The chain being read.
    Events sqlItems;   // its contribution when it turns out to hold a literal
    Events childItems; // its contribution otherwise: what its brackets hold
    bool chainHasLiteral = false;
    int chainId = 0; // tells the chains apart, once it holds a literal
    bool firstOperand = true;
    std::u16string target;      // the variable the statement assigns to
    bool dropChain = false;     // the chain assigns to a parameter or field value: no SQL
    bool inCondition = false;   // Delphi: between if/while/until/case and then/do/of
    bool conditionNext = false; // C#: the next bracket holds a condition
    bool appends = false;       // the chain is added to a text: after "+=", or "s := s + ..."
    bool chainDenied = false;   // an operand of the chain names a parameter or a field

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
    bool plainChain = false; // the chain held too much undecided: it is plain code, its operands add nothing
};

// What the reader remembers of a token it has passed.
struct TokenMark
{
    CodeTokenKind kind = CodeTokenKind::Other;
    std::u16string_view text;
    bool multiLine = false;
};

bool IsSymbol(const TokenMark *aToken, std::u16string_view aText)
{
    return aToken && aToken->kind == CodeTokenKind::Symbol && aToken->text == aText;
}

// A list property of a form file: a name ending in "Strings", "=", "(".
class FormFileWatch
{
public:
    bool Seen(const CodeToken &aToken)
    {
        FMarks[0] = FMarks[1];
        FMarks[1] = FMarks[2];
        FMarks[2] = TokenMark{aToken.kind, aToken.text, false};
        ++FCount;
        const TokenMark &name = FMarks[0];
        return FCount >= 3 && name.kind == CodeTokenKind::Identifier && name.text.size() >= 7 &&
               Tamo::EqualsIgnoreAsciiCase(name.text.substr(name.text.size() - 7), u"Strings") &&
               IsSymbol(&FMarks[1], u"=") && IsSymbol(&FMarks[2], u"(");
    }

private:
    TokenMark FMarks[3];
    std::size_t FCount = 0;
};

class StatementReader
{
public:
    StatementReader(CodeTokenStream &aTokens, CodeLanguage aLanguage, bool aRemoveComments,
                    SqlLineWriter &aWriter, ParameterPass &aEvents, std::size_t aHeldLimit)
        : FLanguage(aLanguage), FRemoveComments(aRemoveComments), FTokens(aTokens), FWriter(aWriter),
          FEvents(aEvents), FHeldLimit(aHeldLimit)
    {}

    bool ReadCode()
    {
        std::vector<Frame> stack(1);
        stack.back().bottom = true;
        TokenMark marks[3]; // the last significant token and the two before it, in turn
        const TokenMark *prev = nullptr;
        const TokenMark *prev2 = nullptr;
        const TokenMark *prev3 = nullptr;
        std::size_t significant = 0;
        std::size_t slot = 0; // where the next mark goes
        std::size_t lastPos = 0;
        FormFileWatch formFile;
        std::size_t heldNewlines = 0; // code line breaks after a "+" that a multi-line string may join over
        for (CodeToken *next = FTokens.Next(); next; next = FTokens.Next()) {
            CodeToken &token = *next;
            lastPos = token.pos;
            if (FLanguage == CodeLanguage::Delphi && formFile.Seen(token))
                return false;
            if (token.kind == CodeTokenKind::Newline) {
                // A multi-line string brings its own line breaks: the code's line break
                // between it and a piece joined to it by "+" is layout, as for the compiler.
                if (IsSymbol(prev, u"+") && prev2 && prev2->multiLine)
                    continue;
                FWriter.Newline(CodeBreak{token.pos, token.blankLine});
                heldNewlines = IsSymbol(prev, u"+") ? heldNewlines + 1 : 0;
                continue;
            }
            if (token.kind != CodeTokenKind::Comment) {
                if (token.multiLine)
                    FWriter.DropLastNewlines(heldNewlines);
                heldNewlines = 0;
            }
            if (token.kind == CodeTokenKind::Comment) {
                if (!FRemoveComments && !token.directive) {
                    // Inside a chain of literals a comment line's indentation is the SQL's.
                    const Frame &top = stack.back();
                    FWriter.Comment(token, top.chainHasLiteral || (top.started && top.pureLiteral));
                }
                continue;
            }
            Frame &f = stack.back();
            switch (token.kind) {
            case CodeTokenKind::String:
                if (f.started && !(f.pureLiteral && !f.literalSuffix))
                    FinishChain(f);
                StartLiteral(f, token);
                break;
            case CodeTokenKind::Identifier:
                if (IsStatementKeyword(token.text, FLanguage)) {
                    FinishChain(f);
                    f.target.clear();
                    ConditionKeyword(f, token.text);
                    break;
                }
                Word(f, token, true);
                break;
            case CodeTokenKind::Other:
                Word(f, token, false);
                break;
            case CodeTokenKind::Symbol:
                Symbol(stack, token, prev, prev2, prev3);
                break;
            default:
                break;
            }
            // A ring: the marks stay where they are written, the pointers move.
            TokenMark &mark = marks[slot];
            slot = slot == 2 ? 0 : slot + 1;
            mark.kind = token.kind;
            mark.text = token.text;
            mark.multiLine = token.multiLine;
            ++significant;
            prev3 = significant >= 3 ? prev2 : nullptr;
            prev2 = prev;
            prev = &mark;
            HandOn(stack.front());
            // A literal of more pieces than it keeps holds more than any code does, too.
            if (FHeld > FHeldLimit || (token.kind == CodeTokenKind::String && token.overfull))
                Release(stack);
        }
        while (stack.size() > 1)
            CloseFrame(stack, lastPos);
        FinishChain(stack.back());
        HandOn(stack.front());
        return true;
    }

    // The whole text's events go on to naming and writing as soon as they are known.
    void HandOn(Frame &aBottom)
    {
        FHeld -= aBottom.out.size();
        for (Event &e : aBottom.out)
            FEvents.Add(std::move(e));
        FSpare.splice(FSpare.end(), aBottom.out);
    }

    // Literals in conditions are compared with, never part of the SQL.
    void ConditionKeyword(Frame &f, std::u16string_view aWord)
    {
        if (FLanguage == CodeLanguage::Delphi) {
            static constexpr WordSet<4> opening{u"if", u"while", u"until", u"case"};
            f.inCondition = opening.Contains(aWord);
        } else {
            f.conditionNext = aWord == u"if" || aWord == u"while" || aWord == u"switch";
        }
    }

    void StartOperand(Frame &f, std::size_t aPos)
    {
        f.started = true;
        f.pureLiteral = false;
        f.operandPos = aPos;
    }

    // The token's texts move into the events: the token is done with.
    void StartLiteral(Frame &f, CodeToken &aToken)
    {
        if (!f.started) {
            f.started = true;
            f.pureLiteral = true;
            f.operandPos = aToken.pos;
        }
        if (f.plainChain)
            return;
        for (StringSegment &segment : aToken.segments) {
            Event &e = Append(f.operandLiteral);
            e.pos = aToken.pos;
            if (segment.hole) {
                e.kind = EventKind::Param;
                e.name = ParameterNameOf(segment.text.View());
            } else if (!f.bottom) {
                f.groupNames.Take(segment.text.View());
                AppendKey(f.groupKey, u"'");
                AppendKey(f.groupKey, segment.text.View());
            }
            e.text = std::move(segment.text);
        }
    }

    void Word(Frame &f, const CodeToken &aToken, bool aIdentifier)
    {
        if (f.started && f.pureLiteral && !f.literalSuffix)
            FinishChain(f); // a literal followed by a word: a new statement without a separator
        if (!f.started)
            StartOperand(f, aToken.pos);
        if (f.pureLiteral)
            return; // the member access on a literal adds nothing
        if (aIdentifier) {
            if (aToken.text == u"Parameters" || aToken.text == u"Params")
                f.operandDenied = true;
            f.names.Take(aToken.text);
            if (!f.bottom)
                f.groupNames.Take(aToken.text);
            // A declaration "string sql" names the variable by its last word.
            if (f.lastWasWord)
                f.path.clear();
            f.path += aToken.text;
        }
        f.lastWasWord = true;
        AppendKey(f.key, aToken.text);
        if (!f.bottom)
            AppendKey(f.groupKey, aToken.text);
    }

    void Symbol(std::vector<Frame> &aStack, const CodeToken &aToken, const TokenMark *aPrev,
                const TokenMark *aPrev2, const TokenMark *aPrev3)
    {
        Frame &f = aStack.back();
        const std::u16string_view s = aToken.text;
        if (s == u"(" || s == u"[") {
            const bool onLiteral = f.started && f.pureLiteral;
            if (onLiteral && !f.literalSuffix)
                FinishChain(f);
            Frame &current = aStack.back();
            const bool callOnLiteral = current.started && current.pureLiteral && current.literalSuffix;
            if (!current.started)
                StartOperand(current, aToken.pos);
            current.lastWasWord = false;
            if (aStack.size() >= kMaxDepth) {
                // Deeper brackets than any code has: count them, read them as plain symbols.
                ++FOverflow;
                AppendKey(current.key, s);
                return;
            }
            Frame child;
            child.closer = s == u"(" ? u')' : u']';
            std::u16string_view callee;
            std::u16string_view qualifier;
            if (aPrev && aPrev->kind == CodeTokenKind::Identifier) {
                callee = aPrev->text;
                if (IsSymbol(aPrev2, u".") && aPrev3 && aPrev3->kind == CodeTokenKind::Identifier)
                    qualifier = aPrev3->text;
            }
            const bool denied = IsNonSqlCall(callee, qualifier);
            current.operandDenied = current.operandDenied || denied;
            child.dropped = s == u"[" || callOnLiteral || denied || current.conditionNext;
            current.conditionNext = false;
            child.lineAdd = FLanguage == CodeLanguage::Delphi && Tamo::EqualsIgnoreAsciiCase(callee, u"Add");
            child.appendLine = callee == u"AppendLine";
            child.appendCall = child.lineAdd || child.appendLine || callee == u"Append";
            aStack.push_back(std::move(child));
            return;
        }
        if (s == u")" || s == u"]") {
            if (FOverflow > 0) {
                --FOverflow;
                AppendKey(f.key, s);
            } else if (aStack.size() > 1) {
                CloseFrame(aStack, aToken.pos);
            } else {
                FinishChain(f);
                f.target.clear();
            }
            return;
        }
        if (s == u"+") {
            FinishOperand(f);
            return;
        }
        if (s == u".") {
            if (f.started && f.pureLiteral) {
                f.literalSuffix = true;
            } else if (f.started) {
                f.path += u'.';
                f.lastWasWord = false;
                AppendKey(f.key, s);
            }
            return;
        }
        static constexpr WordSet<21> terminators{u";",  u",",  u":=", u"=",  u"+=", u"-=", u"*=",
                                                 u"/=", u"==", u"!=", u"<>", u"<=", u">=", u"=>",
                                                 u"?",  u":",  u"{",  u"}",  u"&&", u"||", u"??"};
        if (terminators.Contains(s) || s == u"?\?=") {
            const bool assignment = IsAssignment(s, FLanguage);
            const bool single = f.started && !f.pureLiteral && f.firstOperand;
            std::u16string target = assignment && single ? f.path : std::u16string();
            const bool deniedTarget = assignment && f.operandDenied;
            FinishChain(f, s == u"," || s == u";");
            f.target = std::move(target);
            f.dropChain = deniedTarget;
            f.appends = s == u"+=";
            if (s == u";")
                f.inCondition = false;
            return;
        }
        // Any other operator belongs to the expression it stands in.
        if (f.started && f.pureLiteral && !f.literalSuffix)
            FinishChain(f);
        if (!f.started)
            StartOperand(f, aToken.pos);
        f.lastWasWord = false;
        AppendKey(f.key, s);
        if (!f.bottom)
            AppendKey(f.groupKey, s);
    }

    void CloseFrame(std::vector<Frame> &aStack, std::size_t aPos)
    {
        Frame child = std::move(aStack.back());
        aStack.pop_back();
        FinishChain(child, true);
        Events result = std::move(child.out);
        if (child.appendLine || (child.lineAdd && !result.empty()))
            Append(result) = Event{EventKind::Break, aPos, {}, {}};
        if (child.dropped)
            Drop(result);
        Frame &parent = aStack.back();
        parent.operandChildren.splice(parent.operandChildren.end(), result);
        // An index says less about the value than what it indexes: AFieldNames[i] is AFieldNames.
        if (child.closer != u']') {
            parent.names.Merge(child.groupNames);
            if (!parent.bottom)
                parent.groupNames.Merge(child.groupNames);
        }
        AppendKey(parent.key, u"(");
        AppendKey(parent.key, child.groupKey);
        AppendKey(parent.key, u")");
        if (!parent.bottom) {
            AppendKey(parent.groupKey, u"(");
            AppendKey(parent.groupKey, child.groupKey);
            AppendKey(parent.groupKey, u")");
        }
        parent.lastWasWord = false;
    }

    void FinishOperand(Frame &f)
    {
        if (!f.started)
            return;
        if (f.plainChain) {
            f.childItems.splice(f.childItems.end(), f.operandChildren);
        } else if (f.pureLiteral) {
            if (!f.chainHasLiteral)
                f.chainId = ++FChains;
            f.chainHasLiteral = true;
            f.sqlItems.splice(f.sqlItems.end(), f.operandLiteral);
        } else {
            const bool selfReference = f.firstOperand && !f.target.empty() && f.path == f.target;
            if (selfReference)
                f.appends = true;
            else
                Append(f.sqlItems) = Event{EventKind::Param, f.operandPos, f.key, f.names.Name()};
            f.chainDenied = f.chainDenied || f.operandDenied;
            f.childItems.splice(f.childItems.end(), f.operandChildren);
        }
        f.firstOperand = false;
        f.started = false;
        f.pureLiteral = false;
        f.literalSuffix = false;
        f.lastWasWord = false;
        Drop(f.operandLiteral);
        Drop(f.operandChildren);
        f.names.Clear();
        f.key.clear();
        f.path.clear();
        f.operandDenied = false;
        // A chain of the whole text that holds a literal gives its operands as they end.
        if (f.bottom && f.chainHasLiteral && !f.dropChain && !f.inCondition) {
            for (Event &e : f.sqlItems)
                e.chain = f.chainId;
            f.out.splice(f.out.end(), f.sqlItems);
        }
    }

    // aArgument: the chain ends an argument or a statement (not a condition, a
    // comparison or an assignment's target).
    void FinishChain(Frame &f, bool aArgument = false)
    {
        FinishOperand(f);
        if (f.chainHasLiteral) {
            for (Event &e : f.sqlItems)
                e.chain = f.chainId;
        } else if (aArgument && (f.appendCall || f.appends) && !f.chainDenied && !f.plainChain &&
                   f.childItems.empty()) {
            // An expression added to a text (sb.Append(x), s += x, s := s + x) is spliced
            // into it; whether between pieces of SQL, the naming pass tells.
            for (Event &e : f.sqlItems) {
                e.added = true;
                e.chain = ++FChains;
            }
            f.childItems.splice(f.childItems.end(), f.sqlItems);
        }
        if (!f.dropChain && !f.inCondition)
            f.out.splice(f.out.end(), f.chainHasLiteral ? f.sqlItems : f.childItems);
        f.dropChain = false;
        Drop(f.sqlItems);
        Drop(f.childItems);
        f.chainHasLiteral = false;
        f.firstOperand = true;
        f.plainChain = false;
        f.appends = false;
        f.chainDenied = false;
    }

    // Real chains are short; one that holds more undecided events than any code has
    // is no SQL being built. Every open chain is taken for plain code and lets go of
    // what it held, so that the reader's memory stays bounded whatever the text.
    void Release(std::vector<Frame> &aStack)
    {
        for (Frame &f : aStack) {
            Drop(f.out);
            Drop(f.sqlItems);
            Drop(f.childItems);
            Drop(f.operandLiteral);
            Drop(f.operandChildren);
            f.chainHasLiteral = false;
            f.plainChain = true;
        }
    }

private:
    CodeLanguage FLanguage;
    bool FRemoveComments;
    CodeTokenStream &FTokens;
    SqlLineWriter &FWriter;
    ParameterPass &FEvents;
    int FChains = 0;
    std::size_t FOverflow = 0; // brackets opened beyond kMaxDepth and not closed yet
    Events FSpare;             // events handed on, whose list nodes are used again
    std::size_t FHeldLimit;
    std::size_t FHeld = 0; // events made and neither handed on nor dropped yet

    // Lets go of the events of aList.
    void Drop(Events &aList)
    {
        FHeld -= aList.size();
        aList.clear();
    }

    // A new event at the end of aList.
    Event &Append(Events &aList)
    {
        ++FHeld;
        if (FSpare.empty())
            return aList.emplace_back();
        aList.splice(aList.end(), FSpare, FSpare.begin());
        // Fresh in place: the texts keep their room.
        Event &e = aList.back();
        e.kind = EventKind::Text;
        e.pos = 0;
        e.text.Clear();
        e.name.clear();
        e.chain = 0;
        e.added = false;
        return e;
    }
};

} // namespace

bool ReadStatements(CodeTokenStream &aTokens, CodeLanguage aLanguage, bool aRemoveComments,
                    SqlLineWriter &aWriter, ParameterPass &aEvents, std::size_t aHeldLimit)
{
    return StatementReader(aTokens, aLanguage, aRemoveComments, aWriter, aEvents, aHeldLimit).ReadCode();
}

} // namespace QuodraEngine::CodeReading
