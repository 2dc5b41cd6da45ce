#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_fwd.h"

namespace lumen {

// The player's club membership, as it travels inside the profile.
struct Group {
  struct GroupData {
    std::string id{};
    std::string name{};

    static const FieldTable<GroupData>& Fields();
  };

  // Pending requests, kept as the backend sends them.
  struct Request {
    std::vector<std::string> join{};
    std::vector<std::string> leave{};

    static const FieldTable<Request>& Fields();
  };

  static Group FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Group>& Fields();

  std::optional<Request> requests{};
  std::vector<std::string> invites{};  // Ids of the clubs that invited the player.
  std::vector<GroupData> groups{};     // The first is the player's club.
};

}  // namespace lumen
