// Terminfo look-ups.
#include "tv/backend/terminfo.h"

// Has to stand before <curses.h>, which reads it to decide whether to declare the wide-character
// functions.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace tv {

bool CheckTerminalType(const char* term, int fd, std::string* error) {
  const std::string name = term ? term : "";
  if (name.empty()) {
    if (error) *error = "the terminal type is not set (TERM is empty)";
    return false;
  }
  int err = 0;
  // Passing &err makes setupterm return a code here instead of printing a message and exiting the
  // program.
  if (setupterm(name.c_str(), fd, &err) != OK) {
    if (error) {
      if (err == 0)
        *error = "unknown terminal type \"" + name + "\"";
      else if (err == 1)
        *error = "terminal \"" + name + "\" cannot address the cursor";
      else
        *error = "no terminal description found for \"" + name + "\"";
    }
    return false;
  }
  // A screen of windows needs cursor addressing ("dumb" and the like lack it).
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  // Only a check: curses sets the terminal up again on its own.
  TERMINAL* t = cur_term;
  // Detach before freeing, so that cur_term never points at freed memory. The cup string belongs
  // to this entry, which is why addressable is worked out beforehand.
  set_curterm(nullptr);
  del_curterm(t);
  if (!addressable) {
    if (error) *error = "terminal \"" + name + "\" cannot address the cursor";
    return false;
  }
  return true;
}

bool LoadTerminalDescription(const char* term, int fd) {
  UnloadTerminalDescription();
  int err = 0;
  // A null term makes setupterm use $TERM.
  return setupterm(term, fd, &err) == OK;
}

void UnloadTerminalDescription() {
  if (TERMINAL* t = cur_term) {
    set_curterm(nullptr);
    del_curterm(t);
  }
}

std::string TermString(const char* cap) {
  const char* s = tigetstr(cap);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {  // padding: "$<5>" or "$<2*/>"
      const char* q = p + 2;
      while (*q && *q != '>') ++q;
      // Leaves p on the '>' for the loop's ++p to step over, so "ab$<5>c" gives "abc". A "$<" that
      // is never closed is kept as ordinary text.
      if (*q == '>') {
        p = q;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

std::string TermString1(const char* cap, int param) {
  const std::string pattern = TermString(cap);
  if (pattern.empty()) return {};
  // Copied at once, since tiparm's result lives in a buffer that later calls reuse.
  const char* s = tiparm(pattern.c_str(), param);
  return s ? std::string(s) : std::string();
}

}  // namespace tv
