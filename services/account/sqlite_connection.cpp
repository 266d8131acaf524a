#include "services/account/sqlite_connection.h"

#include <map>

#include <sqlite3.h>

namespace account {
namespace {

class SqliteConnection final : public SqlConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) {
    const int opened = sqlite3_open_v2(file.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    if (opened != SQLITE_OK) {
      const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // SQLite can hand out a handle even when opening fails, and it has to be closed; the message
      // is copied first because it belongs to the handle.
      sqlite3_close(db_);
      throw SqlError("cannot open " + file.string() + ": " + reason, false);
    }
    sqlite3_busy_timeout(db_, 10000);
    sqlite3_extended_result_codes(db_, 1);
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  }

  ~SqliteConnection() override {
    // Statements go first, as sqlite3_close refuses to close a handle that still has some.
    for (auto& [name, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  void Prepare(const std::string& name, const std::string& sql) override {
    // "$1" is a named parameter to SQLite; "?1" is the numbered one meant.
    std::string text = sql;
    // Every dollar sign is replaced, so the SQL must not use one for anything else, not even
    // inside a literal.
    for (char& c : text)
      if (c == '$') c = '?';
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      Fail("prepare " + name);
    statements_[name] = statement;
  }

  std::vector<SqlRow> Run(const std::string& name, std::span<const SqlValue> values) override {
    sqlite3_stmt* statement = statements_.at(name);
    // Values can only be bound to a reset statement, and a reset alone keeps the old bindings.
    // Parameters count from 1, so values[0] goes to ?1.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int index = static_cast<int>(i + 1);
      if (const auto* number = std::get_if<std::int64_t>(&values[i])) {
        sqlite3_bind_int64(statement, index, *number);
      } else {
        const std::string& text = std::get<std::string>(values[i]);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    std::vector<SqlRow> rows;
    for (;;) {
      const int stepped = sqlite3_step(statement);
      if (stepped == SQLITE_DONE) break;
      if (stepped != SQLITE_ROW) {
        sqlite3_reset(statement);
        Fail(name);
      }
      const int count = sqlite3_column_count(statement);
      std::vector<std::optional<std::string>> columns;
      for (int c = 0; c < count; ++c) {
        // The text is fetched before its byte count, since the conversion to text may change that
        // count. A null pointer becomes an empty optional, which keeps SQL NULL apart from an
        // empty text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        if (text)
          columns.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        else
          columns.emplace_back(std::nullopt);
      }
      rows.emplace_back(std::move(columns));
    }
    sqlite3_reset(statement);
    return rows;
  }

  void Execute(const std::string& script) override {
    char* message = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw SqlError(reason, false);
    }
  }

  // Takes the write lock at once: a read that later wants to write could not wait for it.
  void Begin() override { Execute("BEGIN IMMEDIATE"); }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override { Execute("ROLLBACK"); }

  // SQLite numbers such a column itself when an insert leaves it out.
  std::string IdentityColumn() const override { return "INTEGER PRIMARY KEY"; }

 private:
  // Must run before another call on the handle, which could replace the error it reads.
  [[noreturn]] void Fail(const std::string& what) {
    const int code = sqlite3_extended_errcode(db_);
    const bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw SqlError(what + ": " + sqlite3_errmsg(db_), unique);
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::filesystem::path& file) {
  return std::make_unique<SqliteConnection>(file);
}

}  // namespace account
