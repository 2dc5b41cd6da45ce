#include "support/lobby.h"
#include "support/play_test.h"
namespace lumen::test {
class Smoke : public PlayTest {};
TEST_F(Smoke, Menu) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Photograph("lobby/main_menu_en");
  phone.Tap("OneOnOne");
  WaitForPage(*this, phone, UIState::mode_1v1);
  phone.Photograph("lobby/modes_en");
}
}
