#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/http/http_client.h"
#include "profile/profile.h"
#include "server/backend/backend.h"
#include "session/game_manager.h"
#include "support/scene_test.h"
#include "support/temp_folder.h"

namespace lumen::test {

// A signed-in session in this process, against the real backend, with an empty catalogue and no screens. The
// session manager and the shell exist but never start. A request is answered by the next frame.
class SessionTest : public SceneTest {
 protected:
  // The backend's clock stands still at this time.
  static constexpr std::int64_t kServerTime = 1'700'000'000;

  SessionTest();
  ~SessionTest() override;

  static GameManager& game() { return *GameManager::instance; }
  static Profile& profile() { return *game().profile; }
  static Config& config() { return GameManager::Config(); }

  // Lets saves and requests under way run to their end.
  void Settle() { RunFrames(10); }
  // The profile as the backend has it.
  std::shared_ptr<Profile> FetchProfile();
  // For the next request whose address contains the text.
  void FailNext(std::string urlPart, HttpFault fault = {.kind = HttpFault::Kind::refuse});
  int CountRequests(std::string_view urlPart) const;

 private:
  HttpFault OnRequest(const HttpRequest& request);

  TempFolder folder_;
  server::Backend backend_;
  std::vector<std::string> requests_;
  std::vector<std::pair<std::string, HttpFault>> faults_;
};

}  // namespace lumen::test
