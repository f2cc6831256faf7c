#pragma once

class SqliteConnection;

// Brings the database file up to the schema this build expects, one numbered step at a time,
// recording the step reached in the schema_version table. Steps are never edited once
// released; a change of schema is a new step at the end.
void migrateSchema(SqliteConnection& connection);
