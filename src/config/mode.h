#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/mode_kinds.h"
#include "economy/box_base.h"
#include "platform/math/color.h"

namespace lumen {

// One playable mode: its rules, stakes and look. Also `GameManager::Mode`. A room shares the record that it
// was set up with and writes `rank` into it, so hand it a copy of the catalogue's.
struct Mode {
  static std::shared_ptr<Mode> FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Mode>& Fields();
  std::shared_ptr<Mode> Copy() const;

  // Compares the name, the rules and the stakes; not the experience, turn time, ranks, look or texts.
  bool operator==(const Mode& other) const;

  std::optional<std::string> name;
  bool isActive = true;
  bool isPractice = false;
  int winXp = 0;
  int loseXp = 0;
  int turnTime = 20;  // Seconds, before the cue's bonus.
  GameMode mode = GameMode::normal;
  GameRules rule = GameRules::none;

  CurrencyType feeType = CurrencyType::coin;
  int fee = 0;
  CurrencyType prizeType = CurrencyType::coin;
  int firstPrize = 0;
  int secondPrize = 0;
  std::vector<int> winPrices;
  std::vector<BoxBase> boxPrizes;
  std::optional<std::string> trophy;

  bool pocketCallOnEight = false;
  bool pocketCallOnAll = false;
  bool noGuideLine = false;
  bool cushionAllShots = false;
  bool cushionOnEight = false;
  bool allIn = false;

  int rank = 0;           // Of the room's creator.
  int rankRange = 0;      // How far an opponent's rank may lie from it.
  float overallTime = 0;  // Each player's seconds for the whole match; 0 for no limit.
  std::uint8_t maxPlayers = 2;
  int availableAtLevel = 0;
  bool isProMode = false;

  std::optional<std::string> icon;
  std::optional<std::string> tableName;
  Color color{0, 0, 0, 0};
  std::optional<std::string> ruleTitle;
  std::optional<std::string> noticeTitle;
  std::optional<std::string> notice;
  std::optional<std::string> winRuleNotice;
  std::optional<std::string> loseRuleNotice;
  std::optional<std::string> foulRuleNotice;
};

}  // namespace lumen
