/*
 * Turns a text key into one byte per UTF-16 unit, runs the cipher with it in both directions, and
 * makes or fills up keys to the shortest length the cipher takes.
 */
#include "servicelib/crypt.h"

#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

constexpr std::size_t kShortestKey = 16;

// One byte for each character of the key text.
std::string KeyBytes(std::string_view key) {
  constexpr char16_t kLastAscii = 0x7F;
  std::string bytes;
  for (const char16_t unit : ToUtf16(key)) bytes += unit <= kLastAscii ? static_cast<char>(unit) : '?';
  return bytes;
}

}  // namespace

std::string Crypt::Encrypt(std::string_view plain, std::string_view key) {
  return AesEncrypt(plain, KeyBytes(key));
}

std::string Crypt::Decrypt(std::string_view bytes, std::string_view key) {
  std::string plain = AesDecrypt(bytes, KeyBytes(key));
  // Undoes the zero fill. When every byte is zero, npos + 1 wraps to 0 and the whole text is
  // erased.
  plain.erase(plain.find_last_not_of('\0') + 1);
  return plain;
}

std::string Crypt::GenerateKey() {
  std::string key;
  while (key.size() < kShortestKey) {
    // Skipping the letters of a hexadecimal token leaves evenly drawn digits.
    const char digit = SecureToken(1).front();
    if (digit <= '9') key += digit;
  }
  return key;
}

std::string Crypt::GenerateKey(std::string proposedKey, char padChar) {
  // Counts the key as the cipher will see it: "é" is two bytes in UTF-8 but one here.
  const std::size_t length = KeyBytes(proposedKey).size();
  if (length < kShortestKey) proposedKey.append(kShortestKey - length, padChar);
  return proposedKey;
}

}  // namespace lumen
