#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/mode.h"
#include "match/match.h"

namespace lumen {

// A room's mode, seats and matches; also `GameManager::Room`. Its creator publishes it as the room property
// "room", which is how every phone gets the same racks. The readers throw on anything unreadable.
struct Room {
  static std::shared_ptr<Room> FromJson(std::string_view json);
  // A record that another player sent, such as the one a rejoin's last state carries: its profiles are
  // held to what a game would send.
  static std::shared_ptr<Room> FromPeer(std::string_view json);
  // Reads the property as bytes; this and the next are held to the limits as `FromPeer` is.
  static std::shared_ptr<Room> FromHashtable(const rooms::Properties& table);
  // Reads the property as text.
  static std::shared_ptr<Room> FromHashtableShort(const rooms::Properties& table);
  // Reads either form. Null, with a log line, when that fails.
  static std::shared_ptr<Room> TryFromProperties(const rooms::Properties& table);
  Json ToJson() const;
  // The property as bytes of 7-bit JSON: the form that is published.
  rooms::Properties ToHashtableLong() const;
  // The property as text.
  rooms::Properties ToHashtable() const;
  // A knock-out has one match fewer than players.
  int MatchesNeeded() const { return mode->maxPlayers > 1 ? mode->maxPlayers - 1 : 1; }
  // One line for each key, for the log.
  std::string ToString() const;

  std::optional<std::string> id;  // Of the record; not the room's name in the room service.
  std::shared_ptr<Mode> mode = std::make_shared<Mode>();
  std::vector<std::string> exposedValues;
  std::vector<std::string> expectedUsers;
  std::vector<std::shared_ptr<Player>> players;
  std::vector<std::shared_ptr<lumen::Match>> matches;
  // The match that this phone plays: one of `matches` once the seats are bound. Not part of the JSON.
  std::shared_ptr<lumen::Match> Match = std::make_shared<lumen::Match>();
  std::optional<std::string> version;
  std::string matchMakingVersion = "1.0";
};

DECLARE_JSON_CODEC(Room);

// A number as text, from real entropy: two phones that start in the same instant still draw different ones.
std::string NewRoomId();

}  // namespace lumen
