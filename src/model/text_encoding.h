// The encodings of text files: code page 437 bytes as the program holds
// them, or UTF-8 as Linux users write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace model {

enum class TTextEncoding { Cp437, Utf8 };

// How a text file to import is read: as it says, or as DetectEncoding finds.
enum class TImportEncoding { Detect, Cp437, Utf8 };

// UTF-8 when text (after a byte-order mark) is valid UTF-8 holding at least
// one multi-byte sequence; code page 437 otherwise.
TTextEncoding DetectEncoding(std::string_view text);

// text without a leading UTF-8 byte-order mark.
std::string_view SkipByteOrderMark(std::string_view text);

// Code page 437 text in the encoding; the bytes CR and LF included, every
// byte is converted, so callers convert a row at a time.
std::string EncodeText(std::string_view cp437, TTextEncoding encoding);

// The names in settings files and on the command line: "cp437", "utf8".
std::string_view EncodingName(TTextEncoding encoding);
std::optional<TTextEncoding> EncodingFromName(std::string_view name);

}  // namespace model
