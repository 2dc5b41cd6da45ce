#include "server/backend/limits.h"

#include "platform/core/text.h"
#include "server/backend/call.h"

namespace lumen::server {

void RequireShort(std::string_view member, const std::string& text, std::size_t longest) {
  // Each UTF-8 byte is at most one UTF-16 unit, so a short text needs no counting.
  if (text.size() > longest && ToUtf16(text).size() > longest) {
    throw Refusal(kBadRequest, std::string(member) + " is too long");
  }
}

std::string PlainName(std::string_view name) { return std::string(Trim(OneLine(name, name.size()))); }

}  // namespace lumen::server
