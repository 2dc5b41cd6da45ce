#pragma once

#include <string>

#include "platform/core/enum_names.h"

namespace lumen::rooms {

struct Address {
  std::string host;
  int port = 0;
};

// The service speaks TCP whichever is chosen.
NAMED_ENUM(Protocol, udp, tcp, webSocket, webSocketSecure);

// Where a client connects, and as which application.
struct Settings {
  // Clients meet only when both of these agree.
  std::string appId;
  std::string appVersion;
  // With no host, the client's name server is used instead, if that is allowed.
  Address server;
  bool useNameServer = true;
  bool lobbyStatistics = false;

  // Kept for deployments that tell them apart; one server over TCP does not.
  std::string fixedRegion;
  Protocol protocol = Protocol::tcp;
};

// How a client treats its connection.
struct Tuning {
  // Heard nothing for this long, or no answer to a ping, the client takes the connection for lost.
  int disconnectTimeoutMs = 5000;
  // Stream updates per second.
  int serializationRate = 15;
  bool networkStatistics = false;

  // Kept, but without effect: TCP does its own framing and checking, and every frame's traffic is sent whole.
  int sendRate = 15;
  int backgroundKeepAliveSeconds = 60;
  int maximumTransferUnit = 1200;
  bool checksum = false;
  float floatThreshold = 0;
  float vectorThreshold = 0;
  float rotationThreshold = 0;
};

// A worse network than the real one.
struct Conditions {
  // Nothing passes either way and no new connection is made. What was held back passes when the cut ends,
  // unless an end has timed out by then.
  bool isCutOff = false;
  // Seconds added in each direction.
  double delay = 0;
};

}  // namespace lumen::rooms
