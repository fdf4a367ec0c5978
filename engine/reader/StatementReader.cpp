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
    char16_t Closer = 0; // ')' or ']'; 0 for the whole text
    bool Dropped = false;
    bool LineAdd = false;    // Delphi's Strings.Add: one line per call
    bool AppendLine = false; // AppendLine: a line break after its argument
    bool AppendCall = false; // Append, AppendLine, Delphi's Add: its arguments are added to the text
    bool Bottom = false;     // the whole text's level, whose events go on as they are read
    Events Out;              // what the finished chains contribute
    // What the whole bracket says, for the operand it stands in: never read for the
    // whole text's level, so not kept there.
    ParameterNamer GroupNames;
    std::u16string GroupKey;

    // The chain being read.
    Events SqlItems;   // its contribution when it turns out to hold a literal
    Events ChildItems; // its contribution otherwise: what its brackets hold
    bool ChainHasLiteral = false;
    int ChainId = 0; // tells the chains apart, once it holds a literal
    bool FirstOperand = true;
    std::u16string Target;      // the variable the statement assigns to
    bool DropChain = false;     // the chain assigns to a parameter or field value: no SQL
    bool InCondition = false;   // Delphi: between if/while/until/case and then/do/of
    bool ConditionNext = false; // C#: the next bracket holds a condition
    bool Appends = false;       // the chain is added to a text: after "+=", or "s := s + ..."
    bool ChainDenied = false;   // an operand of the chain names a parameter or a field

    // The operand being read.
    bool Started = false;
    bool PureLiteral = false;
    bool LiteralSuffix = false; // a member access on a literal: "...".ToUpper()
    bool LastWasWord = false;
    std::size_t OperandPos = 0;
    Events OperandLiteral;
    Events OperandChildren;
    ParameterNamer Names;
    std::u16string Key;
    std::u16string Path;        // the dotted name the operand is, for the assignment target
    bool OperandDenied = false; // it names a parameter or a field: ParamByName(...), Parameters[...]
    bool PlainChain = false; // the chain held too much undecided: it is plain code, its operands add nothing
};

// What the reader remembers of a token it has passed.
struct TokenMark
{
    CodeTokenKind Kind = CodeTokenKind::Other;
    std::u16string_view Text;
    bool MultiLine = false;
};

bool IsSymbol(const TokenMark *aToken, std::u16string_view aText)
{
    return aToken && aToken->Kind == CodeTokenKind::Symbol && aToken->Text == aText;
}

// A list property of a form file: a name ending in "Strings", "=", "(".
class FormFileWatch
{
public:
    bool Seen(const CodeToken &aToken)
    {
        FMarks[0] = FMarks[1];
        FMarks[1] = FMarks[2];
        FMarks[2] = TokenMark{aToken.Kind, aToken.Text, false};
        ++FCount;
        const TokenMark &name = FMarks[0];
        return FCount >= 3 && name.Kind == CodeTokenKind::Identifier && name.Text.size() >= 7 &&
               Tamo::EqualsIgnoreAsciiCase(name.Text.substr(name.Text.size() - 7), u"Strings") &&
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
        stack.back().Bottom = true;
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
            lastPos = token.Pos;
            if (FLanguage == CodeLanguage::Delphi && formFile.Seen(token))
                return false;
            if (token.Kind == CodeTokenKind::Newline) {
                // A multi-line string brings its own line breaks: the code's line break
                // between it and a piece joined to it by "+" is layout, as for the compiler.
                if (IsSymbol(prev, u"+") && prev2 && prev2->MultiLine)
                    continue;
                FWriter.Newline(CodeBreak{token.Pos, token.BlankLine});
                heldNewlines = IsSymbol(prev, u"+") ? heldNewlines + 1 : 0;
                continue;
            }
            if (token.Kind != CodeTokenKind::Comment) {
                if (token.MultiLine)
                    FWriter.DropLastNewlines(heldNewlines);
                heldNewlines = 0;
            }
            if (token.Kind == CodeTokenKind::Comment) {
                if (!FRemoveComments && !token.Directive) {
                    // Inside a chain of literals a comment line's indentation is the SQL's.
                    const Frame &top = stack.back();
                    FWriter.Comment(token, top.ChainHasLiteral || (top.Started && top.PureLiteral));
                }
                continue;
            }
            Frame &f = stack.back();
            switch (token.Kind) {
            case CodeTokenKind::String:
                if (f.Started && !(f.PureLiteral && !f.LiteralSuffix))
                    FinishChain(f);
                StartLiteral(f, token);
                break;
            case CodeTokenKind::Identifier:
                if (IsStatementKeyword(token.Text, FLanguage)) {
                    FinishChain(f);
                    f.Target.clear();
                    ConditionKeyword(f, token.Text);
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
            mark.Kind = token.Kind;
            mark.Text = token.Text;
            mark.MultiLine = token.MultiLine;
            ++significant;
            prev3 = significant >= 3 ? prev2 : nullptr;
            prev2 = prev;
            prev = &mark;
            HandOn(stack.front());
            // A literal of more pieces than it keeps holds more than any code does, too.
            if (FHeld > FHeldLimit || (token.Kind == CodeTokenKind::String && token.Overfull))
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
        FHeld -= aBottom.Out.size();
        for (Event &e : aBottom.Out)
            FEvents.Add(std::move(e));
        FSpare.splice(FSpare.end(), aBottom.Out);
    }

    // Literals in conditions are compared with, never part of the SQL.
    void ConditionKeyword(Frame &aFrame, std::u16string_view aWord)
    {
        if (FLanguage == CodeLanguage::Delphi) {
            static constexpr WordSet<4> kOpening{u"if", u"while", u"until", u"case"};
            aFrame.InCondition = kOpening.Contains(aWord);
        } else {
            aFrame.ConditionNext = aWord == u"if" || aWord == u"while" || aWord == u"switch";
        }
    }

    void StartOperand(Frame &aFrame, std::size_t aPos)
    {
        aFrame.Started = true;
        aFrame.PureLiteral = false;
        aFrame.OperandPos = aPos;
    }

    // The token's texts move into the events: the token is done with.
    void StartLiteral(Frame &aFrame, CodeToken &aToken)
    {
        if (!aFrame.Started) {
            aFrame.Started = true;
            aFrame.PureLiteral = true;
            aFrame.OperandPos = aToken.Pos;
        }
        if (aFrame.PlainChain)
            return;
        for (StringSegment &segment : aToken.Segments) {
            Event &e = Append(aFrame.OperandLiteral);
            e.Pos = aToken.Pos;
            if (segment.Hole) {
                e.Kind = EventKind::Param;
                e.Name = ParameterNameOf(segment.Text.View());
            } else if (!aFrame.Bottom) {
                aFrame.GroupNames.Take(segment.Text.View());
                AppendKey(aFrame.GroupKey, u"'");
                AppendKey(aFrame.GroupKey, segment.Text.View());
            }
            e.Text = std::move(segment.Text);
        }
    }

    void Word(Frame &aFrame, const CodeToken &aToken, bool aIdentifier)
    {
        if (aFrame.Started && aFrame.PureLiteral && !aFrame.LiteralSuffix)
            FinishChain(aFrame); // a literal followed by a word: a new statement without a separator
        if (!aFrame.Started)
            StartOperand(aFrame, aToken.Pos);
        if (aFrame.PureLiteral)
            return; // the member access on a literal adds nothing
        if (aIdentifier) {
            if (aToken.Text == u"Parameters" || aToken.Text == u"Params")
                aFrame.OperandDenied = true;
            aFrame.Names.Take(aToken.Text);
            if (!aFrame.Bottom)
                aFrame.GroupNames.Take(aToken.Text);
            // A declaration "string sql" names the variable by its last word.
            if (aFrame.LastWasWord)
                aFrame.Path.clear();
            aFrame.Path += aToken.Text;
        }
        aFrame.LastWasWord = true;
        AppendKey(aFrame.Key, aToken.Text);
        if (!aFrame.Bottom)
            AppendKey(aFrame.GroupKey, aToken.Text);
    }

    void Symbol(std::vector<Frame> &aStack, const CodeToken &aToken, const TokenMark *aPrev,
                const TokenMark *aPrev2, const TokenMark *aPrev3)
    {
        Frame &f = aStack.back();
        const std::u16string_view s = aToken.Text;
        if (s == u"(" || s == u"[") {
            const bool onLiteral = f.Started && f.PureLiteral;
            if (onLiteral && !f.LiteralSuffix)
                FinishChain(f);
            Frame &current = aStack.back();
            const bool callOnLiteral = current.Started && current.PureLiteral && current.LiteralSuffix;
            if (!current.Started)
                StartOperand(current, aToken.Pos);
            current.LastWasWord = false;
            if (aStack.size() >= kMaxDepth) {
                // Deeper brackets than any code has: count them, read them as plain symbols.
                ++FOverflow;
                AppendKey(current.Key, s);
                return;
            }
            Frame child;
            child.Closer = s == u"(" ? u')' : u']';
            std::u16string_view callee;
            std::u16string_view qualifier;
            if (aPrev && aPrev->Kind == CodeTokenKind::Identifier) {
                callee = aPrev->Text;
                if (IsSymbol(aPrev2, u".") && aPrev3 && aPrev3->Kind == CodeTokenKind::Identifier)
                    qualifier = aPrev3->Text;
            }
            const bool denied = IsNonSqlCall(callee, qualifier);
            current.OperandDenied = current.OperandDenied || denied;
            child.Dropped = s == u"[" || callOnLiteral || denied || current.ConditionNext;
            current.ConditionNext = false;
            child.LineAdd = FLanguage == CodeLanguage::Delphi && Tamo::EqualsIgnoreAsciiCase(callee, u"Add");
            child.AppendLine = callee == u"AppendLine";
            child.AppendCall = child.LineAdd || child.AppendLine || callee == u"Append";
            aStack.push_back(std::move(child));
            return;
        }
        if (s == u")" || s == u"]") {
            if (FOverflow > 0) {
                --FOverflow;
                AppendKey(f.Key, s);
            } else if (aStack.size() > 1) {
                CloseFrame(aStack, aToken.Pos);
            } else {
                FinishChain(f);
                f.Target.clear();
            }
            return;
        }
        if (s == u"+") {
            FinishOperand(f);
            return;
        }
        if (s == u".") {
            if (f.Started && f.PureLiteral) {
                f.LiteralSuffix = true;
            } else if (f.Started) {
                f.Path += u'.';
                f.LastWasWord = false;
                AppendKey(f.Key, s);
            }
            return;
        }
        static constexpr WordSet<21> kTerminators{u";",  u",",  u":=", u"=",  u"+=", u"-=", u"*=",
                                                  u"/=", u"==", u"!=", u"<>", u"<=", u">=", u"=>",
                                                  u"?",  u":",  u"{",  u"}",  u"&&", u"||", u"??"};
        if (kTerminators.Contains(s) || s == u"?\?=") {
            const bool assignment = IsAssignment(s, FLanguage);
            const bool single = f.Started && !f.PureLiteral && f.FirstOperand;
            std::u16string target = assignment && single ? f.Path : std::u16string();
            const bool deniedTarget = assignment && f.OperandDenied;
            FinishChain(f, s == u"," || s == u";");
            f.Target = std::move(target);
            f.DropChain = deniedTarget;
            f.Appends = s == u"+=";
            if (s == u";")
                f.InCondition = false;
            return;
        }
        // Any other operator belongs to the expression it stands in.
        if (f.Started && f.PureLiteral && !f.LiteralSuffix)
            FinishChain(f);
        if (!f.Started)
            StartOperand(f, aToken.Pos);
        f.LastWasWord = false;
        AppendKey(f.Key, s);
        if (!f.Bottom)
            AppendKey(f.GroupKey, s);
    }

    void CloseFrame(std::vector<Frame> &aStack, std::size_t aPos)
    {
        Frame child = std::move(aStack.back());
        aStack.pop_back();
        FinishChain(child, true);
        Events result = std::move(child.Out);
        if (child.AppendLine || (child.LineAdd && !result.empty()))
            Append(result) = Event{EventKind::Break, aPos, {}, {}};
        if (child.Dropped)
            Drop(result);
        Frame &parent = aStack.back();
        parent.OperandChildren.splice(parent.OperandChildren.end(), result);
        // An index says less about the value than what it indexes: AFieldNames[i] is AFieldNames.
        if (child.Closer != u']') {
            parent.Names.Merge(child.GroupNames);
            if (!parent.Bottom)
                parent.GroupNames.Merge(child.GroupNames);
        }
        AppendKey(parent.Key, u"(");
        AppendKey(parent.Key, child.GroupKey);
        AppendKey(parent.Key, u")");
        if (!parent.Bottom) {
            AppendKey(parent.GroupKey, u"(");
            AppendKey(parent.GroupKey, child.GroupKey);
            AppendKey(parent.GroupKey, u")");
        }
        parent.LastWasWord = false;
    }

    void FinishOperand(Frame &aFrame)
    {
        if (!aFrame.Started)
            return;
        if (aFrame.PlainChain) {
            aFrame.ChildItems.splice(aFrame.ChildItems.end(), aFrame.OperandChildren);
        } else if (aFrame.PureLiteral) {
            if (!aFrame.ChainHasLiteral)
                aFrame.ChainId = ++FChains;
            aFrame.ChainHasLiteral = true;
            aFrame.SqlItems.splice(aFrame.SqlItems.end(), aFrame.OperandLiteral);
        } else {
            const bool selfReference =
                aFrame.FirstOperand && !aFrame.Target.empty() && aFrame.Path == aFrame.Target;
            if (selfReference)
                aFrame.Appends = true;
            else
                Append(aFrame.SqlItems) =
                    Event{EventKind::Param, aFrame.OperandPos, aFrame.Key, aFrame.Names.Name()};
            aFrame.ChainDenied = aFrame.ChainDenied || aFrame.OperandDenied;
            aFrame.ChildItems.splice(aFrame.ChildItems.end(), aFrame.OperandChildren);
        }
        aFrame.FirstOperand = false;
        aFrame.Started = false;
        aFrame.PureLiteral = false;
        aFrame.LiteralSuffix = false;
        aFrame.LastWasWord = false;
        Drop(aFrame.OperandLiteral);
        Drop(aFrame.OperandChildren);
        aFrame.Names.Clear();
        aFrame.Key.clear();
        aFrame.Path.clear();
        aFrame.OperandDenied = false;
        // A chain of the whole text that holds a literal gives its operands as they end.
        if (aFrame.Bottom && aFrame.ChainHasLiteral && !aFrame.DropChain && !aFrame.InCondition) {
            for (Event &e : aFrame.SqlItems)
                e.Chain = aFrame.ChainId;
            aFrame.Out.splice(aFrame.Out.end(), aFrame.SqlItems);
        }
    }

    // aArgument: the chain ends an argument or a statement (not a condition, a
    // comparison or an assignment's target).
    void FinishChain(Frame &aFrame, bool aArgument = false)
    {
        FinishOperand(aFrame);
        if (aFrame.ChainHasLiteral) {
            for (Event &e : aFrame.SqlItems)
                e.Chain = aFrame.ChainId;
        } else if (aArgument && (aFrame.AppendCall || aFrame.Appends) && !aFrame.ChainDenied &&
                   !aFrame.PlainChain && aFrame.ChildItems.empty()) {
            // An expression added to a text (sb.Append(x), s += x, s := s + x) is spliced
            // into it; whether between pieces of SQL, the naming pass tells.
            for (Event &e : aFrame.SqlItems) {
                e.Added = true;
                e.Chain = ++FChains;
            }
            aFrame.ChildItems.splice(aFrame.ChildItems.end(), aFrame.SqlItems);
        }
        if (!aFrame.DropChain && !aFrame.InCondition)
            aFrame.Out.splice(aFrame.Out.end(), aFrame.ChainHasLiteral ? aFrame.SqlItems : aFrame.ChildItems);
        aFrame.DropChain = false;
        Drop(aFrame.SqlItems);
        Drop(aFrame.ChildItems);
        aFrame.ChainHasLiteral = false;
        aFrame.FirstOperand = true;
        aFrame.PlainChain = false;
        aFrame.Appends = false;
        aFrame.ChainDenied = false;
    }

    // Real chains are short; one that holds more undecided events than any code has
    // is no SQL being built. Every open chain is taken for plain code and lets go of
    // what it held, so that the reader's memory stays bounded whatever the text.
    void Release(std::vector<Frame> &aStack)
    {
        for (Frame &f : aStack) {
            Drop(f.Out);
            Drop(f.SqlItems);
            Drop(f.ChildItems);
            Drop(f.OperandLiteral);
            Drop(f.OperandChildren);
            f.ChainHasLiteral = false;
            f.PlainChain = true;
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
        e.Kind = EventKind::Text;
        e.Pos = 0;
        e.Text.Clear();
        e.Name.clear();
        e.Chain = 0;
        e.Added = false;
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
