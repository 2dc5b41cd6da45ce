/*
 * Decides where the program's data lives and guards a folder there for one process. DataRoot only
 * computes a path, while DataFolderLock creates the folder it is given and holds an open, locked
 * file in it for as long as the object lives. ReadOrCreateSecret expects its folder to exist
 * already.
 */
#include "platform/core/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/core/crypto.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

constexpr int kOwnerOnly = 0600;

std::runtime_error Unusable(const fs::path& path, std::string_view reason) {
  return std::runtime_error(fmt::format("cannot use {}: {}", path.string(), reason));
}

// Goes through a second file, so that a kill midway leaves no half-written one under the real name.
void WriteWhole(const fs::path& file, const std::string& text) {
  // The draft lies in the same folder as the file, so the rename stays within one file system and
  // replaces the old file in one step.
  const fs::path draft = file.string() + ".new";
  const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  if (descriptor < 0) throw Unusable(draft, std::strerror(errno));
  // A write that stores only part of the text counts as failed, and the real file stays untouched.
  const bool written = write(descriptor, text.data(), text.size()) == std::ssize(text);
  close(descriptor);
  if (!written) throw Unusable(draft, "the write failed");
  fs::rename(draft, file);
}

}  // namespace

fs::path DataRoot() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome) / "lumen-pool";
  const char* home = std::getenv("HOME");
  if (home == nullptr) throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set");
  return fs::path(home) / ".local/share/lumen-pool";
}

DataFolderLock::DataFolderLock(const fs::path& folder) {
  std::error_code error;
  // create_directories gives true only when it made the folder, so the rights of an existing one
  // are left alone.
  if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
  if (error) throw Unusable(folder, error.message());

  // With O_CLOEXEC a program started from this one does not inherit the descriptor, which would
  // keep the lock held after this process ends.
  descriptor_ = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
  if (descriptor_ < 0) throw Unusable(folder, std::strerror(errno));
  if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    close(descriptor_);
    throw Unusable(folder, "another running copy is using it");
  }
}

DataFolderLock::~DataFolderLock() { close(descriptor_); }

std::string ReadOrCreateSecret(const fs::path& file) {
  std::string secret;
  std::ifstream(file) >> secret;
  if (secret.empty()) {
    secret = SecureToken();
    WriteWhole(file, secret);
  }
  return secret;
}

fs::path CreateTemporaryFolder() {
  std::string name = (fs::temp_directory_path() / "lumen-pool-XXXXXX").string();
  // mkdtemp replaces the six X letters in the string itself, so name then holds the real path.
  if (mkdtemp(name.data()) == nullptr) throw Unusable(name, std::strerror(errno));
  return name;
}

}  // namespace lumen
