#pragma once

#include <string>
#include <string_view>

// The encrypted stored settings, under the services' key. What is not stored reads as empty text, or false.
namespace lumen::SecureStore {

std::string Text(std::string_view key);
void SetText(std::string_view key, std::string_view text);
bool Flag(std::string_view key);
void SetFlag(std::string_view key, bool flag);

}  // namespace lumen::SecureStore
