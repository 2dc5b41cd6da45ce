/*
 * Trims, in place, the names, picture links and cue lists that another player sent, and refuses a
 * profile with an overlong id.
 */
#include "profile/peer_limits.h"

#include "economy/avatar.h"
#include "economy/cue_parameters.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "profile/profile.h"

namespace lumen {
namespace {

using namespace peer_limits;

void DropLongLink(std::optional<std::string>& link) {
  if (link && link->size() > kLongestLink) link = "";
}

}  // namespace

std::string ShownName(std::string_view name) {
  // Trimming first keeps leading blanks from using up the 32 code points; trimming again removes a
  // blank left at the cut.
  return std::string(Trim(OneLine(Trim(name), peer_limits::kLongestName)));
}

void KeepToPeerLimits(CueParameters& cue) {
  cue.name = ShownName(cue.name);
  DropLongLink(cue.iconLink);
}

void KeepToPeerLimits(Profile& profile) {
  // Checked first, so a refused profile is left unchanged.
  if (profile.client_id.size() > kLongestId) throw JsonError("the client id is longer than any id");
  if (profile.name) profile.name = ShownName(*profile.name);
  if (profile.data.avatar) DropLongLink(profile.data.avatar->iconLink);
  if (profile.data.cue) KeepToPeerLimits(*profile.data.cue);
  // Shortened before the loop, which then handles at most 128 cues.
  if (profile.data.cues.size() > kMostCues) profile.data.cues.resize(kMostCues);
  for (const auto& cue : profile.data.cues) KeepToPeerLimits(*cue);
}

}  // namespace lumen
