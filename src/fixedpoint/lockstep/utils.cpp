/*
 * Hashes a text by its UTF-16 units, low byte first whatever the machine's own byte order, so that
 * peers agree.
 */
#include "fixedpoint/lockstep/utils.h"

#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace lumen::Keelson::Utils {

std::string GetMd5Sum(std::string_view text) {
  std::string bytes;
  for (const char16_t unit : ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return ToUpper(HexEncode(Md5(bytes)));
}

}  // namespace lumen::Keelson::Utils
