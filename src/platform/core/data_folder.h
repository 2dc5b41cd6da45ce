#pragma once

#include <filesystem>
#include <string>

namespace lumen {

// The folder under $XDG_DATA_HOME that holds the profiles and the local services' data.
std::filesystem::path DataRoot();

// A private folder that one process at a time may hold. The system drops the lock when the process ends, in
// whatever way, so a crash never locks the player out.
class DataFolderLock {
 public:
  // Creates the folder if need be. Throws std::runtime_error when it is unusable or already held.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int descriptor_ = -1;
};

// Gives the secret in the file, first writing a new random one if the file is missing or empty.
std::string ReadOrCreateSecret(const std::filesystem::path& file);

// A new, empty folder under the system's temporary one. The caller removes it.
std::filesystem::path CreateTemporaryFolder();

}  // namespace lumen
