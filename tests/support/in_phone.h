#pragma once

// The harness's half inside a phone's process. Tests use `Phone` instead.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace lumen::test::in_phone {

void OpenGame(const std::string& dataFolder, const std::string& server, double date, std::uint64_t seed);
// Before the frame, it waits for the answers to the requests sent earlier, and meanwhile asks the test to run
// the services that answer only when the test lets them (the room service) with `askToServe`.
void RunFrame(double seconds);
void SetAskToServe(std::function<void()> askToServe);
void CloseGame();
// In real time, the longest that `FrameLoop::RunFrame` took since the last call.
double TakeSlowestFrame();

void SetNetwork(bool isCutOff, double delay);
// Whether each frame first waits for the answers to the requests sent before it. A phone on a real line,
// whose delays and outages the harness does not hold, does not.
void SetSettling(bool isSettling);
// For requests whose address contains the text. A count of 0 is no limit.
void AddFault(const std::string& urlPart, HttpFault fault, int count);
void ClearFaults();

const std::vector<std::string>& SentRequests();
const std::vector<std::string>& OpenedUrls();

}  // namespace lumen::test::in_phone
