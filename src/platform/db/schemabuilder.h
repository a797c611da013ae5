#pragma once

#include "connection.h"

#include <functional>

namespace platform::db {

// Creates every table of the schema, its indexes and the engine's function stand-ins on an empty
// database, and records the schema version. Runs in one transaction.
void createSchema(Connection& connection);

// The schema version the database records; 0 for a database without the suite's tables.
int storedSchemaVersion(Connection& connection);

// Called after each version step of an upgrade, inside its transaction, with the version the
// database has reached (to add the rows that step brings, such as the demo's).
using UpgradeStepDone = std::function<void(int version)>;

// Takes a database of an earlier schema version to schemaVersion(), keeping its rows: every step
// from the stored version on, all in one transaction, and records the new version. Returns the
// version the database had; a database already at the current version is left as it is. Refuses a
// database without the suite's tables and one of a later version than this program knows.
int upgradeSchema(Connection& connection, const UpgradeStepDone& stepDone = {});

// PostgreSQL: gives a group role what the modules need of every table the database holds (read,
// insert, update, delete) and of the sequences behind database-assigned keys. The role name must
// be a plain identifier. An upgrade gives the tables it makes to the roles that hold rights on the
// suite's tables already.
void grantModuleAccess(Connection& connection, const QString& role);

// True for a name made of letters, digits and "_" that begins with a letter or "_" (at most 63
// characters): a name that can be put into a statement text without quoting.
bool isPlainIdentifier(const QString& name);

namespace msg {
QString sinTablasDelSistema();
QString versionPosterior(int stored, int known);
} // namespace msg

} // namespace platform::db
