#include "recognition/StatementRecognition.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace QuodraEngine {

std::u16string_view RecognisedPart(std::u16string_view aText)
{
    if (aText.size() <= kLongestRecognisedText)
        return aText;
    std::size_t end = kLongestRecognisedText;
    while (end > 0 && aText[end - 1] != u'\n' && aText[end - 1] != u'\r')
        --end;
    return aText.substr(0, end > 0 ? end : kLongestRecognisedText);
}

namespace {

// What a statement's opening word asks of the words after it.
enum class Rule : std::uint8_t
{
    None,
    Select,    // a select list: FROM, or something other than bare words
    Insert,    // INTO/a table, then VALUES, SELECT, SET, DEFAULT or a column list
    Update,    // a table, then SET
    Delete,    // FROM or WHERE
    Merge,     // USING
    With,      // name AS (
    Object,    // CREATE/ALTER/DROP: modifiers, then what is made
    Exec,      // a procedure, a variable or a string
    Call,      // a procedure
    Begin,     // a block, or a transaction
    Declare,   // a variable, or a block
    Set,       // an option or a variable, and its value
    Use,       // exactly one name
    Alone,     // may stand alone or take a few words
    Next,      // the next word must be one of a few (checked by NextWordFits)
    Value,     // the next token is no bare word: PRINT 'x', VALUES (1), KILL 53
    Grant,     // TO, FROM or ON follows
    Copy,      // a file, STDIN or STDOUT
    Block,     // IF, WHILE, DO: a block of T-SQL or PL/pgSQL
    SkipLine,  // a client command whose line is not SQL (PROMPT, REM, SPOOL)
    Delimiter, // DELIMITER: the rest of the line is the new terminator
    Describe,  // a table and a few words
    Cursor,    // OPEN, CLOSE, FETCH, RELEASE: a name, ended by the terminator
    Loop       // FOR … IN/SELECT: a loop of PL/SQL or PSQL
};

enum WordFlag : std::uint16_t
{
    kProse = 1,      // a function word of English or Czech prose, never SQL
    kObject = 2,     // what CREATE, ALTER and DROP name
    kModifier = 4,   // words between CREATE and what it makes
    kPrefix = 8,     // may stand right before a literal: N'x', DATE'2020-01-01'
    kLineVerb = 16,  // a statement that ends with its line when the next line opens another
    kNiladic = 32,   // a function called without parentheses: SELECT sysdate
    kBlockNext = 64, // after BEGIN: a transaction rather than a block
};

struct WordInfo
{
    Rule rule = Rule::None;
    std::uint16_t flags = 0;
};

using WordTable = std::unordered_map<std::u16string_view, WordInfo>;

void Add(WordTable &aTable, std::initializer_list<std::u16string_view> aWords, Rule aRule,
         std::uint16_t aFlags = 0)
{
    for (const auto word : aWords) {
        WordInfo &info = aTable[word];
        if (aRule != Rule::None)
            info.rule = aRule;
        info.flags |= aFlags;
    }
}

const WordTable &Words()
{
    static const WordTable table = [] {
        WordTable t;
        Add(t, {u"select", u"sel"}, Rule::Select);
        Add(t, {u"insert", u"upsert"}, Rule::Insert);
        Add(t, {u"replace"}, Rule::Next);
        Add(t, {u"update"}, Rule::Update);
        Add(t, {u"delete"}, Rule::Delete);
        Add(t, {u"merge"}, Rule::Merge);
        Add(t, {u"with"}, Rule::With);
        Add(t, {u"create", u"alter", u"drop", u"recreate"}, Rule::Object);
        Add(t, {u"exec", u"execute"}, Rule::Exec, kLineVerb);
        Add(t, {u"call"}, Rule::Call, kLineVerb);
        Add(t, {u"begin"}, Rule::Begin);
        Add(t, {u"declare"}, Rule::Declare, kLineVerb);
        Add(t, {u"set"}, Rule::Set, kLineVerb);
        Add(t, {u"use", u"table", u"detach", u"post_event", u"disconnect"}, Rule::Use, kLineVerb);
        Add(t, {u"describe", u"desc", u"list"}, Rule::Describe, kLineVerb);
        Add(t, {u"open", u"close", u"fetch", u"release", u"save", u"move"}, Rule::Cursor, kLineVerb);
        Add(t, {u"for"}, Rule::Loop);
        Add(t,
            {u"suspend",   u"xa",         u"stop",   u"reconfigure", u"revert",   u"checksum",  u"enable",
             u"disable",   u"raise",      u"signal", u"resignal",    u"get",      u"flashback", u"reassign",
             u"uninstall", u"change",     u"help",   u"binlog",      u"leave",    u"iterate",   u"goto",
             u"activate",  u"deactivate", u"force",  u"quiesce",     u"unquiesce"},
            Rule::Alone, kLineVerb);
        Add(t, {u"commit",  u"rollback", u"abort",   u"checkpoint", u"vacuum",   u"analyze",    u"analyse",
                u"reindex", u"cluster",  u"discard", u"savepoint",  u"listen",   u"unlisten",   u"notify",
                u"flush",   u"optimize", u"repair",  u"reset",      u"shutdown", u"startup",    u"purge",
                u"show",    u"pragma",   u"dbcc",    u"go",         u"truncate", u"deallocate", u"prepare",
                u"audit",   u"noaudit",  u"end"},
            Rule::Alone, kLineVerb);
        Add(t,
            {u"explain", u"lock",   u"unlock", u"backup",   u"restore", u"waitfor",  u"comment",  u"rename",
             u"attach",  u"import", u"export", u"runstats", u"reorg",   u"refresh",  u"security", u"connect",
             u"install", u"label",  u"start",  u"bulk",     u"load",    u"whenever", u"check"},
            Rule::Next, kLineVerb);
        Add(t, {u"print", u"raiserror", u"throw", u"kill", u"values"}, Rule::Value, kLineVerb);
        Add(t, {u"grant", u"revoke", u"deny"}, Rule::Grant);
        Add(t, {u"copy"}, Rule::Copy);
        Add(t, {u"if", u"while", u"do"}, Rule::Block);
        Add(t, {u"prompt", u"rem",    u"remark", u"spool",  u"exit",   u"quit",    u"define", u"undefine",
                u"ttitle", u"btitle", u"host",   u"source", u"column", u"col",     u"break",  u"compute",
                u"clear",  u"timing", u"pause",  u"accept", u"var",    u"variable"},
            Rule::SkipLine);
        Add(t, {u"delimiter"}, Rule::Delimiter);
        Add(t,
            {u"ascending", u"descending", u"asc", u"desc", u"pluggable", u"bigfile", u"smallfile", u"undo",
             u"flashback", u"restore", u"large", u"computed", u"scoped", u"archive"},
            Rule::None, kModifier);
        Add(t, {u"authorization", u"point", u"object", u"archive", u"link", u"plugin", u"mapping"},
            Rule::None, kObject);

        Add(t,
            {u"table",        u"view",         u"index",       u"sequence",    u"procedure",  u"proc",
             u"function",     u"trigger",      u"package",     u"type",        u"schema",     u"database",
             u"user",         u"role",         u"login",       u"domain",      u"generator",  u"exception",
             u"extension",    u"synonym",      u"tablespace",  u"event",       u"rule",       u"policy",
             u"publication",  u"subscription", u"server",      u"collation",   u"operator",   u"aggregate",
             u"cast",         u"language",     u"statistics",  u"snapshot",    u"directory",  u"context",
             u"library",      u"assembly",     u"certificate", u"partition",   u"shadow",     u"mask",
             u"alias",        u"nickname",     u"variable",    u"module",      u"bufferpool", u"stogroup",
             u"conversion",   u"text",         u"session",     u"system",      u"column",     u"foreign",
             u"access",       u"default",      u"group",       u"resource",    u"profile",    u"queue",
             u"service",      u"contract",     u"route",       u"endpoint",    u"credential", u"key",
             u"master",       u"symmetric",    u"asymmetric",  u"application", u"workload",   u"xml",
             u"dimension",    u"java",         u"outline",     u"edition",     u"transform",  u"tables",
             u"instance",     u"spfile",       u"pfile",       u"controlfile", u"diskgroup",  u"constraint",
             u"materialized", u"owned",        u"routine",     u"method",      u"tag",        u"stage",
             u"stream",       u"task",         u"warehouse",   u"pipe",        u"file",       u"format",
             u"security",     u"search",       u"transaction", u"temporary",   u"global"},
            Rule::None, kObject);
        Add(t, {u"or",           u"replace",      u"alter",
                u"temp",         u"temporary",    u"global",
                u"local",        u"unique",       u"clustered",
                u"nonclustered", u"materialized", u"recursive",
                u"unlogged",     u"ascending",    u"descending",
                u"asc",          u"desc",         u"virtual",
                u"public",       u"private",      u"bitmap",
                u"fulltext",     u"spatial",      u"force",
                u"noforce",      u"editionable",  u"noneditionable",
                u"definer",      u"algorithm",    u"sql",
                u"security",     u"invoker",      u"if",
                u"not",          u"exists",       u"external",
                u"secure",       u"transient",    u"volatile",
                u"undefined",    u"merge",        u"temptable",
                u"aggregate",    u"trusted",      u"procedural",
                u"constraint",   u"deferred",     u"columnstore",
                u"xml",          u"primary",      u"secondary",
                u"concurrently", u"online",       u"hash",
                u"column",       u"multiset",     u"set",
                u"shared",       u"no",           u"foreign",
                u"data",         u"wrapper",      u"default",
                u"body",         u"unsafe",       u"authid",
                u"current_user", u"ignore",       u"row",
                u"level",        u"foreign"},
            Rule::None, kModifier);
        Add(t, {u"n", u"e", u"x", u"b", u"q", u"u", u"r", u"nq", u"date", u"time", u"timestamp", u"interval"},
            Rule::None, kPrefix);
        Add(t,
            {u"sysdate", u"systimestamp", u"current_timestamp", u"current_date", u"current_time",
             u"current_user", u"session_user", u"user", u"localtimestamp", u"localtime", u"current_schema",
             u"current_role"},
            Rule::None, kNiladic);
        Add(t,
            {u"tran", u"transaction", u"work", u"deferred", u"immediate", u"exclusive", u"distributed",
             u"isolation"},
            Rule::None, kBlockNext);
        Add(t,
            {// English function words and common prose verbs that SQL never uses as words
             u"the", u"an", u"you", u"your", u"yours", u"we", u"our", u"ours", u"us", u"they", u"them",
             u"their", u"he", u"she", u"him", u"his", u"her", u"its", u"it", u"me", u"my", u"mine", u"this",
             u"that", u"these", u"those", u"there", u"here", u"was", u"were", u"are", u"been", u"being",
             u"be", u"has", u"have", u"had", u"will", u"would", u"should", u"could", u"can", u"cannot",
             u"might", u"must", u"shall", u"please", u"thanks", u"thank", u"what", u"how", u"why", u"who",
             u"which", u"because", u"just", u"also", u"very", u"many", u"much", u"such", u"does", u"doesn",
             u"don", u"didn", u"isn", u"aren", u"wasn", u"won", u"let", u"want", u"wants", u"need", u"needs",
             u"know", u"think", u"seems", u"again", u"still", u"already", u"never", u"always", u"often",
             u"maybe", u"perhaps", u"probably", u"really", u"actually", u"however", u"though", u"although",
             u"so", u"but", u"yet", u"too", u"got", u"see", u"saw", u"seen", u"said", u"say", u"says",
             u"tell", u"works", u"worked", u"fixed", u"instead", u"another", u"whose", u"whom", u"went",
             u"going", u"come", u"came", u"hope", u"sure", u"sorry", u"hi", u"hello", u"dear", u"regards",
             u"cheers", u"okay", u"yes", u"yeah", u"etc", u"able", u"unable",
             // Czech, the words written without accents
             u"jsou", u"jsem", u"jsme", u"jste", u"jsi", u"jak", u"ale", u"tak", u"aby", u"kde", u"kdy",
             u"nebo", u"jen", u"tady", u"tento", u"tato", u"toto", u"tyto", u"ktery", u"ktera", u"ktere",
             u"proto", u"mame", u"mate", u"bude", u"budou", u"neni", u"prosim", u"diky", u"ahoj", u"dobry",
             u"mezi", u"podle", u"pokud", u"jako", u"byl", u"byla", u"bylo", u"byly", u"muze", u"chci",
             u"taky", u"pouze", u"tedy", u"jsou", u"jeho", u"jejich"},
            Rule::None, kProse);
        return t;
    }();
    return table;
}

WordInfo LookUp(std::u16string_view aWord)
{
    std::array<char16_t, 24> lowered;
    if (aWord.size() > lowered.size())
        return {};
    for (std::size_t k = 0; k < aWord.size(); ++k) {
        const char16_t c = aWord[k];
        lowered[k] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    const auto &table = Words();
    const auto found = table.find(std::u16string_view(lowered.data(), aWord.size()));
    return found == table.end() ? WordInfo{} : found->second;
}

bool EqualsLower(std::u16string_view aWord, std::u16string_view aLower)
{
    if (aWord.size() != aLower.size())
        return false;
    for (std::size_t k = 0; k < aWord.size(); ++k) {
        const char16_t c = aWord[k];
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != aLower[k])
            return false;
    }
    return true;
}

bool IsOneOf(std::u16string_view aWord, std::initializer_list<std::u16string_view> aWords)
{
    for (const auto word : aWords)
        if (EqualsLower(aWord, word))
            return true;
    return false;
}

char16_t Straight(char16_t c)
{
    if (c == u'\u2018' || c == u'\u2019')
        return u'\'';
    if (c == u'\u201C' || c == u'\u201D')
        return u'"';
    return c;
}

bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v' || c == u'\u00A0' || c == u'\uFEFF';
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Letters beyond ASCII: Latin, Greek, Cyrillic and the rest, but not the punctuation,
// symbols and spaces of U+0080 to U+00BF and U+2000 to U+2BFF.
bool IsOtherLetter(char16_t c)
{
    return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) &&
           !(c >= 0x3000 && c <= 0x303F) && c != 0xFEFF && !(c >= 0xD800 && c <= 0xDFFF);
}

bool IsWordStart(char16_t c)
{
    return IsAsciiLetter(c) || c == u'_' || IsOtherLetter(c);
}

bool IsWordPart(char16_t c)
{
    return IsWordStart(c) || IsDigit(c) || c == u'$' || c == u'#';
}

enum class Kind : std::uint8_t
{
    Word,
    Number,
    String,   // '…', $$…$$
    Name,     // "…", […], `…`
    Variable, // @x, @@x, :x, ?, $1, #temp
    Symbol,
    End
};

struct Token
{
    Kind kind = Kind::End;
    std::size_t pos = 0;
    std::size_t length = 0;
    bool firstOnLine = false;
    bool aloneOnLine = false; // nothing but blanks after it on its line
    bool glued = false;       // stands right after the previous token, no blank between
    bool nonAscii = false;    // a word with letters beyond ASCII
};

// Reads the text token by token as SQL reads it: literals and quoted names with their
// quotes doubled inside, line and block comments (a "/*" with no "*/" after it is
// text), and the quoted names and literals of the dialects ([…], `…`, $tag$…$tag$).
class Scanner
{
public:
    Scanner(std::u16string_view aText, bool aTruncated) : T(aText), FTruncated(aTruncated) {}

    bool Malformed() const { return FMalformed; }
    std::u16string_view Text(const Token &aToken) const { return T.substr(aToken.pos, aToken.length); }
    char16_t At(std::size_t k) const { return k < T.size() ? Straight(T[k]) : char16_t(0); }

    /// The terminator the statements end with, when it is not ";".
    void SetTerminator(std::u16string_view aTerminator) { FTerminator = aTerminator; }
    bool AtTerminator(std::size_t k) const
    {
        return !FTerminator.empty() && T.substr(k, FTerminator.size()) == FTerminator;
    }
    const std::u16string_view &Terminator() const { return FTerminator; }

    /// Reads on from aPos, within a line, instead of after the last token read.
    void Seek(std::size_t aPos)
    {
        i = aPos;
        FLineStart = false;
    }
    /// Passes the rest of the current line.
    void SkipLine()
    {
        while (i < T.size() && !IsLineBreak(T[i]))
            ++i;
    }
    /// Passes every line up to and including the first that reads aLine.
    void SkipPastLine(std::u16string_view aLine)
    {
        SkipLine();
        while (i < T.size()) {
            while (i < T.size() && IsLineBreak(T[i]))
                ++i;
            const std::size_t from = i;
            SkipLine();
            if (T.substr(from, i - from) == aLine)
                return;
        }
    }
    /// The rest of the current line from i, without blanks at either end; and passes it.
    std::u16string_view RestOfLine()
    {
        while (i < T.size() && IsBlank(T[i]))
            ++i;
        const std::size_t from = i;
        SkipLine();
        std::size_t end = i;
        while (end > from && IsBlank(T[end - 1]))
            --end;
        return T.substr(from, end - from);
    }

    Token Next()
    {
        bool blankBefore = i == 0;
        for (;;) {
            if (i >= T.size())
                return Token{Kind::End, T.size(), 0, FLineStart, true, false, false};
            const char16_t c = At(i);
            if (IsLineBreak(c)) {
                FLineStart = true;
                blankBefore = true;
                ++i;
                continue;
            }
            if (IsBlank(c)) {
                blankBefore = true;
                ++i;
                continue;
            }
            // "--" comments; MySQL's "#" comments where a line opens with them (#temp is a name)
            const char16_t c1 = At(i + 1);
            if ((c == u'-' && c1 == u'-') ||
                (c == u'#' && FLineStart && (c1 == 0 || c1 == u'#' || IsBlank(c1) || IsLineBreak(c1)))) {
                SkipLine();
                blankBefore = true;
                continue;
            }
            if (c == u'/' && At(i + 1) == u'*' && BlockComment())
                continue;
            break;
        }
        Token t;
        t.pos = i;
        t.firstOnLine = FLineStart;
        t.glued = !blankBefore;
        FLineStart = false;
        Read(t);
        t.length = i - t.pos;
        std::size_t k = i;
        while (k < T.size() && IsBlank(T[k]))
            ++k;
        t.aloneOnLine = k >= T.size() || IsLineBreak(T[k]);
        return t;
    }

private:
    std::u16string_view T;
    bool FTruncated;
    bool FMalformed = false;
    bool FLineStart = true;
    std::size_t i = 0;
    std::u16string_view FTerminator;
    // The next "*/", searched again only when passed: the scan stays linear.
    std::size_t FNextEnd = 0;
    bool FEndSearched = false;

    bool BlockComment()
    {
        if (!FEndSearched || (FNextEnd != std::u16string_view::npos && FNextEnd < i + 2)) {
            FNextEnd = T.find(u"*/", i + 2);
            FEndSearched = true;
        }
        if (FNextEnd == std::u16string_view::npos)
            return false;
        i = FNextEnd + 2;
        return true;
    }

    // Up to the closing quote; a doubled one stays inside. Unclosed: to the end.
    void Quoted(char16_t aQuote)
    {
        ++i;
        while (i < T.size()) {
            if (At(i) == aQuote) {
                if (At(i + 1) == aQuote) {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
        if (!FTruncated)
            FMalformed = true;
    }

    void Read(Token &t)
    {
        const char16_t c = At(i);
        if (AtTerminator(i)) {
            t.kind = Kind::Symbol;
            i += FTerminator.size();
            return;
        }
        if (IsWordStart(c)) {
            t.kind = Kind::Word;
            while (i < T.size() && IsWordPart(T[i])) {
                t.nonAscii = t.nonAscii || T[i] >= 0x80;
                ++i;
            }
            return;
        }
        if (IsDigit(c) || (c == u'.' && IsDigit(At(i + 1)))) {
            t.kind = Kind::Number;
            while (i < T.size() && (IsDigit(T[i]) || IsAsciiLetter(T[i]) || T[i] == u'.' || T[i] == u'_'))
                ++i;
            return;
        }
        switch (c) {
        case u'\'':
            t.kind = Kind::String;
            Quoted(u'\'');
            return;
        case u'"':
        case u'`':
            t.kind = Kind::Name;
            Quoted(c);
            return;
        case u'[': {
            // A bracketed name closes on its line, with nothing nested.
            std::size_t k = i + 1;
            while (k < T.size() && T[k] != u']' && T[k] != u'[' && !IsLineBreak(T[k]))
                ++k;
            if (k < T.size() && T[k] == u']' && k > i + 1) {
                t.kind = Kind::Name;
                i = k + 1;
                return;
            }
            break;
        }
        case u'$': {
            if (IsDigit(At(i + 1))) {
                t.kind = Kind::Variable;
                ++i;
                while (IsDigit(At(i)))
                    ++i;
                return;
            }
            // $tag$ … $tag$
            std::size_t k = i + 1;
            while (k < T.size() && (IsAsciiLetter(T[k]) || T[k] == u'_' || IsDigit(T[k])))
                ++k;
            if (k < T.size() && T[k] == u'$') {
                const std::u16string_view tag = T.substr(i, k + 1 - i);
                const std::size_t close = T.find(tag, k + 1);
                t.kind = Kind::String;
                if (close == std::u16string_view::npos) {
                    if (!FTruncated)
                        FMalformed = true;
                    i = T.size();
                } else {
                    i = close + tag.size();
                }
                return;
            }
            break;
        }
        case u'@':
        case u'#':
        case u':':
            if (c == u':' && At(i + 1) == u':')
                break; // a cast
            if (c == u'@' && At(i + 1) == u'@')
                ++i;
            if (IsWordStart(At(i + 1))) {
                t.kind = Kind::Variable;
                ++i;
                while (i < T.size() && IsWordPart(T[i]))
                    ++i;
                return;
            }
            break;
        case u'?':
            t.kind = Kind::Variable;
            ++i;
            return;
        default:
            break;
        }
        t.kind = Kind::Symbol;
        ++i;
    }
};

// The evidence of one statement, gathered token by token after its opening word.
struct Statement
{
    Rule rule = Rule::None;
    std::u16string_view verb;
    bool block = false;    // ";" does not end it: a block or a routine's body
    bool lineVerb = false; // ends with its line when the next line opens a statement
    int tokens = 0;        // after the opening word
    int words = 0;         // bare words among them
    bool nonWord = false;  // a number, literal, name, variable or operator among them
    bool seeking = false;  // CREATE/ALTER/DROP: the object is still to come
    bool from = false, where = false, set = false, using_ = false, as = false, paren = false, to = false,
         on = false, body = false, stdio = false, niladic = false, query = false, then = false;
    int named = 0;           // CREATE/ALTER/DROP: where the object's kind stood
    bool joined = false;     // a literal joined with "+"
    bool terminated = false; // ended by the terminator
    bool ok = true;
};

class Recogniser
{
public:
    explicit Recogniser(std::u16string_view aText, bool aTruncated) : FScan(aText, aTruncated) {}

    bool Run()
    {
        Token previous;
        Token t = FScan.Next();
        while (t.kind != Kind::End) {
            Token next = FScan.Next();
            Prose(previous, t, next);
            if (FScan.Malformed())
                return false;
            if (!Feed(t, next))
                return false;
            if (FResync) {
                // The line after t was read past: the token after it is read again.
                FResync = false;
                next = FScan.Next();
            }
            previous = t;
            t = next;
        }
        if (FScan.Malformed() || !Finish())
            return false;
        if (FStatements == 0)
            return false;
        // Now and then a column named like a word of prose; prose has one every few words.
        if (FProse * 25 > FWords)
            return false;
        return true;
    }

private:
    Scanner FScan;
    Statement S;
    bool FAtStart = true;
    int FStatements = 0;
    int FProse = 0;
    int FWords = 0;
    bool FResync = false;
    int FDepth = 0;
    std::u16string FTerminatorStore;

    std::u16string_view Text(const Token &aToken) const { return FScan.Text(aToken); }
    // Reads the text right after aToken next (the token after it was read already).
    void ReadAfter(const Token &aToken)
    {
        FScan.Seek(aToken.pos + aToken.length);
        FResync = true;
    }
    bool IsWord(const Token &aToken, std::u16string_view aLower) const
    {
        return aToken.kind == Kind::Word && EqualsLower(Text(aToken), aLower);
    }
    bool IsSymbol(const Token &aToken, char16_t aChar) const
    {
        return aToken.kind == Kind::Symbol && aToken.length == 1 && FScan.At(aToken.pos) == aChar;
    }
    bool IsTerminator(const Token &aToken) const
    {
        if (FScan.Terminator().empty())
            return IsSymbol(aToken, u';');
        return aToken.kind == Kind::Symbol && Text(aToken) == FScan.Terminator();
    }

    // Signs of a sentence rather than a statement, outside literals and comments.
    void Prose(const Token &aPrevious, const Token &aToken, const Token &aNext)
    {
        if (aToken.kind == Kind::Word) {
            ++FWords;
            const WordInfo info = LookUp(Text(aToken));
            // A function word among other words; a column that happens to be named so
            // stands between commas, after AS or after a qualifier.
            if ((info.flags & kProse) && (aPrevious.kind == Kind::Word || aNext.kind == Kind::Word) &&
                !(aPrevious.kind == Kind::Word && EqualsLower(Text(aPrevious), u"as")) &&
                FScan.At(aToken.pos - 1) != u'.')
                ++FProse;
            // Prose in Czech has words with accents side by side; a name may have some.
            if (aToken.nonAscii && ((aPrevious.kind == Kind::Word && aPrevious.nonAscii) ||
                                    (aNext.kind == Kind::Word && aNext.nonAscii)))
                ++FProse;
            // "word. Next", "word? ", "word! ", "Note: "
            const std::size_t after = aToken.pos + aToken.length;
            const char16_t c = FScan.At(after);
            const char16_t c2 = FScan.At(after + 1);
            const bool spaceAfter = c2 == 0 || IsBlank(c2) || IsLineBreak(c2);
            if ((c == u'.' || c == u'?' || c == u'!') && spaceAfter && aNext.kind != Kind::End)
                ++FProse;
            else if ((c == u'?' || c == u'!') && c2 == 0)
                ++FProse;
            else if (c == u':' && spaceAfter)
                ++FProse;
        } else if (aToken.kind == Kind::String && aToken.glued && aPrevious.kind == Kind::Word &&
                   !(LookUp(Text(aPrevious)).flags & kPrefix) && Text(aPrevious).front() != u'_') {
            ++FProse; // don't, it's
        } else if (aToken.kind == Kind::Symbol && FScan.At(aToken.pos) >= 0x80) {
            ++FProse; // arrows, dashes, bullets
        }
    }

    void StartStatement(const Token &aToken, const Token &aNext)
    {
        S = Statement{};
        FAtStart = false;
        if (aToken.kind == Kind::Symbol && IsSymbol(aToken, u'(')) {
            S.rule = Rule::Select; // (SELECT …) UNION (SELECT …)
            S.paren = true;
            S.ok = IsWord(aNext, u"select") || IsWord(aNext, u"with") || IsSymbol(aNext, u'(');
            ++FDepth;
            ++FStatements;
            return;
        }
        if (aToken.kind != Kind::Word) {
            S.ok = false;
            return;
        }
        const std::u16string_view word = Text(aToken);
        WordInfo info = LookUp(word);
        if (info.rule == Rule::None && word.size() > 3 &&
            (EqualsLower(word.substr(0, 3), u"sp_") || EqualsLower(word.substr(0, 3), u"xp_")))
            info = WordInfo{Rule::Alone, kLineVerb}; // sp_who2 runs without EXEC at the start of a batch
        S.rule = info.rule;
        S.verb = word;
        S.lineVerb = info.flags & kLineVerb;
        switch (S.rule) {
        case Rule::None:
            S.ok = false;
            return;
        case Rule::SkipLine:
            ReadAfter(aToken);
            FScan.SkipLine();
            FAtStart = true;
            return;
        case Rule::Delimiter: {
            ReadAfter(aToken);
            const std::u16string_view rest = FScan.RestOfLine();
            FTerminatorStore.assign(rest == u";" ? u"" : rest);
            FScan.SetTerminator(FTerminatorStore);
            FAtStart = true;
            return;
        }
        case Rule::Alone:
            if (EqualsLower(word, u"go")) {
                // A batch separator stands alone on its line (GO 5 too).
                if (!aToken.aloneOnLine &&
                    !(aNext.kind == Kind::Number && aNext.aloneOnLine && !aNext.firstOnLine))
                    S.ok = false;
                FAtStart = !aToken.aloneOnLine ? false : true;
                if (aToken.aloneOnLine)
                    return;
            }
            break;
        case Rule::Object:
            S.seeking = true;
            break;
        default:
            break;
        }
        ++FStatements;
    }

    // The word after the opening word.
    bool NextWordFits(const Token &aToken)
    {
        const std::u16string_view w = aToken.kind == Kind::Word ? Text(aToken) : std::u16string_view();
        const std::u16string_view v = S.verb;
        if (EqualsLower(v, u"replace"))
            return IsOneOf(w, {u"into", u"low_priority", u"delayed"});
        if (EqualsLower(v, u"explain"))
            return IsOneOf(w, {u"select", u"insert", u"update", u"delete", u"with", u"analyze", u"analyse",
                               u"verbose", u"plan", u"format", u"query", u"extended", u"partitions", u"costs",
                               u"replace", u"merge", u"table", u"statement"}) ||
                   IsSymbol(aToken, u'(');
        if (IsOneOf(v, {u"lock", u"unlock"}))
            return IsOneOf(w, {u"table", u"tables", u"instance"});
        if (IsOneOf(v, {u"backup", u"restore"}))
            return IsOneOf(w, {u"database", u"log", u"table", u"filelistonly", u"headeronly", u"verifyonly",
                               u"labelonly", u"controlfile", u"archivelog", u"incremental"});
        if (EqualsLower(v, u"waitfor"))
            return IsOneOf(w, {u"delay", u"time"});
        if (IsOneOf(v, {u"comment", u"label", u"security"}))
            return IsOneOf(w, {u"on", u"label"});
        if (EqualsLower(v, u"rename"))
            return IsOneOf(w, {u"table", u"user", u"column", u"index", u"database"}) ||
                   (aToken.kind == Kind::Word && !(LookUp(w).flags & kProse));
        if (EqualsLower(v, u"attach"))
            return IsOneOf(w, {u"database", u"partition"}) || aToken.kind == Kind::String;
        if (IsOneOf(v, {u"import", u"export"}))
            return IsOneOf(w, {u"from", u"to", u"foreign"});
        if (EqualsLower(v, u"runstats"))
            return EqualsLower(w, u"on");
        if (EqualsLower(v, u"reorg"))
            return IsOneOf(w, {u"table", u"indexes", u"index"});
        if (EqualsLower(v, u"refresh"))
            return IsOneOf(w, {u"materialized", u"table"});
        if (EqualsLower(v, u"connect"))
            return IsOneOf(w, {u"to", u"reset"}) || aToken.kind == Kind::String || aToken.kind == Kind::Word;
        if (EqualsLower(v, u"install"))
            return IsOneOf(w, {u"plugin", u"component"});
        if (EqualsLower(v, u"start"))
            return IsOneOf(w, {u"transaction", u"slave", u"replica", u"group_replication"});
        if (EqualsLower(v, u"bulk"))
            return EqualsLower(w, u"insert");
        if (EqualsLower(v, u"load"))
            return IsOneOf(w, {u"data", u"from", u"xml", u"index"}) || aToken.kind == Kind::String;
        if (EqualsLower(v, u"whenever"))
            return IsOneOf(w, {u"sqlerror", u"oserror"});
        if (EqualsLower(v, u"check"))
            return IsOneOf(w, {u"table", u"tables"});
        return false;
    }

    // The token right after the opening word.
    void First(const Token &t, const Token &aNext)
    {
        const bool word = t.kind == Kind::Word;
        const WordInfo info = word ? LookUp(Text(t)) : WordInfo{};
        const bool prose = info.flags & kProse;
        const bool ends = IsTerminator(t) || t.kind == Kind::End;
        switch (S.rule) {
        case Rule::Select:
        case Rule::Exec:
        case Rule::Call:
        case Rule::Set:
        case Rule::Use:
        case Rule::Insert:
        case Rule::Update:
        case Rule::Delete:
        case Rule::Merge:
        case Rule::With:
        case Rule::Grant:
        case Rule::Copy:
            if (prose || ends)
                S.ok = false;
            if (S.rule == Rule::Set && IsWord(t, u"term")) {
                // SET TERM ^ ; : the statements end with the new terminator from here on.
                ReadAfter(t);
                const std::u16string_view rest = FScan.RestOfLine();
                std::size_t end = 0;
                while (end < rest.size() && !IsBlank(rest[end]))
                    ++end;
                const std::u16string_view terminator = rest.substr(0, end);
                FTerminatorStore.assign(terminator == u";" ? u"" : terminator);
                FScan.SetTerminator(FTerminatorStore);
                FAtStart = true;
            }
            if (S.rule == Rule::Update && IsOneOf(Text(t), {u"statistics", u"or"}))
                S.set = true;
            break;
        case Rule::Begin:
            if (ends || IsSymbol(t, u';') || t.firstOnLine) {
                S.block = !IsSymbol(t, u';');
            } else if (word && (info.flags & kBlockNext)) {
                S.block = false;
            } else if (word && !prose) {
                // BEGIN TRY, BEGIN x := 1; BEGIN dbms_output.put_line(…); BEGIN SELECT …
                S.block = true;
                if (LookUp(Text(t)).rule == Rule::None &&
                    !IsOneOf(Text(t), {u"try", u"catch", u"atomic", u"not"}) && aNext.kind == Kind::Word)
                    S.ok = false;
            } else {
                S.ok = false;
            }
            break;
        case Rule::Describe:
        case Rule::Cursor:
            if (prose || ends)
                S.ok = false;
            break;
        case Rule::Loop:
            // FOR SELECT … DO, FOR r IN (…) LOOP, FOR EXECUTE STATEMENT …
            S.block = true;
            S.ok = IsWord(t, u"select") || IsWord(t, u"execute") || (word && !prose && IsWord(aNext, u"in"));
            break;
        case Rule::Declare:
            if (prose)
                S.ok = false;
            S.block = t.kind != Kind::Variable && !IsWord(t, u"global");
            break;
        case Rule::Alone:
            if (prose)
                S.ok = false;
            break;
        case Rule::Next:
            S.ok = NextWordFits(t);
            break;
        case Rule::Value:
            if (word && !ends &&
                !IsOneOf(Text(t),
                         {u"query", u"connection", u"current", u"default", u"row", u"sysdate", u"next"}))
                S.ok = false;
            break;
        case Rule::Block:
            S.block = true;
            if (prose || ends)
                S.ok = false;
            if (EqualsLower(S.verb, u"do"))
                S.ok = S.ok && (t.kind == Kind::String || IsWord(t, u"language") || IsSymbol(aNext, u'('));
            else if (word && !IsOneOf(Text(t), {u"exists", u"not", u"object_id", u"db_id", u"col_length"}) &&
                     !IsSymbol(aNext, u'('))
                S.ok = false;
            break;
        case Rule::Object:
        default:
            break;
        }
    }

    // Every token of a statement after its opening word.
    void Track(const Token &t, const Token &aNext)
    {
        ++S.tokens;
        if (S.tokens == 1)
            First(t, aNext);
        if (t.kind != Kind::Word) {
            if (!IsSymbol(t, u',') && !IsTerminator(t))
                S.nonWord = true;
            if ((t.kind == Kind::String && IsSymbol(aNext, u'+')) ||
                (IsSymbol(t, u'+') && aNext.kind == Kind::String))
                S.joined = true;
            if (IsSymbol(t, u'('))
                S.paren = true;
            if (t.kind == Kind::String)
                S.stdio = true;
            return;
        }
        ++S.words;
        const std::u16string_view w = Text(t);
        const WordInfo info = LookUp(w);
        if (S.seeking) {
            if (info.flags & kObject) {
                S.seeking = false;
                S.named = S.tokens;
                S.block = IsOneOf(w, {u"procedure", u"proc", u"function", u"trigger", u"package", u"type",
                                      u"event", u"routine", u"method"});
            } else if (!(info.flags & kModifier) && S.tokens > 1 && FScan.At(t.pos - 1) == u'=') {
                // DEFINER=root
            } else if (!(info.flags & kModifier) || S.tokens > 12) {
                S.ok = false;
                S.seeking = false;
            }
        }
        // What is made has a name, not a preposition: "Create table of contents".
        if (S.named && S.tokens == S.named + 1 &&
            IsOneOf(w, {u"of", u"to", u"for", u"in", u"and", u"or", u"with", u"by", u"from", u"into", u"at",
                        u"is"}))
            S.ok = false;
        switch (w.size()) {
        case 2:
            S.as = S.as || EqualsLower(w, u"as");
            S.to = S.to || EqualsLower(w, u"to");
            S.on = S.on || EqualsLower(w, u"on");
            break;
        case 3:
            S.set = S.set || EqualsLower(w, u"set");
            break;
        case 4:
            S.from = S.from || EqualsLower(w, u"from");
            S.body = S.body || EqualsLower(w, u"exec");
            break;
        case 5:
            S.where = S.where || EqualsLower(w, u"where");
            S.using_ = S.using_ || EqualsLower(w, u"using");
            S.stdio = S.stdio || EqualsLower(w, u"stdin");
            break;
        case 6:
            S.body = S.body || IsOneOf(w, {u"values", u"select", u"output"});
            S.query = S.query || EqualsLower(w, u"select");
            S.stdio = S.stdio || EqualsLower(w, u"stdout");
            break;
        case 7:
            S.body = S.body || IsOneOf(w, {u"default", u"execute"});
            S.stdio = S.stdio || EqualsLower(w, u"program");
            break;
        default:
            break;
        }
        if (info.flags & kNiladic)
            S.niladic = true;
        S.then = S.then || EqualsLower(w, u"then");
    }

    // What the whole statement must have shown.
    bool Complete()
    {
        if (!S.ok)
            return false;
        switch (S.rule) {
        case Rule::Select:
            return S.from || S.nonWord || (S.words == 1 && S.niladic) || S.query;
        case Rule::Insert:
            return S.paren || S.body || S.set;
        case Rule::Update:
            return S.set;
        case Rule::Delete:
            return S.from || S.where;
        case Rule::Merge:
            return S.using_;
        case Rule::With:
            return S.as && S.paren;
        case Rule::Object:
            return !S.seeking && S.tokens >= 2;
        case Rule::Use:
            return S.tokens == 1 || (S.tokens == 2 && S.words <= 1 && S.nonWord);
        case Rule::Set:
        case Rule::Exec:
            return S.tokens >= 1;
        case Rule::Grant:
            return S.to || S.on || S.from;
        case Rule::Describe:
            return S.words <= 4;
        case Rule::Cursor:
            return S.terminated && S.tokens <= 8;
        case Rule::Block:
            // IF … THEN outside a block is a fragment of PL/SQL or PSQL, unless it joins
            // literals with a plus as Delphi does.
            return !(S.then && S.joined);
        case Rule::Copy:
            return S.stdio;
        case Rule::Alone:
            if (EqualsLower(S.verb, u"pragma"))
                return S.tokens >= 1 && S.tokens <= 8 && S.words <= 4;
            return S.nonWord || S.words <= 4;
        default:
            return true;
        }
    }

    void EndStatement()
    {
        FAtStart = true;
        FDepth = 0;
    }

    bool Feed(const Token &t, const Token &aNext)
    {
        // A batch separator on a line of its own: "/" (Oracle), GO (SQL Server).
        if (t.firstOnLine && t.aloneOnLine && (IsSymbol(t, u'/') || IsWord(t, u"go"))) {
            if (!FAtStart && !Complete())
                return false;
            EndStatement();
            return true;
        }
        if (FAtStart) {
            // Client commands on lines of their own: psql's \connect, sqlcmd's :setvar.
            if (t.firstOnLine &&
                (IsSymbol(t, u'\\') || (t.kind == Kind::Variable && FScan.At(t.pos) == u':'))) {
                ReadAfter(t);
                FScan.SkipLine();
                return true;
            }
            if (IsTerminator(t))
                return true; // an empty statement
            StartStatement(t, aNext);
            return S.ok;
        }
        // A statement of one line ends there when the next line opens another.
        if (S.lineVerb && t.firstOnLine && FDepth == 0 && t.kind == Kind::Word &&
            LookUp(Text(t)).rule != Rule::None && S.tokens > 0) {
            if (!Complete())
                return false;
            StartStatement(t, aNext);
            return S.ok;
        }
        if (IsTerminator(t) && (!S.block || !FScan.Terminator().empty())) {
            if (S.tokens == 0)
                First(t, aNext);
            S.terminated = true;
            if (!Complete())
                return false;
            // COPY … FROM stdin: the data runs to a line "\.".
            if (S.rule == Rule::Copy && S.stdio) {
                ReadAfter(t);
                FScan.SkipPastLine(u"\\.");
            }
            EndStatement();
            return true;
        }
        if (IsSymbol(t, u'('))
            ++FDepth;
        else if (IsSymbol(t, u')') && FDepth > 0)
            --FDepth;
        Track(t, aNext);
        return S.ok;
    }

    bool Finish()
    {
        if (FAtStart)
            return true;
        if (S.tokens == 0) {
            Token end;
            First(end, end);
        }
        return Complete();
    }
};

} // namespace

namespace {

bool StartsWithWord(std::u16string_view aLine, std::u16string_view aWord)
{
    return aLine.size() > aWord.size() && aLine.starts_with(aWord) &&
           (aLine[aWord.size()] == u' ' || aLine[aWord.size()] == u'\t');
}

// "const name =", "let name =", "$name =": a declaration without a type.
bool DeclaresUntyped(std::u16string_view aLine)
{
    std::size_t k = 0;
    if (aLine.starts_with(u"$"))
        k = 1;
    else if (StartsWithWord(aLine, u"const") || StartsWithWord(aLine, u"let"))
        k = aLine.find(u' ') + 1;
    else
        return false;
    const std::size_t from = k;
    while (k < aLine.size() && (IsAsciiLetter(aLine[k]) || IsDigit(aLine[k]) || aLine[k] == u'_'))
        ++k;
    while (k < aLine.size() && aLine[k] == u' ')
        ++k;
    return k > from && k < aLine.size() && aLine[k] == u'=' &&
           (k + 1 == aLine.size() || aLine[k + 1] != u'=');
}

bool OpensOtherCode(std::u16string_view aLine)
{
    for (const std::u16string_view word : {u"def", u"elif", u"import", u"package", u"func", u"export", u"fn",
                                           u"lambda", u"local", u"echo", u"sub", u"my"})
        if (StartsWithWord(aLine, word))
            return true;
    if (aLine.starts_with(u"#!") || aLine.starts_with(u"<?php") || aLine.starts_with(u"#include") ||
        aLine.starts_with(u"from __future__"))
        return true;
    if (StartsWithWord(aLine, u"from") && aLine.find(u" import ") != std::u16string_view::npos)
        return true;
    // Java: Javadoc tags, and classes that extend or implement
    for (const std::u16string_view tag : {u"* @param", u"* @return", u"* @throws", u"* {@code", u"* @see"})
        if (aLine.starts_with(tag))
            return true;
    if (aLine.ends_with(u"{") && (aLine.find(u" extends ") != std::u16string_view::npos ||
                                  aLine.find(u" implements ") != std::u16string_view::npos ||
                                  aLine.find(u") throws ") != std::u16string_view::npos))
        return true;
    // Python's blocks: a line that opens one ends in a colon.
    if (aLine.ends_with(u":")) {
        for (const std::u16string_view word :
             {u"class", u"if", u"for", u"while", u"with", u"try", u"else", u"except", u"finally", u"async"})
            if (StartsWithWord(aLine, word) || aLine == std::u16string(word) + u":")
                return true;
    }
    return DeclaresUntyped(aLine);
}

} // namespace

bool IsDataOrOtherCode(std::u16string_view aText)
{
    const std::u16string_view part = RecognisedPart(aText);
    std::size_t k = 0;
    while (k < part.size() && (IsBlank(part[k]) || IsLineBreak(part[k])))
        ++k;
    if (k == part.size())
        return false;
    if (part[k] == u'<')
        return true;
    // "key": value, the fields of JSON
    if (part[k] == u'"') {
        const std::size_t close = part.find(u'"', k + 1);
        std::size_t j = close == std::u16string_view::npos ? part.size() : close + 1;
        while (j < part.size() && IsBlank(part[j]))
            ++j;
        if (j < part.size() && part[j] == u':')
            return true;
    }
    if (part[k] == u'{' || part[k] == u'[') {
        std::size_t j = k + 1;
        while (j < part.size() && (IsBlank(part[j]) || IsLineBreak(part[j])))
            ++j;
        if (j == part.size() || part[j] == u'"' || part[j] == u'{' || part[j] == u'[' || IsDigit(part[j]) ||
            part[j] == u'}' || part[j] == u']')
            return true;
    }
    std::size_t start = 0;
    while (start < part.size()) {
        std::size_t end = start;
        while (end < part.size() && !IsLineBreak(part[end]))
            ++end;
        std::size_t from = start;
        while (from < end && IsBlank(part[from]))
            ++from;
        std::size_t to = end;
        while (to > from && IsBlank(part[to - 1]))
            --to;
        if (OpensOtherCode(part.substr(from, to - from)))
            return true;
        start = end + 1;
    }
    return false;
}

bool IsSqlStatementText(std::u16string_view aText)
{
    const std::u16string_view part = RecognisedPart(aText);
    Recogniser recogniser(part, part.size() < aText.size());
    return recogniser.Run();
}

} // namespace QuodraEngine
