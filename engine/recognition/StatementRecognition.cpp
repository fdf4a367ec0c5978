/*
 * Decides whether a text, cut by RecognisedPart at a line boundary, reads as SQL statements, and
 * separately whether it looks like markup, JSON or code of another language. A Scanner splits the
 * text into tokens the way SQL lexes it. A Recogniser pulls those tokens one at a time, with one
 * token of look-ahead, and scores each for signs of prose. It also feeds each token into the
 * evidence of the current Statement, whose opening word is looked up in a static word table whose
 * rule says what the later words must show. Complete weighs that evidence whenever a statement
 * ends: at a terminator, a batch separator, a new line-opening statement or the end of the text.
 * The two classes share state both ways: the Recogniser can set a new terminator in the Scanner,
 * whose view points into a string the Recogniser owns, and it can move the Scanner past a line,
 * after which the look-ahead token must be read again.
 */
#include "recognition/StatementRecognition.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace QuodraEngine {

// A text within the limit is returned whole. A longer one is cut after the last line break at or
// before the limit, so the recogniser never sees half a line. For example, were the limit 12 and
// the only line break at index 9, end would walk back from 12 to 10 and the part would keep the
// break.
std::u16string_view RecognisedPart(std::u16string_view aText)
{
    if (aText.size() <= kLongestRecognisedText)
        return aText;
    std::size_t end = kLongestRecognisedText;
    // Steps back until the character just before end is a line break; a CR or an LF both count, so
    // CRLF text is cut after its LF.
    while (end > 0 && aText[end - 1] != u'\n' && aText[end - 1] != u'\r')
        --end;
    // With no line break in the first kLongestRecognisedText characters, end reaches 0 and the
    // text is cut hard at the limit instead of coming back empty.
    return aText.substr(0, end > 0 ? end : kLongestRecognisedText);
}

namespace {

// What a statement's opening word asks of the words after it.
enum class StatementRule : std::uint8_t
{
    // A word whose rule is None cannot open a statement, and StartStatement rejects it. Add never
    // overwrites a rule with None, so the flag-only lists below leave the rules of earlier lists
    // in place.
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

// These are bits, and Add combines them with |=, so one word can carry several. For example,
// "desc" is a Describe verb with kLineVerb and also a modifier between CREATE and what it makes.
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

// A default WordInfo (rule None, no flags) is what LookUp returns for a word that is missing from
// the table or too long to look up.
struct WordInfo
{
    StatementRule Rule = StatementRule::None;
    std::uint16_t Flags = 0;
};

using WordTable = std::unordered_map<std::u16string_view, WordInfo>;

// Words listed in several calls gather their flags. The rule is replaced only by a later call that
// gives one, so "replace" keeps Next (given at its own line) while also becoming a kModifier, and
// "table" stays a Use verb while also being a kObject.
void Add(WordTable &aTable, std::initializer_list<std::u16string_view> aWords, StatementRule aRule,
         std::uint16_t aFlags = 0)
{
    for (const auto word : aWords) {
        WordInfo &info = aTable[word];
        if (aRule != StatementRule::None)
            info.Rule = aRule;
        info.Flags |= aFlags;
    }
}

// The table is built once, on the first call; a function-local static is initialised
// thread-safely. Its keys are views of string literals, which live for the whole program, and they
// are all lowercase, so callers must look up through LookUp, which lowers the word first.
const WordTable &Words()
{
    static const WordTable kTable = [] {
        WordTable t;
        Add(t, {u"select", u"sel"}, StatementRule::Select);
        Add(t, {u"insert", u"upsert"}, StatementRule::Insert);
        Add(t, {u"replace"}, StatementRule::Next);
        Add(t, {u"update"}, StatementRule::Update);
        Add(t, {u"delete"}, StatementRule::Delete);
        Add(t, {u"merge"}, StatementRule::Merge);
        Add(t, {u"with"}, StatementRule::With);
        Add(t, {u"create", u"alter", u"drop", u"recreate"}, StatementRule::Object);
        Add(t, {u"exec", u"execute"}, StatementRule::Exec, kLineVerb);
        Add(t, {u"call"}, StatementRule::Call, kLineVerb);
        Add(t, {u"begin"}, StatementRule::Begin);
        Add(t, {u"declare"}, StatementRule::Declare, kLineVerb);
        Add(t, {u"set"}, StatementRule::Set, kLineVerb);
        Add(t, {u"use", u"table", u"detach", u"post_event", u"disconnect"}, StatementRule::Use, kLineVerb);
        Add(t, {u"describe", u"desc", u"list"}, StatementRule::Describe, kLineVerb);
        Add(t, {u"open", u"close", u"fetch", u"release", u"save", u"move"}, StatementRule::Cursor, kLineVerb);
        Add(t, {u"for"}, StatementRule::Loop);
        // Verbs that may stand alone or take a few words; Complete accepts them with any non-word
        // token or with at most four words. kLineVerb lets a new line that opens another statement
        // end them without a terminator.
        Add(t,
            {u"suspend",   u"xa",         u"stop",   u"reconfigure", u"revert",   u"checksum",  u"enable",
             u"disable",   u"raise",      u"signal", u"resignal",    u"get",      u"flashback", u"reassign",
             u"uninstall", u"change",     u"help",   u"binlog",      u"leave",    u"iterate",   u"goto",
             u"activate",  u"deactivate", u"force",  u"quiesce",     u"unquiesce"},
            StatementRule::Alone, kLineVerb);
        Add(t, {u"commit",  u"rollback", u"abort",   u"checkpoint", u"vacuum",   u"analyze",    u"analyse",
                u"reindex", u"cluster",  u"discard", u"savepoint",  u"listen",   u"unlisten",   u"notify",
                u"flush",   u"optimize", u"repair",  u"reset",      u"shutdown", u"startup",    u"purge",
                u"show",    u"pragma",   u"dbcc",    u"go",         u"truncate", u"deallocate", u"prepare",
                u"audit",   u"noaudit",  u"end"},
            StatementRule::Alone, kLineVerb);
        Add(t,
            {u"explain", u"lock",   u"unlock", u"backup",   u"restore", u"waitfor",  u"comment",  u"rename",
             u"attach",  u"import", u"export", u"runstats", u"reorg",   u"refresh",  u"security", u"connect",
             u"install", u"label",  u"start",  u"bulk",     u"load",    u"whenever", u"check"},
            StatementRule::Next, kLineVerb);
        // Value verbs must be followed by something other than a bare word, apart from the few
        // words First lets through, as in PRINT 'x' or KILL 53.
        Add(t, {u"print", u"raiserror", u"throw", u"kill", u"values"}, StatementRule::Value, kLineVerb);
        Add(t, {u"grant", u"revoke", u"deny"}, StatementRule::Grant);
        Add(t, {u"copy"}, StatementRule::Copy);
        Add(t, {u"if", u"while", u"do"}, StatementRule::Block);
        // Client commands of SQL*Plus-like tools: StartStatement skips the rest of their line and
        // does not count them as statements.
        Add(t, {u"prompt", u"rem",    u"remark", u"spool",  u"exit",   u"quit",    u"define", u"undefine",
                u"ttitle", u"btitle", u"host",   u"source", u"column", u"col",     u"break",  u"compute",
                u"clear",  u"timing", u"pause",  u"accept", u"var",    u"variable"},
            StatementRule::SkipLine);
        Add(t, {u"delimiter"}, StatementRule::Delimiter);
        // These add only the kModifier flag, so entries such as "desc", "flashback" and "restore"
        // keep the rules given above.
        Add(t,
            {u"ascending", u"descending", u"asc", u"desc", u"pluggable", u"bigfile", u"smallfile", u"undo",
             u"flashback", u"restore", u"large", u"computed", u"scoped", u"archive"},
            StatementRule::None, kModifier);
        Add(t, {u"authorization", u"point", u"object", u"archive", u"link", u"plugin", u"mapping"},
            StatementRule::None, kObject);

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
            StatementRule::None, kObject);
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
            StatementRule::None, kModifier);
        // Letters and type names that may stand glued to a literal, as in N'x' or DATE
        // '2020-01-01'; Prose does not count such a glued literal as a contraction like "don't".
        Add(t, {u"n", u"e", u"x", u"b", u"q", u"u", u"r", u"nq", u"date", u"time", u"timestamp", u"interval"},
            StatementRule::None, kPrefix);
        // Lets a select list of one bare word pass when that word is such a function, since
        // Complete otherwise wants FROM or a non-word token after SELECT.
        Add(t,
            {u"sysdate", u"systimestamp", u"current_timestamp", u"current_date", u"current_time",
             u"current_user", u"session_user", u"user", u"localtimestamp", u"localtime", u"current_schema",
             u"current_role"},
            StatementRule::None, kNiladic);
        // After BEGIN, one of these words marks a transaction, which ends at ";", rather than a
        // block, which does not.
        Add(t,
            {u"tran", u"transaction", u"work", u"deferred", u"immediate", u"exclusive", u"distributed",
             u"isolation"},
            StatementRule::None, kBlockNext);
        // Each of these counts as a sign of prose when it stands next to another word; Run rejects
        // the text once such signs exceed one in 25 words.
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
            StatementRule::None, kProse);
        return t;
    }();
    return kTable;
}

// Lowers ASCII capitals only, into a stack buffer of 24 characters, so that no string is allocated
// per token; a longer word comes back as an unknown word. Letters beyond ASCII are kept as they
// are, so they never match the all-ASCII keys. For example, "SeLeCt" becomes "select" and gets the
// Select rule.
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

// aLower must already be lowercase: only aWord is folded, and only its ASCII capitals.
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

// A linear scan of a short list. An empty aWord matches nothing, since every listed word has
// letters; NextWordFits relies on this when the token is not a word.
bool IsOneOf(std::u16string_view aWord, std::initializer_list<std::u16string_view> aWords)
{
    for (const auto word : aWords)
        if (EqualsLower(aWord, word))
            return true;
    return false;
}

// Curly quotes pasted from a word processor are read as straight ones, so they open and close
// literals and names; because At straightens them, Prose never counts them as non-ASCII symbols.
char16_t Straight(char16_t aChar)
{
    if (aChar == u'\u2018' || aChar == u'\u2019')
        return u'\'';
    if (aChar == u'\u201C' || aChar == u'\u201D')
        return u'"';
    return aChar;
}

bool IsLineBreak(char16_t aChar)
{
    return aChar == u'\r' || aChar == u'\n';
}

// The no-break space and U+FEFF count as blanks, so a byte order mark at the start of the text is
// skipped like a space.
bool IsBlank(char16_t aChar)
{
    return aChar == u' ' || aChar == u'\t' || aChar == u'\f' || aChar == u'\v' || aChar == u'\u00A0' ||
           aChar == u'\uFEFF';
}

bool IsAsciiLetter(char16_t aChar)
{
    return (aChar >= u'a' && aChar <= u'z') || (aChar >= u'A' && aChar <= u'Z');
}

bool IsDigit(char16_t aChar)
{
    return aChar >= u'0' && aChar <= u'9';
}

// Letters beyond ASCII: Latin, Greek, Cyrillic and the rest, but not the punctuation,
// symbols and spaces of U+0080 to U+00BF and U+2000 to U+2BFF.
bool IsOtherLetter(char16_t aChar)
{
    // The multiplication and division signs, the general punctuation and symbol blocks, CJK
    // punctuation and the surrogate halves fall outside; a character beyond the Basic Multilingual
    // Plane therefore reads as symbols, which Prose counts.
    return aChar >= 0xC0 && aChar != 0xD7 && aChar != 0xF7 && !(aChar >= 0x2000 && aChar <= 0x2BFF) &&
           !(aChar >= 0x3000 && aChar <= 0x303F) && aChar != 0xFEFF && !(aChar >= 0xD800 && aChar <= 0xDFFF);
}

bool IsWordStart(char16_t aChar)
{
    return IsAsciiLetter(aChar) || aChar == u'_' || IsOtherLetter(aChar);
}

bool IsWordPart(char16_t aChar)
{
    // "$" and "#" may continue a word but not start one, so sys$x and a#b are single words, while
    // #temp at a word's start is read as a variable.
    return IsWordStart(aChar) || IsDigit(aChar) || aChar == u'$' || aChar == u'#';
}

enum class TokenKind : std::uint8_t
{
    Word,
    Number,
    String,   // '…', $$…$$
    Name,     // "…", […], `…`
    Variable, // @x, @@x, :x, ?, $1, #temp
    Symbol,
    End
};

// Pos and Length index into the scanned text. The End token has Pos equal to the text's size and
// Length 0, and it counts as alone on its line.
struct Token
{
    TokenKind Kind = TokenKind::End;
    std::size_t Pos = 0;
    std::size_t Length = 0;
    bool FirstOnLine = false;
    bool AloneOnLine = false; // nothing but blanks after it on its line
    bool Glued = false;       // stands right after the previous token, no blank between
    bool NonAscii = false;    // a word with letters beyond ASCII
};

// Reads the text token by token as SQL reads it: literals and quoted names with their
// quotes doubled inside, line and block comments (a "/*" with no "*/" after it is
// text), and the quoted names and literals of the dialects ([…], `…`, $tag$…$tag$).
class Scanner
{
public:
    // aTruncated tells the Scanner that the text was cut, so a literal or name left open at its
    // end may close beyond the cut and is not taken as malformed.
    Scanner(std::u16string_view aText, bool aTruncated) : FText(aText), FTruncated(aTruncated) {}

    bool Malformed() const { return FMalformed; }
    std::u16string_view Text(const Token &aToken) const { return FText.substr(aToken.Pos, aToken.Length); }
    // Past the end it returns 0, which the callers treat as "no character"; every character it
    // returns has its curly quotes straightened.
    char16_t At(std::size_t aPos) const { return aPos < FText.size() ? Straight(FText[aPos]) : char16_t(0); }

    /// The terminator the statements end with, when it is not ";".
    void SetTerminator(std::u16string_view aTerminator) { FTerminator = aTerminator; }
    bool AtTerminator(std::size_t aPos) const
    {
        // Only a custom terminator is matched here. The default ";" is an empty FTerminator, read
        // as an ordinary one-character symbol.
        return !FTerminator.empty() && FText.substr(aPos, FTerminator.size()) == FTerminator;
    }
    // The view points into a string owned by the Recogniser; it stays valid only as long as that
    // string is not assigned again without SetTerminator being called right after.
    const std::u16string_view &Terminator() const { return FTerminator; }

    /// Reads on from aPos, within a line, instead of after the last token read.
    void Seek(std::size_t aPos)
    {
        // FLineStart is cleared, so the token read from aPos is not taken as the first on its line
        // even if aPos follows a line break.
        FAt = aPos;
        FLineStart = false;
    }
    /// Passes the rest of the current line.
    void SkipLine()
    {
        // Stops on the line break without passing it, so the next call to Next sees the break and
        // marks the following token as first on its line.
        while (FAt < FText.size() && !IsLineBreak(FText[FAt]))
            ++FAt;
    }
    /// Passes every line up to and including the first that reads aLine.
    void SkipPastLine(std::u16string_view aLine)
    {
        // Lines are compared exactly, without trimming. Runs of line breaks are passed before each
        // comparison, so empty lines never match. With no matching line, the whole rest of the
        // text is passed.
        SkipLine();
        while (FAt < FText.size()) {
            while (FAt < FText.size() && IsLineBreak(FText[FAt]))
                ++FAt;
            const std::size_t from = FAt;
            SkipLine();
            if (FText.substr(from, FAt - from) == aLine)
                return;
        }
    }
    /// The rest of the current line from FAt, without blanks at either end; and passes it.
    std::u16string_view RestOfLine()
    {
        // For example, on the rest "  $$  " it returns "$$" and leaves FAt at the end of the line.
        while (FAt < FText.size() && IsBlank(FText[FAt]))
            ++FAt;
        const std::size_t from = FAt;
        SkipLine();
        std::size_t end = FAt;
        while (end > from && IsBlank(FText[end - 1]))
            --end;
        return FText.substr(from, end - from);
    }

    // Skips blanks, line breaks and comments before the token, noting whether any stood in
    // between; a comment counts as a blank, so the token after it is never Glued. blankBefore
    // starts true only at the very start, so the first token of the text is not Glued either.
    Token Next()
    {
        bool blankBefore = FAt == 0;
        for (;;) {
            if (FAt >= FText.size())
                return Token{TokenKind::End, FText.size(), 0, FLineStart, true, false, false};
            const char16_t c = At(FAt);
            if (IsLineBreak(c)) {
                FLineStart = true;
                blankBefore = true;
                ++FAt;
                continue;
            }
            if (IsBlank(c)) {
                blankBefore = true;
                ++FAt;
                continue;
            }
            // "--" comments; MySQL's "#" comments where a line opens with them (#temp is a name)
            const char16_t c1 = At(FAt + 1);
            // A "#" starts a comment only where the line opens with it, even after indentation,
            // and only when a blank, another "#", a line break or the end follows; "#temp" there
            // is read as a variable instead.
            if ((c == u'-' && c1 == u'-') ||
                (c == u'#' && FLineStart && (c1 == 0 || c1 == u'#' || IsBlank(c1) || IsLineBreak(c1)))) {
                SkipLine();
                blankBefore = true;
                continue;
            }
            if (c == u'/' && At(FAt + 1) == u'*' && BlockComment())
                continue;
            break;
        }
        Token t;
        t.Pos = FAt;
        t.FirstOnLine = FLineStart;
        t.Glued = !blankBefore;
        FLineStart = false;
        Read(t);
        t.Length = FAt - t.Pos;
        std::size_t k = FAt;
        while (k < FText.size() && IsBlank(FText[k]))
            ++k;
        // Only blanks are passed here, so a token followed by a comment on its line, such as "GO
        // -- batch", is not alone on its line.
        t.AloneOnLine = k >= FText.size() || IsLineBreak(FText[k]);
        return t;
    }

private:
    std::u16string_view FText;
    bool FTruncated;
    bool FMalformed = false;
    bool FLineStart = true;
    std::size_t FAt = 0;
    std::u16string_view FTerminator;
    // The next "*/", searched again only when passed: the scan stays linear.
    std::size_t FNextEnd = 0;
    bool FEndSearched = false;

    bool BlockComment()
    {
        if (!FEndSearched || (FNextEnd != std::u16string_view::npos && FNextEnd < FAt + 2)) {
            FNextEnd = FText.find(u"*/", FAt + 2);
            FEndSearched = true;
        }
        if (FNextEnd == std::u16string_view::npos)
            return false;
        FAt = FNextEnd + 2;
        return true;
    }

    // Up to the closing quote; a doubled one stays inside. Unclosed: to the end.
    void Quoted(char16_t aQuote)
    {
        // For example, 'it''s' is one token, because the doubled quote stays inside. An unclosed
        // literal or name runs to the end of the text and marks the text malformed, unless it was
        // cut.
        ++FAt;
        while (FAt < FText.size()) {
            if (At(FAt) == aQuote) {
                if (At(FAt + 1) == aQuote) {
                    FAt += 2;
                    continue;
                }
                ++FAt;
                return;
            }
            ++FAt;
        }
        if (!FTruncated)
            FMalformed = true;
    }

    void Read(Token &aToken)
    {
        const char16_t c = At(FAt);
        // The terminator is checked first, so a custom terminator such as "$$" or "^" is read as a
        // terminator and not as a dollar-quoted string or a symbol.
        if (AtTerminator(FAt)) {
            aToken.Kind = TokenKind::Symbol;
            FAt += FTerminator.size();
            return;
        }
        if (IsWordStart(c)) {
            aToken.Kind = TokenKind::Word;
            while (FAt < FText.size() && IsWordPart(FText[FAt])) {
                aToken.NonAscii = aToken.NonAscii || FText[FAt] >= 0x80;
                ++FAt;
            }
            return;
        }
        // A number takes in letters, digits, dots and underscores, so 1e10, 0x1F and 1.2.3 are
        // each one token; a dot counts as its start only when a digit follows.
        if (IsDigit(c) || (c == u'.' && IsDigit(At(FAt + 1)))) {
            aToken.Kind = TokenKind::Number;
            while (FAt < FText.size() && (IsDigit(FText[FAt]) || IsAsciiLetter(FText[FAt]) ||
                                          FText[FAt] == u'.' || FText[FAt] == u'_'))
                ++FAt;
            return;
        }
        switch (c) {
        case u'\'':
            aToken.Kind = TokenKind::String;
            Quoted(u'\'');
            return;
        case u'"':
        case u'`':
            aToken.Kind = TokenKind::Name;
            Quoted(c);
            return;
        // For example, [dbo] is a name, but "[]", a "[" with another "[" or a line break before
        // its "]", or one never closed reads as the symbol "[".
        case u'[': {
            // A bracketed name closes on its line, with nothing nested.
            std::size_t k = FAt + 1;
            while (k < FText.size() && FText[k] != u']' && FText[k] != u'[' && !IsLineBreak(FText[k]))
                ++k;
            if (k < FText.size() && FText[k] == u']' && k > FAt + 1) {
                aToken.Kind = TokenKind::Name;
                FAt = k + 1;
                return;
            }
            break;
        }
        case u'$': {
            // "$1" is a positional parameter. After that comes the "$tag$" case: "$$" gives an
            // empty tag, and its literal runs to the next identical tag.
            if (IsDigit(At(FAt + 1))) {
                aToken.Kind = TokenKind::Variable;
                ++FAt;
                while (IsDigit(At(FAt)))
                    ++FAt;
                return;
            }
            // $tag$ … $tag$
            std::size_t k = FAt + 1;
            while (k < FText.size() && (IsAsciiLetter(FText[k]) || FText[k] == u'_' || IsDigit(FText[k])))
                ++k;
            if (k < FText.size() && FText[k] == u'$') {
                const std::u16string_view tag = FText.substr(FAt, k + 1 - FAt);
                const std::size_t close = FText.find(tag, k + 1);
                aToken.Kind = TokenKind::String;
                // An unclosed dollar-quoted literal swallows the rest of the text; it is malformed
                // only when the text was not cut.
                if (close == std::u16string_view::npos) {
                    if (!FTruncated)
                        FMalformed = true;
                    FAt = FText.size();
                } else {
                    FAt = close + tag.size();
                }
                return;
            }
            break;
        }
        case u'@':
        case u'#':
        case u':':
            // In "::" the first colon is a symbol, and on the next call the second colon is tested
            // on its own.
            if (c == u':' && At(FAt + 1) == u':')
                break; // a cast
            if (c == u'@' && At(FAt + 1) == u'@')
                ++FAt;
            // "@@" is passed first, so @@rowcount is one variable. A lone "@", ":" or "#" without
            // a word after it becomes a symbol.
            if (IsWordStart(At(FAt + 1))) {
                aToken.Kind = TokenKind::Variable;
                ++FAt;
                while (FAt < FText.size() && IsWordPart(FText[FAt]))
                    ++FAt;
                return;
            }
            break;
        case u'?':
            aToken.Kind = TokenKind::Variable;
            ++FAt;
            return;
        default:
            break;
        }
        // Symbols are single characters, so "<>" or ":=" come out as two tokens; IsSymbol in the
        // Recogniser checks the length to match exactly one.
        aToken.Kind = TokenKind::Symbol;
        ++FAt;
    }
};

// The evidence of one statement, gathered token by token after its opening word.
struct Statement
{
    StatementRule Rule = StatementRule::None;
    std::u16string_view Verb;
    bool Block = false;    // ";" does not end it: a block or a routine's body
    bool LineVerb = false; // ends with its line when the next line opens a statement
    int Tokens = 0;        // after the opening word
    int Words = 0;         // bare words among them
    bool NonWord = false;  // a number, literal, name, variable or operator among them
    bool Seeking = false;  // CREATE/ALTER/DROP: the object is still to come
    // Set by Track from words of the matching length, apart from the few that First or the literal
    // test sets. Complete reads different flags for each rule: Then and Joined for IF blocks,
    // Stdio for COPY, Query and Niladic for SELECT.
    bool From = false, Where = false, Set = false, Using = false, As = false, Paren = false, To = false,
         On = false, Body = false, Stdio = false, Niladic = false, Query = false, Then = false;
    int Named = 0;           // CREATE/ALTER/DROP: where the object's kind stood
    bool Joined = false;     // a literal joined with "+"
    bool Terminated = false; // ended by the terminator
    // Cleared as soon as the statement breaks its rule; Feed returns it, and Run then rejects the
    // whole text.
    bool Ok = true;
};

// Walks the tokens once and accepts the text only when every statement it opens satisfies its
// rule, at least one statement was counted, and the signs of prose stay rare.
class Recogniser
{
public:
    explicit Recogniser(std::u16string_view aText, bool aTruncated) : FScan(aText, aTruncated) {}

    bool Run()
    {
        Token previous;
        Token t = FScan.Next();
        while (t.Kind != TokenKind::End) {
            Token next = FScan.Next();
            // Prose sees every token, inside statements or between them, with its neighbours on
            // both sides.
            Prose(previous, t, next);
            if (FScan.Malformed())
                return false;
            if (!Feed(t, next))
                return false;
            // ReadAfter moved the Scanner back to just after t and past a line, so the look-ahead
            // already read may lie inside that line and is replaced by a fresh one.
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
        // A text of nothing but comments, client commands or empty statements counts no statement
        // and is not SQL.
        if (FStatements == 0)
            return false;
        // Now and then a column named like a word of prose; prose has one every few words.
        if (FProse * 25 > FWords)
            return false;
        return true;
    }

private:
    Scanner FScan;
    Statement FStatement;
    bool FAtStart = true;
    int FStatements = 0;
    int FProse = 0;
    int FWords = 0;
    bool FResync = false;
    // Open parentheses of the current statement, only used to keep a new line inside brackets from
    // ending a line verb; EndStatement resets it.
    int FDepth = 0;
    // Owns the text of a custom terminator; the Scanner holds only a view into it.
    std::u16string FTerminatorStore;

    std::u16string_view Text(const Token &aToken) const { return FScan.Text(aToken); }
    // Reads the text right after aToken next (the token after it was read already).
    void ReadAfter(const Token &aToken)
    {
        // The look-ahead token is thrown away by setting FResync, which Run checks right after
        // Feed.
        FScan.Seek(aToken.Pos + aToken.Length);
        FResync = true;
    }
    bool IsWord(const Token &aToken, std::u16string_view aLower) const
    {
        return aToken.Kind == TokenKind::Word && EqualsLower(Text(aToken), aLower);
    }
    bool IsSymbol(const Token &aToken, char16_t aChar) const
    {
        return aToken.Kind == TokenKind::Symbol && aToken.Length == 1 && FScan.At(aToken.Pos) == aChar;
    }
    bool IsTerminator(const Token &aToken) const
    {
        // A custom terminator was read by the Scanner as one Symbol token of its full length, so
        // its text is compared whole.
        if (FScan.Terminator().empty())
            return IsSymbol(aToken, u';');
        return aToken.Kind == TokenKind::Symbol && Text(aToken) == FScan.Terminator();
    }

    // Signs of a sentence rather than a statement, outside literals and comments.
    void Prose(const Token &aPrevious, const Token &aToken, const Token &aNext)
    {
        if (aToken.Kind == TokenKind::Word) {
            ++FWords;
            const WordInfo info = LookUp(Text(aToken));
            // A function word among other words; a column that happens to be named so
            // stands between commas, after AS or after a qualifier.
            if ((info.Flags & kProse) &&
                (aPrevious.Kind == TokenKind::Word || aNext.Kind == TokenKind::Word) &&
                !(aPrevious.Kind == TokenKind::Word && EqualsLower(Text(aPrevious), u"as")) &&
                FScan.At(aToken.Pos - 1) != u'.')
                ++FProse;
            // Prose in Czech has words with accents side by side; a name may have some.
            if (aToken.NonAscii && ((aPrevious.Kind == TokenKind::Word && aPrevious.NonAscii) ||
                                    (aNext.Kind == TokenKind::Word && aNext.NonAscii)))
                ++FProse;
            // "word. Next", "word? ", "word! ", "Note: "
            const std::size_t after = aToken.Pos + aToken.Length;
            const char16_t c = FScan.At(after);
            const char16_t c2 = FScan.At(after + 1);
            const bool spaceAfter = c2 == 0 || IsBlank(c2) || IsLineBreak(c2);
            // The punctuation must be glued to the word and followed by a blank, a line break or
            // the end. For example, "t. Next" counts, but "t.col" does not, and a final "." before
            // the end of the text does not count either.
            if ((c == u'.' || c == u'?' || c == u'!') && spaceAfter && aNext.Kind != TokenKind::End)
                ++FProse;
            else if ((c == u'?' || c == u'!') && c2 == 0)
                ++FProse;
            else if (c == u':' && spaceAfter)
                ++FProse;
        } else if (aToken.Kind == TokenKind::String && aToken.Glued && aPrevious.Kind == TokenKind::Word &&
                   !(LookUp(Text(aPrevious)).Flags & kPrefix) && Text(aPrevious).front() != u'_') {
            ++FProse; // don't, it's
        } else if (aToken.Kind == TokenKind::Symbol && FScan.At(aToken.Pos) >= 0x80) {
            ++FProse; // arrows, dashes, bullets
        }
    }

    void StartStatement(const Token &aToken, const Token &aNext)
    {
        // Every statement starts from empty evidence, with Ok true.
        FStatement = Statement{};
        FAtStart = false;
        // A statement may open with "(" for a parenthesised query; it must go on with SELECT, WITH
        // or another "(". It counts as one open parenthesis.
        if (aToken.Kind == TokenKind::Symbol && IsSymbol(aToken, u'(')) {
            FStatement.Rule = StatementRule::Select; // (SELECT …) UNION (SELECT …)
            FStatement.Paren = true;
            FStatement.Ok = IsWord(aNext, u"select") || IsWord(aNext, u"with") || IsSymbol(aNext, u'(');
            ++FDepth;
            ++FStatements;
            return;
        }
        if (aToken.Kind != TokenKind::Word) {
            FStatement.Ok = false;
            return;
        }
        const std::u16string_view word = Text(aToken);
        WordInfo info = LookUp(word);
        // An unknown word of more than three characters starting with sp_ or xp_ is taken as a
        // procedure run without EXEC, which may stand alone and ends with its line.
        if (info.Rule == StatementRule::None && word.size() > 3 &&
            (EqualsLower(word.substr(0, 3), u"sp_") || EqualsLower(word.substr(0, 3), u"xp_")))
            info = WordInfo{StatementRule::Alone,
                            kLineVerb}; // sp_who2 runs without EXEC at the start of a batch
        FStatement.Rule = info.Rule;
        FStatement.Verb = word;
        FStatement.LineVerb = info.Flags & kLineVerb;
        switch (FStatement.Rule) {
        case StatementRule::None:
            FStatement.Ok = false;
            return;
        // The rest of the line is skipped, and the command is not counted as a statement.
        case StatementRule::SkipLine:
            ReadAfter(aToken);
            FScan.SkipLine();
            FAtStart = true;
            return;
        case StatementRule::Delimiter: {
            ReadAfter(aToken);
            const std::u16string_view rest = FScan.RestOfLine();
            // For example, "DELIMITER $$" makes "$$" the terminator and "DELIMITER ;" goes back to
            // the default. The store is assigned before SetTerminator, so the view never points at
            // the old text.
            FTerminatorStore.assign(rest == u";" ? u"" : rest);
            FScan.SetTerminator(FTerminatorStore);
            FAtStart = true;
            return;
        }
        case StatementRule::Alone:
            // GO on a line of its own was already handled by Feed as a batch separator. Here GO is
            // not first on its line: alone after it, it separates the batch uncounted; otherwise
            // only "GO 5", with the count alone on the same line, keeps Ok.
            if (EqualsLower(word, u"go")) {
                // A batch separator stands alone on its line (GO 5 too).
                if (!aToken.AloneOnLine &&
                    !(aNext.Kind == TokenKind::Number && aNext.AloneOnLine && !aNext.FirstOnLine))
                    FStatement.Ok = false;
                FAtStart = !aToken.AloneOnLine ? false : true;
                if (aToken.AloneOnLine)
                    return;
            }
            break;
        case StatementRule::Object:
            FStatement.Seeking = true;
            break;
        default:
            break;
        }
        // Only statements that passed the cases above are counted; Run needs at least one.
        ++FStatements;
    }

    // The word after the opening word.
    bool NextWordFits(const Token &aToken)
    {
        // w is empty for a non-word token, which then only passes where a literal or "(" is
        // allowed explicitly.
        const std::u16string_view w = aToken.Kind == TokenKind::Word ? Text(aToken) : std::u16string_view();
        const std::u16string_view v = FStatement.Verb;
        // Reached only for rule Next; the verb picks the words allowed after it, as in REPLACE
        // INTO or WAITFOR DELAY, and an unlisted verb accepts nothing.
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
                   (aToken.Kind == TokenKind::Word && !(LookUp(w).Flags & kProse));
        if (EqualsLower(v, u"attach"))
            return IsOneOf(w, {u"database", u"partition"}) || aToken.Kind == TokenKind::String;
        if (IsOneOf(v, {u"import", u"export"}))
            return IsOneOf(w, {u"from", u"to", u"foreign"});
        if (EqualsLower(v, u"runstats"))
            return EqualsLower(w, u"on");
        if (EqualsLower(v, u"reorg"))
            return IsOneOf(w, {u"table", u"indexes", u"index"});
        if (EqualsLower(v, u"refresh"))
            return IsOneOf(w, {u"materialized", u"table"});
        if (EqualsLower(v, u"connect"))
            return IsOneOf(w, {u"to", u"reset"}) || aToken.Kind == TokenKind::String ||
                   aToken.Kind == TokenKind::Word;
        if (EqualsLower(v, u"install"))
            return IsOneOf(w, {u"plugin", u"component"});
        if (EqualsLower(v, u"start"))
            return IsOneOf(w, {u"transaction", u"slave", u"replica", u"group_replication"});
        if (EqualsLower(v, u"bulk"))
            return EqualsLower(w, u"insert");
        if (EqualsLower(v, u"load"))
            return IsOneOf(w, {u"data", u"from", u"xml", u"index"}) || aToken.Kind == TokenKind::String;
        if (EqualsLower(v, u"whenever"))
            return IsOneOf(w, {u"sqlerror", u"oserror"});
        if (EqualsLower(v, u"check"))
            return IsOneOf(w, {u"table", u"tables"});
        return false;
    }

    // The token right after the opening word.
    void First(const Token &aToken, const Token &aNext)
    {
        const bool word = aToken.Kind == TokenKind::Word;
        const WordInfo info = word ? LookUp(Text(aToken)) : WordInfo{};
        const bool prose = info.Flags & kProse;
        const bool ends = IsTerminator(aToken) || aToken.Kind == TokenKind::End;
        switch (FStatement.Rule) {
        case StatementRule::Select:
        case StatementRule::Exec:
        case StatementRule::Call:
        case StatementRule::Set:
        case StatementRule::Use:
        case StatementRule::Insert:
        case StatementRule::Update:
        case StatementRule::Delete:
        case StatementRule::Merge:
        case StatementRule::With:
        case StatementRule::Grant:
        case StatementRule::Copy:
            if (prose || ends)
                FStatement.Ok = false;
            // SET TERM ^ ; makes "^" the terminator: the first blank-delimited piece of the rest
            // of the line is taken, and a ";" there restores the default. For example, a later
            // "SET TERM ; ^" reads the rest "; ^" and gives back ";".
            if (FStatement.Rule == StatementRule::Set && IsWord(aToken, u"term")) {
                // SET TERM ^ ; : the statements end with the new terminator from here on.
                ReadAfter(aToken);
                const std::u16string_view rest = FScan.RestOfLine();
                std::size_t end = 0;
                while (end < rest.size() && !IsBlank(rest[end]))
                    ++end;
                const std::u16string_view terminator = rest.substr(0, end);
                FTerminatorStore.assign(terminator == u";" ? u"" : terminator);
                FScan.SetTerminator(FTerminatorStore);
                FAtStart = true;
            }
            // UPDATE STATISTICS and UPDATE OR REPLACE carry no SET but count as having one.
            if (FStatement.Rule == StatementRule::Update && IsOneOf(Text(aToken), {u"statistics", u"or"}))
                FStatement.Set = true;
            break;
        case StatementRule::Begin:
            // BEGIN followed by a terminator, by the end or by a token on the next line opens a
            // block. An immediate ";" is a transaction instead, so "BEGIN;" ends there while BEGIN
            // on its own line waits for END.
            if (ends || IsSymbol(aToken, u';') || aToken.FirstOnLine) {
                FStatement.Block = !IsSymbol(aToken, u';');
            } else if (word && (info.Flags & kBlockNext)) {
                FStatement.Block = false;
            } else if (word && !prose) {
                // BEGIN TRY, BEGIN x := 1; BEGIN dbms_output.put_line(…); BEGIN SELECT …
                FStatement.Block = true;
                // For example, "Begin reading now" fails, because an unknown word followed by
                // another word reads as prose. "BEGIN x := 1" passes, because a symbol follows the
                // unknown word.
                if (LookUp(Text(aToken)).Rule == StatementRule::None &&
                    !IsOneOf(Text(aToken), {u"try", u"catch", u"atomic", u"not"}) &&
                    aNext.Kind == TokenKind::Word)
                    FStatement.Ok = false;
            } else {
                FStatement.Ok = false;
            }
            break;
        case StatementRule::Describe:
        case StatementRule::Cursor:
            if (prose || ends)
                FStatement.Ok = false;
            break;
        case StatementRule::Loop:
            // FOR SELECT … DO, FOR r IN (…) LOOP, FOR EXECUTE STATEMENT …
            FStatement.Block = true;
            // FOR opens a loop only as FOR SELECT, FOR EXECUTE, or a non-prose loop variable
            // followed by IN.
            FStatement.Ok = IsWord(aToken, u"select") || IsWord(aToken, u"execute") ||
                            (word && !prose && IsWord(aNext, u"in"));
            break;
        case StatementRule::Declare:
            if (prose)
                FStatement.Ok = false;
            // DECLARE @x is a variable ended by ";", and DECLARE GLOBAL TEMPORARY is not a block
            // either; any other DECLARE opens a block whose ";" do not end it.
            FStatement.Block = aToken.Kind != TokenKind::Variable && !IsWord(aToken, u"global");
            break;
        case StatementRule::Alone:
            if (prose)
                FStatement.Ok = false;
            break;
        case StatementRule::Next:
            FStatement.Ok = NextWordFits(aToken);
            break;
        case StatementRule::Value:
            // For example, "PRINT the report" fails, while PRINT 'x', VALUES (1) or KILL QUERY 5
            // pass.
            if (word && !ends &&
                !IsOneOf(Text(aToken),
                         {u"query", u"connection", u"current", u"default", u"row", u"sysdate", u"next"}))
                FStatement.Ok = false;
            break;
        case StatementRule::Block:
            FStatement.Block = true;
            if (prose || ends)
                FStatement.Ok = false;
            // DO must be followed by a literal such as $$…$$, by LANGUAGE, or by a call. IF and
            // WHILE may be followed by a non-word such as @x, or by a word only when it is EXISTS,
            // NOT, one of a few functions, or a call.
            if (EqualsLower(FStatement.Verb, u"do"))
                FStatement.Ok = FStatement.Ok && (aToken.Kind == TokenKind::String ||
                                                  IsWord(aToken, u"language") || IsSymbol(aNext, u'('));
            else if (word &&
                     !IsOneOf(Text(aToken), {u"exists", u"not", u"object_id", u"db_id", u"col_length"}) &&
                     !IsSymbol(aNext, u'('))
                FStatement.Ok = false;
            break;
        case StatementRule::Object:
        default:
            break;
        }
    }

    // Every token of a statement after its opening word.
    void Track(const Token &aToken, const Token &aNext)
    {
        // Counts every token after the opening word, terminators excluded, since Feed ends the
        // statement on them before calling Track.
        ++FStatement.Tokens;
        if (FStatement.Tokens == 1)
            First(aToken, aNext);
        if (aToken.Kind != TokenKind::Word) {
            // Commas and terminators do not make a statement "more than words", so "DESCRIBE a, b"
            // stays a run of words.
            if (!IsSymbol(aToken, u',') && !IsTerminator(aToken))
                FStatement.NonWord = true;
            if ((aToken.Kind == TokenKind::String && IsSymbol(aNext, u'+')) ||
                (IsSymbol(aToken, u'+') && aNext.Kind == TokenKind::String))
                FStatement.Joined = true;
            if (IsSymbol(aToken, u'('))
                FStatement.Paren = true;
            // Any literal sets Stdio, so COPY t FROM 'file' is complete like COPY … FROM STDIN.
            if (aToken.Kind == TokenKind::String)
                FStatement.Stdio = true;
            return;
        }
        ++FStatement.Words;
        const std::u16string_view w = Text(aToken);
        const WordInfo info = LookUp(w);
        if (FStatement.Seeking) {
            if (info.Flags & kObject) {
                FStatement.Seeking = false;
                // Named records the token where the object's kind stood, so the next token can be
                // checked for a preposition. Routines, triggers, packages and types get a body
                // whose ";" do not end the statement.
                FStatement.Named = FStatement.Tokens;
                FStatement.Block = IsOneOf(w, {u"procedure", u"proc", u"function", u"trigger", u"package",
                                               u"type", u"event", u"routine", u"method"});
            } else if (!(info.Flags & kModifier) && FStatement.Tokens > 1 &&
                       FScan.At(aToken.Pos - 1) == u'=') {
                // DEFINER=root
            } else if (!(info.Flags & kModifier) || FStatement.Tokens > 12) {
                // Reached by a word that is neither a modifier nor an object, or by more than 12
                // tokens spent seeking. For example, "CREATE OR REPLACE FUNCTION f" finds the
                // object at its third token, but "Create a list" fails at "a".
                FStatement.Ok = false;
                FStatement.Seeking = false;
            }
        }
        // What is made has a name, not a preposition: "Create table of contents".
        if (FStatement.Named && FStatement.Tokens == FStatement.Named + 1 &&
            IsOneOf(w, {u"of", u"to", u"for", u"in", u"and", u"or", u"with", u"by", u"from", u"into", u"at",
                        u"is"}))
            FStatement.Ok = false;
        // Only words of lengths 2 to 7 can be the keywords below, so the length picks the few
        // comparisons each word needs.
        switch (w.size()) {
        case 2:
            FStatement.As = FStatement.As || EqualsLower(w, u"as");
            FStatement.To = FStatement.To || EqualsLower(w, u"to");
            FStatement.On = FStatement.On || EqualsLower(w, u"on");
            break;
        case 3:
            FStatement.Set = FStatement.Set || EqualsLower(w, u"set");
            break;
        case 4:
            FStatement.From = FStatement.From || EqualsLower(w, u"from");
            FStatement.Body = FStatement.Body || EqualsLower(w, u"exec");
            break;
        case 5:
            FStatement.Where = FStatement.Where || EqualsLower(w, u"where");
            FStatement.Using = FStatement.Using || EqualsLower(w, u"using");
            FStatement.Stdio = FStatement.Stdio || EqualsLower(w, u"stdin");
            break;
        case 6:
            FStatement.Body = FStatement.Body || IsOneOf(w, {u"values", u"select", u"output"});
            FStatement.Query = FStatement.Query || EqualsLower(w, u"select");
            FStatement.Stdio = FStatement.Stdio || EqualsLower(w, u"stdout");
            break;
        case 7:
            FStatement.Body = FStatement.Body || IsOneOf(w, {u"default", u"execute"});
            FStatement.Stdio = FStatement.Stdio || EqualsLower(w, u"program");
            break;
        default:
            break;
        }
        if (info.Flags & kNiladic)
            FStatement.Niladic = true;
        FStatement.Then = FStatement.Then || EqualsLower(w, u"then");
    }

    // What the whole statement must have shown.
    bool Complete()
    {
        // A statement that broke its rule is never complete, whatever else it showed.
        if (!FStatement.Ok)
            return false;
        switch (FStatement.Rule) {
        case StatementRule::Select:
            // For example, "SELECT name" lacks FROM, any non-word token, a niladic function and a
            // SELECT keyword after the verb, so it fails; "SELECT 1" passes on its number.
            return FStatement.From || FStatement.NonWord || (FStatement.Words == 1 && FStatement.Niladic) ||
                   FStatement.Query;
        case StatementRule::Insert:
            return FStatement.Paren || FStatement.Body || FStatement.Set;
        case StatementRule::Update:
            return FStatement.Set;
        case StatementRule::Delete:
            return FStatement.From || FStatement.Where;
        case StatementRule::Merge:
            return FStatement.Using;
        case StatementRule::With:
            return FStatement.As && FStatement.Paren;
        case StatementRule::Object:
            return !FStatement.Seeking && FStatement.Tokens >= 2;
        case StatementRule::Use:
            // USE takes exactly one name, or two tokens of which only one is a bare word and one
            // is not a word; "use the force" fails.
            return FStatement.Tokens == 1 ||
                   (FStatement.Tokens == 2 && FStatement.Words <= 1 && FStatement.NonWord);
        case StatementRule::Set:
        case StatementRule::Exec:
            return FStatement.Tokens >= 1;
        case StatementRule::Grant:
            return FStatement.To || FStatement.On || FStatement.From;
        case StatementRule::Describe:
            return FStatement.Words <= 4;
        case StatementRule::Cursor:
            // A cursor statement needs its terminator and at most 8 tokens, so "Open the file"
            // without ";" fails.
            return FStatement.Terminated && FStatement.Tokens <= 8;
        case StatementRule::Block:
            // IF … THEN outside a block is a fragment of PL/SQL or PSQL, unless it joins
            // literals with a plus as Delphi does.
            return !(FStatement.Then && FStatement.Joined);
        case StatementRule::Copy:
            return FStatement.Stdio;
        case StatementRule::Alone:
            if (EqualsLower(FStatement.Verb, u"pragma"))
                return FStatement.Tokens >= 1 && FStatement.Tokens <= 8 && FStatement.Words <= 4;
            return FStatement.NonWord || FStatement.Words <= 4;
        default:
            return true;
        }
    }

    void EndStatement()
    {
        FAtStart = true;
        // FDepth belongs to one statement; parentheses left open in a failed or finished statement
        // do not carry over.
        FDepth = 0;
    }

    bool Feed(const Token &aToken, const Token &aNext)
    {
        // A batch separator on a line of its own: "/" (Oracle), GO (SQL Server).
        if (aToken.FirstOnLine && aToken.AloneOnLine && (IsSymbol(aToken, u'/') || IsWord(aToken, u"go"))) {
            if (!FAtStart && !Complete())
                return false;
            EndStatement();
            return true;
        }
        if (FAtStart) {
            // Client commands on lines of their own: psql's \connect, sqlcmd's :setvar.
            if (aToken.FirstOnLine && (IsSymbol(aToken, u'\\') || (aToken.Kind == TokenKind::Variable &&
                                                                   FScan.At(aToken.Pos) == u':'))) {
                ReadAfter(aToken);
                FScan.SkipLine();
                return true;
            }
            // A terminator with no statement before it, as in ";;", is passed without counting.
            if (IsTerminator(aToken))
                return true; // an empty statement
            StartStatement(aToken, aNext);
            return FStatement.Ok;
        }
        // A statement of one line ends there when the next line opens another.
        if (FStatement.LineVerb && aToken.FirstOnLine && FDepth == 0 && aToken.Kind == TokenKind::Word &&
            LookUp(Text(aToken)).Rule != StatementRule::None && FStatement.Tokens > 0) {
            if (!Complete())
                return false;
            StartStatement(aToken, aNext);
            return FStatement.Ok;
        }
        // In a block with the default terminator, ";" ends inner statements and not the block; a
        // custom terminator ends even a block, which is why SET TERM and DELIMITER exist.
        if (IsTerminator(aToken) && (!FStatement.Block || !FScan.Terminator().empty())) {
            // A terminator right after the verb has not reached Track, so First is run on the
            // terminator itself.
            if (FStatement.Tokens == 0)
                First(aToken, aNext);
            FStatement.Terminated = true;
            if (!Complete())
                return false;
            // COPY … FROM stdin: the data runs to a line "\.".
            if (FStatement.Rule == StatementRule::Copy && FStatement.Stdio) {
                ReadAfter(aToken);
                FScan.SkipPastLine(u"\\.");
            }
            EndStatement();
            return true;
        }
        // Parentheses are counted only outside the terminator case above; a ")" with none open is
        // ignored rather than driving the depth negative.
        if (IsSymbol(aToken, u'('))
            ++FDepth;
        else if (IsSymbol(aToken, u')') && FDepth > 0)
            --FDepth;
        Track(aToken, aNext);
        return FStatement.Ok;
    }

    bool Finish()
    {
        // Text that ends between statements is fine; one that ends inside a statement must have
        // completed it, with no terminator required.
        if (FAtStart)
            return true;
        if (FStatement.Tokens == 0) {
            // A default Token is an End token, so First sees the statement stop right after its
            // verb.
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
    // The word must be followed by a space or a tab, so "let" alone or "letter" does not match.
    return aLine.size() > aWord.size() && aLine.starts_with(aWord) &&
           (aLine[aWord.size()] == u' ' || aLine[aWord.size()] == u'\t');
}

// "const name =", "let name =", "$name =": a declaration without a type.
bool DeclaresUntyped(std::u16string_view aLine)
{
    std::size_t k = 0;
    // For example, "const x = 1" skips to the name after the first space, reads "x", passes the
    // blank and finds a single "=", so it is true; "$a == 1" is false because the "=" is doubled.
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
    // Each line is tested trimmed, so indentation does not hide these opening words of other
    // languages.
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
    // A Java class or method header ends in "{" and names extends, implements or throws.
    if (aLine.ends_with(u"{") && (aLine.find(u" extends ") != std::u16string_view::npos ||
                                  aLine.find(u" implements ") != std::u16string_view::npos ||
                                  aLine.find(u") throws ") != std::u16string_view::npos))
        return true;
    // Python's blocks: a line that opens one ends in a colon.
    if (aLine.ends_with(u":")) {
        // A line opening a Python block ends in ":", either after one of these words and a blank,
        // or as the bare word and colon, as in "else:".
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
    // Only the recognised part is examined, as for IsSqlStatementText, so both verdicts see the
    // same text.
    const std::u16string_view part = RecognisedPart(aText);
    std::size_t k = 0;
    while (k < part.size() && (IsBlank(part[k]) || IsLineBreak(part[k])))
        ++k;
    if (k == part.size())
        return false;
    // Markup such as XML or HTML opens with "<".
    if (part[k] == u'<')
        return true;
    // "key": value, the fields of JSON
    if (part[k] == u'"') {
        // A leading quoted string followed by a colon is taken as a JSON key; escapes inside it
        // are not followed, and an unclosed string runs to the end.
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
        // A bracket or brace followed by a quote, a bracket, a brace, a digit, the matching closer
        // or nothing is JSON. For example, [1, 2] and {} count, while [dbo].[t] does not, because
        // a letter follows the bracket.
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
        // Any single line opening other code marks the whole text, even when the other lines read
        // as SQL.
        if (OpensOtherCode(part.substr(from, to - from)))
            return true;
        start = end + 1;
    }
    return false;
}

bool IsSqlStatementText(std::u16string_view aText)
{
    const std::u16string_view part = RecognisedPart(aText);
    // The Recogniser is told that the text was cut when the part is shorter than the text, so a
    // literal left open at the cut does not reject it.
    Recogniser recogniser(part, part.size() < aText.size());
    return recogniser.Run();
}

} // namespace QuodraEngine
