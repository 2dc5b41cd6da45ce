#include "platform/host/preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <variant>

#include "platform/core/log.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::string, int, float>;
using Values = std::map<std::string, Value, std::less<>>;

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(sqlite3* database)
      : std::runtime_error(sqlite3_errmsg(database)), code_(sqlite3_errcode(database)) {}

  // As opposed to a full disk or a missing right, which a fresh file would not mend.
  bool IsDamage() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB || code_ == SQLITE_ERROR; }

 private:
  int code_;
};

// The settings on disk. Every statement is a transaction of its own.
class SettingsFile {
 public:
  explicit SettingsFile(const fs::path& file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    database_.reset(opened);
    if (result != SQLITE_OK) throw StoreError(opened);
    Step(Prepare("PRAGMA journal_mode = WAL"));
    // A killed process loses nothing in this mode, and no frame waits for the disk.
    Step(Prepare("PRAGMA synchronous = NORMAL"));
    Step(Prepare("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"));
  }

  Values ReadAll() {
    Values values;
    const Statement rows = Prepare("SELECT key, value FROM settings");
    while (Step(rows)) values[ColumnText(rows, 0)] = ColumnValue(rows, 1);
    return values;
  }

  void Write(std::string_view key, const Value& value) {
    const Statement insert = Prepare("INSERT OR REPLACE INTO settings VALUES (?, ?)");
    Bind(insert, 1, key);
    std::visit([&](const auto& held) { Bind(insert, 2, held); }, value);
    Step(insert);
  }

  void Remove(std::string_view key) {
    const Statement removal = Prepare("DELETE FROM settings WHERE key = ?");
    Bind(removal, 1, key);
    Step(removal);
  }

  void Clear() { Step(Prepare("DELETE FROM settings")); }

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
      throw StoreError(database_.get());
    }
    return {statement, sqlite3_finalize};
  }

  // True while there is a row to read.
  bool Step(const Statement& statement) {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) throw StoreError(database_.get());
    return result == SQLITE_ROW;
  }

  static void Bind(const Statement& statement, int place, std::string_view text) {
    sqlite3_bind_text64(statement.get(), place, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
  }
  static void Bind(const Statement& statement, int place, int number) {
    sqlite3_bind_int(statement.get(), place, number);
  }
  static void Bind(const Statement& statement, int place, float number) {
    sqlite3_bind_double(statement.get(), place, number);
  }

  static std::string ColumnText(const Statement& row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
    return bytes == nullptr ? std::string() : std::string(bytes, sqlite3_column_bytes(row.get(), column));
  }

  static Value ColumnValue(const Statement& row, int column) {
    switch (sqlite3_column_type(row.get(), column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(row.get(), column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(row.get(), column));
      default:
        return ColumnText(row, column);
    }
  }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

Values values;
std::optional<SettingsFile> settingsFile;

void Load(const fs::path& file) {
  SettingsFile opened(file);
  values = opened.ReadAll();
  settingsFile = std::move(opened);
}

fs::path SetAside(const fs::path& file) {
  fs::path aside;
  int number = 1;
  do {
    aside = fmt::format("{}.damaged-{}", file.string(), number++);
  } while (fs::exists(aside));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside.string() + suffix);
  }
  return aside;
}

// After a failed write the value still holds for this run.
template <typename Change>
void ChangeFile(const Change& change) {
  try {
    if (settingsFile) change(*settingsFile);
  } catch (const StoreError& error) {
    Log::Error("The settings could not be stored: {}", error.what());
  }
}

void Set(std::string_view key, Value value) {
  ChangeFile([&](SettingsFile& file) { file.Write(key, value); });
  values.insert_or_assign(std::string(key), std::move(value));
}

template <typename T>
std::optional<T> Find(std::string_view key) {
  const auto entry = values.find(key);
  if (entry == values.end() || !std::holds_alternative<T>(entry->second)) return std::nullopt;
  return std::get<T>(entry->second);
}

}  // namespace

void Preferences::Open(const fs::path& file) {
  Close();
  try {
    Load(file);
  } catch (const StoreError& error) {
    if (!error.IsDamage())
      throw std::runtime_error(fmt::format("cannot use {}: {}", file.string(), error.what()));
    Log::Error("The settings file is damaged ({}); it is kept as {}", error.what(), SetAside(file).string());
    Load(file);
  }
}

void Preferences::Close() {
  settingsFile.reset();
  values.clear();
}

bool Preferences::Has(std::string_view key) { return values.contains(key); }

std::vector<std::string> Preferences::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

std::optional<std::string> Preferences::FindText(std::string_view key) { return Find<std::string>(key); }

std::string Preferences::GetText(std::string_view key, std::string_view fallback) {
  return FindText(key).value_or(std::string(fallback));
}

int Preferences::GetInt(std::string_view key, int fallback) { return Find<int>(key).value_or(fallback); }

float Preferences::GetFloat(std::string_view key, float fallback) {
  return Find<float>(key).value_or(fallback);
}

void Preferences::SetText(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::Remove(std::string_view key) {
  ChangeFile([&](SettingsFile& file) { file.Remove(key); });
  values.erase(std::string(key));
}

void Preferences::Clear() {
  ChangeFile([](SettingsFile& file) { file.Clear(); });
  values.clear();
}

}  // namespace lumen
