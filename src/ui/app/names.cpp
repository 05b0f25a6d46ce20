/*
 * Small helpers for default program names, free window numbers and paths.
 */
#include "ui/app/names.h"

#include "sys/paths.h"

namespace ui {

std::string NextNoName(std::uint8_t& counter) {
  std::string n = std::to_string(counter);
  if (n.size() == 1) n = "0" + n;
  counter = static_cast<std::uint8_t>(counter + 1);
  return "NONAME" + n + ".SBS";
}

int LowestFreeWindowNumber(std::uint16_t openWn) {
  // Bit k stands for window k + 1: with bits 0, 1 and 3 set, the result is 3.
  for (int k = 0; k <= 8; ++k)
    if (!(openWn & (1u << k))) return k + 1;
  return 0;
}

std::string GetPrgPath() { return sys::GetProgramDir(); }

std::string BareName(const std::string& path) {
  const sys::TPathParts p = sys::FSplit(path);
  return p.Name + p.Ext;
}

}  // namespace ui
