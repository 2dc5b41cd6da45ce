/*
 * Picks English or Persian wording by asking the game manager on each call, so a change of
 * language shows in the next text requested, while strings already handed out stay as they were.
 */
#include "ui/text/in_language.h"

#include <map>

#include "platform/core/enum_names.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// The kinds that cues and boxes share carry one name.
const std::map<std::string, std::string, std::less<>> kPersianKinds = {
    {"bronze", "برنزی"},     {"silver", "نقره‌ای"},
    {"golden", "طلایی"},     {"pro", "حرفه‌ای"},
    {"elite", "نخبه"},       {"rare", "کمیاب"},
    {"epic", "حماسی"},       {"legendary", "افسانه‌ای"},
    {"basic", "ساده"},       {"expert", "استاد"},
    {"advance", "پیشرفته"},  {"special", "ویژه"},
    {"champion", "قهرمانی"}, {"winner", "پیروزی"},
    {"leader", "رهبری"},     {"gift", "هدیه"}};

// The map's keys have to match what `EnumName` returns. A kind without an entry falls back to its
// capitalised English name, even in a Persian game.
std::string KindNameOf(const std::string& english) {
  const auto persian = kPersianKinds.find(english);
  if (SpeaksPersian() && persian != kPersianKinds.end()) return persian->second;
  return StringExtentions::ToUpperFirst(english);
}

}  // namespace

// Call this, and whatever here depends on it, only once `GameManager::instance` is set.
bool SpeaksPersian() { return GameManager::instance->IsFarsi(); }

std::string InPlayersLanguage(std::string_view english, std::string_view persian) {
  return std::string(SpeaksPersian() ? persian : english);
}

std::string KindName(CueType type) { return KindNameOf(EnumName(type)); }
std::string KindName(BoxType type) { return KindNameOf(EnumName(type)); }

}  // namespace lumen
