#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/rooms/settings.h"
#include "platform/rooms/wire/link.h"
#include "platform/rooms/wire/records.h"

namespace lumen::rooms {

// The client's socket. It only ever queues, so the client decides when frames are acted on.
class Connection {
 public:
  explicit Connection(std::function<double()> clock) : clock_(std::move(clock)) {}

  Conditions conditions;

  void Open(const Address& server);
  void Close();
  // Closes as if the network had failed.
  void Sever();

  // Frames sent before the socket is open wait for it.
  void Send(Bytes frame);
  void Poll();
  std::optional<Bytes> Receive();

  // The socket could not be opened or has failed, and all that came before has been received.
  bool IsBroken() const { return isBroken_ && incoming_.empty() && !(wasOpen_ && conditions.isCutOff); }
  Traffic CurrentTraffic() const;

 private:
  struct Delayed {
    Bytes frame;
    double due;
  };

  void ConnectTo(const asio::ip::tcp::resolver::results_type& endpoints);
  void Adopt(asio::ip::tcp::socket socket);
  void Break();
  std::optional<Bytes> TakeDue(std::deque<Delayed>& queue) const;

  std::function<double()> clock_;
  asio::io_context io_;
  asio::ip::tcp::resolver resolver_{io_};
  // Set while opening. Its handlers compare against it, to notice that their attempt was abandoned.
  std::shared_ptr<asio::ip::tcp::socket> opening_;
  std::shared_ptr<wire::Link> link_;
  int localPort_ = 0;
  bool wasOpen_ = false;
  bool isBroken_ = false;
  std::deque<Delayed> outgoing_;
  std::deque<Delayed> incoming_;
};

}  // namespace lumen::rooms
