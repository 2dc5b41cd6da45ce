#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "fixedpoint/lockstep/input_data.h"

namespace lumen::Keelson {

// Where synced behaviours write their input (in OnSyncedInput) and read it back (in OnSyncedUpdate). At any
// other time writes are ignored and reads find nothing.
class KSInput {
 public:
  // Every player's input for the tick being stepped.
  static inline std::vector<std::shared_ptr<InputData>> currentAllInputsData;
  // The record being gathered.
  static inline std::shared_ptr<InputData> currentInputData;
  // The input of the player whose behaviours are being updated.
  static inline std::shared_ptr<InputData> currentSimulationData;

  static const std::vector<std::shared_ptr<InputData>>& GetAllInputs() { return currentAllInputsData; }

  static void SetString(uint8_t key, const std::string& value) {
    if (currentInputData) currentInputData->AddString(key, value);
  }
  static void SetByte(uint8_t key, uint8_t value) {
    if (currentInputData) currentInputData->AddByte(key, value);
  }
  static void SetInt(uint8_t key, int value) {
    if (currentInputData) currentInputData->AddInt(key, value);
  }
  static void SetFP(uint8_t key, FP value) {
    if (currentInputData) currentInputData->AddFP(key, value);
  }
  static void SetKSVector(uint8_t key, const KSVector& value) {
    if (currentInputData) currentInputData->AddKSVector(key, value);
  }

  static std::string GetString(uint8_t key) { return Simulated().GetString(key); }
  static uint8_t GetByte(uint8_t key) { return Simulated().GetByte(key); }
  static int GetInt(uint8_t key) { return Simulated().GetInt(key); }
  static FP GetFP(uint8_t key) { return Simulated().GetFP(key); }
  static KSVector GetKSVector(uint8_t key) { return Simulated().GetKSVector(key); }

  static bool HasString(uint8_t key) { return Simulated().HasString(key); }
  static bool HasByte(uint8_t key) { return Simulated().HasByte(key); }
  static bool HasInt(uint8_t key) { return Simulated().HasInt(key); }
  static bool HasFP(uint8_t key) { return Simulated().HasFP(key); }
  static bool HasKSVector(uint8_t key) { return Simulated().HasKSVector(key); }

 private:
  static const InputData& Simulated() {
    static const InputData empty;
    return currentSimulationData ? *currentSimulationData : empty;
  }
};

// Puts a record into one of KSInput's slots for a scope, and then the earlier one back.
class ScopedInput {
 public:
  ScopedInput(std::shared_ptr<InputData>& slot, std::shared_ptr<InputData> record)
      : slot_(slot), earlier_(std::exchange(slot, std::move(record))) {}
  ScopedInput(const ScopedInput&) = delete;
  ScopedInput& operator=(const ScopedInput&) = delete;
  ~ScopedInput() { slot_ = std::move(earlier_); }

 private:
  std::shared_ptr<InputData>& slot_;
  std::shared_ptr<InputData> earlier_;
};

}  // namespace lumen::Keelson
