/*
 * Brings a database up to the current schema when it is opened. Migrate walks through MIGRATIONS
 * in order, skips the numbers found in schema_migrations, and runs each other one after
 * WithIdentity has put in the connection's own key column type, which lets the same SQL serve
 * different databases.
 */
#include "services/account/schema.h"

#include <array>
#include <string>

#include "services/account/service_log.h"

namespace account {
namespace {

// One step of the schema. The SQL may hold several statements, which go to the connection in a
// single Execute.
struct Migration {
  std::int64_t number;
  const char* sql;  // "{identity}" stands for the connection's generated-key column type
};

// The array's order is the order of running, so a new migration goes at the end under an unused
// number. Within the first one, `accounts` comes before the tables that reference it.
// `match_progress` has the account as its primary key, so an account has one match under way at
// most, while `bots_reports` keeps a row for each report.
constexpr std::array MIGRATIONS{
    Migration{1, R"(
CREATE TABLE accounts (
  id {identity},
  account TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  email TEXT NOT NULL,
  invited_by TEXT NOT NULL DEFAULT '',
  creation_date BIGINT NOT NULL,
  last_login BIGINT NOT NULL DEFAULT 0,
  matches_won BIGINT NOT NULL DEFAULT 0,
  rounds_won BIGINT NOT NULL DEFAULT 0,
  matches_played BIGINT NOT NULL DEFAULT 0,
  rounds_played BIGINT NOT NULL DEFAULT 0,
  shots BIGINT NOT NULL DEFAULT 0,
  hits BIGINT NOT NULL DEFAULT 0,
  kills BIGINT NOT NULL DEFAULT 0,
  deaths BIGINT NOT NULL DEFAULT 0,
  direct_hits BIGINT NOT NULL DEFAULT 0,
  damage BIGINT NOT NULL DEFAULT 0,
  exp BIGINT NOT NULL DEFAULT 0,
  credits BIGINT NOT NULL DEFAULT 0,
  tank_model BIGINT NOT NULL DEFAULT 1,
  elo BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE owned_tanks (
  account_id BIGINT NOT NULL REFERENCES accounts (id),
  model TEXT NOT NULL,
  PRIMARY KEY (account_id, model)
);
CREATE TABLE tokens (
  token_hash TEXT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts (id),
  expires BIGINT NOT NULL
);
CREATE INDEX tokens_by_account ON tokens (account_id);
CREATE INDEX tokens_by_expiry ON tokens (expires);
CREATE TABLE servers (
  server_id TEXT PRIMARY KEY,
  server_name TEXT NOT NULL,
  address TEXT NOT NULL,
  port BIGINT NOT NULL,
  players BIGINT NOT NULL,
  max_players BIGINT NOT NULL,
  game_started BIGINT NOT NULL,
  game_start_time BIGINT NOT NULL,
  round_number BIGINT NOT NULL,
  updated BIGINT NOT NULL
);
CREATE TABLE match_progress (
  account_id BIGINT PRIMARY KEY REFERENCES accounts (id),
  rounds_played BIGINT NOT NULL,
  rounds_won BIGINT NOT NULL,
  shots BIGINT NOT NULL,
  hits BIGINT NOT NULL,
  kills BIGINT NOT NULL,
  deaths BIGINT NOT NULL,
  direct_hits BIGINT NOT NULL,
  damage BIGINT NOT NULL
);
CREATE TABLE bots_reports (
  account_id BIGINT NOT NULL REFERENCES accounts (id),
  reported BIGINT NOT NULL,
  credits BIGINT NOT NULL
);
CREATE INDEX bots_reports_by_account ON bots_reports (account_id, reported);
CREATE TABLE invitations (
  inviter TEXT NOT NULL,
  friend TEXT NOT NULL,
  email TEXT NOT NULL,
  created BIGINT NOT NULL
);
CREATE INDEX invitations_by_friend ON invitations (friend);
CREATE INDEX invitations_by_email ON invitations (email);
)"},
};

std::string WithIdentity(std::string sql, const std::string& identity) {
  const std::string mark = "{identity}";
  // The search goes on behind the text just put in, so the loop ends even if that text held the
  // mark itself.
  for (auto at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + identity.size()))
    sql.replace(at, mark.size(), identity);
  return sql;
}

}  // namespace

void Migrate(SqlConnection& connection) {
  // Must come first: the two statements prepared next name this table, and a new database does not
  // have it yet.
  connection.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (number BIGINT PRIMARY KEY)");
  connection.Prepare("migration_done", "SELECT number FROM schema_migrations WHERE number = $1");
  connection.Prepare("migration_record", "INSERT INTO schema_migrations (number) VALUES ($1)");
  for (const Migration& migration : MIGRATIONS) {
    const SqlValue number = migration.number;
    // A row means this number has already run here.
    if (!connection.Run("migration_done", {&number, 1}).empty()) continue;
    connection.Begin();
    try {
      connection.Execute(WithIdentity(migration.sql, connection.IdentityColumn()));
      // Recorded in the same transaction as the change itself: if either fails, neither stays, and
      // the next start tries this number again.
      connection.Run("migration_record", {&number, 1});
      connection.Commit();
    } catch (...) {
      connection.Rollback();
      // Stops the whole run, since later migrations may build on this one; those committed earlier
      // stay.
      throw;
    }
    log::Info("Database schema migrated to " + std::to_string(migration.number));
  }
}

}  // namespace account
