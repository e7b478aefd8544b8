// Maintenance commands on the stored data.
#pragma once

// Rewrites every customer's zone trimmed and in upper case, in one transaction, then says
// "Zone consolidate". On a database failure nothing is changed and the user sees the
// database's text instead. True when the zones were rewritten.
bool consolidateZones();
