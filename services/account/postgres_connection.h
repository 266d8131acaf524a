#pragma once
// For a deployment that outgrows one machine: a PostgreSQL server named by a connection URL
// ("postgresql://user@host:port/database").
#include <memory>
#include <string>

#include "services/account/sql_connection.h"

namespace account {

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);

}  // namespace account
