// The lower layers' English reasons in German.
#include "ui/app/german_reasons.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "sys/reason_text.h"

namespace ui {

namespace {

// One entry of the phrase table. English is searched for as a fragment of the reason, not as the
// whole of it, so the paths and numbers between fragments survive. "line record at offset 12 has
// body length 300 (at most 252)" is put together from three entries, with 12 and 300 left in
// place.
struct TPhrase {
  const char* English;
  const char* German;  // code page 437
};

// The phrases the file, model and link layers word their reasons with,
// longer ones before the shorter ones they hold.
constexpr TPhrase kPhrases[] = {
    {"cannot create a file in ", "keine Datei anzulegen in "},
    {"; the old contents are kept in ", "; der alte Inhalt liegt in "},
    {"cannot set the file's permissions", "die Zugriffsrechte der Datei lassen sich nicht setzen"},
    {"cannot put the new file in place", "die neue Datei l\x84sst sich nicht an ihren Platz bringen"},
    {"cannot open it for writing",
     "sie l\x84sst sich nicht zum Schreiben \x94"
     "ffnen"},
    {"it was replaced while it was being saved", "sie wurde w\x84hrend des Speicherns ersetzt"},
    {"cannot keep a copy of the old contents", "eine Kopie des alten Inhalts l\x84sst sich nicht anlegen"},
    {" is not open", " ist nicht offen"},
    {"descriptor ", "der Deskriptor "},
    {"no program reads from the pipe", "kein Programm liest aus der Pipe"},
    {"; only files, terminals, pipes and /dev/null, /dev/zero or /dev/full are written",
     "; geschrieben werden nur Dateien, Terminals, Pipes und /dev/null, /dev/zero oder /dev/full"},
    {"; only files, terminals and pipes are written", "; geschrieben werden nur Dateien, Terminals und Pipes"},
    {"cannot open it",
     "sie l\x84sst sich nicht \x94"
     "ffnen"},
    {"cannot write", "Schreiben unm\x94glich"},
    {"no file name", "kein Dateiname"},
    {"the file system is read-only", "das Dateisystem ist schreibgesch\x81tzt"},
    {"the file is read-only", "die Datei ist schreibgesch\x81tzt"},
    {"the file exists", "die Datei gibt es schon"},
    {", not a file or pipe", ", keine Datei und keine Pipe"},
    {", not a file", ", keine Datei"},
    {" bytes it may have", " Bytes, die sie haben darf"},
    {" bytes long, more than the ", " Bytes lang, mehr als die "},
    {"is a directory", "ist ein Verzeichnis"},
    {"is a named pipe", "ist eine benannte Pipe"},
    {"is a character device", "ist ein zeichenorientiertes Ger\x84t"},
    {"is a block device", "ist ein blockorientiertes Ger\x84t"},
    {"is a socket", "ist ein Socket"},
    {"is a device", "ist ein Ger\x84t"},
    {"is not a regular file", "ist keine gew\x94hnliche Datei"},
    {"not a regular file", "keine gew\x94hnliche Datei"},
    {"not a program file", "keine Programmdatei"},
    {"memory image shorter than two bytes", "das Speicherabbild ist k\x81rzer als zwei Bytes"},
    {"memory image does not end with an end mark", "das Speicherabbild endet nicht mit einer Endmarke"},
    {"memory image holds more than 16380 lines in one merge area",
     "das Speicherabbild hat mehr als 16380 Zeilen in einem MERGE-Bereich"},
    {"memory image holds too many merge areas", "das Speicherabbild hat zu viele MERGE-Bereiche"},
    {"line record at offset ", "der Zeilensatz bei Versatz "},
    {" runs past the end of the image",
     " reicht \x81"
     "ber das Ende des Abbilds"},
    {" has body length 0 (no end mark)", " hat die Rumpfl\x84nge 0 (keine Endmarke)"},
    {" has body length ", " hat die Rumpfl\x84nge "},
    {" (at most 252)",
     " (h\x94"
     "chstens 252)"},
    {" has line number 0", " hat die Zeilennummer 0"},
};

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // An empty text is found at every position, so the loop below would never end.
  if (from.empty()) return;
  // The search goes on behind the inserted text, so a replacement that itself holds the searched
  // text is not replaced again.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// The system's error texts our table has, the longer first ("Too many
// open files in system" before "Too many open files").
const std::vector<std::pair<std::string, std::string>>& ErrnoTexts() {
  // Built on the first call and kept for the rest of the run, so strerror is asked only once for
  // each number. The pairs hold copies of its texts, because strerror may reuse its buffer on the
  // next call.
  static const std::vector<std::pair<std::string, std::string>> texts = [] {
    std::vector<std::pair<std::string, std::string>> t;
    // Numbers from 1 to 199 are tried; those without a German text are left out, and their English
    // text then passes through GermanReason unchanged.
    for (int err = 1; err < 200; ++err)
      if (std::string de = sys::GermanErrnoText(err); !de.empty()) t.emplace_back(std::strerror(err), std::move(de));
    // Compares lengths in bytes; texts of equal length stay in the order of their error numbers.
    std::stable_sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return t;
  }();
  return texts;
}

}  // namespace

// Works on a copy, in two passes over the same string: first the system's texts, then the phrases.
// Text that matches no entry comes back as it was.
std::string GermanReason(std::string_view english) {
  std::string s(english);
  // The system's error texts first: our phrases never hold one.
  for (const auto& [en, de] : ErrnoTexts()) ReplaceAll(s, en, de);
  // Goes through the table in its own order, which therefore matters. If "cannot open it" came
  // before "cannot open it for writing", the longer reason would end up half German with " for
  // writing" left over. A new phrase belongs before any shorter one it contains.
  for (const TPhrase& p : kPhrases) ReplaceAll(s, p.English, p.German);
  return s;
}

}  // namespace ui
