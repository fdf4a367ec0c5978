// Generated code is compiled and run by the real compilers: SQL texts (seeded random
// texts built from hostile fragments, and real statements) are converted with every
// option combination, every Delphi result goes into one Free Pascal program and every
// C# result into one C# program, and each string they build is compared with the
// value the SQL should build: each line with code, comments out and trailing blanks
// cut, followed by one space. The code is also read back into SQL. The styles that
// keep line breaks (breaks, lines, verbatim) go into the same two programs and must
// build the SQL's lines themselves.

#include "HostileSql.h"
#include "TStringList.h"
#include "TamoUtf8.h"
#include "classic/CommentStash.h"
#include "engine/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using QuodraEngine::ConversionOptions;
using QuodraEngine::Lines;

// ---- what the SQL should build, written independently of the engine ----

struct SqlMeaning
{
    std::u16string Value;                     // the string the SQL's code lines build
    // Each body keeps its inner text; CR LF and a lone CR both become LF, so bodies compare equal
    // whatever break form the code read back uses.
    std::vector<std::u16string> BlockBodies;  // in text order
    std::vector<std::u16string> LineComments; // from "--", trailing blanks cut
};

// Every character up to and including the space counts as blank, so tabs, CR, LF and other control
// characters are cut, but U+0085, U+2028 and U+2029 are not.
bool Trimmable(char16_t aChar)
{
    return aChar <= u' ';
}

// A block comment that stays leaves this mark: it is code, but builds nothing.
constexpr char16_t kCommentMark = u'\uE000';

// Walks the SQL once, keeping line text, quote state and comments; e.g. "SELECT 'a--b' -- c\r\n
// FROM t  " gives the line comment "-- c" and the Value "SELECT 'a--b'   FROM t ", because only
// trailing blanks are cut and leading ones stay.
SqlMeaning MeaningOf(const std::u16string &aSql, bool aRemoveComments)
{
    SqlMeaning meaning;
    std::u16string line;
    // begin only decides whether the line holds anything but blanks; the copy still runs from
    // index 0. A line holding only a comment mark counts as a code line and adds a lone space.
    const auto endLine = [&]() {
        std::size_t end = line.size();
        while (end > 0 && Trimmable(line[end - 1]))
            --end;
        std::size_t begin = 0;
        while (begin < end && Trimmable(line[begin]))
            ++begin;
        if (begin < end) {
            for (std::size_t i = 0; i < end; ++i) {
                if (line[i] != kCommentMark)
                    meaning.Value += line[i];
            }
            meaning.Value += u' ';
        }
        line.clear();
    };
    // Holds the opening quote character, or 0 outside a literal; only the same character closes
    // it. A line break inside a literal still ends the line, but the literal goes on into the next
    // one.
    char16_t inQuote = 0;
    for (std::size_t i = 0; i < aSql.size(); ++i) {
        const char16_t c = aSql[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break; a lone CR or a lone LF each end a line.
            if (c == u'\r' && i + 1 < aSql.size() && aSql[i + 1] == u'\n')
                ++i;
            endLine();
            continue;
        }
        if (inQuote) {
            line += c;
            if (c == inQuote) {
                // A doubled quote is an escaped quote: both characters are kept and the literal
                // stays open.
                if (i + 1 < aSql.size() && aSql[i + 1] == inQuote)
                    line += aSql[++i];
                else
                    inQuote = 0;
            }
            continue;
        }
        if (c == u'\'' || c == u'"') {
            inQuote = c;
            line += c;
        } else if (c == u'-' && i + 1 < aSql.size() && aSql[i + 1] == u'-') {
            std::size_t end = i;
            while (end < aSql.size() && aSql[end] != u'\r' && aSql[end] != u'\n')
                ++end;
            std::size_t cut = end;
            while (cut > i && Trimmable(aSql[cut - 1]))
                --cut;
            meaning.LineComments.push_back(aSql.substr(i, cut - i));
            i = end - 1;
        } else if (c == u'/' && i + 1 < aSql.size() && aSql[i + 1] == u'*' &&
                   aSql.find(u"*/", i + 2) != std::u16string::npos) {
            const std::size_t end = aSql.find(u"*/", i + 2);
            // Line breaks come back as CR LF; any form counts as the same.
            std::u16string body;
            for (std::size_t k = i + 2; k < end; ++k) {
                if (aSql[k] == u'\r' && k + 1 < end && aSql[k + 1] == u'\n')
                    ++k;
                body += aSql[k] == u'\r' ? u'\n' : aSql[k];
            }
            meaning.BlockBodies.push_back(body);
            // With comments kept, the mark makes a line holding only a block comment count as code
            // (it adds one space); with comments removed, that line builds nothing.
            if (!aRemoveComments)
                line += kCommentMark;
            // i lands on the closing slash, and the loop's increment moves past it.
            i = end + 1;
        } else {
            line += c;
        }
    }
    // The last line has no break after it to end it.
    if (!line.empty())
        endLine();
    return meaning;
}

// The string that lines build when nothing in them is a comment.
std::u16string PlainValue(const Lines &aLines)
{
    // Each line that is non-empty after TrimmedRight adds its text and one space; no quotes or
    // comments are recognised here.
    std::u16string value;
    for (const auto &line : aLines) {
        const std::u16string_view code = QuodraEngine::TrimmedRight(line);
        if (!code.empty()) {
            value += code;
            value += u' ';
        }
    }
    return value;
}

// ---- inputs ----

std::u16string RandomSql(std::mt19937 &aRandom)
{
    // Fragments that open or close literals and comments in SQL, Pascal and C#, escapes, several
    // kinds of line break, non-ASCII letters, a character outside the BMP (a surrogate pair) and
    // Unicode line-end characters, meant to be joined in random order.
    static const std::vector<std::u16string> kFragments = {
        u"'",        u"''",          u"\"Name\"",   u"\"",
        u"--",       u"//",          u"/*",         u"*/",
        u"\\",       u"\\\\",        u"#0#",        u"#1#",
        u"-c_CRLF-", u"{",           u"}",          u"(*",
        u"*)",       u"*",           u")",          u"(",
        u"-",        u"/",           u"+",          u";",
        u"SELECT ",  u"FROM t ",     u"WHERE a = ", u"a",
        u"1",        u" ",           u" ",          u"\t",
        u"\n",       u"\n",          u"\r\n",       u"\u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148",
        u"\u0158",   u"\U0001F600",  u"$",          u"' (*",
        u"*) +'",    u"\" /*",       u"*/ +\"",     u"' + '",
        u"\u2028",   u"\u0085\u2029"};
    std::u16string text;
    // One text in four begins with a line or block comment.
    if (aRandom() % 4 == 0)
        text += aRandom() % 2 ? u"-- leading comment\n" : u"/* leading\nblock */\n";
    // i runs from the roll down to 0, so a text gets 1 to 30 pieces.
    for (int i = static_cast<int>(aRandom() % 30); i >= 0; --i) {
        // Rolls 0, 1 and 2 each come one time in 40: 200 to 399 x's, 100 to 199 quotes (200 to 398
        // when doubled in a literal), or 243 to 272 UTF-16 units of non-ASCII text ending in a
        // surrogate pair, all near or past the 255 literal limit checked below.
        const unsigned roll = aRandom() % 40;
        if (roll == 0)
            text += std::u16string(200 + aRandom() % 200, u'x'); // a long line
        else if (roll == 1)
            text += std::u16string(100 + aRandom() % 100, u'\''); // long when doubled
        else if (roll == 2)
            text += u"\u010D" + std::u16string(240 + aRandom() % 30, u'\u00E1') + u"\U0001F600";
        else
            text += kFragments[aRandom() % kFragments.size()];
    }
    if (aRandom() % 4 == 0)
        text += aRandom() % 2 ? u"\n-- trailing comment" : u"\n  /* trailing */  \n\n";
    return text;
}

// Reads every .sql file in the QUODRA_TEST_REAL_SQL folder as UTF-8 and converts it to UTF-16;
// binary mode keeps the file's line breaks as written, and the order is that of the directory
// iterator.
std::vector<std::u16string> RealStatements()
{
    // One statement per file, each noting where it comes from.
    std::vector<std::u16string> statements;
    for (const auto &entry : fs::directory_iterator(QUODRA_TEST_REAL_SQL)) {
        if (entry.path().extension() != ".sql")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        statements.push_back(Tamo::Utf8ToUtf16(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
    }
    return statements;
}

// ---- programs ----

std::string Utf8(const std::u16string &aText)
{
    return Tamo::Utf16ToUtf8(aText);
}

// Four uppercase hex digits per UTF-16 unit, the same form both generated programs print, so
// values are compared without relying on console encodings; e.g. u"A€" gives "004120AC".
std::string Hex(const std::u16string &aText)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char16_t c : aText) {
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kDigits[(c >> shift) & 0xF];
    }
    return out;
}

// Captures only the command's standard output (the commands here redirect their errors into it
// themselves); a failed popen returns an empty string, and a nonzero status is appended so failure
// messages show it.
std::string RunShell(const std::string &aCommand)
{
    std::string out;
    FILE *pipe = ::popen(aCommand.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns the wait status of the shell, not the command's plain exit code.
    if (status != 0)
        out += "\n<exit status " + std::to_string(status) + ">";
    return out;
}

// The longest Delphi literal of aCode (doubled quotes count as two), found with
// Pascal's own rules for comments and literals.
std::size_t LongestPascalLiteral(const std::u16string &aCode)
{
    std::size_t longest = 0;
    std::size_t i = 0;
    while (i < aCode.size()) {
        if (aCode.compare(i, 2, u"//") == 0) {
            while (i < aCode.size() && aCode[i] != u'\n')
                ++i;
        } else if (aCode.compare(i, 2, u"(*") == 0) {
            const std::size_t end = aCode.find(u"*)", i + 2);
            i = end == std::u16string::npos ? aCode.size() : end + 2;
        } else if (aCode[i] == u'{') {
            const std::size_t end = aCode.find(u'}', i + 1);
            i = end == std::u16string::npos ? aCode.size() : end + 1;
        } else if (aCode[i] == u'\'') {
            std::size_t length = 0;
            ++i;
            while (i < aCode.size()) {
                if (aCode[i] == u'\'' && i + 1 < aCode.size() && aCode[i + 1] == u'\'') {
                    length += 2;
                    i += 2;
                } else if (aCode[i] == u'\'') {
                    ++i;
                    break;
                } else {
                    ++length;
                    ++i;
                }
            }
            longest = std::max(longest, length);
        } else {
            ++i;
        }
    }
    return longest;
}

// One SQL text with one option combination, the value its code lines should build, and the Delphi
// and C# code made for it; an empty Expected means no function is generated.
struct Case
{
    std::u16string Sql;
    ConversionOptions Options;
    std::u16string Expected;
    Lines Delphi;
    Lines CSharp;
};

// The failure message: the SQL, both options, and the generated code of both languages.
std::string Describe(const Case &aCase)
{
    std::ostringstream out;
    out << "SQL <<" << Utf8(aCase.Sql) << ">> remove comments " << aCase.Options.OdstranitKomentare
        << ", plus at start " << aCase.Options.PridavatPlusNaZacatek << "\nDelphi:\n";
    for (const auto &line : aCase.Delphi)
        out << Utf8(line) << "\n";
    out << "C#:\n";
    for (const auto &line : aCase.CSharp)
        out << Utf8(line) << "\n";
    return out.str();
}

// Reads the programs' "index:hex" lines into a map; a trailing CR is dropped, lines without a
// colon are skipped, and a repeated index keeps its last value.
std::map<int, std::string> ParseOutput(const std::string &aOutput)
{
    std::map<int, std::string> values;
    std::istringstream in(aOutput);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        values[std::atoi(line.substr(0, colon).c_str())] = line.substr(colon + 1);
    }
    return values;
}

// ---- the styles that keep line breaks ----

struct StyleCase
{
    // The function number; it continues after the plain cases so that both kinds share one
    // numbering in the programs' output.
    int Index = 0;
    bool Pascal = false;
    std::string Label;       // style and options, for messages
    std::u16string Expected; // the SQL lines joined by LF (for lines, each followed by LF)
    // Points into the static vector of StyleSamples, which lives for the whole run.
    const Lines *Sql = nullptr;
    Lines Code;
};

// One SQL text, as lines, with the comment option to convert it with and the lines the generated
// code must build.
struct StyleSample
{
    Lines Sql;
    bool RemoveComments;
    Lines Expected;
};

// The hostile texts with comments kept, and the texts built from known comments with
// them removed.
const std::vector<StyleSample> &StyleSamples()
{
    // Built once on first use; both tests and the summary see the same samples.
    static const std::vector<StyleSample> kSamples = [] {
        std::vector<StyleSample> result;
        for (auto &sql : StyleTests::HostileSqlTexts())
            result.push_back(StyleSample{sql, false, sql});
        for (auto &text : StyleTests::CommentedSqlTexts())
            result.push_back(StyleSample{text.Sql, true, text.WithoutComments});
        return result;
    }();
    return kSamples;
}

// Converts every sample in breaks, lines and verbatim through the converter's options
// and adds one function per case to the programs, numbered from aFirstIndex. For
// lines, the harness declares a TStringList named SQL and a StringBuilder named sb.
std::vector<StyleCase> AddStyleCases(const QuodraEngine::SqlConverter &aConverter, int aFirstIndex,
                                     std::string &aPascal, std::string &aPascalMain, std::string &aCSharp,
                                     std::string &aCSharpMain)
{
    std::vector<StyleCase> cases;
    int index = aFirstIndex;
    const auto &samples = StyleSamples();
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const StyleSample &sample = samples[n];
        for (const TCodeStyle style : {csBreaks, csLines, csVerbatim}) {
            ConversionOptions options;
            options.OdstranitKomentare = sample.RemoveComments;
            // The plus option alternates by sample, so both values are covered without doubling
            // the cases.
            options.PridavatPlusNaZacatek = n % 2 == 1;
            options.DelphiStyle = style;
            options.CSharpStyle = style;
            const QuodraEngine::ConversionResult result =
                aConverter.Convert(QuodraEngine::JoinLines(sample.Sql), skSQL2Language, options);
            // For lines {"a", "b"} the expected value is "a\nb" in breaks and verbatim, and
            // "a\nb\n" in lines, where each line is followed by LF.
            std::u16string expected;
            for (std::size_t i = 0; i < sample.Expected.size(); ++i) {
                if (i > 0 && style != csLines)
                    expected += u'\n';
                expected += sample.Expected[i];
                if (style == csLines)
                    expected += u'\n';
            }
            for (const bool pascal : {true, false}) {
                // Verbatim is checked only in C#; no Delphi function is made for it.
                if (pascal && style == csVerbatim)
                    continue;
                StyleCase c;
                c.Index = index++;
                c.Pascal = pascal;
                c.Label = std::string(QuodraEngine::CodeStyleName(style)) +
                          (options.OdstranitKomentare ? ", remove comments" : "") +
                          (options.PridavatPlusNaZacatek ? ", plus at start" : "");
                c.Expected = expected;
                c.Sql = &sample.Sql;
                c.Code = pascal ? result.CilDelphi : result.CilCSharp;
                const std::string number = std::to_string(c.Index);
                std::string rows;
                for (const auto &line : c.Code)
                    rows += Utf8(line) + "\n";
                // Lines-style Delphi code adds to a TStringList named SQL, so its function creates
                // and frees the list and returns its Text; the other styles are one expression
                // after "Result :=".
                if (pascal && style == csLines)
                    aPascal +=
                        "function S" + number +
                        ": UnicodeString;\nvar\n  SQL: TStringList;\nbegin\n  SQL := TStringList.Create;\n"
                        "  try\n" +
                        rows +
                        "    Result := UTF8Decode(SQL.Text);\n  finally\n    SQL.Free;\n  end;\nend;\n\n";
                else if (pascal)
                    aPascal +=
                        "function S" + number + ": UnicodeString;\nbegin\n  Result :=\n" + rows + "end;\n\n";
                else if (style == csLines)
                    aCSharp += "    static string S" + number +
                               "()\n    {\n        var sb = new StringBuilder();\n" + rows +
                               "        return sb.ToString();\n    }\n\n";
                else
                    aCSharp +=
                        "    static string S" + number + "()\n    {\n        return\n" + rows + "    }\n\n";
                // Each function gets one Emit call in its program's main part, so each prints
                // exactly one output line.
                if (pascal)
                    aPascalMain += "  Emit(" + number + ", S" + number + ");\n";
                else
                    aCSharpMain += "        Emit(" + number + ", S" + number + "());\n";
                cases.push_back(std::move(c));
            }
        }
    }
    return cases;
}

class CompilerTest : public testing::Test
{
protected:
    // Each fixture gets its own folder named by process id, removed in the destructor, and a
    // converter given a keyword list of three words.
    CompilerTest()
    {
        FDir = fs::temp_directory_path() / ("quodra-compiler-test-" + std::to_string(::getpid()));
        fs::create_directories(FDir);
        TStringList keywords;
        keywords.SetText(u"select\nfrom\nwhere");
        FConverter = std::make_unique<QuodraEngine::SqlConverter>(keywords);
    }
    ~CompilerTest() override { fs::remove_all(FDir); }

    fs::path FDir;
    std::unique_ptr<QuodraEngine::SqlConverter> FConverter;
};

TEST_F(CompilerTest, GeneratedCodeCompilesAndBuildsTheSql)
{
    std::vector<std::u16string> inputs = RealStatements();
    const std::size_t real = inputs.size();
    // Fails early if the folder of real statements is missing or nearly empty.
    ASSERT_GE(real, 10u);
    // A fixed seed gives the same 2000 random texts on every run; the other test uses the same
    // seed and so checks the same texts.
    std::mt19937 random(20261212);
    for (int i = 0; i < 2000; ++i)
        inputs.push_back(RandomSql(random));

    std::vector<Case> cases;
    for (const std::u16string &sql : inputs) {
        // Bit 0 of combination sets OdstranitKomentare and bit 1 sets PridavatPlusNaZacatek, so 0
        // to 3 cover all four combinations.
        for (int combination = 0; combination < 4; ++combination) {
            Case c;
            c.Sql = sql;
            c.Options.OdstranitKomentare = combination & 1;
            c.Options.PridavatPlusNaZacatek = combination & 2;
            const QuodraEngine::ConversionResult result = FConverter->Convert(sql, skSQL2Language, c.Options);
            ASSERT_EQ(result.Kind, skSQL2Language);
            // The expected value comes from MeaningOf, not from the engine under test.
            c.Expected = MeaningOf(sql, c.Options.OdstranitKomentare).Value;
            c.Delphi = result.CilDelphi;
            c.CSharp = result.CilCSharp;
            cases.push_back(std::move(c));
        }
    }

    // One function per case in each language; a text without code builds nothing and
    // has no semicolon, so it gets no function.
    std::string pascal =
        "program Cases;\n{$mode delphi}{$H+}{$codepage utf8}\n\nuses cwstring, SysUtils, Classes;\n\n"
        "procedure Emit(aIndex: Integer; const aValue: UnicodeString);\n"
        "const Digits: array[0..15] of AnsiChar = '0123456789ABCDEF';\n"
        "var i, k: Integer; s: RawByteString;\nbegin\n  SetLength(s, 4 * Length(aValue));\n"
        "  for i := 1 to Length(aValue) do\n    for k := 0 to 3 do\n"
        "      s[4 * i - 3 + k] := Digits[(Ord(aValue[i]) shr (12 - 4 * k)) and 15];\n"
        "  WriteLn(aIndex, ':', s);\nend;\n\n";
    // The C# Emit prints the same form, writing LF itself rather than a platform line end.
    std::string csharp = "using System;\nusing System.Text;\n\nstatic class Cases\n{\n"
                         "    static void Emit(int index, string value)\n    {\n"
                         "        var s = new StringBuilder();\n        s.Append(index).Append(':');\n"
                         "        foreach (char c in value) s.Append(((int)c).ToString(\"X4\"));\n"
                         "        Console.Out.Write(s.Append('\\n').ToString());\n    }\n\n";
    std::string pascalMain = "begin\n  DefaultSystemCodePage := CP_UTF8;\n";
    std::string csharpMain = "    static void Main()\n    {\n";
    std::size_t compiled = 0;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case &c = cases[n];
        const std::u16string delphiText = QuodraEngine::JoinLines(c.Delphi);
        // Every Delphi result is checked for the literal length limit, including those that get no
        // function.
        EXPECT_LE(LongestPascalLiteral(delphiText), 255u) << Describe(c);
        if (c.Expected.empty())
            continue;
        ++compiled;
        const std::string index = std::to_string(n);
        pascal += "function C" + index + ": UnicodeString;\nbegin\n  Result :=\n";
        for (const auto &line : c.Delphi)
            pascal += Utf8(line) + "\n";
        pascal += "\nend;\n\n";
        pascalMain += "  Emit(" + index + ", C" + index + ");\n";
        csharp += "    static string C" + index + "()\n    {\n        return\n";
        for (const auto &line : c.CSharp)
            csharp += Utf8(line) + "\n";
        csharp += "\n    }\n\n";
        csharpMain += "        Emit(" + index + ", C" + index + "());\n";
    }
    const std::vector<StyleCase> styleCases =
        AddStyleCases(*FConverter, static_cast<int>(cases.size()), pascal, pascalMain, csharp, csharpMain);
    std::size_t styleDelphi = 0;
    for (const StyleCase &c : styleCases) {
        // A true bool adds one, so this counts the Delphi style functions.
        styleDelphi += c.Pascal;
        if (c.Pascal) {
            EXPECT_LE(LongestPascalLiteral(QuodraEngine::JoinLines(c.Code)), 255u) << c.Label;
        }
    }
    const std::size_t styleCSharp = styleCases.size() - styleDelphi;
    pascal += pascalMain + "end.\n";
    csharp += csharpMain + "    }\n}\n";
    // Binary mode writes the text exactly, without line-end conversion.
    std::ofstream(FDir / "cases.pas", std::ios::binary) << pascal;
    std::ofstream(FDir / "cases.cs", std::ios::binary) << csharp;

    const std::string d = FDir.string();
    // Each call returns the seconds since the previous call, or since the lambda was made, so
    // three calls time fpc, mcs and the two program runs.
    auto seconds = [start = std::chrono::steady_clock::now()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - start).count();
        start = now;
        return elapsed;
    };
    // Errors go into the output, so a failed compile shows the compiler's messages.
    const std::string fpc = RunShell("cd '" + d + "' && '" QUODRA_FPC "' -v0 -ocases-pas cases.pas 2>&1");
    // Success is judged by whether the executable exists; otherwise the compiler output is shown.
    ASSERT_TRUE(fs::exists(FDir / "cases-pas")) << fpc;
    const double fpcSeconds = seconds();
    const std::string mcs =
        RunShell("cd '" + d + "' && '" QUODRA_MCS "' -nowarn:429,642 -out:cases.exe cases.cs 2>&1");
    ASSERT_TRUE(fs::exists(FDir / "cases.exe")) << mcs;
    const double mcsSeconds = seconds();

    const std::map<int, std::string> delphiValues = ParseOutput(RunShell("'" + d + "/cases-pas'"));
    const std::map<int, std::string> csharpValues =
        ParseOutput(RunShell("'" QUODRA_MONO "' '" + d + "/cases.exe'"));
    const double runSeconds = seconds();
    // One output line per Emit call, so these counts equal the numbers of functions; a missing or
    // repeated index makes them differ.
    EXPECT_EQ(delphiValues.size(), compiled + styleDelphi);
    EXPECT_EQ(csharpValues.size(), compiled + styleCSharp);
    int failures = 0;
    // Checking stops after 20 failures so the output stays readable; both loops share the counter.
    for (std::size_t n = 0; n < cases.size() && failures < 20; ++n) {
        const Case &c = cases[n];
        if (c.Expected.empty())
            continue;
        const std::string expected = Hex(c.Expected);
        const auto delphi = delphiValues.find(static_cast<int>(n));
        const auto csharp = csharpValues.find(static_cast<int>(n));
        // A case passes only if both languages built exactly the expected string.
        const bool ok = delphi != delphiValues.end() && delphi->second == expected &&
                        csharp != csharpValues.end() && csharp->second == expected;
        EXPECT_TRUE(ok) << "case " << n << " expected " << Utf8(c.Expected) << "\n" << Describe(c);
        failures += !ok;
    }
    // The style checks run only while fewer than 20 failures have been found.
    for (std::size_t n = 0; n < styleCases.size() && failures < 20; ++n) {
        const StyleCase &c = styleCases[n];
        const auto &values = c.Pascal ? delphiValues : csharpValues;
        const auto found = values.find(c.Index);
        const bool ok = found != values.end() && found->second == Hex(c.Expected);
        std::string code;
        for (const auto &line : c.Code)
            code += Utf8(line) + "\n";
        EXPECT_TRUE(ok) << (c.Pascal ? "Delphi " : "C# ") << c.Label << "\nSQL <<"
                        << Utf8(QuodraEngine::JoinLines(*c.Sql)) << ">>\ncode:\n"
                        << code << "expected <<" << Utf8(c.Expected) << ">>";
        failures += !ok;
    }
    std::cout << "[ compiled ] " << styleDelphi << " Delphi and " << styleCSharp
              << " C# strings in the breaks, lines and verbatim styles from " << StyleSamples().size()
              << " SQL texts\n";
    std::cout << "[ compiled ] " << compiled << " Delphi and C# strings from " << inputs.size()
              << " SQL texts (" << real << " real) in 4 option combinations; fpc " << fpcSeconds << " s, mcs "
              << mcsSeconds << " s, both programs ran in " << runSeconds << " s\n";
}

// The code read back gives the SQL again: the same string, now ended by the
// semicolon, the same block comments and the same line comments ("//" inside a line
// comment comes back as "--", a Delphi comment body that had to lose its "*)" keeps
// "* )").
TEST_F(CompilerTest, CodeReadBackGivesTheSqlAgain)
{
    // Same inputs as the first test, but no minimum number of real statements is required here.
    std::vector<std::u16string> inputs = RealStatements();
    std::mt19937 random(20261212);
    for (int i = 0; i < 2000; ++i)
        inputs.push_back(RandomSql(random));

    int failures = 0;
    for (const std::u16string &sql : inputs) {
        for (const bool plusAtStart : {false, true}) {
            for (const bool removeComments : {false, true}) {
                ConversionOptions options;
                options.PridavatPlusNaZacatek = plusAtStart;
                options.OdstranitKomentare = removeComments;
                const QuodraEngine::ConversionResult code = FConverter->Convert(sql, skSQL2Language, options);
                const SqlMeaning original = MeaningOf(sql, removeComments);
                // The Delphi reader's pattern does not match across a line-end
                // character that stands in the literal itself (C# writes them as escapes).
                const bool lineEnds = sql.find_first_of(u"\u0085\u2028\u2029") != std::u16string::npos;
                for (const bool pascal : {true, false}) {
                    if (pascal && lineEnds)
                        continue;
                    const Lines &lines = pascal ? code.CilDelphi : code.CilCSharp;
                    // The generated code is converted back with the reverse kind, using the same
                    // options.
                    const Lines back = FConverter
                                           ->Convert(QuodraEngine::JoinLines(lines),
                                                     pascal ? skDelphi2SQL : skCSharp2SQL, options)
                                           .CilSQL;
                    const SqlMeaning read = MeaningOf(QuodraEngine::JoinLines(back), removeComments);
                    SqlMeaning expected = original;
                    // The read-back SQL ends with a semicolon, so e.g. the expected "SELECT 1 "
                    // becomes "SELECT 1 ; "; a text that builds nothing gets no semicolon.
                    if (!expected.Value.empty())
                        expected.Value += u"; ";
                    // With comments removed, none are expected back.
                    if (removeComments) {
                        expected.BlockBodies.clear();
                        expected.LineComments.clear();
                    }
                    for (auto &body : expected.BlockBodies) {
                        // Only a body holding both "*)" and "}" is expected back with "* )"; a
                        // body with just one of them comes back unchanged.
                        if (pascal && body.find(u"*)") != std::u16string::npos &&
                            body.find(u'}') != std::u16string::npos)
                            body = QuodraEngine::ReplaceAllText(body, u"*)", u"* )");
                        // In Pascal, a comment opening with "$" reads as a compiler directive, so
                        // such a body is expected back with a leading space.
                        if (pascal && body.starts_with(u'$'))
                            body.insert(0, 1, u' ');
                    }
                    for (auto &comment : expected.LineComments) {
                        // After both replacements every "//" and every "--" reads "--"; e.g. "-- a
                        // // b" becomes "-- a -- b".
                        comment = QuodraEngine::ReplaceAllText(
                            QuodraEngine::ReplaceAllText(comment, u"--", u"//"), u"//", u"--");
                        // Delphi results that hold these characters were already skipped above, so
                        // only C# needs them escaped.
                        if (pascal)
                            continue;
                        // C# ends a line comment at its line-end characters: they are written as escapes.
                        comment = QuodraEngine::ReplaceAllText(comment, u"\u0085", uR"(\u0085)");
                        comment = QuodraEngine::ReplaceAllText(comment, u"\u2028", uR"(\u2028)");
                        comment = QuodraEngine::ReplaceAllText(comment, u"\u2029", uR"(\u2029)");
                    }
                    // Removed comments can bring text together into new comment markers
                    // ("-/**/-"), so then the SQL read back is taken line by line as it stands.
                    const bool ok = removeComments ? PlainValue(back) == expected.Value
                                                   : read.Value == expected.Value &&
                                                         read.BlockBodies == expected.BlockBodies &&
                                                         read.LineComments == expected.LineComments;
                    EXPECT_TRUE(ok) << (pascal ? "Delphi" : "C#") << " SQL <<" << Utf8(sql)
                                    << ">> plus at start " << plusAtStart << " remove " << removeComments
                                    << "\nread back <<" << Utf8(QuodraEngine::JoinLines(back))
                                    << ">>\ncode <<" << Utf8(QuodraEngine::JoinLines(lines)) << ">>\nvalue <<"
                                    << Utf8(read.Value) << ">>\nexpected <<" << Utf8(expected.Value) << ">>";
                    failures += !ok;
                    // The whole test stops after more than ten failures.
                    if (failures > 10)
                        return;
                }
            }
        }
    }
}

} // namespace
