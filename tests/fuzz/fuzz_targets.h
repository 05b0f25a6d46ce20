// The fuzz targets as plain functions, so libFuzzer and the corpus replay
// test drive exactly the same code. Each returns 0; a broken property aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using TFuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

int FuzzProgramFile(const std::uint8_t* data, std::size_t size);
int FuzzMemoryImage(const std::uint8_t* data, std::size_t size);
int FuzzCodec(const std::uint8_t* data, std::size_t size);
int FuzzTextImport(const std::uint8_t* data, std::size_t size);
int FuzzResourceFile(const std::uint8_t* data, std::size_t size);
int FuzzDownload(const std::uint8_t* data, std::size_t size);

struct TFuzzTargetInfo {
  std::string_view Name;  // also the corpus folder's name
  TFuzzTarget Run;
};

inline constexpr TFuzzTargetInfo FuzzTargets[] = {
    {"progfile", FuzzProgramFile}, {"memimage", FuzzMemoryImage}, {"codec", FuzzCodec},
    {"import", FuzzTextImport},    {"resfile", FuzzResourceFile}, {"download", FuzzDownload},
};

}  // namespace fuzz
