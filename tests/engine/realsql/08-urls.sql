# from david-berruezo/mysql-code-data-models, wordpress-queries/wordpress-queries.sql
/*
http://www.example.com/articles/updates/43
http://www.example.com/articles/updates/4?something=test
*/

UPDATE your_table
SET your_field = REPLACE(your_field, 'articles/updates/', 'articles/news/')
WHERE your_field LIKE '%articles/updates/%'

/* http://www.berruezomoda.com/blog/?p=1 */
UPDATE wp_posts
SET guid = REPLACE(guid, 'http://www.berruezomoda.com', 'http://localhost/makeyoursuitbuena/blog/')
WHERE guid LIKE '%http://www.berruezomoda.com%';
