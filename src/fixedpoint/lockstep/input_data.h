/*
 * Stores input values in one table per value type, keyed by a byte. The Add methods write through
 * Set, and the Get methods pass the result of Find to OrDefault, so that reading never needs a
 * check first. The same key can be in use in several tables at once, with unrelated values.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "fixedpoint/lockstep/serializable_dictionary.h"

namespace lumen::Keelson {

// One player's input for one tick. The five tables are independent, and an absent key reads as empty or zero.
class InputData {
 public:
  uint8_t ownerID = 0;
  SerializableDictionaryByteString stringTable;
  SerializableDictionaryByteByte byteTable;
  SerializableDictionaryByteInt intTable;
  SerializableDictionaryByteFP fpTable;
  SerializableDictionaryByteKSVector ksVectorTable;

  InputData() = default;
  explicit InputData(uint8_t ownerID) : ownerID(ownerID) {}

  // Counts entries and not distinct keys: key 1 in both intTable and fpTable makes 2.
  int Count() const {
    return stringTable.Count() + byteTable.Count() + intTable.Count() + fpTable.Count() +
           ksVectorTable.Count();
  }
  bool IsEmpty() const { return Count() == 0; }

  void AddString(uint8_t key, std::string value) { stringTable.Set(key, std::move(value)); }
  void AddByte(uint8_t key, uint8_t value) { byteTable.Set(key, value); }
  void AddInt(uint8_t key, int value) { intTable.Set(key, value); }
  void AddFP(uint8_t key, FP value) { fpTable.Set(key, value); }
  void AddKSVector(uint8_t key, const KSVector& value) { ksVectorTable.Set(key, value); }

  // The getters return copies, so changing a result leaves the table as it was.
  std::string GetString(uint8_t key) const { return OrDefault(stringTable.Find(key)); }
  uint8_t GetByte(uint8_t key) const { return OrDefault(byteTable.Find(key)); }
  int GetInt(uint8_t key) const { return OrDefault(intTable.Find(key)); }
  FP GetFP(uint8_t key) const { return OrDefault(fpTable.Find(key)); }
  KSVector GetKSVector(uint8_t key) const { return OrDefault(ksVectorTable.Find(key)); }

  // A getter can't tell a stored zero or empty value from an absent key; these checks can.
  bool HasString(uint8_t key) const { return stringTable.ContainsKey(key); }
  bool HasByte(uint8_t key) const { return byteTable.ContainsKey(key); }
  bool HasInt(uint8_t key) const { return intTable.ContainsKey(key); }
  bool HasFP(uint8_t key) const { return fpTable.ContainsKey(key); }
  bool HasKSVector(uint8_t key) const { return ksVectorTable.ContainsKey(key); }

 private:
  template <typename T>
  static T OrDefault(const T* value) {
    // T() value-initialises, which makes the number types int and uint8_t zero and not
    // indeterminate.
    return value != nullptr ? *value : T();
  }
};

}  // namespace lumen::Keelson
