/*
   ============LICENSE_START=======================================================
    Copyright (C) 2023 Nordix Foundation.
   SPDX-License-Identifier: Apache-2.0
   ============LICENSE_END=========================================================
*/
-- from onap/cps, cps-ri/src/main/resources/changelog/db/changes/21-escape-quotes-in-xpath-rollback.sql
-- replace '' with \' and " with ""
-- SQL strings use single-quote like 'example', where quotes need to be escaped, e.g. 'it''s good'.
UPDATE fragment SET xpath = replace(replace(xpath, $$''$$, $$\'$$), '"', '""');
