// The main function of a phone's process: it runs what the test asks for, and nothing between requests.

#include <gtest/gtest-spi.h>
#include <sys/prctl.h>

#include <csignal>
#include <mutex>

#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/rooms/client.h"
#include "support/in_phone.h"
#include "support/phone_process.h"
#include "support/remote_call.h"

namespace lumen::test {
namespace {

// Sent as they are written, so that the last lines before a crash are not lost.
void SendLogLine(LogLevel level, const std::string& text, std::mutex& socketMutex) {
  const std::lock_guard lock(socketMutex);
  SendMessage(kPhoneSocket, {{"log", text}, {"level", static_cast<int>(level)}});
}

Json Describe(const ::testing::TestPartResultArray& results) {
  Json failures = Json::array();
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed()) continue;
    failures.push_back(
        {result.file_name() ? result.file_name() : "", result.line_number(), result.message()});
  }
  return failures;
}

Json Answer(const Json& request) {
  Json reply = Json::object();
  ::testing::TestPartResultArray assertions;
  try {
    const ::testing::ScopedFakeTestPartResultReporter collector(&assertions);
    const auto function = reinterpret_cast<RemoteFunction>(CodeAt(request.at(0).get<std::ptrdiff_t>()));
    reply["result"] = function(request.at(1));
  } catch (const std::exception& failure) {
    reply["thrown"] = failure.what();
  }
  if (assertions.size() > 0) reply["failures"] = Describe(assertions);

  const rooms::Traffic traffic = rooms::Client::Main().CurrentTraffic();
  reply["traffic"] = {traffic.clientPort, traffic.isOpening, traffic.bytesSent, traffic.bytesReceived};
  if (Application::IsQuitting()) reply["quitting"] = true;
  return reply;
}

int RunPhone() {
  // A phone caught in a loop would never notice that its test is gone.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::mutex socketMutex;
  Log::SetTerminalLevel(LogLevel::exception);
  const int subscription =
      Log::Subscribe([&](LogLevel level, const std::string& text) { SendLogLine(level, text, socketMutex); });
  in_phone::SetAskToServe([&socketMutex] {
    const std::lock_guard lock(socketMutex);
    SendMessage(kPhoneSocket, {{"serve", true}});
  });
  while (const std::optional<Json> request = ReceiveMessage(kPhoneSocket)) {
    const Json reply = Answer(*request);
    const std::lock_guard lock(socketMutex);
    SendMessage(kPhoneSocket, reply);
  }
  in_phone::CloseGame();
  Log::Unsubscribe(subscription);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace lumen::test

// The linker puts this in front of the test or benchmark program's own main function.
extern "C" int __real_main(int argc, char** argv);
extern "C" int __wrap_main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const bool isPhone = argc == 2 && std::string_view(argv[1]) == lumen::test::kPhoneArgument;
  return isPhone ? lumen::test::RunPhone() : __real_main(argc, argv);
}
