-- from SandipDankhra/SQL, Module_12/Exercise_1(Solution).sql
ALTER DATABASE InternetSales   
ADD FILE(  
    NAME =N'Data',  
    FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL14.SQLEXPRESS\MSSQL\DATA\Data.ndf' 
)  
TO FILEGROUP SalesFG;  
