-- from CUBRID/cubrid-testcases, sql/_13_issues/_12_1h/cases/bug_bts_7211.sql
insert into foo values ('%_cab');
select * from foo where a like '%%_cab' escape '%' order by a desc;
select * from foo1 where a like '%cab' escape '' order by a desc;
