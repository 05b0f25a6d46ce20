// Reasons for failed system calls.
#include "sys/reason_text.h"

#include <cerrno>
#include <cstring>

namespace sys {

namespace {

// Turns an errno value into text by scanning a small fixed table row by row, with strerror behind
// it. The lookup reports a miss as an empty string and its caller takes that as the sign to fall
// back, so a row with an empty text would count as missing. The order of the rows is free as long
// as each value stands once.
struct TErrnoText {
  int Err;
  // A hex escape takes in every hex digit that follows it, so a text whose next letter is a to f
  // is split there: \x81 before "b" needs two literals, which the language joins.
  const char* Text;
};

// Code page 437 bytes, as every text of the program.
constexpr TErrnoText kGerman[] = {
    {EPERM, "Vorgang nicht erlaubt"},
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EINTR, "Unterbrochen"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENXIO, "Ger\x84t oder Adresse nicht vorhanden"},
    {E2BIG, "Argumentliste zu lang"},
    {ENOEXEC, "Kein ausf\x81hrbares Programm"},
    {EBADF, "Ung\x81ltiger Dateideskriptor"},
    {EAGAIN,
     "Vor\x81"
     "bergehend nicht verf\x81gbar"},
    {ENOMEM, "Nicht gen\x81gend Speicher"},
    {EACCES, "Zugriff verweigert"},
    {EBUSY, "Ger\x84t oder Ressource belegt"},
    {EEXIST, "Datei existiert bereits"},
    {EXDEV, "Verschieben zwischen Dateisystemen nicht m\x94glich"},
    {ENODEV, "Ger\x84t nicht vorhanden"},
    {ENOTDIR, "Ist kein Verzeichnis"},
    {EISDIR, "Ist ein Verzeichnis"},
    {EINVAL, "Ung\x81ltiges Argument"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENOTTY, "Kein Terminal"},
    {ETXTBSY, "Programmdatei wird gerade benutzt"},
    {EFBIG, "Datei zu gro\xE1"},
    {ENOSPC, "Kein Platz mehr auf dem Ger\x84t"},
    {ESPIPE, "Suchen nicht m\x94glich"},
    {EROFS, "Dateisystem nur lesbar"},
    {EMLINK, "Zu viele Verweise"},
    {EPIPE, "Die Gegenseite hat die Verbindung beendet"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ENOSYS, "Funktion nicht vorhanden"},
    {ENOTEMPTY, "Verzeichnis nicht leer"},
    {ELOOP, "Zu viele symbolische Verweise"},
    {ETIMEDOUT,
     "Zeit\x81"
     "berschreitung"},
    {EDQUOT,
     "Speicherkontingent \x81"
     "berschritten"},
    {ENOTSUP, "Nicht unterst\x81tzt"},
    {ECHILD, "Kein Kindprozess"},
    {ESRCH, "Prozess nicht gefunden"},
};

}  // namespace

std::string GermanErrnoText(int err) {
  for (const TErrnoText& t : kGerman)
    if (t.Err == err) return t.Text;
  return {};
}

std::string ErrnoText(int err, TLanguage language) {
  if (language == TLanguage::German) {
    std::string de = GermanErrnoText(err);
    if (!de.empty()) return de;
  }
  // A later strerror call may reuse its buffer; the returned string is a copy.
  return std::strerror(err);
}

}  // namespace sys
