#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace lumen {

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(sqlite3* database);

  // As opposed to a full disk or a missing right, which a fresh file would not mend.
  bool IsDamage() const;

 private:
  int code_;
};

// An SQLite file in WAL mode: a killed process loses nothing that was committed. One thread at a time; other
// threads open connections of their own.
// Statements are literals, and values are always bound. Every failure throws DatabaseError.
class Database {
 public:
  // Whether a commit also waits for the disk, and so survives a power cut.
  enum class Durability { process, machine };

  using Value = std::variant<std::monostate, int64_t, double, std::string>;

  struct Row {
    std::vector<Value> values;

    // Null reads as zero or as empty text.
    int64_t Integer(size_t column) const;
    std::string Text(size_t column) const;
  };

  Database(const std::filesystem::path& file, Durability durability);

  template <class... Args>
  std::vector<Row> Run(const char* sql, const Args&... args) {
    return RunBound(sql, {ToValue(args)...});
  }

  template <class... Args>
  std::optional<Row> First(const char* sql, const Args&... args) {
    std::vector<Row> rows = Run(sql, args...);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
  }

  // Several statements without values.
  void RunScript(const char* sql);

  // Commits all of the work, or none of it when it throws.
  void Transaction(const std::function<void()>& work);
  // The same for work that only reads: it sees one state of the file throughout, and waits for no writer.
  void ReadTransaction(const std::function<void()>& work);

 private:
  static Value ToValue(std::integral auto number) { return static_cast<int64_t>(number); }
  static Value ToValue(std::floating_point auto number) { return static_cast<double>(number); }
  static Value ToValue(std::string_view text) { return std::string(text); }

  std::vector<Row> RunBound(const char* sql, std::initializer_list<Value> arguments);
  void RunTransaction(const std::function<void()>& work, const char* begin);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace lumen
