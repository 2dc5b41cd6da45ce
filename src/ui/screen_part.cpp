/*
 * Passes the build of an unbuilt part on to the shell, and reports by an exception a field that
 * the builder left empty.
 */
#include "ui/screen_part.h"

#include <stdexcept>

#include "ui/ui_manager.h"

namespace lumen {

ScreenPart::ScreenPart(UIManager& shell, std::string name, Reach reach, std::function<void()> build)
    : shell_(&shell), name_(std::move(name)), reach_(std::move(reach)), build_(std::move(build)) {}

void ScreenPart::Build() {
  // This class never sets the flag itself.
  if (!built_) shell_->BuildPart(*this);
}

void ScreenPart::CheckFilled() const {
  for (const auto& isFilled : fields_) {
    if (!isFilled()) throw std::logic_error("The screens of " + name_ + " leave a field of the shell empty");
  }
}

}  // namespace lumen
