// The settings kept in Kobalin.kcf in the current directory: the printer
// port (1 to 3) or the simulated pocket computer, the time-out factor, the
// ALSA sound device of the cassette link, the encoding of text files, the
// print command and how long a print may run before the program offers to
// cancel it. A small text file of "key=value" lines; keys this program does
// not know are kept as they are, and a damaged value is read as its
// default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/text_encoding.h"

namespace ui {

// The port number that stands for the simulated pocket computer.
inline constexpr std::uint8_t KomSimPort = 4;
// The simulated pocket computer's memory, in the current directory.
inline constexpr std::string_view SimMemFile = "SHARP.MEM";

struct TKomConfig {
  TKomConfig() = default;
  // The link settings with the other settings at their defaults.
  TKomConfig(std::uint8_t port, std::uint16_t timeOut) : Port(port), TimeOut(timeOut) {}

  std::uint8_t Port = 1;          // 1..3 printer port, KomSimPort simulated
  std::uint16_t TimeOut = 10;     // time-out factor, 1..65535
  std::string Audio = "default";  // ALSA device for playing and recording
  // The encoding of the text export and the printout ("text=cp437|utf8").
  model::TTextEncoding Text = model::TTextEncoding::Cp437;
  // The print command, run without a shell, its arguments split at blanks.
  std::string Print = "lp";
  std::uint32_t PrintTimeOut = 60;  // seconds, 1..MaxPrintTimeOut
  // Lines of keys that a later version or another tool added, in order.
  std::vector<std::pair<std::string, std::string>> Other;

  friend bool operator==(const TKomConfig&, const TKomConfig&) = default;
};

// The longest print time-out taken: a day.
inline constexpr std::uint32_t MaxPrintTimeOut = 86400;

bool ValidKomPort(int port);
// What the status line calls a link open on port: "LPT1" to "LPT3", or
// "Simulation" for the simulated pocket computer.
std::string KomPortName(int port);
bool ValidAudioDevice(std::string_view s);
// The settings' text form.
std::string FormatKomConfig(const TKomConfig& c);
// The settings in text. Each known key counts at its first line; one that
// is missing or whose value is damaged (out of range, not a number, not a
// device name) is its default; lines without a key are passed over.
// Unknown keys are kept in Other. True when port and factor were both
// there and sound.
bool ParseKomConfig(std::string_view text, TKomConfig& c);

// The file's settings, each its default where the file lacks it or its
// value is damaged; all defaults (port 1, factor 10) when the file is
// missing, larger than 64 KiB or not a regular file.
TKomConfig ReadKomConfig(const std::string& path);
// Writes the file through the safe writer; false with *error on failure
// (a read-only file is refused).
bool SaveKomConfig(const std::string& path, const TKomConfig& c, std::string* error = nullptr);

// The "Textdateien" dialog's record: the encoding of the text export and
// the printout as a button index (code page 437, UTF-8).
inline constexpr std::size_t TextConfRecSize = 2;
void EncodeTextConfRec(model::TTextEncoding encoding, std::uint8_t* rec);
model::TTextEncoding DecodeTextConfRec(const std::uint8_t* rec);

// What the settings dialog shows and returns: the port as a 0-based
// button index (LPT1, LPT2, LPT3, simulated), then the factor.
inline constexpr std::size_t KomConfRecSize = 4;
void EncodeKomConfRec(const TKomConfig& c, std::uint8_t* rec);
// False when the record holds no usable settings (a factor of 0).
bool DecodeKomConfRec(const std::uint8_t* rec, TKomConfig& c);

}  // namespace ui
