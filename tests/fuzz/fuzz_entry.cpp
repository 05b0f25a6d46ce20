// The libFuzzer entry point of one target; the build names the target.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::KOBALIN_FUZZ_TARGET(data, size);
}
