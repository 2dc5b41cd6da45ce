/*
 * Turns a mode into JSON and back, copies it and compares it. The field table pairs each JSON key
 * with a member. Copy goes through ToJson and ReadJson, so it carries over exactly what survives
 * that round trip. Equality uses its own shorter list of members, which has to be maintained
 * separately from the table.
 */
#include "config/mode.h"

#include <tuple>

#include "platform/core/record.h"

namespace lumen {

// Built once, on the first call, and shared afterwards. A new member needs a row here, and
// renaming a key changes which JSON text the member belongs to.
const FieldTable<Mode>& Mode::Fields() {
  static const FieldTable<Mode> fields{
      {"name", &Mode::name},
      {"isActive", &Mode::isActive},
      {"isPractice", &Mode::isPractice},
      {"winXp", &Mode::winXp},
      {"loseXp", &Mode::loseXp},
      {"turnTime", &Mode::turnTime},
      {"mode", &Mode::mode},
      {"rule", &Mode::rule},
      {"feeType", &Mode::feeType},
      {"fee", &Mode::fee},
      {"prizeType", &Mode::prizeType},
      {"firstPrize", &Mode::firstPrize},
      {"secondPrize", &Mode::secondPrize},
      {"winPrices", &Mode::winPrices},
      {"boxPrizes", &Mode::boxPrizes},
      {"trophy", &Mode::trophy},
      {"pocketCallOnEight", &Mode::pocketCallOnEight},
      {"pocketCallOnAll", &Mode::pocketCallOnAll},
      {"noGuideLine", &Mode::noGuideLine},
      {"cushionAllShots", &Mode::cushionAllShots},
      {"cushionOnEight", &Mode::cushionOnEight},
      {"allIn", &Mode::allIn},
      {"rank", &Mode::rank},
      {"rankRange", &Mode::rankRange},
      {"overallTime", &Mode::overallTime},
      {"maxPlayers", &Mode::maxPlayers},
      {"availableAtLevel", &Mode::availableAtLevel},
      {"isProMode", &Mode::isProMode},
      {"icon", &Mode::icon},
      {"tableName", &Mode::tableName},
      {"ruleTitle", &Mode::ruleTitle},
      {"noticeTitle", &Mode::noticeTitle},
      {"notice", &Mode::notice},
      {"winRuleNotice", &Mode::winRuleNotice},
      {"loseRuleNotice", &Mode::loseRuleNotice},
      {"foulRuleNotice", &Mode::foulRuleNotice},
      {"color", &Mode::color},
  };
  return fields;
}

std::shared_ptr<Mode> Mode::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<Mode>>(json);
}

Json Mode::ToJson() const { return WriteJson(*this); }

// Builds a new record from the JSON, so changing the copy leaves the original alone.
std::shared_ptr<Mode> Mode::Copy() const { return ReadJson<std::shared_ptr<Mode>>(ToJson()); }

bool Mode::operator==(const Mode& other) const {
  // std::tie makes a tuple of references, so no strings are copied, and the comparison stops at
  // the first difference. A member added here changes which modes count as equal.
  const auto compared = [](const Mode& m) {
    return std::tie(m.name, m.mode, m.rule, m.fee, m.feeType, m.prizeType, m.firstPrize, m.secondPrize,
                    m.pocketCallOnEight, m.pocketCallOnAll, m.noGuideLine, m.cushionAllShots,
                    m.cushionOnEight, m.allIn, m.overallTime, m.maxPlayers);
  };
  return compared(*this) == compared(other);
}

}  // namespace lumen
