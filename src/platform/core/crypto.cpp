/*
 * Wraps OpenSSL's ciphers, digests, Base64 and random source in functions that take and return
 * strings. Both AES calls bring their input to whole blocks, or refuse it, before RunAes works on
 * it. SecureToken passes its random bytes through HexEncode. Failures throw, except in
 * Base64Decode, where bad text is an expected case and gives an empty optional.
 */
#include "platform/core/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace lumen {
namespace {

constexpr size_t kAesBlock = 16;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

const EVP_CIPHER* CipherFor(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw std::invalid_argument("the cipher key must have 16, 24 or 32 bytes");
  }
}

// Works in place on its own copy of the blocks. Padding is off, so the output is exactly as long
// as the input, and no final call is needed because no partial block is ever held back. The
// callers must therefore pass a multiple of 16 bytes.
std::string RunAes(std::string blocks, std::string_view key, bool encrypt) {
  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free);
  int written = 0;
  if (!EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, Bytes(key), nullptr, encrypt) ||
      !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
      !EVP_CipherUpdate(context.get(), Buffer(blocks), &written, Bytes(blocks),
                        static_cast<int>(blocks.size()))) {
    throw std::runtime_error("the cipher failed");
  }
  return blocks;
}

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
  std::string digest(EVP_MD_get_size(kind), '\0');
  if (!EVP_Digest(bytes.data(), bytes.size(), Buffer(digest), nullptr, kind, nullptr)) {
    throw std::runtime_error("the digest failed");
  }
  return digest;
}

}  // namespace

std::string AesEncrypt(std::string_view plain, std::string_view key) {
  std::string blocks(plain);
  // Rounds up to whole blocks, and resize fills with zero bytes: 20 bytes become 35 / 16 * 16 =
  // 32, while 16 stay 16 and none stay none.
  blocks.resize((plain.size() + kAesBlock - 1) / kAesBlock * kAesBlock);
  return RunAes(std::move(blocks), key, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key) {
  if (cipher.size() % kAesBlock != 0) throw std::invalid_argument("the cipher text ends in a partial block");
  return RunAes(std::string(cipher), key, false);
}

std::string Md5(std::string_view bytes) { return Digest(bytes, EVP_md5()); }

std::string Sha256(std::string_view bytes) { return Digest(bytes, EVP_sha256()); }

std::string HexEncode(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // The byte must be unsigned, or values from 128 up would give a negative index. 0xAF gives "a"
  // and then "f".
  for (const unsigned char byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return text;
}

std::string Base64Encode(std::string_view bytes) {
  // The extra byte holds the terminating zero that EVP_EncodeBlock writes. Five bytes need 7 / 3 *
  // 4 = 8 letters, so 9 are reserved and the resize cuts them back to 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Buffer(text), Bytes(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); });
  // Counts from the first "=" to the end. Without one, find gives npos, min turns that into the
  // size, and the padding is 0.
  const size_t padding = digits.size() - std::min(digits.size(), digits.find('='));
  if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=')) return std::nullopt;

  std::string bytes(digits.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(Buffer(bytes), Bytes(digits), static_cast<int>(digits.size()));
  // EVP_DecodeBlock counts padding as decoded zero bytes and gives -1 for bad letters. "QQ=="
  // yields 3 bytes here, of which the padding of 2 is then cut off, leaving 1.
  if (written != static_cast<int>(bytes.size())) return std::nullopt;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

// The text is twice as long as the count: 24 bytes give 48 digits.
std::string SecureToken(int bytes) {
  std::string secret(bytes, '\0');
  if (RAND_bytes(Buffer(secret), bytes) != 1) throw std::runtime_error("no secure random source");
  return HexEncode(secret);
}

}  // namespace lumen
