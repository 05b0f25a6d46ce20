// Code page 437, the character set of every byte string inside the program,
// mapped to and from Unicode for the terminal and for UTF-8 text files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// The Unicode code point shown for a code page 437 byte. Control bytes
// 0x00..0x1F and 0x7F map to their glyphs (0x00 to a blank), so no byte
// ever reaches a terminal as a control character.
char32_t Cp437ToUnicode(std::uint8_t b);

// The code page 437 byte for a code point, if the code page has one. Plain
// ASCII 0x20..0x7E maps to itself; the control glyphs map back to their byte.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// A plain ASCII stand-in for terminals without the glyph.
char Cp437AsciiFallback(std::uint8_t b);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t c);

// Converts a code page 437 byte string to UTF-8.
std::string Cp437ToUtf8(std::string_view s);

// Converts UTF-8 text to code page 437 bytes. Fails on malformed UTF-8 or a
// character the code page lacks; *bad then holds the byte offset at fault.
std::optional<std::string> Utf8ToCp437(std::string_view s, std::size_t* bad = nullptr);

// Decodes one UTF-8 sequence at s[pos]; advances pos. Returns nullopt on a
// malformed sequence (pos is then advanced by one byte).
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos);

}  // namespace sys
