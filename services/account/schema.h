#pragma once
// The database schema as numbered migrations. A database remembers the numbers it has run;
// opening it runs the rest in order, each in its own transaction. Append, never edit.
#include "services/account/sql_connection.h"

namespace account {

void Migrate(SqlConnection& connection);

}  // namespace account
