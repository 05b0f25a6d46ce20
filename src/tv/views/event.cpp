/*
 * Builds ready-made key, command and broadcast events; parts that do not belong to the kind keep
 * their defaults.
 */
#include "tv/views/event.h"

namespace tv {

TEvent TEvent::Key(std::uint16_t keyCode, std::uint8_t shift) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyDown.KeyCode = keyCode;
  e.KeyDown.CharCode = CharOfKey(keyCode);
  // The high byte is the scan code: 0x1C0D gives ScanCode 0x1C and CharCode 0x0D.
  e.KeyDown.ScanCode = static_cast<std::uint8_t>(keyCode >> 8);
  e.KeyDown.ShiftState = shift;
  return e;
}

TEvent TEvent::Command(std::uint16_t cmd, void* info) {
  TEvent e;
  e.What = evCommand;
  e.Message.Command = cmd;
  e.Message.InfoPtr = info;
  return e;
}

TEvent TEvent::Broadcast(std::uint16_t cmd, void* info) {
  TEvent e = Command(cmd, info);
  e.What = evBroadcast;
  return e;
}

}  // namespace tv
