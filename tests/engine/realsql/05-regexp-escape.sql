--liquibase formatted sql
-- from epam/edp-ddm-registry-postgres, platform-db/changesets/registry/procedures/f_regexp_escape.sql
--changeset platform:f_regexp_escape splitStatements:false stripComments:false runOnChange:true
CREATE OR REPLACE FUNCTION f_regexp_escape(text)
  RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $function$
SELECT regexp_replace($1, '([!$()*+.:<=>?[\\\]^{|}-])', '\\\1', 'g')
$function$
;
