// Helpers for whoever authors the catalogue.

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "config/config.h"
#include "platform/core/crypto.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr char kExportFolder[] = "Assets/R&D/data";
// The name of the exported file spells this version out again, so change the two together.
constexpr char kExportedVersion[] = "1.0.8";

void WriteTextFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  // The flush pushes buffered text out while errors can still be seen; the destructor would hide
  // them. A file that failed to open is caught by the same test.
  if (!(file << text).flush()) throw std::runtime_error("cannot write " + path.string());
}

void SetRuleTexts(Mode& mode, const std::string& title, const std::string& win, const std::string& lose) {
  mode.ruleTitle = title;
  mode.winRuleNotice = win;
  mode.loseRuleNotice = lose;
}

}  // namespace

// Exports the cues whose version text is exactly kExportedVersion. With none, the file still gets
// written, holding an empty array.
void Config::FilltheShit(const std::filesystem::path& projectFolder) const {
  Json exported = Json::array();
  for (const auto& cue : cues) {
    if (cue->version == kExportedVersion) exported.push_back(cue->ToJson());
  }
  WriteTextFile(projectFolder / kExportFolder / "v1.0.8_cues.txt", CompactJson(exported));
}

void Config::EncodeTextures(const std::filesystem::path& projectFolder) const {
  const std::filesystem::path folder = projectFolder / kExportFolder / "cue_textures";
  for (const auto& texture : decodeTextures) {
    // The texture's name is the file name, so textures that share a name overwrite each other's
    // file.
    if (texture) WriteTextFile(folder / (texture->name + ".txt"), Base64Encode(texture->EncodePng()));
  }
}

// Cues without a collection are erased first. The rest are ordered by collection and then by name
// regardless of case, so "alpha" comes before "Zed"; cues equal in both keep their order.
void Config::SortCues() {
  std::erase_if(cues, [](const auto& cue) { return cue->collectionType == CueCollection::none; });
  std::ranges::stable_sort(
      cues, {}, [](const auto& cue) { return std::pair(cue->collectionType, ToLower(cue->name)); });
}

void Config::FillmodeRuleNotices() {
  // The first mode keeps its own texts.
  for (std::size_t i = 1; i < modes.size(); ++i) {
    Mode& mode = *modes[i];
    // The order of the tests is the priority: a mode that calls the pocket on the eight gets that
    // text whatever its other flags. An all-in mode with none of the tested flags keeps its own
    // texts.
    if (mode.pocketCallOnEight) {
      SetRuleTexts(mode, "Call Pocket on 8 Ball", p8winruele, p8loserule);
    } else if (mode.pocketCallOnAll) {
      SetRuleTexts(mode, "Call Pocket on All Shots", pallwinruele, pallloserule);
    } else if (mode.cushionOnEight) {
      SetRuleTexts(mode, "Cushion Shot on 8 Ball", cwinruele, closerule);
    } else if (!mode.allIn) {
      SetRuleTexts(mode, "Standard", swinruele, sloserule);
    }
  }
}

}  // namespace lumen
