/*
 * Keeps the settings in an ordered map in memory and copies changes to a table in an SQLite file.
 * Reads are answered from the map alone; Open fills it from the file. Set, Remove and Clear write
 * to the file first and then change the map, even if the write failed. The map, the open file and
 * the set of unstored keys are shared without a lock, and Close empties all three.
 */
#include "platform/host/preferences.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <variant>

#include "platform/core/database.h"
#include "platform/core/log.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::string, int, float>;
using Values = std::map<std::string, Value, std::less<>>;

Values values;
// Every statement on it is a transaction of its own, and no frame waits for the disk.
std::optional<Database> settingsFile;
// Those whose value holds for this run although the file may lack it, because writing it failed.
std::set<std::string, std::less<>> unstoredKeys;

// SQLite hands back 64-bit integers and doubles. Narrowing them loses nothing of what Set wrote,
// which began as an int or a float.
Value StoredValue(const Database::Row& row, size_t column) {
  if (std::holds_alternative<int64_t>(row.values[column])) return static_cast<int>(row.Integer(column));
  if (const auto* number = std::get_if<double>(&row.values[column])) return static_cast<float>(*number);
  return row.Text(column);
}

void Load(const fs::path& file) {
  Database opened(file, Database::Durability::process);
  // The value column has no declared type, so SQLite keeps each value as it was bound. A TEXT
  // column would store the number 5 as '5', which would come back as text.
  opened.Run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  for (const auto& row : opened.Run("SELECT key, value FROM settings"))
    values[row.Text(0)] = StoredValue(row, 1);
  // Handed over last: if a statement above throws, settingsFile stays empty and the local handle
  // is gone before SetAside renames the file.
  settingsFile = std::move(opened);
}

fs::path SetAside(const fs::path& file) {
  fs::path aside;
  int number = 1;
  do {
    aside = fmt::format("{}.damaged-{}", file.string(), number++);
  } while (fs::exists(aside));
  // SQLite finds these side files by the database's name, so they move along with it. Left behind,
  // they would lie beside the fresh file as if they were its own.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside.string() + suffix);
  }
  return aside;
}

// After a failed write the value still holds for this run.
template <class... Args>
bool ChangeFile(const char* sql, const Args&... args) {
  try {
    // With no file open the answer is still true, so a store in memory marks no key as unstored.
    if (settingsFile) settingsFile->Run(sql, args...);
    return true;
  } catch (const DatabaseError& error) {
    Log::Error("The settings could not be stored: {}", error.what());
    return false;
  }
}

// A number by its bits, so that -0 still replaces 0.
bool SameValue(const Value& held, const Value& value) {
  const auto* number = std::get_if<float>(&value);
  const auto* heldNumber = std::get_if<float>(&held);
  if (!number || !heldNumber) return held == value;
  return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(*heldNumber);
}

void Set(std::string_view key, Value value) {
  // What the file holds already is not written again: the game sets some values at every launch, and the
  // first write of a run waits for the disk.
  const auto current = values.find(key);
  // A key whose last write failed is not skipped, so setting the same value again tries the file
  // again.
  if (current != values.end() && SameValue(current->second, value) && !unstoredKeys.contains(key)) return;
  const bool stored = std::visit(
      [&](const auto& held) {
        return ChangeFile("INSERT OR REPLACE INTO settings VALUES (?, ?)", key, held);
      },
      value);
  if (stored) {
    if (const auto unstored = unstoredKeys.find(key); unstored != unstoredKeys.end())
      unstoredKeys.erase(unstored);
  } else {
    unstoredKeys.emplace(key);
  }
  values.insert_or_assign(std::string(key), std::move(value));
}

template <typename T>
std::optional<T> Find(std::string_view key) {
  const auto entry = values.find(key);
  // Nothing is converted: an int 3 asked for as a float counts as missing.
  if (entry == values.end() || !std::holds_alternative<T>(entry->second)) return std::nullopt;
  return std::get<T>(entry->second);
}

}  // namespace

void Preferences::Open(const fs::path& file) {
  Close();
  try {
    Load(file);
  } catch (const DatabaseError& error) {
    if (!error.IsDamage())
      throw std::runtime_error(fmt::format("cannot use {}: {}", file.string(), error.what()));
    // SetAside runs as an argument of this call, so the old name is free before the second Load
    // creates a file there.
    Log::Error("The settings file is damaged ({}); it is kept as {}", error.what(), SetAside(file).string());
    Load(file);
  }
}

void Preferences::Close() {
  settingsFile.reset();
  values.clear();
  unstoredKeys.clear();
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
  ChangeFile("DELETE FROM settings WHERE key = ?", key);
  // A name left in unstoredKeys has no effect: with the value gone, the next Set writes in any
  // case.
  values.erase(std::string(key));
}

void Preferences::Clear() {
  ChangeFile("DELETE FROM settings");
  values.clear();
}

}  // namespace lumen
