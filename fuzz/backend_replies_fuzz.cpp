// The backend's replies: the envelope, and each kind of payload.

#include "config/mode.h"
#include "platform/core/assets.h"
#include "platform/core/json.h"
#include "profile/profile.h"
#include "services/respond.h"
#include "social/board.h"
#include "social/club_data.h"
#include "startup/app_config.h"
#include "target.h"

namespace lumen::fuzz {
namespace {

constexpr char kEnvelope[] = R"({"data":"{\"token\":\"a\"}","response_type":"200","scope":"","token":"b"})";

// It has the members that a row of a board and a member of a club need.
const std::string kPlayer = R"({"client_id":"1","name":"a","type":"t","level":1,"rank":2,"score":3,)"
                            R"("country":"any","group":"{}","avatar":""})";
const std::string kBoard = R"({"board_rewards":[1],"board":[)" + kPlayer + R"(],"client":)" + kPlayer + "}";
const std::string kClub =
    R"({"group_id":"1","name":"a","description":"d","location":"any","limit":5,"rank":0,"score":1,)"
    R"("status":"open","score_main":2,"data":{"options":{"scoreRequired":0,"LogoIcon":"l"},"invites":["2"],)"
    R"("requests":{"join":[)" +
    kPlayer + R"(]},"members":[)" + kPlayer + "]}}";

void ReadEnvelope(std::string_view text) {
  MaskTokens(text);
  const Respond reply = Respond::FromJson(text);
  reply.ToMaskedString();
  reply.ParseData();
}

void ReadProfile(std::string_view text) {
  const std::shared_ptr<Profile> profile = Profile::FromJson(text);
  profile->ClubName();
  profile->Copy()->ToJson("1.2.0", "Android");
}

std::string ExampleOffer(const Json& settings) {
  Json offer = Member(settings, "offers").at(0);
  for (const char* date : {"start_date", "end_date", "real_end_date"}) offer[date] = 60;
  return CompactJson(offer);
}

const std::vector<Reader>& Readers() {
  static const Json settings = Assets::ReadSettings("Backend");
  static const std::vector<Reader> readers = {
      {ReadEnvelope, kEnvelope},
      {ReadProfile, ExampleProfile()},
      {[](auto text) { AppConfig::FromJson(text)->ToJson(); }, CompactJson(Member(settings, "appConfig"))},
      {[](auto text) { Offer::FromJsonStore(text); }, ExampleOffer(settings)},
      {[](auto text) { Mode::FromJson(text)->ToJson(); }, CompactJson(Mode().ToJson())},
      {[](auto text) { ChallengeItem::FromJson(text); }, CompactJson(ChallengeItem().ToJson())},
      {[](auto text) { Board::FromJson(ParseJson(text), false, false); }, kBoard},
      {[](auto text) { ClubData::FromJson(ParseJson(text), true); }, kClub},
  };
  return readers;
}

}  // namespace

std::vector<std::string> Seeds() { return SeedsOf(Readers()); }

void Feed(std::string_view input) { FeedOneOf(Readers(), input); }

}  // namespace lumen::fuzz
