/*
 * Joins the checksum texts of the world's bodies into one string and hands out its MD5 sum. Init
 * has to run before GetEncodedChecksum, which throws otherwise, and a later Init replaces the
 * extractor for all callers.
 */
#include "fixedpoint/lockstep/checksum_extractor.h"

#include <stdexcept>
#include <utility>

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/lockstep/utils.h"

namespace lumen::Keelson {

std::unique_ptr<ChecksumExtractor> ChecksumExtractor::worldExtractor;

ChecksumExtractor::ChecksumExtractor(std::shared_ptr<IPhysicsManager> physicsManager)
    : physicsManager(std::move(physicsManager)) {}

void ChecksumExtractor::Init(std::shared_ptr<IPhysicsManager> physicsManager) {
  worldExtractor = std::make_unique<WorldChecksumExtractor>(std::move(physicsManager));
}

std::string ChecksumExtractor::GetEncodedChecksum() {
  if (!worldExtractor) throw std::logic_error("There is no checksum before a world has been built");
  return Utils::GetMd5Sum(worldExtractor->GetChecksum());
}

std::string WorldChecksumExtractor::GetChecksum() const {
  std::string text;
  // The separator keeps neighbouring texts apart: "12", "3" and "1", "23" would both join to "123"
  // without it.
  for (const IBody* body : physicsManager->GetWorld()->Bodies()) text += body->Checkum() + '|';
  return text;
}

}  // namespace lumen::Keelson
