// Runs the built quodra-convert with fixture inputs and checks its contract.

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Quodra::Test::PrintTo;

namespace fs = std::filesystem;

// Status is the exit code taken from the wait status that std::system returns, or -1 when the
// shell did not exit normally, for example when it was killed by a signal; Out and Err hold the
// exact bytes of standard output and standard error, read back from files.
struct RunResult
{
    int Status = -1;
    std::string Out;
    std::string Err;
};

// The program under test: the one built beside this test, unless QUODRA_CONVERT_UNDER_TEST
// names another that takes the same arguments (the Windows build run under wine).
const std::string kProgram = [] {
    // An empty variable counts as unset, so exporting QUODRA_CONVERT_UNDER_TEST= with no value
    // still runs the QUODRA_CONVERT build path.
    const char *other = std::getenv("QUODRA_CONVERT_UNDER_TEST");
    return std::string(other && *other ? other : QUODRA_CONVERT);
}();

// Reads in binary so CR LF pairs and NUL bytes come back as written. A file that cannot be opened
// leaves the stream failed, so the iterator range is empty and the result is "".
std::string ReadFile(const fs::path &aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets one work directory that holds the stdin, out and err files and whatever files the
// test writes. Tests in one process run one after another, so the destructor empties the directory
// before the next test creates it again.
class CliTest : public testing::Test
{
protected:
    CliTest()
    {
        // The process id in the name keeps two test processes running at once from sharing stdin,
        // out and err.
        FDir = fs::temp_directory_path() / ("quodra-cli-test-" + std::to_string(::getpid()));
        fs::create_directories(FDir);
    }
    ~CliTest() override { fs::remove_all(FDir); }

    // Overwrites any earlier file of the same name. The temporary stream is flushed and closed at
    // the end of the statement, so the file is complete before the path is returned.
    fs::path Write(const std::string &aName, const std::string &aBytes)
    {
        const fs::path path = FDir / aName;
        std::ofstream(path, std::ios::binary) << aBytes;
        return path;
    }

    // Runs the program with aArgs, standard input from aStdin.
    RunResult RunConvert(const std::string &aArgs, const std::string &aStdin = std::string())
    {
        // Standard input always comes from a file, an empty one by default, so the program never
        // waits on the terminal.
        const fs::path in = Write("stdin", aStdin);
        // The shell parses this line. The program and the three redirection paths are wrapped in
        // single quotes so spaces survive, but aArgs goes in as it stands. Callers therefore quote
        // file names themselves, and the shell splits the words of aArgs.
        const std::string command = "'" + kProgram + "' " + aArgs + " <'" + in.string() + "' >'" +
                                    (FDir / "out").string() + "' 2>'" + (FDir / "err").string() + "'";
        RunResult result;
        // For a simple command the shell's exit status is the program's exit code, so Status
        // compares directly with the expected codes.
        const int raw = std::system(command.c_str());
        result.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.Out = ReadFile(FDir / "out");
        result.Err = ReadFile(FDir / "err");
        return result;
    }

    fs::path FDir;
};

// One row of the contract table. Name becomes the test name through CaseName, Status is the
// expected exit code, and Out must match standard output byte for byte.
struct CliCase
{
    const char *Name;
    std::string Args;
    std::string Input; // on standard input, or in the file "in" when args name it
    int Status;
    std::string Out;
};

// Names the case in test names and messages.
class CliContractTest : public CliTest, public testing::WithParamInterface<CliCase>
{};

// The input goes both into the file "in" and onto standard input. Only a row whose Args contain
// "@in" reads the file; every other row reads standard input.
TEST_P(CliContractTest, ConvertsAndExits)
{
    const CliCase &c = GetParam();
    const fs::path file = Write("in", c.Input);
    std::string args = c.Args;
    // Only the first "@in" is replaced, by the quoted path. For example, "--kind csharp @in"
    // becomes "--kind csharp '<dir>/in'".
    const std::size_t at = args.find("@in");
    if (at != std::string::npos)
        args.replace(at, 3, "'" + file.string() + "'");
    const RunResult r = RunConvert(args, c.Input);
    // On a wrong status the program's standard error is printed alongside, which usually names the
    // reason.
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
    // Exit code 2 is what the table expects for a bad command line (unknown option, missing value,
    // a style not allowed with the target). Such a run must also print the usage text on standard
    // error.
    if (c.Status == 2) {
        EXPECT_NE(r.Err.find("Usage:"), std::string::npos);
    }
}

// Exit codes in the table: 0 converted or classified, 1 nothing to convert, 2 bad command line, 3
// input or keyword file unreadable, not a regular file or over the size limit. "SELECT a" is 8
// bytes, so --max-input 8 passes and 7 fails: the limit is inclusive. The UTF-16 rows give an
// explicit length of 8 because their literals contain NUL bytes, which would otherwise end the
// string. Splitting "\xC5\xBE" "a" into two literals stops the 'a' from being read as part of the
// hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, CliContractTest,
    testing::Values(
        CliCase{"AutoSql", "", "SELECT a\nFROM t\n", 0, "'SELECT a ' +\n'FROM t ';\n"},
        CliCase{"OneLineSqlIsSql", "", "SELECT * FROM customers", 0, "'SELECT * FROM customers ';\n"},
        CliCase{"CSharpTarget", "--target csharp --plus-at-start -", "a\nb", 0, "\"a \"\n+ \"b \";\n"},
        CliCase{"RemoveComments", "--kind sql --remove-comments", "a -- x\nb /* y */", 0, "'a ' +\n'b ';\n"},
        CliCase{"DelphiToSql", "--kind delphi", "'a ' +\n'b ';", 0, "a \nb ;\n"},
        CliCase{"CSharpToSql", "--kind csharp @in", "\"a \\\"q\\\" \" +", 0, "a \"q\" \n"},
        CliCase{"Crlf", "--crlf", "a\nb", 0, "'a ' +\r\n'b ';\r\n"},
        CliCase{"Utf8Bom", "@in",
                "\xEF\xBB\xBF\xC5\xBE"
                "a\nb",
                0,
                "'\xC5\xBE"
                "a ' +\n'b ';\n"},
        CliCase{"Utf16LeBom", "@in",
                std::string("\xFF\xFE"
                            "a\0\n\0b\0",
                            8),
                0, "'a ' +\n'b ';\n"},
        CliCase{"Utf16BeBom", "", std::string("\xFE\xFF\0a\0\n\0b", 8), 0, "'a ' +\n'b ';\n"},
        CliCase{"InvalidUtf8", "", "a\xFF\nb", 0, "'a\xEF\xBF\xBD ' +\n'b ';\n"},
        CliCase{"CSharpBackslash", "--kind sql --target csharp", "SELECT 'C:\\x'\nFROM t", 0,
                "\"SELECT 'C:\\\\x' \" +\n\"FROM t \";\n"},
        CliCase{"DashesInQuotes", "", "SELECT '--' AS x\nFROM t", 0, "'SELECT ''--'' AS x ' +\n'FROM t ';\n"},
        CliCase{"LastLineComment", "", "a\nb -- c", 0, "'a ' +\n'b '; // c\n"},
        CliCase{"CSharpToSqlBackslash", "--kind csharp", "\"a\\\\b // c\" // d", 0, "a\\b // c-- d\n"},
        CliCase{"KindNone", "--kind none", "a", 1, ""}, CliCase{"EmptyInput", "", "", 1, ""},
        CliCase{"NotSqlWithRecognition", "--recognize-sql", "hello\nworld", 1, ""},
        CliCase{"ClassifySql", "--classify", "  SELECT a\nFROM t\n\n", 0, "skSQL2Language\n"},
        CliCase{"ClassifyDelphi", "--classify @in", "'a ' +\n'b ';", 0, "skDelphi2SQL\n"},
        CliCase{"ClassifyCSharp", "--classify", "\"a \" +\n\"b \";", 0, "skCSharp2SQL\n"},
        CliCase{"ClassifyEmpty", "--classify", " \n ", 0, "skNone\n"},
        CliCase{"ClassifyProse", "--classify --recognize-sql", "Dobr\xC3\xBD den,\nsv\xC4\x9bte", 0,
                "skNone\n"},
        CliCase{"StyleConcatIsTheDefault", "--kind sql --style concat", "SELECT a\nFROM t\n", 0,
                "'SELECT a ' +\n'FROM t ';\n"},
        CliCase{"StyleBreaks", "--kind sql --style breaks", "a\n\nb -- c", 0,
                "'a' + sLineBreak +\nsLineBreak +\n'b -- c';\n"},
        CliCase{"StyleBreaksRemoveComments", "--kind sql --style breaks --remove-comments", "a -- x\nb", 0,
                "'a' + sLineBreak +\n'b';\n"},
        CliCase{"StyleBreaksCSharp", "--kind sql --style breaks --target csharp", "a\\b\nc", 0,
                "\"a\\\\b\" + Environment.NewLine +\n\"c\";\n"},
        CliCase{"StyleLines", "--kind sql --style lines", "a 'x'\nb", 0,
                "SQL.Add('a ''x''');\nSQL.Add('b');\n"},
        CliCase{"StyleLinesCSharp", "--kind sql --style lines --target csharp", "a \"x\"", 0,
                "sb.AppendLine(\"a \\\"x\\\"\");\n"},
        CliCase{"StyleLinesOwnCall", "--kind sql --style lines --call 'Query.SQL.Add('", "a\nb", 0,
                "Query.SQL.Add('a');\nQuery.SQL.Add('b');\n"},
        CliCase{"StyleMultiline", "--kind sql --style multiline", "a '''\n  b", 0,
                "'''''\na '''\n  b\n''''';\n"},
        CliCase{"StyleMultilineCSharp", "--kind sql --style multiline --target csharp", "a \"x\"\n  b", 0,
                "\"\"\"\na \"x\"\n  b\n\"\"\";\n"},
        CliCase{"StyleVerbatim", "--kind sql --style verbatim --target csharp", "a \"x\"\n\nb", 0,
                "@\"a \"\"x\"\"\n\nb\";\n"},
        CliCase{"StyleOnlyShapesCode", "--kind delphi --style lines", "'a ' +\n'b ';", 0, "a \nb ;\n"},
        CliCase{"StyleVerbatimInDelphi", "--kind sql --style verbatim", "a", 2, ""},
        CliCase{"StyleVerbatimWithDelphiTarget", "--style verbatim --target delphi", "a", 2, ""},
        CliCase{"UnknownStyle", "--style Breaks", "a", 2, ""}, CliCase{"MissingStyle", "--style", "a", 2, ""},
        CliCase{"MissingCall", "--call", "a", 2, ""}, CliCase{"UnknownOption", "--bogus", "", 2, ""},
        CliCase{"UnknownKind", "--kind x", "", 2, ""}, CliCase{"MissingValue", "--target", "", 2, ""},
        CliCase{"TwoFiles", "a b", "", 2, ""}, CliCase{"MissingFile", "/no/such/input.sql", "a", 3, ""},
        CliCase{"MissingKeywords", "--keywords /no/such/keywords.txt", "a", 3, ""},
        CliCase{"DirectoryInput", "/tmp", "a", 3, ""}, CliCase{"EmptyFileName", "''", "SELECT a", 3, ""},
        CliCase{"InputAtLimit", "--max-input 8", "SELECT a", 0, "'SELECT a ';\n"},
        CliCase{"InputAboveLimit", "--max-input 7", "SELECT a", 3, ""},
        CliCase{"FileAboveLimit", "--max-input 7 @in", "SELECT a", 3, ""},
        CliCase{"LimitWithSuffix", "--max-input 1K @in", "SELECT a", 0, "'SELECT a ';\n"},
        CliCase{"LimitNotANumber", "--max-input 7x", "SELECT a", 2, ""},
        CliCase{"LimitMissing", "--max-input", "SELECT a", 2, ""},
        CliCase{"KeywordsFromDevice", "--keywords /dev/zero", "a", 3, ""},
        CliCase{"KeywordsDirectory", "--keywords /tmp", "a", 3, ""}),
    Quodra::Test::CaseName());

// --smart: the smart reading of real code, with --kind auto, delphi and csharp, and
// its classification with --classify.
INSTANTIATE_TEST_SUITE_P(
    Smart, CliContractTest,
    testing::Values(
        CliCase{"AutoDelphi", "--smart",
                "Q.SQL.Add('SELECT a');\nQ.SQL.Add('FROM t WHERE b = ' + QuotedStr(Edit1.Text));\n", 0,
                "SELECT a\nFROM t WHERE b = :Edit1\n"},
        CliCase{"AutoCSharp", "--smart", "var sql = $@\"SELECT *\nFROM [{schema}].Job\nWHERE id = {id}\";", 0,
                "SELECT *\nFROM [@schema].Job\nWHERE id = @id\n"},
        CliCase{"KindDelphi", "--smart --kind delphi", "s := 'SELECT a' + sLineBreak + 'FROM t';", 0,
                "SELECT a\nFROM t\n"},
        CliCase{"KindCSharp", "--smart --kind csharp @in",
                "sb.AppendLine(\"SELECT a\");\nsb.Append(\"FROM t\");", 0, "SELECT a\nFROM t\n"},
        CliCase{"Comments", "--smart --kind delphi", "s := 'SELECT a ' + // x\n  'FROM t';", 0,
                "SELECT a -- x\nFROM t\n"},
        CliCase{"RemoveComments", "--smart --kind delphi --remove-comments",
                "s := 'SELECT a ' + // x\n  'FROM t';", 0, "SELECT a\nFROM t\n"},
        CliCase{"PlainSqlStillBecomesCode", "--smart", "SELECT a\nFROM t WHERE b = 'x'", 0,
                "'SELECT a ' +\n'FROM t WHERE b = ''x'' ';\n"},
        CliCase{"ClassifyDelphi", "--smart --classify", "Q.SQL.Add('SELECT * FROM t');", 0, "skDelphi2SQL\n"},
        CliCase{"ClassifyCSharp", "--smart --classify", "cmd.CommandText = @\"SELECT *\n  FROM t\";", 0,
                "skCSharp2SQL\n"},
        CliCase{"ClassifySqlWithLiteral", "--smart --classify", "SELECT a\nFROM t WHERE b = 'x'", 0,
                "skSQL2Language\n"},
        CliCase{"ClassicClassifySqlWithLiteral", "--classify", "SELECT a\nFROM t WHERE b = 'x'", 0,
                "skSQL2Language\n"},
        CliCase{"ClassicClassifyCodeWithLiterals", "--classify", "s := 'SELECT a ' +\n  'FROM t';", 0,
                "skDelphi2SQL\n"},
        CliCase{"ClassifyProse", "--smart --classify --recognize-sql", "Dobr\xC3\xBD den,\nsv\xC4\x9bte", 0,
                "skNone\n"}),
    Quodra::Test::CaseName());

// Decoding and encoding copy runs of ASCII many characters at a time: characters
// beyond ASCII, tabs and line breaks come through wherever they stand in such a run.
TEST_F(CliTest, TextBeyondAsciiComesThroughAtEveryPosition)
{
    std::string input;
    std::string expected;
    // Builds 41 lines, at = 0 to 40. Each line has a two-byte character, a tab and a four-byte
    // character after at x's, followed by 40 - at y's, so these bytes start at every offset from 0
    // to 40 in a line of 47 bytes.
    for (int at = 0; at <= 40; ++at) {
        const std::string text =
            std::string(at, 'x') + "\xC5\xBE\t\xF0\x9F\x98\x80" + std::string(40 - at, 'y');
        input += "'" + text + "' +\r\n";
        expected += text + "\n";
    }
    // The Delphi reading strips the quotes and the trailing "+" from each line. Input lines end in
    // CR LF, yet the expected text ends each line with a bare LF.
    const RunResult r = RunConvert("--kind delphi", input);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, expected);
}

TEST_F(CliTest, OwnKeywordListIsUsed)
{
    // The input holds no SQL words of the built-in list. With hello and world as keywords,
    // recognition finds SQL and exits 0, where NotSqlWithRecognition exits 1.
    const fs::path keywords = Write("kw.txt", "hello\nworld\n");
    EXPECT_EQ(RunConvert("--recognize-sql --keywords '" + keywords.string() + "'", "x hello\nworld").Status,
              0);
}

TEST_F(CliTest, MissingFileErrorNamesTheFile)
{
    const RunResult r = RunConvert("/no/such/input.sql");
    EXPECT_NE(r.Err.find("/no/such/input.sql"), std::string::npos);
}

// An unset variable in a script ("$IN" empty) names no file: an error, never standard input.
TEST_F(CliTest, EmptyFileNameIsAnErrorNotStandardInput)
{
    // '' makes the shell pass one empty argument, while SQL still waits on standard input unread.
    const RunResult r = RunConvert("''", "SELECT a\nFROM t\n");
    EXPECT_EQ(r.Status, 3);
    EXPECT_EQ(r.Out, "");
    // One line on standard error, which ends it as the platform does (CR LF on Windows).
    EXPECT_EQ(r.Err.substr(0, r.Err.find_first_of("\r\n")), "quodra-convert: cannot read the input file ''");
    // The first newline is the last byte, so standard error holds exactly one line.
    EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1);
}

TEST_F(CliTest, InputAboveLimitIsRefusedWithAMessage)
{
    // Eight bytes of input against a limit of seven: refused with exit 3, and the message names
    // the limit.
    const RunResult r = RunConvert("--max-input 7", "SELECT a");
    EXPECT_EQ(r.Status, 3);
    EXPECT_NE(r.Err.find("larger than 7 bytes"), std::string::npos) << r.Err;
}

// Runs a shell command line; the status is the shell's.
int Shell(const std::string &aCommand)
{
    // Used where RunConvert's fixed redirections do not fit: pipes, /dev/full, /dev/zero or a
    // ulimit. A shell ended by a signal gives -1.
    const int raw = std::system(aCommand.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Input is decoded as it is read, block by block: characters cut by the end of a block
// come through whole, from a file and from a pipe alike.
TEST_F(CliTest, LongInputKeepsCharactersCutByItsBlocks)
{
    // 30000 repetitions of a four-byte and a two-byte character make 180000 bytes. That is far
    // more than one read, so the multi-byte characters straddle the boundaries between blocks.
    std::string text;
    for (int k = 0; k < 30000; ++k)
        text += "\xF0\x9F\x98\x80\xC5\xBE";
    // The whole text is one quoted Delphi literal on a single line, so the expected output is the
    // text plus one newline.
    const fs::path file = Write("long", "'" + text + "'");
    EXPECT_EQ(RunConvert("--kind delphi '" + file.string() + "'").Out, text + "\n");
    const fs::path out = FDir / "piped";
    // cat makes the program read the same bytes from a pipe instead of a file.
    EXPECT_EQ(Shell("cat '" + file.string() + "' | '" + kProgram + "' --kind delphi >'" + out.string() + "'"),
              0);
    EXPECT_EQ(ReadFile(out), text + "\n");
}

TEST_F(CliTest, EndlessInputIsRefusedBeforeMemoryRunsOut)
{
    const fs::path err = FDir / "err";
    // /dev/zero never ends, so the run can only finish if the 4 MiB limit is checked while
    // reading. The expected result is exit 3 with the limit message.
    EXPECT_EQ(Shell("'" + kProgram + "' --max-input 4M </dev/zero 2>'" + err.string() + "'"), 3);
    EXPECT_NE(ReadFile(err).find("larger than"), std::string::npos) << ReadFile(err);
}

TEST_F(CliTest, KeywordFileAboveOneMebibyteIsRefused)
{
    // (1 << 20) + 1 is 1048577 bytes, one byte over one mebibyte.
    const fs::path keywords = Write("kw.txt", std::string((1 << 20) + 1, 'a'));
    const RunResult r = RunConvert("--keywords '" + keywords.string() + "'", "SELECT a");
    EXPECT_EQ(r.Status, 3);
    EXPECT_NE(r.Err.find("larger than 1 MiB"), std::string::npos) << r.Err;
}

TEST_F(CliTest, KeywordFileThatIsNoRegularFileIsRefused)
{
    // /dev/zero is refused for not being a regular file, before any attempt to read it whole.
    const RunResult r = RunConvert("--keywords /dev/zero", "SELECT a");
    EXPECT_EQ(r.Status, 3);
    EXPECT_NE(r.Err.find("not a regular file"), std::string::npos) << r.Err;
}

TEST_F(CliTest, FullDiskIsAWriteError)
{
    const fs::path in = Write("in", "SELECT a\nFROM t\n");
    const fs::path err = FDir / "err";
    // Every write to /dev/full fails. A conversion, a classification and the help text must each
    // end with exit 4 and the write error message on standard error.
    for (const std::string &args :
         std::vector<std::string>{"'" + in.string() + "'", "--classify '" + in.string() + "'", "--help"}) {
        EXPECT_EQ(Shell("'" + kProgram + "' " + args + " >/dev/full 2>'" + err.string() + "'"), 4) << args;
        EXPECT_NE(ReadFile(err).find("cannot write the output"), std::string::npos) << ReadFile(err);
    }
}

TEST_F(CliTest, ClosedPipeIsAWriteError)
{
    // More output than a pipe holds, to a reader that has gone.
    std::string sql;
    // Appends lines until the text reaches 4 MiB, 4 << 20 bytes, more than a pipe buffer holds, so
    // the program is still writing when the reader has gone.
    while (sql.size() < (4 << 20))
        sql += "SELECT c.id, c.name FROM customers c WHERE c.city = 'Brno'\n";
    const fs::path in = Write("in", sql);
    const fs::path status = FDir / "status";
    const fs::path err = FDir / "err";
    // true exits without reading, which closes the pipe's reading end. The status of a pipeline is
    // that of its last command, so the braces save the program's own status to a file with echo;
    // "4\n" is that echo's output.
    Shell("{ '" + kProgram + "' '" + in.string() + "' 2>'" + err.string() + "'; echo $? >'" +
          status.string() + "'; } | true");
    EXPECT_EQ(ReadFile(status), "4\n");
    EXPECT_NE(ReadFile(err).find("cannot write the output"), std::string::npos) << ReadFile(err);
}

TEST_F(CliTest, RunningOutOfMemoryIsReportedAsSuch)
{
#ifdef QUODRA_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    // 24 MB of input needs 48 MB as text: more than the 60 MB the process may map.
    const fs::path in = Write("in", std::string(24 << 20, 'a'));
    const fs::path err = FDir / "err";
    // ulimit -v counts in KiB, so 60000 caps the address space at about 60 MB. --max-input 1G
    // keeps the size limit out of the way, so the exit 3 and the "out of memory" message must come
    // from the failed allocation. 24 << 20 is 25165824 bytes of 'a'.
    EXPECT_EQ(Shell("ulimit -v 60000; '" + kProgram + "' --max-input 1G '" + in.string() +
                    "' >/dev/null 2>'" + err.string() + "'"),
              3);
    EXPECT_NE(ReadFile(err).find("out of memory"), std::string::npos) << ReadFile(err);
#endif
}

// Names beyond ASCII, and beyond the Windows ANSI code pages of Western Europe, for the
// input, the keyword file and the folder holding both.
TEST_F(CliTest, FileNamesBeyondAsciiAreRead)
{
    // u8 literals make std::filesystem read the names as UTF-8. The folder name itself mixes Latin
    // letters with a space and CJK characters.
    const fs::path folder = FDir / fs::path(u8"složka 威武");
    fs::create_directories(folder);
    for (const char8_t *name : {u8"tabulka_č.sql", u8"威武.sql", u8"café.sql"}) {
        const fs::path in = folder / fs::path(name);
        std::ofstream(in, std::ios::binary) << "SELECT a\nFROM t\n";
        // Each name goes through the shell quoted and must be opened, giving the same two-line
        // conversion for each file.
        const RunResult r = RunConvert("'" + in.string() + "'");
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, "'SELECT a ' +\n'FROM t ';\n");
    }
    const fs::path keywords = folder / fs::path(u8"klíčová slova.txt");
    // A readable list with just SELECT and FROM still recognises "SELECT a", so the run exits 0
    // with the converted line.
    std::ofstream(keywords, std::ios::binary) << "SELECT\nFROM\n";
    // An unreadable keyword file would end with exit 3.
    const RunResult r = RunConvert("--keywords '" + keywords.string() + "'", "SELECT a");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "'SELECT a ';\n");
}

TEST_F(CliTest, HelpAndVersion)
{
    // The help text must go to standard output with exit 0 and mention at least these three
    // options.
    const RunResult help = RunConvert("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("--remove-comments"), std::string::npos);
    EXPECT_NE(help.Out.find("--style"), std::string::npos);
    EXPECT_NE(help.Out.find("--call"), std::string::npos);
    const RunResult version = RunConvert("--version");
    EXPECT_EQ(version.Status, 0);
    // The version line is compared exactly, including its trailing newline.
    EXPECT_EQ(version.Out, "quodra-convert 3.0.0.0\n");
}

} // namespace
