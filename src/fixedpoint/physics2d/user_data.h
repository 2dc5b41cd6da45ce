#pragma once

#include <memory>
#include <string>

namespace lumen::Keelson::Physics2D {

// Whatever the owner of a body or fixture attaches to it. The engine only writes it into the world's XML.
class IUserData {
 public:
  virtual ~IUserData() = default;
  virtual std::string TypeName() const = 0;
  virtual std::string ValueText() const = 0;
};

using UserDataPtr = std::shared_ptr<IUserData>;

}  // namespace lumen::Keelson::Physics2D
