// What the game finds in its stored settings: the cipher's wrapping, and the records inside it.

#include "match/room.h"
#include "platform/core/json.h"
#include "profile/profile.h"
#include "servicelib/crypt.h"
#include "servicelib/utils.h"
#include "target.h"

namespace lumen::fuzz {
namespace {

constexpr char kKey[] = "0123456789abcdef";

void Unwrap(std::string_view text) { Utils::ToUTF8(Crypt::Decrypt(Utils::Base64Decode(text), kKey)); }

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {Unwrap, Utils::Base64Code(Crypt::Encrypt("True", kKey))},
      {[](auto text) { Profile::FromJson(text)->ToJsonOffline("1.2.0", "Android"); }, ExampleProfile()},
      {[](auto text) { Room::FromJson(text)->ToJson(); }, ExampleRoom()},
      {[](auto text) { Match::FromJson(text)->GetWinner(); }, CompactJson(Match().ToJson())},
  };
  return readers;
}

}  // namespace

std::vector<std::string> Seeds() { return SeedsOf(Readers()); }

void Feed(std::string_view input) { FeedOneOf(Readers(), input); }

}  // namespace lumen::fuzz
