#pragma once
// The embedded default: one SQLite file in the service's data folder, in WAL mode with a full
// sync at every commit, so a killed service loses no acknowledged write.
#include <filesystem>
#include <memory>

#include "services/account/sql_connection.h"

namespace account {

std::unique_ptr<SqlConnection> OpenSqlite(const std::filesystem::path& file);

}  // namespace account
