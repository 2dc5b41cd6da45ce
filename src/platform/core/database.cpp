/*
 * Runs SQL on one SQLite connection and copies the results into plain rows. RunBound prepares a
 * statement, binds its values, steps through it and finalizes it, so no statement outlives a call.
 * RunScript serves the settings made on opening and the transaction commands. SQLite's failures
 * become a DatabaseError, which takes its text and code from the connection and so must be built
 * before another call on it.
 */
#include "platform/core/database.h"

#include <sqlite3.h>

namespace lumen {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;

int Bind(sqlite3_stmt* statement, int place, const Database::Value& value) {
  if (const auto* integer = std::get_if<int64_t>(&value))
    return sqlite3_bind_int64(statement, place, *integer);
  if (const auto* number = std::get_if<double>(&value)) return sqlite3_bind_double(statement, place, *number);
  const auto& text = std::get<std::string>(value);
  // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because the arguments
  // of RunBound outlive the statement.
  return sqlite3_bind_text64(statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Database::Value ReadColumn(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    default:
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      // SQLite gives a null pointer for a blob of no bytes, which becomes an empty string here.
      // Text and blobs both arrive this way, zero bytes included.
      return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
  }
}

}  // namespace

DatabaseError::DatabaseError(sqlite3* database)
    : std::runtime_error(sqlite3_errmsg(database)), code_(sqlite3_errcode(database)) {}

// SQLITE_ERROR is also what a statement gets when a table or column that it names is absent, so a
// file with the wrong layout counts as damaged too.
bool DatabaseError::IsDamage() const {
  return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB || code_ == SQLITE_ERROR;
}

int64_t Database::Row::Integer(size_t column) const {
  const auto* integer = std::get_if<int64_t>(&values.at(column));
  return integer ? *integer : 0;
}

std::string Database::Row::Text(size_t column) const {
  // at() throws for a column out of range, so the plain index below is already checked. A
  // floating-point value reads as empty text.
  if (const auto* integer = std::get_if<int64_t>(&values.at(column))) return std::to_string(*integer);
  const auto* text = std::get_if<std::string>(&values[column]);
  return text ? *text : std::string();
}

Database::Database(const std::filesystem::path& file, Durability durability)
    : database_(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(file.c_str(), &opened);
  // SQLite usually gives a handle even when opening fails. It is owned before the check, so that
  // it is closed after its error has been read.
  database_.reset(opened);
  if (result != SQLITE_OK) throw DatabaseError(opened);
  sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);
  // In WAL mode FULL syncs the log at each commit, while NORMAL leaves that to the checkpoints.
  RunScript(durability == Durability::machine ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
  RunScript("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
}

void Database::RunScript(const char* sql) {
  if (sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw DatabaseError(database_.get());
  }
}

std::vector<Database::Row> Database::RunBound(const char* sql, std::initializer_list<Value> arguments) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
    throw DatabaseError(database_.get());
  }
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
  // SQLite numbers its parameters from 1, hence the increment before the call.
  for (int place = 0; const Value& argument : arguments) {
    if (Bind(statement, ++place, argument) != SQLITE_OK) throw DatabaseError(database_.get());
  }

  std::vector<Row> rows;
  for (int result = 0; (result = sqlite3_step(statement)) != SQLITE_DONE;) {
    if (result != SQLITE_ROW) throw DatabaseError(database_.get());
    Row& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      // Values are copied out because the next step invalidates SQLite's own buffers.
      row.values.push_back(ReadColumn(statement, column));
    }
  }
  return rows;
}

// IMMEDIATE takes the write lock at the start, so waiting for another writer happens before the
// work runs and not halfway through it.
void Database::Transaction(const std::function<void()>& work) { RunTransaction(work, "BEGIN IMMEDIATE"); }

void Database::ReadTransaction(const std::function<void()>& work) { RunTransaction(work, "BEGIN"); }

void Database::RunTransaction(const std::function<void()>& work, const char* begin) {
  // Stands outside the try, since a BEGIN that fails has opened nothing to roll back. SQLite
  // refuses a BEGIN inside a transaction, so the work must not start another on this connection.
  RunScript(begin);
  try {
    work();
    RunScript("COMMIT");
  } catch (...) {
    // Some failures have rolled back already, so this one's result does not matter.
    sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace lumen
