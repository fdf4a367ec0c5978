// Generated code means the SQL: seeded random SQL texts built from hostile fragments
// are rendered in every style fpc and Mono's mcs understand, all cases go into one
// Pascal program and one C# program, and the strings the compiled programs build are
// compared with the SQL (line breaks as LF).

#include "HostileSql.h"
#include "StyleRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using QuodraEngine::kMaxDelphiLiteral;
using QuodraEngine::RenderCodeStyle;
using QuodraEngine::TStyleOptions;

namespace {

using StyleTests::Lines;

// Puts aBreak between neighbouring lines and, when aFinalBreak is set, one more after the last;
// {"a","b"} with LF and true gives "a\nb\n", and an empty list with true gives aBreak alone. The
// Lines cases expect the final break, the Breaks and Verbatim cases do not.
std::u16string joined(const Lines &aLines, const std::u16string &aBreak, bool aFinalBreak)
{
    std::u16string text;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        if (i > 0)
            text += aBreak;
        text += aLines[i];
    }
    if (aFinalBreak)
        text += aBreak;
    return text;
}

// Copies the arguments into a TStyleOptions, with aRemoveComments going to OdstranitKomentare and
// aPlusAtStart to PridavatPlusNaZacatek; only the Breaks cases pass aPlusAtStart.
Lines render(const Lines &aSql, TProgramovaciJazyk aLanguage, TCodeStyle aStyle, bool aRemoveComments,
             bool aPlusAtStart = false)
{
    TStyleOptions options;
    options.Style = aStyle;
    options.OdstranitKomentare = aRemoveComments;
    options.PridavatPlusNaZacatek = aPlusAtStart;
    return RenderCodeStyle(aSql, aLanguage, options);
}

std::string utf8(const std::u16string &aText)
{
    return Tamo::Utf16ToUtf8(aText);
}

// Each group of four hex digits becomes one UTF-16 code unit; a trailing group shorter than four
// is dropped, so "0041004" gives "A".
std::u16string fromHex(const std::string &aHex)
{
    std::u16string text;
    for (std::size_t i = 0; i + 4 <= aHex.size(); i += 4)
        text += static_cast<char16_t>(std::stoul(aHex.substr(i, 4), nullptr, 16));
    return text;
}

// A readable form of a text for failure messages: line breaks and odd characters shown.
std::string shown(const std::u16string &aText)
{
    std::string out;
    for (const char16_t c : aText) {
        if (c == u'\n')
            out += "\\n";
        else if (c < u' ' || c == u'\u0085' || c == u'\u2028')
            out += "\\u" + std::to_string(static_cast<int>(c));
        else
            out += utf8(std::u16string(1, c));
    }
    return out;
}

// The longest content of a quoted Delphi literal in aRow (a doubled quote counts as two).
std::size_t longestDelphiLiteral(const std::u16string &aRow)
{
    // inside tells whether the scan is between quotes, and length restarts at each opening quote;
    // "'ab''c' + 'd'" gives 5. A literal still open at the row's end is not counted, since longest
    // only grows at a closing quote.
    std::size_t longest = 0;
    bool inside = false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < aRow.size(); ++i) {
        if (!inside) {
            if (aRow[i] == u'\'') {
                inside = true;
                length = 0;
            }
        } else if (aRow[i] == u'\'') {
            if (i + 1 < aRow.size() && aRow[i + 1] == u'\'') {
                length += 2;
                ++i;
            } else {
                inside = false;
                longest = std::max(longest, length);
            }
        } else {
            ++length;
        }
    }
    return longest;
}

// A temporary directory named after the process id, created on construction and removed with its
// contents on destruction; the two tests in one process use the same directory one after the
// other.
class Workspace
{
public:
    Workspace()
        : dir(std::filesystem::temp_directory_path() / ("quodra-styles-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir);
    }
    ~Workspace() { std::filesystem::remove_all(dir); }

    void write(const std::string &aName, const std::string &aText) const
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a compiler reads it.
        std::ofstream(dir / aName, std::ios::binary) << aText;
    }
    std::string read(const std::string &aName) const
    {
        std::ifstream in(dir / aName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs aCommand with its standard output in the file aOut and its errors in aErr;
    // true when it exits with 0.
    bool run(const std::string &aCommand, const std::string &aOut, const std::string &aErr) const
    {
        // The redirections are handled by the shell that std::system starts; any nonzero status,
        // including a failure to start, gives false.
        return std::system((aCommand + " > " + path(aOut) + " 2> " + path(aErr)).c_str()) == 0;
    }
    // Single quotes keep spaces in the path together for the shell; path("") names the directory
    // itself with a trailing separator, which the fpc call uses as its output directory.
    std::string path(const std::string &aName) const { return "'" + (dir / aName).string() + "'"; }

    std::filesystem::path dir;
};

// The strings a program printed: one line per case, its name, a space and the UTF-16
// code units in hexadecimal.
std::map<std::string, std::u16string> parseDump(const std::string &aOutput)
{
    // Lines without a space are skipped, and a name printed twice keeps its last value.
    std::map<std::string, std::u16string> result;
    std::istringstream in(aOutput);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos)
            result[line.substr(0, space)] = fromHex(line.substr(space + 1));
    }
    return result;
}

// One generated case: its function name in the program, the text it must build, a pointer to its
// sample's SQL for failure messages, and the rendered code. sql points into the vector returned by
// samples(), which must outlive it.
struct Built
{
    std::string name;
    std::u16string expected;
    const Lines *sql;
    Lines code;
};

std::u16string crlfAsLf(const std::u16string &aText)
{
    // Drops each CR directly followed by LF, so "a\r\nb" becomes "a\nb" while a lone CR is kept;
    // text built with CR LF breaks then matches expectations joined with LF.
    std::u16string out;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (!(aText[i] == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n'))
            out += aText[i];
    }
    return out;
}

void compare(const std::vector<Built> &aBuilt, const std::map<std::string, std::u16string> &aResults)
{
    // Cases are looked up by name, and missing or differing ones are reported without stopping the
    // test; after five failures reporting ends, so one broken style does not flood the log.
    int failures = 0;
    for (const auto &built : aBuilt) {
        const auto found = aResults.find(built.name);
        if (found == aResults.end()) {
            ADD_FAILURE() << built.name << ": the program printed nothing";
        } else if (crlfAsLf(found->second) != built.expected) {
            ADD_FAILURE() << built.name << "\n  SQL:      " << shown(joined(*built.sql, u"\n", false))
                          << "\n  code:     " << shown(joined(built.code, u"\n", false))
                          << "\n  built:    " << shown(found->second)
                          << "\n  expected: " << shown(built.expected);
        } else {
            // A matching case skips the failure count below.
            continue;
        }
        if (++failures == 5)
            break;
    }
}

// One text to build: its SQL, whether comments are removed, and the lines the built
// string must hold.
struct Sample
{
    std::string id;
    Lines sql;
    bool removeComments;
    Lines expected;
};

// The hostile texts with their comments kept, and the commented texts without them.
std::vector<Sample> samples()
{
    // Ids are "0", "1", … for the hostile texts and "NoComments0", … for the commented ones, so
    // function names such as Breaks0 and LinesNoComments3 never collide. A hostile text keeps its
    // comments and must come back unchanged; a commented text must give its comment-free lines.
    std::vector<Sample> result;
    int index = 0;
    for (auto &sql : StyleTests::HostileSqlTexts()) {
        Lines expected = sql;
        result.push_back(Sample{std::to_string(index++), std::move(sql), false, std::move(expected)});
    }
    index = 0;
    for (auto &text : StyleTests::CommentedSqlTexts())
        result.push_back(Sample{"NoComments" + std::to_string(index++), std::move(text.sql), true,
                                std::move(text.withoutComments)});
    return result;
}

std::string rows(const Lines &aCode)
{
    return utf8(joined(aCode, u"\n", true));
}

TEST(CompiledStyles, PascalBuildsTheSql)
{
    ASSERT_STRNE(QUODRA_FPC, "") << "fpc is missing: run scripts/install-deps.sh";
    const auto all = samples();
    std::vector<Built> built;
    // Dump prints the name, a space and each UTF-16 code unit as four hex digits, the format
    // parseDump reads back.
    std::string program =
        "program styles;\n{$mode delphi}{$H+}{$codepage utf8}\n"
        "uses cwstring, SysUtils, Classes;\n\n"
        "procedure Dump(const aName: string; const aText: UnicodeString);\n"
        "var i: Integer;\nbegin\n  Write(aName, ' ');\n"
        "  for i := 1 to Length(aText) do Write(IntToHex(Ord(aText[i]), 4));\n  WriteLn;\nend;\n\n";
    std::string calls;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sample &sample = all[i];
        const Lines *sql = &sample.sql;
        const bool remove = sample.removeComments;
        // Breaks, with the plus at the end and at the start by turns.
        Built breaks{"Breaks" + sample.id, joined(sample.expected, u"\n", false), sql,
                     render(*sql, plPascal, csBreaks, remove, i % 2 == 1)};
        // The rendered rows are the whole expression after "Result :=" and must end the statement
        // themselves, since only "end;" follows.
        program += "function " + breaks.name + ": UnicodeString;\nbegin\nResult :=\n" + rows(breaks.code) +
                   "end;\n\n";
        // The expected text ends with a break, because TStringList.Text ends every line with one;
        // the rendered rows must add to the local named SQL.
        Built lines{"Lines" + sample.id, joined(sample.expected, u"\n", true), sql,
                    render(*sql, plPascal, csLines, remove)};
        program +=
            "function " + lines.name +
            ": UnicodeString;\nvar\n  SQL: TStringList;\nbegin\n  SQL := TStringList.Create;\n  try\n" +
            rows(lines.code) +
            "    Result := UTF8Decode(SQL.Text);\n  finally\n    SQL.Free;\n  end;\nend;\n\n";
        // Each case adds one Dump call to the main block, and each of its rows must keep every
        // literal within kMaxDelphiLiteral.
        for (const Built *b : {&breaks, &lines}) {
            calls += "  Dump('" + b->name + "', " + b->name + ");\n";
            for (const auto &row : b->code)
                EXPECT_LE(longestDelphiLiteral(row), kMaxDelphiLiteral) << b->name << ": " << utf8(row);
        }
        built.push_back(std::move(breaks));
        built.push_back(std::move(lines));
    }
    program += "begin\n  DefaultSystemCodePage := CP_UTF8;\n" + calls + "end.\n";

    Workspace work;
    work.write("styles.pas", program);
    // fpc writes the executable "styles" into the workspace, and both of its logs are attached
    // when compilation fails.
    ASSERT_TRUE(
        work.run(std::string(QUODRA_FPC) + " -ve -O1 -FE" + work.path("") + " " + work.path("styles.pas"),
                 "fpc.log", "fpc.err"))
        << work.read("fpc.log") << work.read("fpc.err");
    // The program's standard output goes to out.txt, which parseDump reads.
    ASSERT_TRUE(work.run(work.path("styles"), "out.txt", "err.txt")) << work.read("err.txt");
    compare(built, parseDump(work.read("out.txt")));
}

TEST(CompiledStyles, CSharpBuildsTheSql)
{
    ASSERT_STRNE(QUODRA_MCS, "") << "mcs is missing: run scripts/install-deps.sh";
    ASSERT_STRNE(QUODRA_MONO, "") << "mono is missing: run scripts/install-deps.sh";
    const auto all = samples();
    std::vector<Built> built;
    // Dump collects into a StringBuilder, and Main writes all the cases with one Console.Out.Write
    // at the end.
    std::string program = "using System;\nusing System.Text;\n\nstatic class Styles\n{\n"
                          "static void Dump(StringBuilder aOut, string aName, string aText)\n{\n"
                          "    aOut.Append(aName).Append(' ');\n"
                          "    foreach (char c in aText) aOut.Append(((int)c).ToString(\"X4\"));\n"
                          "    aOut.Append('\\n');\n}\n\n";
    std::string calls;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sample &sample = all[i];
        const Lines *sql = &sample.sql;
        const bool remove = sample.removeComments;
        // The same alternation of the plus as in the Pascal test.
        Built breaks{"Breaks" + sample.id, joined(sample.expected, u"\n", false), sql,
                     render(*sql, plCSharp, csBreaks, remove, i % 2 == 1)};
        program += "static string " + breaks.name + "()\n{\nreturn\n" + rows(breaks.code) + "}\n\n";
        Built lines{"Lines" + sample.id, joined(sample.expected, u"\n", true), sql,
                    render(*sql, plCSharp, csLines, remove)};
        // The rendered rows must append to the local named sb, and the expected text ends with a
        // break as in the Pascal Lines case.
        program += "static string " + lines.name + "()\n{\nvar sb = new StringBuilder();\n" +
                   rows(lines.code) + "return sb.ToString();\n}\n\n";
        // Verbatim is checked only in C#, and its expected text has no final break.
        Built verbatim{"Verbatim" + sample.id, joined(sample.expected, u"\n", false), sql,
                       render(*sql, plCSharp, csVerbatim, remove)};
        program += "static string " + verbatim.name + "()\n{\nreturn\n" + rows(verbatim.code) + "}\n\n";
        for (const Built *b : {&breaks, &lines, &verbatim})
            calls += "    Dump(o, \"" + b->name + "\", " + b->name + "());\n";
        built.push_back(std::move(breaks));
        built.push_back(std::move(lines));
        built.push_back(std::move(verbatim));
    }
    program += "static void Main()\n{\n    var o = new StringBuilder();\n" + calls +
               "    Console.Out.Write(o.ToString());\n}\n}\n";

    Workspace work;
    work.write("styles.cs", program);
    // mcs writes styles.exe into the workspace, and mono runs it on the next step.
    ASSERT_TRUE(work.run(std::string(QUODRA_MCS) + " -nologo -out:" + work.path("styles.exe") + " " +
                             work.path("styles.cs"),
                         "mcs.log", "mcs.err"))
        << work.read("mcs.log") << work.read("mcs.err");
    ASSERT_TRUE(work.run(std::string(QUODRA_MONO) + " " + work.path("styles.exe"), "out.txt", "err.txt"))
        << work.read("err.txt");
    compare(built, parseDump(work.read("out.txt")));
}

} // namespace
