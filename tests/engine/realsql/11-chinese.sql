-- from JackChen2017/FounderPCB, 威武_练习_19.sql
--replace  (字符串,要替換,替換後的) 
SELECT *, REPLACE(detail, CHAR(13) + CHAR(10), '<br>') AS 显示替换后的内容 FROM loginfo
/* 注 在 dos \win 系列会出现 回车+换行符 CHAR(13)+CHAR(10) */
update User_Content set [Address]=substring([Address],1,patindex('%<%',[Address])-2)
where patindex('%<%',[Address])>2
