#pragma once
// One connection to the account database. SQLite and PostgreSQL sit behind this; the store
// above writes its statements once, with PostgreSQL's numbered parameters ($1, $2, ...), and
// every query that carries a value runs as a prepared statement.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace account {

using SqlValue = std::variant<std::int64_t, std::string>;

// One result row; every column arrives as text (or nothing for NULL).
class SqlRow {
 public:
  explicit SqlRow(std::vector<std::optional<std::string>> columns) : columns_(std::move(columns)) {}
  std::int64_t Integer(std::size_t column) const;
  std::string Text(std::size_t column) const;

 private:
  std::vector<std::optional<std::string>> columns_;
};

class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& what, bool uniqueViolation)
      : std::runtime_error(what), uniqueViolation_(uniqueViolation) {}
  // The statement broke a UNIQUE or PRIMARY KEY constraint.
  bool UniqueViolation() const { return uniqueViolation_; }

 private:
  bool uniqueViolation_;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  virtual void Prepare(const std::string& name, const std::string& sql) = 0;
  virtual std::vector<SqlRow> Run(const std::string& name, std::span<const SqlValue> values) = 0;
  // Fixed statements without any value: the schema and transaction control.
  virtual void Execute(const std::string& script) = 0;
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // The column type of a generated integer key, the one schema text that differs.
  virtual std::string IdentityColumn() const = 0;
};

}  // namespace account
