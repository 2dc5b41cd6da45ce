/*
 * Drives several clients of one room over a test network and checks what each one's component
 * records. A call, update or ownership change made on one client's view is expected at the others
 * once `Exchange` or `Pass` has run. Views of different clients correspond by number, 1 or 2.
 * `Join` attaches the views before asking for the room, so they are registered when its messages
 * come in.
 */
#include "platform/rooms/view.h"

#include <gmock/gmock.h>

#include "support/room_network.h"
#include "support/scene_test.h"

namespace lumen::test {
namespace {

using rooms::Target;
using testing::ElementsAre;
using testing::IsEmpty;

NAMED_ENUM(Spin, none, follow, draw);

// A component with two views, which writes down the calls that it gets.
class Receiver : public Component {
 public:
  void Attach(rooms::Client& client) {
    view = rooms::View::Add(*this, 1, client);
    view->Register("Say", this, &Receiver::Say);
    view->Register("Shot", this, &Receiver::Shot);
    view->Register("Fail", this, &Receiver::Fail);
    // `Order` shares its handler with `Say`, but the extra condition lets it run only when the
    // sender is ann.
    view->Register("Order", this, &Receiver::Say,
                   [](const rooms::Player& sender) { return sender.userId == "ann"; });
    otherView = rooms::View::Add(*this, 2, client);
    otherView->Register("Say", this, &Receiver::Count);
  }

  void Say(const rooms::Player& sender, const std::string& text) {
    calls.push_back(sender.userId + ": " + text);
  }
  void Count(int number) { calls.push_back(std::to_string(number)); }
  void Fail() { throw std::runtime_error("a failing receiver"); }
  void Shot(Vector2 power, Spin spin, const std::vector<bool>& flags, const std::vector<Vector3>& places) {
    calls.push_back(rooms::Value(rooms::ToValues(power, spin, flags, places)).ToString());
  }

  // Serves both directions: the writing side returns early, so `updatesRead` counts only the
  // updates that arrived.
  void Serialize(rooms::Stream& stream) {
    if (stream.IsWriting()) return stream.Write(position);
    position = stream.Read<float>();
    ++updatesRead;
  }

  Ref<rooms::View> view, otherView;
  std::vector<std::string> calls;
  float position = 0;
  int updatesRead = 0;
};

class RoomView : public SceneTest, protected RoomNetwork {
 protected:
  struct Member {
    RoomGuest& client;
    Receiver& receiver;
  };

  Member Join(const std::string& user) {
    Member member{Connect(user), Scene::Add(user).Add<Receiver>()};
    member.receiver.Attach(member.client);
    member.client.JoinOrCreateRoom("table", {.publishUserIds = true, .playerTtlMs = 10000}, "lobby");
    Exchange();
    return member;
  }

  // Initialised in declaration order, so reordering these members would change the places in
  // `Players()` that the tests use, and who controls the views without an owner.
  Member ann = Join("ann");
  Member bob = Join("bob");
  Member cy = Join("cy");
};

TEST_F(RoomView, CallsReachTheirTargetsInOrderAcrossViewsWithTheTrueSender) {
  // Disabling the component and hiding its object must not stop remote calls from reaching it.
  cy.receiver.SetEnabled(false);
  cy.receiver.object().SetActive(false);
  bob.receiver.view->Call("Say", bob.client.Players()[2], "to cy");
  bob.receiver.otherView->Call("Say", Target::others, 7);
  bob.receiver.view->Call("Say", Target::allViaServer, "to all");
  // Even the sender's own copy of an `allViaServer` call waits for the exchange, which keeps it in
  // line with the order the others see.
  EXPECT_THAT(bob.receiver.calls, IsEmpty());
  Exchange();
  EXPECT_THAT(ann.receiver.calls, ElementsAre("7", "bob: to all"));
  EXPECT_THAT(bob.receiver.calls, ElementsAre("bob: to all"));
  EXPECT_THAT(cy.receiver.calls, ElementsAre("bob: to cy", "7", "bob: to all"));
  EXPECT_THAT(cy.client.events, IsEmpty());
}

TEST_F(RoomView, CarriesVectorsEnumerationsAndArrays) {
  ann.receiver.view->Call("Shot", Target::others, Vector2{0.1f, -2}, Spin::draw, std::vector{true, false},
                          std::vector{Vector3{1, 2, 3}});
  Exchange();
  EXPECT_THAT(bob.receiver.calls, ElementsAre("[(0.1, -2), 2, [True, False], [(1, 2, 3)]]"));
}

TEST_F(RoomView, DropsBadCallsAndSurvivesAFailingReceiver) {
  log.Expect("a failing receiver");
  rooms::View& view = *cy.receiver.view;
  const rooms::PlayerPtr toBob = cy.client.Players()[1];
  view.Call("Whisper", toBob, "an unknown name");
  view.Call("Say", toBob, 7);
  view.Call("Say", toBob);
  view.Call("Say", toBob, "one", "too many");
  view.Call("Shot", toBob, Vector2(), 3, std::vector<bool>(), std::vector<Vector3>());
  view.Call("Order", toBob, "from the wrong player");
  view.Call("Fail", toBob);
  ann.receiver.view->Call("Order", *toBob, "obey");
  Exchange();
  EXPECT_THAT(bob.receiver.calls, ElementsAre("ann: obey"));
  // Six of cy's seven calls are dropped: the unknown name, three wrong argument lists for `Say`,
  // the spin of 3, which is past `draw` at 2, and the refused `Order`. `Fail` does run, and its
  // exception is logged instead.
  EXPECT_EQ(log.Count("Dropped the remote call"), 6);
}

TEST_F(RoomView, NothingIsKeptForAbsentPlayersOrHeardAfterLeaving) {
  // Taken while cy is still in the room, so that the last checks can call a player who has left.
  const rooms::PlayerPtr toCy = ann.client.Players()[2];
  bob.client.Disconnect();
  Exchange();
  ann.receiver.view->Call("Say", Target::others, "missed");
  // The call has already been made when cy leaves, and must not be heard afterwards.
  cy.client.LeaveRoom();
  bob.client.Connect();
  Exchange();
  bob.client.RejoinRoom("table");
  Exchange();
  EXPECT_TRUE(bob.client.InRoom());
  EXPECT_THAT(bob.receiver.calls, IsEmpty());
  EXPECT_THAT(cy.receiver.calls, IsEmpty());
  EXPECT_FALSE(ann.receiver.view->Call("Say", toCy, "gone"));
  EXPECT_FALSE(ann.receiver.view->Call("Say", rooms::PlayerPtr(), "nobody"));
  EXPECT_FALSE(cy.receiver.view->Call("Say", Target::others, "outside"));
}

TEST_F(RoomView, OwnershipMovesOnlyWithTheControllersConsent) {
  ann.client.Heard();
  EXPECT_TRUE(ann.receiver.view->IsMine() && !ann.receiver.view->Owner());
  // Without `allowsTakeover` a request only notifies ann; the view stays hers to give until
  // `TransferOwnership`.
  bob.receiver.view->RequestOwnership();
  Pass(1);
  EXPECT_EQ(ann.client.Heard(), "ownership wanted by 2");
  EXPECT_FALSE(bob.receiver.view->IsMine());

  ann.receiver.view->TransferOwnership(*ann.client.Players()[1]);
  Exchange();
  EXPECT_TRUE(bob.receiver.view->IsMine() && !ann.receiver.view->IsMine() &&
              ann.receiver.otherView->IsMine());
  EXPECT_EQ(Join("dee").receiver.view->Owner()->userId, "bob");

  bob.receiver.view->allowsTakeover = true;
  cy.receiver.view->RequestOwnership();
  Pass(1);
  EXPECT_TRUE(cy.receiver.view->IsMine());
  cy.client.LeaveRoom();
  Exchange();
  EXPECT_TRUE(ann.receiver.view->IsMine());
}

TEST_F(RoomView, StreamsFromTheControllerAtTheSetRate) {
  for (Member* member : {&ann, &bob}) member->receiver.view->Observe(&member->receiver, &Receiver::Serialize);
  ann.receiver.position = 4.5f;
  // 200 frames of 0.02 seconds make 4 seconds, and 15 updates a second make about 60; the
  // tolerance of 2 covers where the first and last fall.
  for (int frame = 0; frame < 200; ++frame) {
    now += 0.02;
    Exchange();
  }
  EXPECT_EQ(bob.receiver.position, 4.5f);
  EXPECT_NEAR(bob.receiver.updatesRead, 4 * 15, 2);
  EXPECT_EQ(ann.receiver.updatesRead, 0);
}

}  // namespace
}  // namespace lumen::test
