-- from JSQLParser/JSqlParser, src/test/resources/net/sf/jsqlparser/statement/oracle-tests/like01.sql
select last_name
from employees
where last_name
like '%a\_b%' escape '\'
order by last_name
