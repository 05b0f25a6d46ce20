// What the monkey draws from: the keys the program and its views know, and
// the command table of the application.
#pragma once

#include <cstdint>
#include <span>

namespace monkey {

std::span<const std::uint16_t> MonkeyKeys();
std::span<const std::uint16_t> MonkeyCommands();

}  // namespace monkey
