#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/database.h"
#include "platform/core/record.h"
#include "server/backend/backend.h"

namespace lumen::server {

// A player's id; "client_id" on the wire.
using AccountId = int64_t;

enum Status {
  kOk = 200,
  kBadRequest = 400,
  kUnauthorized = 401,
  kForbidden = 403,
  kNotFound = 404,
  kConflict = 409,
  kTooLarge = 413,
  kTooMany = 429,
  kServerFailure = 500,
};

// Ends a request with an error status and undoes whatever it has written. The game reads the text.
struct Refusal : std::runtime_error {
  Refusal(Status status, const std::string& text) : std::runtime_error(text), status(status) {}
  Status status;
};

// One request being answered, inside its own transaction.
struct Call {
  const Json& body;
  Database& database;
  const Json& settings;
  const BackendOptions& options;
  // The name by which the game reached this server.
  std::string host;
  int64_t now = 0;
  // Goes into the reply's "token".
  std::string issuedToken;
  // The players who have new pushes once this request is stored.
  std::vector<AccountId> pushedTo;

  // A missing member refuses the request.
  std::string Text(std::string_view key) const { return ReadMember<std::string>(body, key); }
  int64_t Integer(std::string_view key) const { return ReadMember<int64_t>(body, key); }
  const Json& Object(std::string_view key) const;
  // A player or club id; 0, which names nobody, when the text is not one.
  int64_t Id(std::string_view key) const;

  // The account that the token names. Refuses unknown and banned ones.
  AccountId Caller() const;
};

// What a request type does. The result is the reply's payload; a text goes bare, anything else as JSON.
using Handler = Json (*)(Call&);

struct NamedHandler {
  std::string_view name;
  Handler handler;
};

// For the request types that name what they want in the member "action".
Json RunAction(Call& call, std::initializer_list<NamedHandler> actions);

std::string HashToken(std::string_view token);

// The backend's settings as they are now: the shipped ones, with the data folder's settings.json laid over
// them as a JSON merge patch. Throws std::runtime_error when that file is not JSON.
Json CurrentSettings(const Json& shipped, const std::filesystem::path& dataFolder);

// The ids of the accounts that the settings' "bannedPlayers" shut out of both services.
std::set<std::string> BannedPlayers(const Json& settings);

}  // namespace lumen::server
