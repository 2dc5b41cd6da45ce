#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumen {

// The cipher of request bodies and stored settings: AES in ECB mode over the zero-filled bytes. The backend
// and existing stores fix this format; it has no IV or checksum, and is no substitute for https.
// Both directions throw unless the key has 16, 24 or 32 characters.
class Crypt {
 public:
  static constexpr std::size_t BLOCK_SIZE = 16;

  static std::string Encrypt(std::string_view plain, std::string_view key);
  // Drops trailing zero bytes. Throws unless the bytes are whole blocks.
  static std::string Decrypt(std::string_view bytes, std::string_view key);

  // Sixteen random digits.
  static std::string GenerateKey();
  // Fills a short key up to sixteen characters.
  static std::string GenerateKey(std::string proposedKey, char padChar);
};

}  // namespace lumen
