#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fixedpoint/math/ks_vector.h"

namespace lumen::Keelson {

// A table that is stored as two parallel lists. It enumerates in the order in which keys were first set,
// because that order decides the bytes that peers exchange.
template <typename Key, typename Value>
class SerializableDictionary {
 public:
  using Entry = std::pair<Key, Value>;

  // What is stored. They are stale except between OnBeforeSerialize and the write, or the read and
  // OnAfterDeserialize.
  std::vector<Key> keys;
  std::vector<Value> values;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool ContainsKey(const Key& key) const { return positions_.contains(key); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Null when the key is absent; good until the table next gains or loses a key.
  const Value* Find(const Key& key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? nullptr : &entries_[found->second].second;
  }

  void Set(const Key& key, Value value) {
    const auto [position, added] = positions_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(value));
    } else {
      entries_[position->second].second = std::move(value);
    }
  }

  void Add(const Key& key, Value value) {
    if (ContainsKey(key)) throw std::invalid_argument("The table already holds this key");
    Set(key, std::move(value));
  }

  bool Remove(const Key& key) {
    const auto removed = positions_.extract(key);
    if (!removed) return false;
    entries_.erase(entries_.begin() + removed.mapped());
    for (size_t i = removed.mapped(); i < entries_.size(); ++i) positions_[entries_[i].first] = i;
    return true;
  }

  void Clear() {
    entries_.clear();
    positions_.clear();
  }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : entries_) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  void OnAfterDeserialize() {
    Clear();
    if (keys.size() != values.size()) {
      throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                               std::to_string(values.size()) +
                               " values after deserialization. Make sure that both key and value types are "
                               "serializable.");
    }
    for (size_t i = 0; i < keys.size(); ++i) Add(keys[i], values[i]);
  }

 private:
  std::vector<Entry> entries_;
  std::map<Key, size_t> positions_;
};

class KSPlayer;
class SyncedData;

using SerializableDictionaryByteByte = SerializableDictionary<uint8_t, uint8_t>;
using SerializableDictionaryByteInt = SerializableDictionary<uint8_t, int>;
using SerializableDictionaryByteString = SerializableDictionary<uint8_t, std::string>;
using SerializableDictionaryByteFP = SerializableDictionary<uint8_t, FP>;
using SerializableDictionaryByteKSVector = SerializableDictionary<uint8_t, KSVector>;
using SerializableDictionaryIntSyncedData = SerializableDictionary<int, std::shared_ptr<SyncedData>>;
using SerializableDictionaryBytePlayer = SerializableDictionary<uint8_t, std::shared_ptr<KSPlayer>>;

}  // namespace lumen::Keelson
