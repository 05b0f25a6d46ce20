// The name of a recording: the reversed, nibble-swapped name field of the
// header, the characters a name may hold, and the name a file gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tape/tape_format.h"

namespace tape {

inline constexpr std::size_t MaxTapeNameLength = 7;

using TNameField = std::array<std::uint8_t, NameFieldLength>;

// Blank, the signs 0x21..0x2F and 0x3A..0x40, the digits and the capital
// letters; not the quote, which would end the name in CLOAD "...".
bool IsTapeNameChar(std::uint8_t c);

// The name as it goes on tape: lower-case letters raised; nullopt with the
// reason in *why when it is too long or holds another character.
std::optional<std::string> CheckTapeName(std::string_view name, std::string* why);

// The field of a checked name.
TNameField EncodeNameField(std::string_view name);

// The name in a field read from tape; nullopt with the reason when the field
// is not one that a pocket computer writes.
std::optional<std::string> DecodeNameField(const TNameField& field, std::string* why);

// The name a program file gives: its name without directory and extension,
// upper-cased, each character outside the set replaced by a blank, without
// blanks at either end, cut to seven characters.
std::string DefaultTapeName(std::string_view path);

}  // namespace tape
