/*
 * Scrolls the shop's cue list and then its avatar section with four long drags each, lets them
 * rest for a second and photographs where they stop. It checks nothing itself; it only prints the
 * vertical position of the cue list's content for a person to read.
 */
#include <gmock/gmock.h>
#include "support/lobby.h"
#include "support/play_test.h"
#include <iostream>
#include "ui/ui_manager.h"
#include "platform/widgets/scroll_view.h"
namespace lumen::test {
namespace {
using Probe = PlayTest;
TEST_F(Probe, Lists) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Tap("Entries/Shop");
  phone.Tap("MainSection/Cues");
  phone.Tap("Tabs/Standard");
  for (int i = 0; i < 4; ++i) phone.DragAt({640, 300}, {640, 600});
  RunFor(1s);
  phone.Photograph("probe/cues_end");
  std::cout << phone.Run([] { auto& s = *UIManager::instance->cueListScroll; auto& w = *s.object().Get<Widget>(); return std::vector<float>{s.content->Position().y, w.ScreenRect().y, w.ScreenRect().height}; })[0] << "\n";
  phone.Tap("ShopPage/Back");
  phone.Tap("MainSection/Social");
  for (int i = 0; i < 4; ++i) phone.DragAt({640, 300}, {640, 600});
  RunFor(1s);
  phone.Photograph("probe/avatars_end");
}
}
}
