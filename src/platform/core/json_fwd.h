#pragma once

#include <nlohmann/json_fwd.hpp>

namespace lumen {

// Objects keep their members in the order of insertion.
using Json = nlohmann::ordered_json;

template <class Record>
class FieldTable;

}  // namespace lumen
