/*
 * Builds and throws the error for an empty Ref, outside the template header.
 */
#include "platform/core/ref.h"

#include <stdexcept>

#include "platform/core/text.h"

namespace lumen {

void ThrowEmptyRef(const std::type_info& refType) {
  throw std::logic_error("use of an empty " + TypeName(refType));
}

}  // namespace lumen
