/*
 * Makes a randomly named folder under the system's temporary directory and deletes it again,
 * ignoring errors, on destruction.
 */
#include "support/temp_folder.h"

#include "platform/core/crypto.h"

namespace lumen::test {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / ("lumen-test-" + SecureToken(8))) {
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace lumen::test
