/*
 * Runs the connection listener against a test web server and records what it tells as a string of
 * pluses and minuses. Each answer stays in force while Pump(7) covers one polling interval.
 * Listeners registered before a test are set aside during it and put back afterwards.
 */
#include "services/network_listener.h"

#include "support/web_test.h"

namespace lumen {
namespace {

struct Recorder : NetworkListener::IWebConnectionListener {
  void IsConnect(bool isConnect) override { changes += isConnect ? '+' : '-'; }
  static inline std::string changes;
};

class Connectivity : public test::WebTest {
 protected:
  Connectivity() { Recorder::changes.clear(); }
  ~Connectivity() override { NetworkListener::iweb = others_; }

 private:
  const decltype(NetworkListener::iweb) others_ = std::exchange(NetworkListener::iweb, {});
};

TEST_F(Connectivity, TellsEachChangeOnce) {
  NetworkListener::Register<Recorder>();
  NetworkListener::Register<Recorder>();
  NetworkListener::instance()->StartWebConnectionListener(7, Url("check"));
  Pump(1);
  EXPECT_EQ(Requests().size(), 1u);

  // An empty 200 reply changes nothing, neither at the start nor after a failure; only a reply
  // with text brings the plus.
  const std::pair<Handler, std::string> probes[] = {{Raw(""), ""},       {Raw("down", 503), "-"},
                                                    {Raw("", 404), "-"}, {Raw(""), "-"},
                                                    {Raw("x"), "-+"},    {Raw("x"), "-+"}};
  for (const auto& [handler, changes] : probes) {
    Answer(handler);
    Pump(7);
    EXPECT_EQ(Recorder::changes, changes);
  }
  EXPECT_EQ(Requests().size(), 7u);

  StopServer();
  Pump(7);
  NetworkListener::instance()->StartWebConnectionListener(7, Url("check"));
  Pump();
  // The text ends with two minuses in a row, so a renewed start tells a state again that was
  // already known.
  EXPECT_EQ(Recorder::changes, "-+--");
}

}  // namespace
}  // namespace lumen
