#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fixedpoint/trackable.h"

namespace lumen::Keelson::Utils {

// The MD5 of the text's UTF-16LE bytes, as 32 upper-case hexadecimal digits: the form that peers compare.
std::string GetMd5Sum(std::string_view text);

inline std::span<const MemberInfo> GetMembersInfo(const Trackable& object) { return object.Members(); }

}  // namespace lumen::Keelson::Utils
