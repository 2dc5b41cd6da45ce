// What reaches the system beyond the simulation: encryption, stored settings, HTTP and the world's XML. The
// other processors' compilers come without those libraries, and a replayed shot needs none of them, so each
// of these stops the replay, naming itself, if it is ever called.

#include <stdexcept>
#include <string>

#include "fixedpoint/physics2d/serialization/world_serializer.h"
#include "platform/core/crypto.h"
#include "platform/core/database.h"
#include "platform/http/curl_exchange.h"

namespace lumen {
namespace {

[[noreturn]] void Unavailable(const char* what) {
  throw std::logic_error(std::string(what) + " is not part of a replayed shot");
}

}  // namespace

std::string AesEncrypt(std::string_view, std::string_view) { Unavailable("Encryption"); }
std::string AesDecrypt(std::string_view, std::string_view) { Unavailable("Decryption"); }
std::string Md5(std::string_view) { Unavailable("MD5"); }
std::string HexEncode(std::string_view) { Unavailable("Hexadecimal text"); }
std::string Base64Encode(std::string_view) { Unavailable("Base64"); }
std::optional<std::string> Base64Decode(std::string_view) { Unavailable("Base64"); }
std::string SecureToken(int) { Unavailable("A secure token"); }

bool DatabaseError::IsDamage() const { Unavailable("A database"); }
Database::Database(const std::filesystem::path&, Durability) : database_(nullptr, nullptr) {
  Unavailable("A database");
}
std::vector<Database::Row> Database::RunBound(const char*, std::initializer_list<Value>) {
  Unavailable("A database");
}
int64_t Database::Row::Integer(size_t) const { Unavailable("A database"); }
std::string Database::Row::Text(size_t) const { Unavailable("A database"); }

struct CurlExchange::State {};

CurlExchange::CurlExchange(const HttpRequest&) { Unavailable("HTTP"); }
CurlExchange::~CurlExchange() = default;
std::optional<HttpResponse>& CurlExchange::Result() { Unavailable("HTTP"); }
void CurlExchange::LoadAhead() {}
// No exchange can exist, so none is ever on the wire.
bool CurlExchange::AdvanceAll() { return false; }
void CurlExchange::WaitForTraffic(std::chrono::milliseconds) {}

namespace Keelson::Physics2D {
std::string WorldSerializer::Serialize(const World&) { Unavailable("The world's XML"); }
}  // namespace Keelson::Physics2D

}  // namespace lumen
