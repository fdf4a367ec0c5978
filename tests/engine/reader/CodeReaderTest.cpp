// The smart reading's code reader and recogniser, case by case: every literal kind and every
// code form they know, the parameters, comments and line breaks.

#include "reader/CodeReader.h"
#include "TamoUtf8.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quodra::Test::PrintTo;

using QuodraEngine::CodeLanguage;

// One read case: Code is read as Language, and the lines it gives, joined by "\n", must equal Sql.
// RemoveComments defaults to false, so only rows that list true drop comments, as both
// CommentsRemoved rows do.
struct ReadCase
{
    const char *Name;
    CodeLanguage Language;
    const char16_t *Code;
    const char16_t *Sql; // lines joined by "\n"
    bool RemoveComments = false;
};

// Joins the reader's lines with "\n" and removes the last one, so {"SELECT a", "FROM t"} gives
// "SELECT a\nFROM t". No lines and a single empty line both give "", and rows expecting "" accept
// either.
std::u16string ReadJoined(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments)
{
    std::u16string text;
    for (const auto &line : QuodraEngine::ReadSqlFromCode(aCode, aLanguage, aRemoveComments))
        text += line + u"\n";
    if (!text.empty())
        text.pop_back();
    return text;
}

// An empty fixture; every input comes from the parameter.
class ReadTest : public testing::TestWithParam<ReadCase>
{};

TEST_P(ReadTest, GivesTheSqlTheCodeBuilds)
{
    const ReadCase &c = GetParam();
    // Both sides are compared as UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(Tamo::Utf16ToUtf8(ReadJoined(c.Code, c.Language, c.RemoveComments)), Tamo::Utf16ToUtf8(c.Sql));
}

// Short language names keep each row on one line. In Delphi rows an added expression becomes ":"
// and its last identifier (Edit1.Text gives :Edit1). An expression with no identifier gets :p1,
// :p2 and so on. The same expression twice keeps one name, while a different expression with the
// same last identifier gets a suffix: X.Id and Y.Id give :Id and :Id_2.
constexpr CodeLanguage kD = CodeLanguage::Delphi;
constexpr CodeLanguage kC = CodeLanguage::CSharp;

// clang-format off
const ReadCase kDelphiCases[] = {
    {"QuotedWithDoubledQuote", kD, u"Q.SQL.Text := 'SELECT ''x'' AS tag FROM t';", u"SELECT 'x' AS tag FROM t"},
    {"EmptyLiteral", kD, u"s := '';", u""},
    {"CharacterCodesBetweenPluses", kD, u"s := 'SELECT a' + #13#10 + 'FROM t';", u"SELECT a\nFROM t"},
    {"CharacterCodesGluedToLiterals", kD, u"s := 'SELECT a'#13#10'FROM t';", u"SELECT a\nFROM t"},
    {"HexCharacterCodes", kD, u"s := #$53'ELECT 1';", u"SELECT 1"},
    {"QuoteCodesAroundExpression", kD, u"s := 'WHERE a = ' + #39 + Edit1.Text + #39;", u"WHERE a = :Edit1"},
    {"LineBreakConstant", kD, u"s := 'SELECT a' + sLineBreak + 'FROM t';", u"SELECT a\nFROM t"},
    {"LineBreakConstantAtCodeBreakCountsOnce", kD, u"s := 'SELECT a' + sLineBreak +\n     'FROM t';", u"SELECT a\nFROM t"},
    {"LineBreakConstantAfterCodeBreakCountsOnce", kD, u"s := 'SELECT a'\n   + sLineBreak + 'FROM t';", u"SELECT a\nFROM t"},
    {"TwoLineBreakConstants", kD, u"s := 'SELECT a' + sLineBreak + sLineBreak + 'FROM t';", u"SELECT a\n\nFROM t"},
    {"CarriageReturnAtCodeBreak", kD, u"s := 'SELECT a,' + #13 +\n  'b FROM t';", u"SELECT a,\nb FROM t"},
    {"MultiLineString", kD, u"Q.SQL.Text := '''\n    SELECT a\n      FROM t\n    ''';", u"SELECT a\n  FROM t"},
    {"MultiLineStringKeepsSingleQuotes", kD, u"s := '''\n  WHERE a = 'x'\n  ''';", u"WHERE a = 'x'"},
    {"MultiLineStringsJoinedIntoOneLine", kD, u"s :=\n'''\nSELECT a,\n''' +\n'''\nb FROM t\n''';", u"SELECT a,b FROM t"},
    {"MultiLineStringsJoinedOverCharacterCode", kD, u"s :=\n'''\nSELECT '\n''' + #1 +\n'''\n' AS c\n''';", u"SELECT '\x01' AS c"},
    {"CharacterCodeJoinedToMultiLineString", kD, u"s := #1 +\n'''\nx FROM t\n''';", u"\x01x FROM t"},
    {"MultiLineStringsJoinedOverLineBreakConstant", kD, u"s :=\n'''\nSELECT a\n''' + sLineBreak +\n'''\nFROM t\n''';", u"SELECT a\nFROM t"},
    {"LiteralJoinedToMultiLineString", kD, u"s := 'SELECT ' +\n  '''\n  a FROM t\n  ''';", u"SELECT a FROM t"},
    // The line breaks before a joined multi-line string go; a comment among them stays.
    {"CommentBeforeJoinedMultiLineStringStays", kD, u"s := 'SELECT a' +\n  // the rest\n\n  '''\n  FROM t\n  ''';", u"SELECT a -- the rest\nFROM t"},
    {"CodeBreakBetweenLiterals", kD, u"s := 'SELECT a ' +\n  'FROM t ' +\n  'WHERE b = 1';", u"SELECT a\nFROM t\nWHERE b = 1"},
    {"PlusAtLineStart", kD, u"s := 'SELECT a '\n  + 'FROM t';", u"SELECT a\nFROM t"},
    {"BlankCodeLineInsideOneChain", kD, u"s := 'SELECT a ' +\n\n  'FROM t';", u"SELECT a\n\nFROM t"},
    {"StringListAddPerLine", kD, u"Q.SQL.Add('SELECT *');\nQ.SQL.Add('FROM t');", u"SELECT *\nFROM t"},
    {"StringListAddOnOneLine", kD, u"Q.SQL.Add('SELECT *'); Q.SQL.Add('FROM t');", u"SELECT *\nFROM t"},
    {"AccumulatingAssignment", kD, u"s := 'SELECT a';\ns := s + ' FROM t';", u"SELECT a\n FROM t"},
    {"FormatHolesStay", kD, u"s := Format('SELECT * FROM %s WHERE id = %d', [Table, ID]);", u"SELECT * FROM %s WHERE id = %d"},
    {"QuotedStrNamesParameterByLastIdentifier", kD, u"s := 'WHERE name = ' + QuotedStr(Cust.Name);", u"WHERE name = :Name"},
    {"ConversionsArePassedOver", kD, u"s := 'WHERE a = ' + IntToStr(q.FieldByName('id').AsInteger) + ' AND b = ' + Edit1.Text;", u"WHERE a = :id AND b = :Edit1"},
    {"SqlQuotesAroundExpressionGo", kD, u"s := 'WHERE name = ''' + Name + ''' AND x = 1';", u"WHERE name = :Name AND x = 1"},
    {"ExpressionWithoutIdentifier", kD, u"s := 'WHERE a = ' + (1 + 2) + ' AND b = ' + (3);", u"WHERE a = :p1 AND b = :p2"},
    {"SameExpressionSameName", kD, u"s := 'WHERE a = ' + Edit1.Text + ' OR b = ' + Edit1.Text;", u"WHERE a = :Edit1 OR b = :Edit1"},
    {"DifferentExpressionsSameName", kD, u"s := 'WHERE a = ' + X.Id + ' OR b = ' + Y.Id;", u"WHERE a = :Id OR b = :Id_2"},
    {"LineCommentAfterLiteral", kD, u"s := 'SELECT a ' + // the a\n  'FROM t';", u"SELECT a -- the a\nFROM t"},
    {"BraceCommentBetweenLiterals", kD, u"s := 'SELECT a ' { all } + 'FROM t';", u"SELECT a /* all */FROM t"},
    {"ParenStarComment", kD, u"s := 'SELECT a ' (* all *) +' FROM t';", u"SELECT a /* all */ FROM t"},
    {"CommentsRemoved", kD, u"s := 'SELECT a ' + // the a\n  'FROM t' { all };", u"SELECT a\nFROM t", true},
    {"CommentLineInsideChainKeepsIndent", kD, u"s := 'IF a THEN ' +\n    // note\n  '  SET b = 1; ';", u"IF a THEN\n    -- note\n  SET b = 1;"},
    {"CommentLineBeforeCodeLosesIndent", kD, u"    // the query\n    s := 'SELECT 1';", u"-- the query\nSELECT 1"},
    {"SlashesInLineCommentAreDashes", kD, u"s := 'SELECT 1 '; //  ////////", u"SELECT 1 --  --------"},
    {"DollarCommentLosesItsGuardSpace", kD, u"s := ') ' (* $wgOptions*) +' ';", u") /*$wgOptions*/"},
    {"DirectiveIsNoComment", kD, u"{$IFDEF X}\ns := 'SELECT 1';\n{$ENDIF}", u"SELECT 1"},
    {"ConditionLiteralsAreNoSql", kD, u"if Kind = 'CNPJ' then\n  Q.SQL.Add('SELECT 1');", u"SELECT 1"},
    {"CaseSelectorIsNoSql", kD, u"case Pos('x', s) of\n 0: Q.SQL.Add('SELECT 1');\nend;", u"SELECT 1"},
    {"ParameterValueIsNoSql", kD, u"Q.SQL.Add('WHERE a LIKE :p');\nQ.ParamByName('p').AsString := '%' + Edit1.Text + '%';", u"WHERE a LIKE :p"},
    {"MessagesAreNoSql", kD, u"ShowMessage('Saved');\nQ.SQL.Add('SELECT 1');\nraise Exception.Create('Failed');", u"SELECT 1"},
    {"FormFileStrings", kD, u"SQL.Strings = (\n  'SELECT a'\n  'FROM t'\n  'WHERE a = ''x''')", u"SELECT a\nFROM t\nWHERE a = 'x'"},
    {"FormFileContinuedItem", kD, u"SQL.Strings = (\n  'SELECT a, b, c, d' +\n  ', e'\n  'FROM t')", u"SELECT a, b, c, d, e\nFROM t"},
    {"FormFileTwoLists", kD, u"InsertSQL.Strings = (\n  'INSERT INTO t')\nDeleteSQL.Strings = (\n  'DELETE FROM t')", u"INSERT INTO t\n\nDELETE FROM t"},
    {"TrailingBlanksAndIndentGo", kD, u"  Q.SQL.Add('  SELECT a   ');\n  Q.SQL.Add('    FROM t ');", u"SELECT a\n  FROM t"},
    {"UnterminatedLiteralReadToLineEnd", kD, u"s := 'SELECT a\n", u"SELECT a"},
    {"NoLiteralNoSql", kD, u"x := 1;\nbegin end;", u""},
};

// C# literal forms. Holes and added expressions become "@" and the last identifier ({user.Name}
// gives @Name) where Delphi rows give ":". Format parts and doubled braces go ({price:N2} gives
// @price, {{x}} gives {x}), while string.Format holes such as {0} stay as written. A verbatim
// string keeps backslashes and its own line breaks and indentation.
const ReadCase kCSharpCases[] = {
    {"RegularWithEscapes", kC, u"var s = \"a\\tb \\\"q\\\" \\\\ \\u0041\\x42 \\'\";", u"a\tb \"q\" \\ AB '"},
    {"EscapedLineBreak", kC, u"var s = \"SELECT a\\r\\nFROM t\";", u"SELECT a\nFROM t"},
    {"EscapedLineBreakAtCodeBreakCountsOnce", kC, u"var s = \"SELECT a\\r\\n\" +\n  \"FROM t\";", u"SELECT a\nFROM t"},
    {"Verbatim", kC, u"var s = @\"SELECT \"\"Name\"\" FROM t\";", u"SELECT \"Name\" FROM t"},
    {"VerbatimOverLines", kC, u"var s = @\"SELECT a\n          FROM t\";", u"SELECT a\n          FROM t"},
    {"VerbatimKeepsBackslashes", kC, u"var s = @\"SELECT 'C:\\dir' AS p\";", u"SELECT 'C:\\dir' AS p"},
    {"Interpolated", kC, u"var s = $\"SELECT * FROM t WHERE id = {id}\";", u"SELECT * FROM t WHERE id = @id"},
    {"InterpolatedBracesAndFormat", kC, u"var s = $\"SELECT '{{x}}', {price:N2}, {name,10} FROM t\";", u"SELECT '{x}', @price, @name FROM t"},
    {"InterpolatedQuotedHole", kC, u"var s = $\"WHERE name = '{user.Name}'\";", u"WHERE name = @Name"},
    {"InterpolatedHoleWithString", kC, u"var s = $\"WHERE a = {Get(\"}\")} AND b = 1\";", u"WHERE a = @Get AND b = 1"},
    {"InterpolatedVerbatim", kC, u"var s = $@\"SELECT *\nFROM [{schema}].Job\";", u"SELECT *\nFROM [@schema].Job"},
    {"VerbatimInterpolated", kC, u"var s = @$\"SELECT \"\"{col}\"\" FROM t\";", u"SELECT @col FROM t"},
    {"RawSingleLine", kC, u"var s = \"\"\"SELECT \"Name\" FROM t\"\"\";", u"SELECT \"Name\" FROM t"},
    {"IndentKeptOnceALaterLineHasNone", kC, u"s = \"\\n  SELECT a\\n\" +\n\"\\n\" +\n\"FROM t\\n\\n\" +\n\"    WHERE b\\n\\n\";", u"  SELECT a\n\nFROM t\n\n    WHERE b"},
    {"CommentsBeforeJoinedRawStringStay", kC, u"s = \"SELECT a\" + /* x */\n  // the rest\n  \"\"\"\n  FROM t\n  \"\"\";", u"SELECT a /* x */ -- the rest\nFROM t"},
    {"RawMultiLineIndentation", kC, u"var s = \"\"\"\n        SELECT a,\n          b\n        FROM t\n        \"\"\";", u"SELECT a,\n  b\nFROM t"},
    {"RawStringsJoinedIntoOneLine", kC, u"var s =\n\"\"\"\nSELECT a,\n\"\"\" +\n\"\"\"\nb FROM t\n\"\"\";", u"SELECT a,b FROM t"},
    {"RawWithMoreQuotes", kC, u"var s = \"\"\"\"\n    SELECT '\"\"\"' AS q\n    \"\"\"\";", u"SELECT '\"\"\"' AS q"},
    {"RawInterpolated", kC, u"var s = $\"\"\"\n    SELECT * FROM t WHERE id = {id}\n    \"\"\";", u"SELECT * FROM t WHERE id = @id"},
    {"RawInterpolatedDoubleDollar", kC, u"var s = $$\"\"\"SELECT '{x}' AS j, {{id}} AS i\"\"\";", u"SELECT '{x}' AS j, @id AS i"},
    {"EnvironmentNewLine", kC, u"var s = \"SELECT a\" + Environment.NewLine + \"FROM t\";", u"SELECT a\nFROM t"},
    {"AppendLine", kC, u"sb.AppendLine(\"SELECT a\");\nsb.AppendLine(\"FROM t\");", u"SELECT a\nFROM t"},
    {"AppendLineOnOneLine", kC, u"sb.AppendLine(\"SELECT a\"); sb.AppendLine(\"FROM t\");", u"SELECT a\nFROM t"},
    {"AppendLineEmpty", kC, u"sb.AppendLine(\"SELECT a\"); sb.AppendLine(); sb.Append(\"FROM t\");", u"SELECT a\n\nFROM t"},
    {"AppendOnOneLineJoins", kC, u"sb.Append(\"SELECT a \"); sb.Append(\"FROM t\");", u"SELECT a FROM t"},
    {"CompoundAssignment", kC, u"string sql = \"SELECT a\";\nsql += \" FROM t\";", u"SELECT a\n FROM t"},
    {"StringFormatHolesStay", kC, u"var s = string.Format(\"SELECT * FROM {0} WHERE a = {1}\", t, a);", u"SELECT * FROM {0} WHERE a = {1}"},
    {"CommandConstructor", kC, u"using (var cmd = new SqlCommand(\"SELECT * FROM t WHERE id = \" + id, conn))", u"SELECT * FROM t WHERE id = @id"},
    {"ToStringIsPassedOver", kC, u"cmd.CommandText = \"WHERE a = \" + customerId.ToString() + \";\";", u"WHERE a = @customerId;"},
    {"SqlQuotesAroundExpressionGo", kC, u"var s = \"WHERE name = '\" + txtName.Text + \"'\";", u"WHERE name = @txtName"},
    {"ParametersAreNoSql", kC, u"cmd.CommandText = \"SELECT 1\";\ncmd.Parameters.AddWithValue(\"@id\", id);\ncmd.Parameters.Add(new SqlParameter(\"@x\", x));\ncmd.Parameters[\"@y\"].Value = \"z\";", u"SELECT 1"},
    {"IndexersAreNoSql", kC, u"var s = \"SELECT name FROM t\";\nvar n = reader[\"name\"];", u"SELECT name FROM t"},
    {"ConditionLiteralsAreNoSql", kC, u"if (where != \"\")\n{\n    sb.Append(\" WHERE \" + where);\n}", u"WHERE @where"},
    {"LineComment", kC, u"var s = \"SELECT a \" + // the a\n  \"FROM t\";", u"SELECT a -- the a\nFROM t"},
    {"BlockComment", kC, u"var s = \"SELECT a \" /* all */ + \"FROM t\";", u"SELECT a /* all */FROM t"},
    {"DocCommentSlashes", kC, u"/// the query\nvar s = \"SELECT 1\";", u"-- the query\nSELECT 1"},
    {"CommentsRemoved", kC, u"// the query\nvar s = \"SELECT a \" /* all */ + \"FROM t\";", u"SELECT a FROM t", true},
    {"PreprocessorLinesIgnored", kC, u"#region queries\nconst string S = \"SELECT 1\";\n#endregion", u"SELECT 1"},
    {"CharLiteralIsText", kC, u"var s = \"SELECT a\" + ',' + \"b FROM t\";", u"SELECT a,b FROM t"},
};

// Expressions added to a text on their own, message and exception calls, blank code lines.
const ReadCase kAddedCases[] = {
    // opserver/Opserver Opserver.Core/Data/Exceptions/ExceptionStore.cs, shortened
    {"AppendedExpressionsBetweenPieces", kC, u"sb.Append(@\"ROW_NUMBER() Over(\").Append(GetSortString(search.Sort)).Append(@\") rowNum\n  From \").Append(TableName).AppendLine(\" e\");", u"ROW_NUMBER() Over(@Sort) rowNum\n  From @TableName e"},
    // yaopengchao/tcz DAL/DU_USER.cs
    {"CompoundAssignmentBetweenPieces", kC, u"string strSql = \"select USER_NAME from sys_user where 1 = 1 \";\nif (strWhere != null)\n    strSql += strWhere;\nstrSql += \" limit \" + startIndex + \", \" + pageSize;", u"select USER_NAME from sys_user where 1 = 1\n@strWhere\n limit @startIndex, @pageSize"},
    {"StringListAddBetweenPieces", kD, u"Q.SQL.Add('SELECT * FROM t');\nQ.SQL.Add(sWhere);\nQ.SQL.Add('ORDER BY a');", u"SELECT * FROM t\n:sWhere\nORDER BY a"},
    {"SelfAppendBetweenPieces", kD, u"s := 'SELECT * FROM t ';\ns := s + sWhere;\ns := s + ' ORDER BY a';", u"SELECT * FROM t\n:sWhere\n ORDER BY a"},
    {"AppendedQuotesAroundGo", kC, u"sb.Append(\"WHERE name = '\");\nsb.Append(name);\nsb.Append(\"'\");", u"WHERE name =\n@name"},
    // A variable that holds the statement is added last: no SQL follows, so it is code.
    {"AddedAfterTheLastPieceIsCode", kD, u"b := Format('select * from t where a = %s', [x]);\nQ.SQL.Add(b);\nQ.Open;", u"select * from t where a = %s"},
    {"AddedBeforeTheFirstPieceIsCode", kC, u"sb.Append(prefix);\nsb.Append(\"SELECT 1\");", u"SELECT 1"},
    {"AddedConditionIsNoParameter", kC, u"sb.Append(\"SELECT 1 \");\nsb.Append(first ? \" WHERE \" : \" AND \");\nsb.Append(\"x = 1\");", u"SELECT 1\n WHERE  AND\nx = 1"},
    {"CollectionAddIsNoAppend", kC, u"sb.Append(\"SELECT 1 \");\nids.Add(id);\nsb.Append(\"FROM t\");", u"SELECT 1\nFROM t"},
    // HeidiSQL/HeidiSQL source/dbconnection.pas
    {"LogCallIsNoSql", kD, u"Log(lcDebug, 'Fetching list of table engines ...');\nResults := GetResults('SHOW ENGINES');", u"SHOW ENGINES"},
    {"LowerCaseLogCallIsNoSql", kD, u"log('Query: ' + s, etDebug);\nQ.SQL.Text := 'SELECT 1';", u"SELECT 1"},
    // bihara21/Csharp-Activities Pro11/Pro11/Form1.cs
    {"MessageBoxShowIsNoSql", kC, u"string qry = \"insert into UserInfo values('\"+ID+\"','\"+Name+\"')\";\nMessageBox.Show(\"Data Inserted Successfully\");\nMessageBox.Show($\"Saved {count} rows\");", u"insert into UserInfo values(@ID,@Name)"},
    // gurnald/sqlserver-tut sqlserver-tut/Program.cs
    {"ThrownExceptionIsNoSql", kC, u"    throw new Exception(\"I Screwed up my connection string!\");\n}\nConsole.WriteLine(\"Connection Opened Succesfully!\");\n\nstring sql = \"SELECT * from Customers order by sales desc;\";", u"SELECT * from Customers order by sales desc;"},
    {"OtherMessageCallsAreNoSql", kC, u"Debug.Print(\"a\"); Trace.TraceInformation(\"b\"); Console.Write(\"c\");\nthrow new InvalidOperationException(\"d\");\nvar s = \"SELECT 1\";", u"SELECT 1"},
    {"DelphiMessagesAreNoSql", kD, u"ShowMessage('a'); MessageDlg('b', mtError, [mbOK], 0);\nraise Exception.Create('c');\nQ.SQL.Text := 'SELECT 1';", u"SELECT 1"},
    // ZeppSoftApp/ConsoleApp3 Program.cs: blank code lines between statements are layout,
    // before a comment as before a literal; inside one chain they are the SQL's.
    {"BlankLinesBeforeCommentBetweenStatements", kC, u"SqlCommand command = new(\n    \"SELECT * FROM products;\",\n    connection);\nconnection.Open();\n\nvar reader = command.ExecuteReader();\n\n//Console.WriteLine(reader.GetDecimal(0));", u"SELECT * FROM products;\n--Console.WriteLine(reader.GetDecimal(0));"},
    {"BlankLinesBeforeLiteralBetweenStatements", kC, u"var a = \"SELECT 1\";\n\n\nvar b = \"SELECT 2\";", u"SELECT 1\nSELECT 2"},
    {"BlankLineBeforeCommentInsideAChain", kD, u"s := 'SELECT a ' +\n\n  // the table\n  'FROM t';", u"SELECT a\n\n  -- the table\nFROM t"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Delphi, ReadTest, testing::ValuesIn(kDelphiCases), Quodra::Test::CaseName());
// For a raw multi-line string, the indentation of the closing quotes comes off every line. Lines
// at 8 and 10 spaces with closing quotes at 8 therefore read at 0 and 2.
INSTANTIATE_TEST_SUITE_P(CSharp, ReadTest, testing::ValuesIn(kCSharpCases), Quodra::Test::CaseName());
// An expression added on its own between SQL pieces becomes a parameter line, as :sWhere between
// two Q.SQL.Add calls does. One added before the first piece or after the last is taken for code
// and gives nothing. A conditional added on its own gives its literals, not a parameter.
INSTANTIATE_TEST_SUITE_P(Added, ReadTest, testing::ValuesIn(kAddedCases), Quodra::Test::CaseName());

// ---- recognition ----

struct RecogniseCase
{
    const char *Name;
    const char16_t *Text;
    int Expected; // 0 none, 1 Delphi, 2 C#
};

class RecogniseTest : public testing::TestWithParam<RecogniseCase>
{};

// Plain SQL, prose and a changelog line must give none even when they hold quotes, "+" or SQL
// words inside literals. A Delphi fragment with no SQL word still counts as Delphi.
TEST_P(RecogniseTest, NamesTheLanguageOrNone)
{
    const RecogniseCase &c = GetParam();
    const auto language = QuodraEngine::RecogniseSqlBuildingCode(c.Text);
    // An empty optional maps to 0, Delphi to 1 and any other language to 2, matching the Expected
    // codes.
    const int got = !language ? 0 : *language == CodeLanguage::Delphi ? 1 : 2;
    EXPECT_EQ(got, c.Expected);
}

// clang-format off
const RecogniseCase kRecogniseCases[] = {
    {"DelphiAdd", u"Q.SQL.Add('SELECT * FROM t WHERE a = 1');", 1},
    {"DelphiConcatenation", u"'SELECT a ' +\n'FROM t ' +\n'WHERE b = 1 ';", 1},
    {"DelphiSingleGeneratedLine", u"'SELECT * FROM t ';", 1},
    {"DelphiFormFile", u"SQL.Strings = (\n  'select *'\n  'from t')", 1},
    {"DelphiFormProperty", u"CommandText = 'select * from t where id = :id'", 1},
    {"CSharpConcatenation", u"\"SELECT a \" +\n\"FROM t \" +\n\"WHERE b = 1 \";", 2},
    {"CSharpInterpolated", u"var s = $\"SELECT * FROM t WHERE id = {id}\";", 2},
    {"CSharpVerbatim", u"cmd.CommandText = @\"SELECT *\n  FROM t\";", 2},
    {"CSharpCharLiteralInCode", u"var s = \"SELECT a FROM t\" + sep + 'x';", 2},
    {"PlainSqlWithLiteral", u"SELECT * FROM t WHERE a = 'x'", 0},
    {"PlainSqlWithDoubleQuotes", u"SELECT \"Name\" FROM \"People\" WHERE \"Id\" = 1", 0},
    {"PlainSqlConcatenatingStrings", u"SELECT 'Name: ' + name FROM t WHERE a = 'b';", 0},
    {"PlainSqlWithApostropheInComment", u"-- don't touch\nSELECT a FROM t", 0},
    {"PlainInsertOfSqlText", u"INSERT INTO log (msg) VALUES ('select from where')", 0},
    {"ProseWithQuotes", u"He said 'select the rows where it matters' and left.", 0},
    {"DelphiFragmentWithoutSqlWords", u"s := s + ', ' + Field + ' = :' + Field;", 1},
    {"SqlWordsOutsideWin", u"SELECT 'select' AS w FROM t WHERE a = 1", 0},
    {"Empty", u"", 0},
    {"CSharpParameterMarkersAreSql", u"public const string WhereId = \" And e.Id = @Id\";", 2},
    {"DelphiStatementVerb", u"Results := GetResults('SHOW ENGINES');", 1},
    {"PlainInsertOfEnglish", u"INSERT INTO codes VALUES ('15', 'Call rejected', 'It is not in use or set')", 0},
    {"PlainSqlEnumLiterals", u"CREATE TABLE t (\n  k set('UPDATE','INSERT','DELETE','CREATE TABLE','DROP TABLE')\n)", 0},
    {"PlainSqlCall", u"CALL drop_index_if_exists('Images', 'album_2')", 0},
    {"ChangelogWithBugNumber", u"* Fix the build (Closes: #1021873)", 0},
    {"FluentSelectCall", u"Q := TQuery.New(Conn).Select('SELECT ID FROM T').Open;", 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, RecogniseTest, testing::ValuesIn(kRecogniseCases), Quodra::Test::CaseName());

// ---- line breaks ----

// Code reads the same whether its lines end in CR LF, LF or CR, and whether its last
// line ends in a line break or not: as copied on any system.
TEST(CodeReaderLineBreaks, ReadAlikeWhateverTheirForm)
{
    // Each case writes its line breaks as "\n" for withBreaks to rewrite. Several leave a comment
    // or verbatim string open at the end, so a final break falls inside an unfinished construct.
    struct Case
    {
        CodeLanguage Language;
        const char16_t *Code; // lines joined by "\n"
    };
    // clang-format off
    const Case cases[] = {
        {kC, u"s = \"SELECT a\" + // first\n    \" FROM t\";"},
        {kC, u"s = @\"SELECT a\n  FROM t\" + x + @\"\n WHERE b\";"},
        {kC, u"s = \"a\" + F(@\"p\nq\") + \"b\" + F(@\"p\nq\") + \"c\";"},
        {kC, u"s = $@\"SELECT {a +\n b} FROM t\";"},
        {kC, u"s = \"SELECT a\\\n FROM t\";"},
        {kC, u"s = \"SELECT a\" /* open\n comment"},
        {kC, u"s = \"SELECT a\" + @\"open\n verbatim"},
        {kC, u"s = \"\"\"\n    SELECT a\n    FROM t\n    \"\"\";"},
        {kD, u"s := 'SELECT a' + sLineBreak +\n  'FROM t'; { open\n comment"},
        {kD, u"s := '''\n    SELECT a\n    FROM t\n    ''';"},
        {kD, u"s := 'SELECT a' (* open"},
    };
    // clang-format on
    const auto withBreaks = [](std::u16string_view aCode, std::u16string_view aBreak, bool aFinal) {
        // Replaces each "\n" with aBreak, and adds one more at the end when aFinal is set: "a\nb"
        // with CR and aFinal gives "a\rb\r".
        std::u16string text;
        for (const char16_t c : aCode) {
            if (c == u'\n')
                text += aBreak;
            else
                text += c;
        }
        if (aFinal)
            text += aBreak;
        return text;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Tamo::Utf16ToUtf8(c.Code));
        // The CR LF form with a final break is the reference. Each case is then read in six forms,
        // three breaks each with and without a final one, and every form must match it, the
        // reference form included.
        const std::u16string expected = ReadJoined(withBreaks(c.Code, u"\r\n", true), c.Language, false);
        for (const std::u16string_view lineBreak : {u"\r\n", u"\n", u"\r"}) {
            for (const bool final : {false, true})
                EXPECT_EQ(ReadJoined(withBreaks(c.Code, lineBreak, final), c.Language, false), expected);
        }
    }
}

// A comment waits for the next piece as one number that holds where its text stands,
// up to a length; a longer comment is read again from the code. Both come out whole,
// with the indentation of a comment line inside a chain.
TEST(CodeReaderComments, ComeOutWholeWhateverTheirLength)
{
    struct Case
    {
        CodeLanguage Language;
        const char16_t *Before; // the code before the comment's text
        const char16_t *After;  // and after it
        const char *SqlBefore;  // the SQL before the comment's text
        const char *SqlAfter;
    };
    // clang-format off
    const Case cases[] = {
        {kC, u"s = \"SELECT a \" /*", u"*/ + \"FROM t\";", "SELECT a /*", "*/FROM t"},
        {kC, u"s = \"SELECT a \" +\n    //", u"\n  \"FROM t\";", "SELECT a\n    --", "\nFROM t"},
        {kD, u"s := 'SELECT a ' {", u"} + 'FROM t';", "SELECT a /*", "*/FROM t"},
        {kD, u"s := 'SELECT a ' (*", u"*) + 'FROM t';", "SELECT a /*", "*/FROM t"},
        {kD, u"s := 'SELECT a ' +\n    //", u"\n  'FROM t';", "SELECT a\n    --", "\nFROM t"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Lengths run from 1 to (1 << 20) + 3 = 1048579, with three lengths at 1 << 19 = 524288:
        // two less, one less, and exactly.
        for (const std::size_t length : {std::size_t(1), std::size_t(1 << 19) - 2, std::size_t(1 << 19) - 1,
                                         std::size_t(1 << 19), std::size_t(1 << 20) + 3}) {
            SCOPED_TRACE(Tamo::Utf16ToUtf8(c.Before) + " " + std::to_string(length));
            // The comment's text is length x's, so the expected SQL holds exactly as many x's
            // between the translated comment marks.
            const std::u16string body(length, u'x');
            EXPECT_EQ(Tamo::Utf16ToUtf8(ReadJoined(c.Before + body + c.After, c.Language, false)),
                      c.SqlBefore + std::string(length, 'x') + c.SqlAfter);
        }
    }
}

// ---- input that is no code at all, or hostile ----

TEST(CodeReaderRobustness, DeepNestingNeitherCrashesNorLosesTheSql)
{
    // 200000 opening brackets stand before one literal and as many closing brackets after it.
    // Delphi reads the SQL out of the nesting, while the same text read as C# gives no SQL, and
    // neither may crash.
    std::u16string code(200000, u'(');
    code += u"'SELECT 1'";
    code += std::u16string(200000, u')');
    EXPECT_EQ(ReadJoined(code, CodeLanguage::Delphi, false), u"SELECT 1");
    EXPECT_EQ(ReadJoined(code, CodeLanguage::CSharp, false), u"");
}

TEST(CodeReaderRobustness, UnbalancedBracketsAndQuotesEnd)
{
    // Each text leaves a bracket, literal, raw string, hole or comment open. All are read as
    // Delphi, as C# and by the recogniser, and only the absence of an exception is checked.
    for (const char16_t *code :
         {u")))]]] 'a' + ((( 'b'", u"\"\"\"\n unterminated raw", u"$\"{ unterminated hole",
          u"'''\n never closed", u"{ never closed comment", u"(* never closed"}) {
        EXPECT_NO_THROW(QuodraEngine::ReadSqlFromCode(code, CodeLanguage::Delphi, false));
        EXPECT_NO_THROW(QuodraEngine::ReadSqlFromCode(code, CodeLanguage::CSharp, false));
        EXPECT_NO_THROW(QuodraEngine::RecogniseSqlBuildingCode(code));
    }
}

TEST(CodeReaderRobustness, ManyParametersGetDistinctNames)
{
    // Each added "(i)" holds no identifier, so each gets the next :p name. 'a' + (0) + ',' + (1) +
    // ',' reads "a:p1,:p2,", so after 2000 additions :p2000 must be followed by a comma.
    std::u16string code = u"s := 'a'";
    for (int i = 0; i < 2000; ++i)
        code += u" + (" + Tamo::Utf8ToUtf16(std::to_string(i)) + u") + ','";
    // The whole chain is one statement with no line break, so exactly one line must come out.
    const auto lines = QuodraEngine::ReadSqlFromCode(code, CodeLanguage::Delphi, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u":p2000,"), std::u16string::npos);
}

// A chain that holds more undecided events than the limit is taken for plain code: what
// it held goes, it gives nothing, and the code after it reads as before.
TEST(CodeReaderRobustness, AChainHoldingTooMuchIsReadAsCode)
{
    // Calls the overload that passes each line to a callback and takes the held-event limit. Every
    // line gets its own "\n", so a non-empty result always ends in one, unlike ReadJoined.
    const auto readWithLimit = [](std::u16string_view aCode, CodeLanguage aLanguage, std::size_t aLimit) {
        std::u16string text;
        QuodraEngine::ReadSqlFromCode(
            aCode, aLanguage, false, [&](std::u16string_view aLine) { text.append(aLine).append(u"\n"); },
            aLimit);
        return Tamo::Utf16ToUtf8(text);
    };
    struct Case
    {
        const char16_t *Code;
        CodeLanguage Language;
        const char *Within; // the SQL within the limit
        const char *Past;   // the SQL past it
    };
    // Each case is read at kHeldEventLimit, which it stays within, and at 4, which it passes. The
    // cases are five expressions before a literal, six unterminated literals, and five literal
    // arguments in one open bracket.
    const Case cases[] = {
        // Expressions waiting for a literal that comes late.
        {u"s := a + b + c + d + e + ' FROM t';\nQ.SQL.Text := 'SELECT 1';", CodeLanguage::Delphi,
         ":a:b:c:d:e FROM t\nSELECT 1\n", "SELECT 1\n"},
        // Unterminated literals, one a line: one chain of pieces that never ends.
        {u"'a\n'b\n'c\n'd\n'e\n'f", CodeLanguage::Delphi, "a\nb\nc\nd\ne\nf\n", ""},
        {u"\"a\n\"b\n\"c\n\"d\n\"e\n\"f", CodeLanguage::CSharp, "a\nb\nc\nd\ne\nf\n", ""},
        // The chains in an open bracket wait for it to close.
        {u"Foo('a', 'b', 'c', 'd', 'e');\ncmd.CommandText = \"SELECT 1\";", CodeLanguage::CSharp,
         "abcde\nSELECT 1\n", "SELECT 1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Tamo::Utf16ToUtf8(c.Code));
        EXPECT_EQ(readWithLimit(c.Code, c.Language, QuodraEngine::kHeldEventLimit), c.Within);
        // At 4, the first and last cases lose their first statement entirely, yet the SELECT 1
        // after it is still read. The unterminated literals form one chain to the end of the text
        // and give nothing.
        EXPECT_EQ(readWithLimit(c.Code, c.Language, 4), c.Past);
    }
}

// A literal of more pieces (texts and holes) than a literal keeps holds more than any code
// does: like a chain holding too much it gives nothing, and the code after it reads as
// before; it keeps none of its pieces, so that millions of holes cost no memory of their own.
TEST(CodeReaderRobustness, ALiteralOfTooManyPiecesIsReadAsCode)
{
    // A regular and a raw interpolated literal are each built with exactly kLiteralPieceLimit
    // holes and with one more. The "{x}" holes stand back to back, so the piece count equals the
    // hole count.
    for (const bool raw : {false, true}) {
        for (const std::size_t holes :
             {QuodraEngine::kLiteralPieceLimit, QuodraEngine::kLiteralPieceLimit + 1}) {
            SCOPED_TRACE((raw ? "raw, " : "") + std::to_string(holes) + " holes");
            std::u16string literal = raw ? u"$\"\"\"" : u"$\"";
            for (std::size_t k = 0; k < holes; ++k)
                literal += u"{x}";
            literal += raw ? u"\"\"\"" : u"\"";
            // LexCode must give the whole literal as one token. Past the limit it is marked
            // Overfull and keeps no segments; otherwise it keeps one segment per hole.
            const auto tokens = QuodraEngine::LexCode(literal, CodeLanguage::CSharp);
            ASSERT_EQ(tokens.size(), 1u);
            const bool overfull = holes > QuodraEngine::kLiteralPieceLimit;
            EXPECT_EQ(tokens[0].Overfull, overfull);
            EXPECT_EQ(tokens[0].Segments.size(), overfull ? 0 : holes);

            // The literal sits between two statements, so what it gives can be checked against the
            // SQL on both sides.
            const std::u16string code = u"string a = \"SELECT 1 \" + p + \" FROM t\";\nvar s = " + literal +
                                        u";\nstring b = \"SELECT 2\";\n";
            const std::u16string sql = ReadJoined(code, CodeLanguage::CSharp, false);
            // When overfull, the literal gives nothing and the statements before and after it read
            // as usual.
            if (overfull)
                EXPECT_EQ(sql, u"SELECT 1 @p FROM t\nSELECT 2");
            else
                EXPECT_TRUE(sql.starts_with(u"SELECT 1 @p FROM t\n@x@x@x"))
                    << Tamo::Utf16ToUtf8(sql.substr(0, 40));
        }
    }
}

} // namespace
