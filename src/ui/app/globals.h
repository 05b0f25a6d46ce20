// The user interface's state for the whole run: the window bookkeeping, the
// clipboard, the resource file and the application object.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/line_collection.h"
#include "sys/version.h"
#include "tv/objects/resource_file.h"

namespace ui {

class MApp;

// Bit k set: window number k + 1 is in use.
extern std::uint16_t OpenWn;
// Open program windows, the clipboard window included.
extern std::uint16_t AnzWnOpen;
// Lines cut or copied; owned by the application, shown by clipboard windows.
extern model::TLineCollection* ClipBoard;
// The open resource file (owned by the application), or nullptr.
extern tv::TResourceFile* ResFile;
// The application object while it exists.
extern MApp* MyApp;

inline constexpr std::string_view ResFileName = "Kobalin.RES";
inline constexpr std::string_view BWildC = "*.SBS";
inline constexpr std::string_view ClipName = "Clipboard";
// The version the About box shows: the program's own.
inline constexpr std::string_view Version = sys::ProgramVersion;
inline constexpr std::string_view VersDate = "28.1.97";
inline constexpr std::string_view ConfigDat = "Kobalin.kcf";
inline constexpr std::uint8_t StdLPT = 1;
inline constexpr std::uint16_t StdTOut = 10;

// Clears the window bookkeeping and drops the clipboard, as at start-up.
void ResetWindowState();

}  // namespace ui
