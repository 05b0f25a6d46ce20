// Reading and writing the link settings file.
#include "ui/app/kom_config.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "sys/files.h"
#include "tv/objects/data_record.h"

namespace ui {
namespace {

// Settings files are a few dozen bytes; anything much larger is not ours
// and is not read at all.
constexpr std::uint64_t MaxConfigBytes = 64 * 1024;

// The result is a view into the caller's text, so it lives no longer than that. A carriage return
// is dropped only at the end, which lets files with CRLF line ends parse alike.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Six digits at most keep the value below 1000000, so it cannot overflow. The end check refuses
// trailing characters, but v may be changed by then: "12x" leaves 12 in it and returns false.
bool ParseNumber(std::string_view s, std::uint32_t& v) {
  if (s.empty() || s.size() > 6) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool ValidKomPort(int port) { return port >= 1 && port <= KomSimPort; }

std::string KomPortName(int port) { return port == KomSimPort ? "Simulation" : "LPT" + std::to_string(port); }

// An ALSA device name: printable, without blanks at either end.
bool ValidAudioDevice(std::string_view s) {
  if (s.empty() || s.size() > 200) return false;
  // Without the cast, bytes from 0x80 up would compare as negative where char is signed, and be
  // refused as control characters.
  for (const char ch : s)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
  return true;
}

// Port, timeout and audio are written each time, the other known keys only when they differ from
// the default. ParseKomConfig fills in the same defaults for missing keys, so changing a default
// changes what existing files mean.
std::string FormatKomConfig(const TKomConfig& c) {
  std::string port = c.Port == KomSimPort ? std::string("sim") : std::to_string(c.Port);
  std::string text =
      "# Kobalin link settings\nport=" + port + "\ntimeout=" + std::to_string(c.TimeOut) + "\naudio=" + c.Audio + "\n";
  // The default encoding of text files is left out, as in files of
  // earlier versions.
  if (c.Text != model::TTextEncoding::Cp437) text += "text=" + std::string(model::EncodingName(c.Text)) + "\n";
  // So are the default print command and time-out.
  if (c.Print != TKomConfig().Print) text += "print=" + c.Print + "\n";
  if (c.PrintTimeOut != TKomConfig().PrintTimeOut) text += "printtimeout=" + std::to_string(c.PrintTimeOut) + "\n";
  for (const auto& [key, value] : c.Other) text += key + "=" + value + "\n";
  return text;
}

namespace {

// One known key's value into r; false when the value is damaged.
bool TakeSetting(std::string_view key, std::string_view value, TKomConfig& r) {
  // r is assigned only after a value has passed its check, so a damaged one leaves the default
  // standing.
  std::uint32_t v = 0;
  if (key == "port") {
    if (value == "sim") {
      r.Port = KomSimPort;
      return true;
    }
    // "4" is refused here although KomSimPort is 4: in the file the simulation is written as "sim"
    // only.
    if (!ParseNumber(value, v) || v < 1 || v > 3) return false;
    r.Port = static_cast<std::uint8_t>(v);
  } else if (key == "timeout") {
    if (!ParseNumber(value, v) || v < 1 || v > 65535) return false;
    r.TimeOut = static_cast<std::uint16_t>(v);
  } else if (key == "audio") {
    if (!ValidAudioDevice(value)) return false;
    r.Audio = std::string(value);
  } else if (key == "text") {
    const auto e = model::EncodingFromName(value);
    if (!e) return false;
    r.Text = *e;
  } else if (key == "print") {
    if (value.empty()) return false;
    r.Print = std::string(value);
  } else if (key == "printtimeout") {
    if (!ParseNumber(value, v) || v < 1 || v > MaxPrintTimeOut) return false;
    r.PrintTimeOut = v;
  }
  return true;
}

// This list must match the keys TakeSetting handles. A key missing here would go to Other and
// never reach TakeSetting.
bool Known(std::string_view key) {
  for (std::string_view k : {"port", "timeout", "audio", "text", "print", "printtimeout"})
    if (key == k) return true;
  return false;
}

}  // namespace

bool ParseKomConfig(std::string_view text, TKomConfig& c) {
  // Parsing starts from fresh defaults and c is replaced as a whole at the end, even when the
  // result is false.
  TKomConfig r;
  std::vector<std::string_view> seen;
  bool port = false, timeOut = false;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    // A last line without a newline leaves an empty view, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' separates, so a value may itself contain one.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key.empty()) continue;
    if (!Known(key)) {
      // Repeated unknown keys are all kept, in file order. Comment lines were skipped above and do
      // not come back when the settings are saved.
      r.Other.emplace_back(std::string(key), std::string(value));
      continue;
    }
    // A known key counts once, at its first line.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    // The key is noted before its value is checked, so a damaged first line still counts. "port=9"
    // followed by "port=2" leaves port 1 and makes the result false.
    seen.push_back(key);
    const bool sound = TakeSetting(key, value, r);
    if (key == "port") port = sound;
    if (key == "timeout") timeOut = sound;
  }
  c = r;
  return port && timeOut;
}

TKomConfig ReadKomConfig(const std::string& path) {
  TKomConfig c;
  // A named pipe or a device of that name must not hang the start-up.
  const sys::TReadResult text = sys::ReadFile(path, MaxConfigBytes);
  if (!text) return TKomConfig{};
  // The result is not needed here, because a missing or damaged setting already has its default in
  // c.
  ParseKomConfig(*text.Data, c);
  return c;
}

bool SaveKomConfig(const std::string& path, const TKomConfig& c, std::string* error) {
  const sys::TWriteResult r = sys::WriteFileSafely(path, FormatKomConfig(c));
  if (!r.Ok() && error) *error = r.Reason;
  return r.Ok();
}

void EncodeTextConfRec(model::TTextEncoding encoding, std::uint8_t* rec) {
  tv::PutRecWord(rec, encoding == model::TTextEncoding::Utf8 ? 1 : 0);
}

model::TTextEncoding DecodeTextConfRec(const std::uint8_t* rec) {
  return tv::GetRecWord(rec) == 1 ? model::TTextEncoding::Utf8 : model::TTextEncoding::Cp437;
}

void EncodeKomConfRec(const TKomConfig& c, std::uint8_t* rec) {
  // Ports 1 to 4 become button indices 0 to 3; an invalid port shows as the first button.
  tv::PutRecWord(rec, static_cast<std::uint16_t>(ValidKomPort(c.Port) ? c.Port - 1 : 0));
  tv::PutRecWord(rec + 2, c.TimeOut);
}

bool DecodeKomConfRec(const std::uint8_t* rec, TKomConfig& c) {
  // The sum is an int, so a word of 65535 gives 65536 and is refused instead of wrapping to 0. On
  // refusal c stays untouched; on success only port and factor change.
  const int port = tv::GetRecWord(rec) + 1;
  const std::uint16_t t = tv::GetRecWord(rec + 2);
  if (!ValidKomPort(port) || t == 0) return false;
  c.Port = static_cast<std::uint8_t>(port);
  c.TimeOut = t;
  return true;
}

}  // namespace ui
