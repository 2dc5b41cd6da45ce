#pragma once

// Ciphers, digests and encodings. Bytes travel in std::string.

#include <optional>
#include <string>
#include <string_view>

namespace lumen {

// AES in ECB mode, the last block filled with zero bytes. The key has 16, 24 or 32 bytes.
// Both throw std::invalid_argument for another key; decrypting also for a partial block.
std::string AesEncrypt(std::string_view plain, std::string_view key);
// The zero fill stays at the end of the result.
std::string AesDecrypt(std::string_view cipher, std::string_view key);

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

// Lower case.
std::string HexEncode(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
// White space is skipped. Empty when the text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Hexadecimal text of that many bytes from the system's secure source.
std::string SecureToken(int bytes = 24);

}  // namespace lumen
