// libFuzzer target for the input decoder: any bytes at any pace decode
// without a crash, and no escape byte leaks out as text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tv/backend/input_decoder.h"
#include "tv/backend/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tv::TInputDecoder d;
  std::int64_t now = 0;
  // 0xFE stands for a pause long enough to resolve anything pending, so the
  // fuzzer explores time-outs too.
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFE) {
      now += 100;
      d.Timeout(now);
    } else {
      d.Feed(data[i], ++now);
    }
  }
  d.Timeout(now + 1000);
  tv::TInputEvent ev;
  while (d.Next(ev)) {
    if (ev.What == tv::TInputEvent::Key && ev.CharCode == 0x1B && ev.KeyCode != tv::kbEsc) std::abort();
    if (ev.X < 0 || ev.Y < 0) std::abort();
  }
  if (d.Waiting()) std::abort();
  return 0;
}
