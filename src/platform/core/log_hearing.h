#pragma once

namespace lumen {

// The log's listeners hear every line even while the log is switched off, as a test that reports the whole
// log of a failed run wants. The log still reads as switched off.
void SetLogHeardWhole(bool heard);

}  // namespace lumen
