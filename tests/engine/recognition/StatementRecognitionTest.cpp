// The smart reading's verdict with SQL recognition on: statements of each dialect are SQL,
// code that builds SQL is Delphi or C#, and every other kind of clipboard text is
// ordinary text. One table per dialect and per kind of text.

#include "recognition/StatementRecognition.h"
#include "CaseName.h"
#include "TStringList.h"
#include "engine/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quodra::Test::PrintTo;
using QuodraEngine::ConversionOptions;
using QuodraEngine::SqlConverter;

// One row of a verdict table: Name gives the test its name through CaseName, and Text views a
// string literal, which lives for the whole run.
struct Case
{
    const char *Name;
    std::u16string_view Text;
    // Defaults to skSQL2Language, so the dialect tables leave it out and only tables expecting
    // another verdict state it.
    TSmerKonverze Expected = skSQL2Language;
};

// Every INSTANTIATE_TEST_SUITE_P below runs Is once for each Case in its list.
class SmartVerdict : public testing::TestWithParam<Case>
{};

// Both paths must agree with Expected: the converter's Classify with SQL recognition and
// ChytreCteni on, and ClassifyBySmartReading called directly with no options.
TEST_P(SmartVerdict, Is)
{
    TStringList keywords;
    // The list is loaded for each case, so no case can be affected by state left by another.
    keywords.LoadFromFile(QUODRA_TEST_KEYWORDS);
    const SqlConverter converter(keywords);
    ConversionOptions options;
    options.RozpoznavatSQL = true;
    options.ChytreCteni = true;
    EXPECT_EQ(converter.Classify(GetParam().Text, options), GetParam().Expected);
    EXPECT_EQ(QuodraEngine::ClassifyBySmartReading(GetParam().Text), GetParam().Expected);
}

// Covers T-SQL forms: @@ and @ variables, procedure calls with and without EXEC, bracketed names,
// GO between batches, and a statement held in an N'' literal.
INSTANTIATE_TEST_SUITE_P(
    SqlServer, SmartVerdict,
    testing::Values(
        Case{"ServerVersion", u"SELECT @@version"}, Case{"ProcedureWithoutArguments", u"EXEC sp_who2"},
        Case{"DeleteQualified", u"DELETE FROM dbo.Log;"},
        Case{"BracketedSelectList", u"SELECT TOP (1000) [Id]\r\n      ,[Name]\r\n      ,[Created]\r\n"
                                    u"  FROM [Shop].[dbo].[Customers]"},
        Case{"UseAndGoBatches", u"USE master;\r\nGO\r\nSELECT name FROM sys.databases;\r\nGO"},
        Case{"SessionOptionThenQuery", u"SET NOCOUNT ON\r\nSELECT COUNT(*) FROM dbo.Orders"},
        Case{"DeclareVariables", u"DECLARE @from date = '2024-01-01';\r\nSELECT * FROM dbo.Orders "
                                 u"WHERE Created >= @from;"},
        Case{"ProcedureCallWithoutExec", u"sp_help 'dbo.Orders'"}, Case{"ProcedureAlone", u"sp_spaceused"},
        Case{"IfExistsDrop", u"IF OBJECT_ID('dbo.Tmp', 'U') IS NOT NULL\r\n  DROP TABLE dbo.Tmp;"},
        Case{"DynamicSqlInLiteral",
             u"EXEC sp_executesql N'SELECT * FROM t WHERE id = @id', N'@id int', @id = 1"}),
    Quodra::Test::CaseName());

// Covers PL/SQL blocks ended by a lone "/" line and client commands (SET, COLUMN, SHOW) that are
// mixed with statements.
INSTANTIATE_TEST_SUITE_P(
    Oracle, SmartVerdict,
    testing::Values(
        Case{"FromDual", u"select sysdate from dual"},
        Case{"AnonymousBlock", u"BEGIN\r\n  DBMS_OUTPUT.PUT_LINE('Hello');\r\nEND;\r\n/"},
        Case{"DeclareBlock", u"DECLARE\r\n  v_count NUMBER;\r\nBEGIN\r\n  SELECT COUNT(*) INTO v_count "
                             u"FROM emp;\r\n  DBMS_OUTPUT.PUT_LINE(v_count);\r\nEND;\r\n/"},
        Case{"AlterSession", u"ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD';"},
        Case{"SqlPlusSettings", u"SET LINESIZE 100\r\nCOLUMN username FORMAT A10\r\n\r\nSELECT s.sid, "
                                u"s.username\r\nFROM   gv$session s\r\nWHERE  s.type != 'BACKGROUND';"},
        Case{"ProcedureAndSlash", u"CREATE OR REPLACE PROCEDURE touch_emp(p_id IN NUMBER) AS\r\nBEGIN\r\n"
                                  u"  UPDATE emp SET updated = SYSDATE WHERE id = p_id;\r\nEND;\r\n/\r\n"
                                  u"SHOW ERRORS"}),
    Quodra::Test::CaseName());

// Covers dollar-quoted bodies, COPY data rows with tabs ended by "\." before a further statement,
// and identifiers in double quotes.
INSTANTIATE_TEST_SUITE_P(
    PostgreSql, SmartVerdict,
    testing::Values(Case{"Activity", u"select count(*) from pg_stat_activity;"},
                    Case{"DoBlock", u"DO $$ BEGIN RAISE NOTICE 'hi'; END $$;"},
                    Case{"WithQuery", u"WITH cte AS (SELECT id FROM t) SELECT * FROM cte"},
                    Case{"ExplainAnalyze", u"EXPLAIN ANALYZE SELECT * FROM t;"},
                    Case{"CopyFromStdin",
                         u"COPY t (a, b) FROM stdin;\r\n1\tthe first row\r\n2\tand so on\r\n\\.\r\n"
                         u"SELECT count(*) FROM t;"},
                    Case{"DoubleQuotedNames", u"SELECT \"Name\" FROM \"Users\" WHERE \"Id\" = 1"}),
    Quodra::Test::CaseName());

// Covers backticked names, a text that ends inside a closing literal, and DELIMITER switching the
// terminator to "$$" and back.
INSTANTIATE_TEST_SUITE_P(
    MySql, SmartVerdict,
    testing::Values(Case{"ShowTables", u"SHOW TABLES;"},
                    Case{"LiteralAtTheEnd", u"SELECT * FROM users WHERE status = 'active'"},
                    Case{"Backticks", u"SELECT `id`, `name` FROM `users` LIMIT 10"},
                    Case{"Partitions",
                         u"CREATE TABLE t1 (a INT PRIMARY KEY)\r\nPARTITION BY RANGE (a) (\r\n"
                         u"PARTITION p0 VALUES LESS THAN (1),\r\nPARTITION p1 VALUES LESS THAN (2))"},
                    Case{"DelimiterAndProcedure",
                         u"DELIMITER $$\r\nCREATE PROCEDURE p()\r\nBEGIN\r\n  SELECT 1;\r\n"
                         u"END$$\r\nDELIMITER ;"}),
    Quodra::Test::CaseName());

INSTANTIATE_TEST_SUITE_P(SqLite, SmartVerdict,
                         testing::Values(Case{"Pragma", u"PRAGMA foreign_keys = ON;"},
                                         Case{"Master", u"SELECT * FROM sqlite_master WHERE type='table';"},
                                         Case{"InsertOrReplace",
                                              u"INSERT OR REPLACE INTO kv (k, v) VALUES (?, ?)"}),
                         Quodra::Test::CaseName());

// Covers SET TERM changing the terminator to "^", ":name" variables inside statements, and EXECUTE
// BLOCK with loops and assignments.
INSTANTIATE_TEST_SUITE_P(
    Firebird, SmartVerdict,
    testing::Values(
        Case{"SetTermProcedure", u"SET TERM ^ ;\r\nCREATE OR ALTER PROCEDURE get_total (id "
                                 u"INTEGER)\r\nRETURNS (total NUMERIC(18,2))\r\n"
                                 u"AS\r\nBEGIN\r\n  SELECT SUM(amount) FROM orders WHERE customer_id = :id "
                                 u"INTO :total;\r\n  SUSPEND;\r\n"
                                 u"END^\r\nSET TERM ; ^"},
        Case{"ExecuteBlock",
             u"EXECUTE BLOCK AS\r\nDECLARE VARIABLE i INTEGER = 0;\r\nBEGIN\r\n  WHILE (i < 10) DO\r\n"
             u"  BEGIN\r\n    INSERT INTO t VALUES (:i);\r\n    i = i + 1;\r\n  END\r\nEND"},
        Case{"AscendingIndex", u"CREATE ASCENDING INDEX minsalx ON job (job_country, min_salary);"}),
    Quodra::Test::CaseName());

// Short texts: a bare VALUES, a CALL whose literal holds a command, and a one-word SELECT of a
// constant.
INSTANTIATE_TEST_SUITE_P(Db2, SmartVerdict,
                         testing::Values(Case{"Values", u"VALUES 1"},
                                         Case{"AdminCommand", u"CALL SYSPROC.ADMIN_CMD('REORG TABLE emp');"},
                                         Case{"One", u"SELECT 1;"}),
                         Quodra::Test::CaseName());

// Code that builds SQL: DelphiGenerated has no call at all, only literals joined by "+", and it is
// still Delphi.
INSTANTIATE_TEST_SUITE_P(
    Code, SmartVerdict,
    testing::Values(
        Case{"DelphiAdd", u"Q.SQL.Add('SELECT * FROM t WHERE id = ' + IntToStr(ID));", skDelphi2SQL},
        Case{"DelphiGenerated", u"'SELECT a ' +\r\n'FROM t ' +\r\n'WHERE b = 1 ';", skDelphi2SQL},
        Case{"CSharpBuilder", u"sb.Append(\"SELECT * FROM t \");\r\nsb.Append(\"WHERE id = @id\");",
             skCSharp2SQL}),
    Quodra::Test::CaseName());

// Sentences that open with a SQL verb or hold SQL words; QuestionAfterQuery starts with a full
// query, but the prose after the dash makes the whole text skNone.
INSTANTIATE_TEST_SUITE_P(
    Prose, SmartVerdict,
    testing::Values(Case{"RequestWithSqlWords",
                         u"Please select the rows you want and update the order table by Friday", skNone},
                    Case{"OpensWithSelect", u"Select the rows you want", skNone},
                    Case{"OpensWithCreate", u"Create a new table for the users", skNone},
                    Case{"OpensWithShow", u"Show me the money", skNone},
                    Case{"OpensWithInsert", u"Insert coin to continue", skNone},
                    Case{"OpensWithBegin", u"Begin with the basics, then select a table.", skNone},
                    Case{"Czech", u"Prosím, aktualizujte tabulku objednávek do pátku.", skNone},
                    Case{"OpensWithCreateTable", u"Create table of contents", skNone},
                    Case{"OpensWithUse", u"Use the index.", skNone},
                    Case{"OpensWithSet", u"Set up the database before you start.", skNone},
                    Case{"OpensWithUpdateLabel", u"Update: the query now runs faster.", skNone},
                    Case{"QuestionAfterQuery", u"SELECT * FROM users WHERE id = 1 — why is this slow?",
                         skNone}),
    Quodra::Test::CaseName());

// Messages that quote SQL or name tables, plus two-word commit subjects that start with a verb;
// all of them stay skNone.
INSTANTIATE_TEST_SUITE_P(
    Messages, SmartVerdict,
    testing::Values(
        Case{"OracleError", u"ORA-00942: table or view does not exist", skNone},
        Case{"SqlServerError", u"Msg 208, Level 16, State 1, Line 1\r\nInvalid object name 'dbo.Users'.",
             skNone},
        Case{"PostgreSqlError",
             u"ERROR:  relation \"users\" does not exist\r\nLINE 1: SELECT * FROM users\r\n      ^", skNone},
        Case{"JavaStackTrace",
             u"Exception in thread \"main\" java.sql.SQLSyntaxErrorException: Table 'shop.users' "
             u"doesn't exist\r\n\tat com.mysql.cj.jdbc.exceptions.SQLError.createSQLException(SQLError."
             u"java:120)\r\n\tat com.example.App.main(App.java:14)",
             skNone},
        Case{"LogLine", u"2024-01-05 12:00:01 ERROR [main] Query failed: SELECT * FROM users", skNone},
        Case{"CommitMessage",
             u"Fix select query for the orders table\r\n\r\nThe query returned duplicate rows when a "
             u"customer had two addresses.",
             skNone},
        Case{"CommitSubjectUpdate", u"Update README", skNone},
        Case{"CommitSubjectDelete", u"Delete unused files", skNone}),
    Quodra::Test::CaseName());

// SQL inside JSON, XML, YAML, Python and a shell command gives skNone, while a Delphi condition
// whose literals are only " where " and " and " fragments still counts as Delphi.
INSTANTIATE_TEST_SUITE_P(
    DataAndOtherCode, SmartVerdict,
    testing::Values(
        Case{"Json", u"{\"query\": \"SELECT * FROM t\", \"rows\": 3}", skNone},
        Case{"Xml", u"<query>SELECT * FROM t</query>", skNone},
        Case{"Yaml", u"query: SELECT * FROM t\r\ntimeout: 30", skNone},
        Case{"TypeScriptImport", u"import { Component } from '@angular/core';", skNone},
        Case{"DelphiUnitWithoutSql",
             u"unit Utils;\r\n\r\ninterface\r\n\r\nuses SysUtils;\r\n\r\nfunction Twice(X: Integer): "
             u"Integer;\r\n\r\nimplementation\r\n\r\nfunction Twice(X: Integer): Integer;\r\nbegin\r\n  "
             u"Result := 2 * X;\r\nend;\r\n\r\nend.",
             skNone},
        Case{"DelphiConditionWithLiterals",
             u"if Pos('WHERE', AnsiUpperCase(AStatement)) = 0 then\r\n  AStatement := AStatement + ' "
             u"where '\r\nelse\r\n  AStatement := AStatement + ' and ';",
             skDelphi2SQL},
        Case{"PythonBuildingSql",
             u"def bans(cur, jail):\r\n    query = \"SELECT ip FROM bips WHERE jail=?\"\r\n    "
             u"return cur.execute(query, (jail,))",
             skNone},
        Case{"ShellCommand", u"psql -U postgres -c \"SELECT 1\"", skNone},
        Case{"JavaWithMessages",
             u"/**\r\n * @param ch a character\r\n */\r\npublic static int digit(int ch) {\r\n    throw "
             u"new IllegalArgumentException(\"not a digit: \" + ch);\r\n}",
             skNone},
        Case{"CSharpWithoutSql",
             u"var message = \"Saved \" + count + \" files\";\r\nConsole.WriteLine(message);", skNone}),
    Quodra::Test::CaseName());

// A huge text is judged by its beginning, cut where a line ends.
TEST(StatementRecognition, JudgesAHugeTextByItsBeginning)
{
    std::u16string text;
    // Each appended line is 35 UTF-16 units, so the loop stops at the first multiple of 35 that
    // exceeds the limit.
    while (text.size() <= QuodraEngine::kLongestRecognisedText)
        text += u"SELECT a, b FROM t WHERE c = 'x';\r\n";
    // Only this beginning is judged; it must be shorter than the text and end just after a line
    // break.
    const std::u16string_view part = QuodraEngine::RecognisedPart(text);
    ASSERT_LT(part.size(), text.size());
    EXPECT_TRUE(part.ends_with(u"\n"));
    EXPECT_TRUE(QuodraEngine::IsSqlStatementText(text));
    // The prose lands after the last line break, beyond the cut, so the verdict stays SQL.
    text += u"Thanks, that is all we have for you.";
    EXPECT_TRUE(QuodraEngine::IsSqlStatementText(text));
    // The literal that the cut leaves open is no fault.
    const std::u16string open =
        u"SELECT '" + std::u16string(QuodraEngine::kLongestRecognisedText, u'x') + u"'";
    EXPECT_TRUE(QuodraEngine::IsSqlStatementText(open));
}

TEST(StatementRecognition, NeedsAStatement)
{
    // Empty text, whitespace, comments alone and a lone semicolon hold no statement, so none of
    // them is SQL.
    for (const std::u16string_view text : {u"", u"  \r\n", u"-- only a comment", u"/* and another */", u";"})
        EXPECT_FALSE(QuodraEngine::IsSqlStatementText(text)) << std::string(text.begin(), text.end());
}

} // namespace
