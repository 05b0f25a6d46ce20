// Recognizing and converting the encodings of text files.
#include "model/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "sys/cp437.h"

namespace model {

namespace {
// Tells UTF-8 text from code page 437 text, encodes text for output and maps the encodings to
// their names and back. Detection skips the byte-order mark first, so the mark alone does not make
// a text UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string_view SkipByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

TTextEncoding DetectEncoding(std::string_view text) {
  text = SkipByteOrderMark(text);
  bool multiByte = false;
  for (std::size_t pos = 0; pos < text.size();) {
    // Plain ASCII is the common case: 32 bytes at a time, then eight,
    // without decoding.
    if (pos + 32 <= text.size()) {
      std::uint64_t w[4];
      std::memcpy(w, text.data() + pos, sizeof w);
      // One byte of 0x80 or more sets a high bit in the combined word; the smaller steps below
      // then find it.
      if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL) == 0) {
        pos += 32;
        continue;
      }
    }
    std::uint64_t word = 0;
    if (pos + 8 <= text.size()) {
      std::memcpy(&word, text.data() + pos, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        pos += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    // On success the decoder moves pos past the sequence, which keeps the loop going. A single
    // invalid sequence decides for the whole text.
    if (!sys::DecodeUtf8(text, pos)) return TTextEncoding::Cp437;
    multiByte = true;
  }
  // Pure ASCII and empty text end here as Cp437.
  return multiByte ? TTextEncoding::Utf8 : TTextEncoding::Cp437;
}

std::string EncodeText(std::string_view cp437, TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf8 ? sys::Cp437ToUtf8(cp437) : std::string(cp437);
}

std::string_view EncodingName(TTextEncoding encoding) { return encoding == TTextEncoding::Utf8 ? "utf8" : "cp437"; }

std::optional<TTextEncoding> EncodingFromName(std::string_view name) {
  if (name == "cp437") return TTextEncoding::Cp437;
  if (name == "utf8") return TTextEncoding::Utf8;
  return std::nullopt;
}

}  // namespace model
