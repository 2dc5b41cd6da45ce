/*
 * Checks how a player's record is written, read back and cut down for others. Most tests start
 * from Veteran(), which builds a new filled profile on each call, so a test may change its own
 * freely. The offline form is the one the reader accepts and the one a copy is compared by; the
 * full, matchmaking and room forms each carry a different part of the profile. Data and
 * ChallengeItem are then read on their own, with nulls, missing members and values out of range.
 */
#include <gmock/gmock.h>

#include "economy/achievement.h"
#include "economy/item_box.h"
#include "economy/mission.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "profile/profile.h"
#include "support/log_watch.h"

namespace lumen {
namespace {

// Lists the keys in the order they are stored, so comparing the result checks the order as well as
// the names.
std::string KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& member : object.items()) keys.push_back(member.key());
  return Join(keys, " ");
}

// A profile with something in every list.
std::shared_ptr<Profile> Veteran() {
  auto profile = std::make_shared<Profile>();
  profile->name = "سارا";
  profile->client_id = "p1";
  profile->token = "secret";
  // 2^53 + 1, the first whole number a double cannot hold. Read through a double it would come
  // back ending in 992.
  profile->coin = profile->validated_coins = 9'007'199'254'740'993;
  profile->invited = 4;
  profile->group.groups = {{"c1", "Night Owls"}};

  Data& data = profile->data;
  data.country = "ir";
  data.spinCount = 2;
  data.gamesWon = 4;
  data.totalGamePlayed = 7;
  data.cue->name = "Ash";
  data.cue->upgradeLevels = {{.force = 1, .chargePrice = 100}, {.force = 2, .chargePrice = 250}};
  data.cue->currentUpgradeLevel = 1;
  // All three places share one cue object, so a change to data.cue shows in the lists too.
  data.cues = data.prePurchasedCues = {data.cue};
  data.trophies = {{.name = "Oak", .need = 3, .earned = 1}};
  data.avatars = {data.avatar};
  data.chats = {{.name = "Polite", .chats = {"Good shot"}}};
  data.missions = {std::make_shared<Mission>()};
  data.missions[0]->rewardBases = {{.threshold = 5, .prizes = {{.type = Itemtype::box, .count = 1}}}};
  data.achievements = {std::make_shared<Achievement>()};
  data.challengesReceived = {{.client_id = "p2", .bet = 500}};
  data.inventoryItems = {{.name = "Gift", .offer = {.startDate = 12}}};
  data.lastOpponents = {"p2"};

  auto box = std::make_shared<ItemBox>();
  box->receiveType = ReceiveType::friend_;
  // Too large for 32 bits, so a narrower end time would be noticed.
  box->openTimer->end = 5'000'000'000;
  // The item carries a whole cue as JSON text inside a string.
  box->items = {{.type = Itemtype::cue, .extra = CompactJson(data.cue->ToJson())}};
  data.boxes = {box};
  data.timers = {box->openTimer};
  return profile;
}

TEST(ProfileJson, TheOfflineFormCarriesEverythingBack) {
  const auto profile = Veteran();
  const auto copy = profile->Copy();

  // Comparing the texts covers each member of the offline form; the checks below name the values
  // most easily lost.
  EXPECT_EQ(CompactJson(copy->ToJsonOffline("1", "Android")),
            CompactJson(profile->ToJsonOffline("1", "Android")));
  EXPECT_EQ(copy->coin, 9'007'199'254'740'993);
  EXPECT_EQ(copy->invited, 4);
  EXPECT_EQ(copy->ClubName(), "Night Owls");
  // The price follows the current level: index 1 picks 250, not the 100 of the first level.
  EXPECT_EQ(copy->data.cue->chargePrice(), 250);
  EXPECT_EQ(copy->data.boxes.at(0)->openTimer->end, 5'000'000'000);
  EXPECT_EQ(CueParameters::FromJson(*copy->data.boxes[0]->items.at(0).extra)->name, "Ash");
  // Compares pointers: the copy must have a cue of its own, or changing one profile would change
  // the other.
  EXPECT_NE(copy->data.cue, profile->data.cue);
}

TEST(ProfileJson, EachFormHasItsKeysInOrder) {
  const auto profile = Veteran();
  EXPECT_EQ(
      KeysOf(profile->ToJson("1", "Android")),
      "name email client_id google_id token status score score_event coin validated_coins cash avatar xp "
      "clubIconName country rankType winSteak tournomentsWon tournomentsPlayed totalGamePlayed ballsPoted "
      "totalWinning gamesWon hallWins boxOpened winPercentage spinCount scratchCount lastScratchItems "
      "challengeSchedule challengesRequested challengesReceived vip cue cues prePurchasedCues trophies "
      "timers "
      "boxes highestTrophy avatars chats missions achievements lastOpponents creditedRewards exposed_data version "
      "platform "
      "rank isProMemeber group console");
  EXPECT_EQ(
      KeysOf(profile->ToJsonOffline("1", "Android")),
      "name email client_id google_id token status country score score_event coin validated_coins cash data "
      "exposed_data version platform rank isProMemeber group invited invite_code");
  // The form for matchmaking has neither the token nor the email.
  EXPECT_EQ(KeysOf(profile->ToJsonMatchmaking()),
            "actorId name client_id google_id score score_event coin validated_coins cash data group rank "
            "isProMemeber");
}

TEST(ProfileJson, ValuesKeepTheirWireForms) {
  using testing::HasSubstr;
  // Nothing has been set here, and the empty values differ on purpose in form: the name and the
  // requests are null, the email is an empty string and the invites an empty list.
  const std::string fresh = CompactJson(Profile().ToJson("1", "Android"));
  EXPECT_THAT(fresh, HasSubstr(R"({"name":null,"email":"",)"));
  EXPECT_THAT(fresh, HasSubstr(R"("group":{"requests":null,"invites":[],"groups":[]})"));

  const std::string veteran = CompactJson(Veteran()->ToJson("1", "Android"));
  // 4 wins in 7 games are 57.1%, written as the whole number with a decimal point. The charge
  // price appears both as a number and as a string, and the cue held as text in the item is
  // written as an object.
  for (const char* piece : {R"("winPercentage":57.0)", R"("chargePrice":250,)", R"("chargePrice":"250")",
                            R"("receiveType":"friend")", R"("extra":{"id")", R"("highestTrophy":"Oak")"}) {
    EXPECT_THAT(veteran, HasSubstr(piece));
  }
}

TEST(ProfileJson, OtherPlayersNeverGetTheToken) {
  const auto profile = Veteran();
  EXPECT_THAT(CompactJson(WriteJson(profile)), testing::Not(testing::HasSubstr("secret")));

  const auto seen = Profile::FromHashtable(profile->ToHashtable());
  // Equality holds although the token and the cue list did not travel, so it must not be taken for
  // a comparison of every member.
  EXPECT_EQ(*seen, *profile);
  EXPECT_EQ(seen->token, "");
  EXPECT_EQ(seen->data.cue->name, "Ash");
  // Only the cue in use goes to the room, not the list of owned ones.
  EXPECT_EQ(seen->data.cues.size(), 0u);
}

// The room carries what a player says of itself, and that is shown and kept by the others.
TEST(ProfileJson, AnotherPlayersProfileIsHeldToWhatAGameWouldSend) {
  const auto profile = Veteran();
  // The line breaks in front are removed before the name is cut to 32 characters; cut first,
  // nothing of the x's would be left.
  profile->name = std::string(5000, '\n') + std::string(60'000, 'x');
  // A link that is too long is dropped whole, as a shortened one would no longer lead to the
  // picture.
  profile->data.avatar->iconLink = "http://pictures/" + std::string(10'000, 'a');
  profile->data.cue->name = "Ash\r\nAsh";
  const auto seen = Profile::FromHashtable(profile->ToHashtable());
  EXPECT_EQ(seen->name, std::string(32, 'x'));
  EXPECT_EQ(seen->data.avatar->iconLink, "");
  // Inside a name each control character becomes a space, so the pair leaves two.
  EXPECT_EQ(seen->data.cue->name, "Ash  Ash");

  profile->client_id = std::string(50'000, '7');
  // An overlong id is refused and not shortened, since a shortened id would no longer be this
  // player's.
  EXPECT_THROW(Profile::FromHashtable(profile->ToHashtable()), JsonError);
}

TEST(ProfileJson, TheReaderTakesCountryAndValidatedCoinsFromTheTopLevel) {
  Json json = Veteran()->ToJsonOffline("1", "Android");
  // Without the top-level member the country becomes "any", and Veteran's "ir" does not come
  // through from elsewhere.
  json.erase("country");
  json["coin"] = 500;
  json["validated_coins"] = 20;
  json["ab_test"] = {{"B", "blue"}};

  const auto profile = Profile::FromJson(CompactJson(json));
  EXPECT_EQ(profile->data.country, "any");
  // The validated coins are taken from coin: 500, not the 20 written under their own name.
  EXPECT_EQ(profile->validated_coins, 500);
  EXPECT_EQ(profile->ab_test.b, "blue");
}

TEST(ProfileJson, TheReaderRefusesAnIncompleteProfile) {
  const Json whole = Veteran()->ToJsonOffline("1", "Android");
  for (const char* path : {"/data", "/data/avatar", "/data/avatar/prizeType", "/group", "/group/groups"}) {
    const Json::json_pointer member(path);
    Json json = whole;
    // Takes one member at a time out of a fresh copy, so each refusal is due to that member alone.
    json[member.parent_pointer()].erase(member.back());
    EXPECT_THROW(Profile::FromJson(CompactJson(json)), JsonError) << path;
  }
  EXPECT_THROW(Profile::FromJson("[]"), JsonError);
  // The full form is not meant for this reader: it spreads the data over the top level and has no
  // "data" member.
  EXPECT_THROW(Profile::FromJson(CompactJson(Veteran()->ToJson("1", "Android"))), JsonError);
}

TEST(DataJson, NullsAndBadIndicesFromOutsideLeaveAUsableRecord) {
  const Data data =
      Data::FromJson(R"({"AVATAR": null, "cue": null, "missions": null, "timers": [null], "coinBalance": 3,
      "boxes": [{"openTimer": null}], "challengeSchedule": {"avatar": null},
      "cues": [null, {"currentUpgradeLevel": 7, "upgradeLevels": [{}, {}], "price": "40"}, {"currentUpgradeLevel": -1}]})");

  EXPECT_TRUE(data.avatar && data.cue && data.boxes.at(0)->openTimer && data.challengeSchedule.avatar);
  // A null inside a list is dropped, so of the three cues below two remain.
  EXPECT_TRUE(data.timers.empty());
  ASSERT_EQ(data.cues.size(), 2u);
  // The level is held to the list: 7 with two levels becomes 1, the last index, and -1 becomes 0.
  EXPECT_EQ(data.cues[0]->currentUpgradeLevel, 1);
  EXPECT_EQ(data.cues[0]->price, 40);
  EXPECT_EQ(data.cues[1]->currentUpgradeLevel, 0);
  EXPECT_EQ(data.coinBalance, 3);
  // The coin balance is read when it comes from outside but never written back.
  EXPECT_FALSE(data.ToJson().contains("coinBalance"));
}

TEST(Data, DerivesItsStatistics) {
  Data data;
  // Halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38. No
  // games give 0 without a division, and 5 of 2 is capped at 100.
  for (const auto& [won, played, percentage] :
       {std::tuple(0, 0, 0), {7, 9, 78}, {1, 8, 12}, {3, 8, 38}, {5, 2, 100}}) {
    data.gamesWon = won;
    data.totalGamePlayed = played;
    EXPECT_EQ(data.winPercentage(), percentage) << won << " of " << played;
  }

  data.trophies = {
      {.name = "a", .vipPoint = 3, .earned = 2}, {.name = "b", .earned = 1}, {.name = "c", .vipPoint = 5}};
  // The last trophy in the list that was earned counts, so b comes before a, which was earned
  // twice, and c is passed over.
  EXPECT_EQ(data.highestTrophy(), "b");
  EXPECT_EQ(data.TotalVip(), 9);
}

TEST(ChallengeItem, TheFullFormNeedsEveryMember) {
  const Json whole = ChallengeItem{.client_id = "p2", .schedule = {.offset = 3.5f}}.ToJson();
  EXPECT_EQ(ChallengeItem::FromJson(CompactJson(whole)).schedule.offset, 3.5f);

  // Goes through the members actually written, so one added to the form later is tested as well.
  for (const auto& member : whole.items()) {
    Json json = whole;
    json.erase(member.key());
    EXPECT_THROW(ChallengeItem::FromJson(CompactJson(json)), JsonError) << member.key();
  }
  Json json = whole;
  json["schedule"] = 5;
  EXPECT_THROW(ChallengeItem::FromJson(CompactJson(json)), JsonError);
}

TEST(ChallengeItem, TravelsAsPushData) {
  const ChallengeItem sent{
      .client_id = "p2", .room = "p2:p1", .type = "hall_challenge", .bet = 500, .rank = 12};
  // This conversion throws if any value is not a string, so it also checks that the simple form
  // holds nothing but strings.
  auto data = sent.ToSimpleJson().get<std::map<std::string, std::string>>();
  EXPECT_EQ(data.at("avatar_iconLink"), "");
  EXPECT_EQ(ChallengeItem::FromPushData(data).ToSimpleJson(), sent.ToSimpleJson());

  // A rank out of range and a missing one fail with the same exception, so a caller has one kind
  // to catch.
  data["rank"] = "40000";
  EXPECT_THROW(ChallengeItem::FromPushData(data), std::invalid_argument);
  data.erase("rank");
  EXPECT_THROW(ChallengeItem::FromPushData(data), std::invalid_argument);
}

}  // namespace
}  // namespace lumen
