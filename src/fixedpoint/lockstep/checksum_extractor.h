#pragma once

#include <memory>
#include <string>

namespace lumen::Keelson {

class IPhysicsManager;

// Sums up a physics world, so that peers can tell whether theirs still agree.
class ChecksumExtractor {
 public:
  explicit ChecksumExtractor(std::shared_ptr<IPhysicsManager> physicsManager);
  virtual ~ChecksumExtractor() = default;

  // Every world manager installs itself here, so the checksum is always that of the newest world.
  static void Init(std::shared_ptr<IPhysicsManager> physicsManager);
  static std::string GetEncodedChecksum();

  virtual std::string GetChecksum() const = 0;

 protected:
  std::shared_ptr<IPhysicsManager> physicsManager;

 private:
  static std::unique_ptr<ChecksumExtractor> worldExtractor;
};

// Every body's own checksum text, in the world's order.
class WorldChecksumExtractor : public ChecksumExtractor {
 public:
  using ChecksumExtractor::ChecksumExtractor;
  std::string GetChecksum() const override;
};

}  // namespace lumen::Keelson
