// Command records, the error box text and the SHARP command layer.
#include "link/kommun.h"

#include "sys/bell.h"

namespace lnk {

namespace {

// One command's blocks, from its first to its last; closed before a failure
// is shown, so no message box waits at real-time priority.
class TCommandScope {
 public:
  explicit TCommandScope(TTransfer& t) : t_(t) { t_.BeginCommand(); }
  // Runs on every way out of the scope, so each BeginCommand gets its EndCommand even when a block
  // fails.
  ~TCommandScope() { t_.EndCommand(); }
  TCommandScope(const TCommandScope&) = delete;
  TCommandScope& operator=(const TCommandScope&) = delete;

 private:
  TTransfer& t_;
};

}  // namespace

// Packed byte by byte, so neither struct padding nor the byte order of the PC reaches the cable:
// cmLesen at 0x4000 for 6 bytes becomes 02 00 40 06 00.
void PackDatenKommun(const DatenKommunRec& r, std::uint8_t out[5]) {
  out[0] = r.Befehl;
  out[1] = static_cast<std::uint8_t>(r.Adresse & 0xFF);
  out[2] = static_cast<std::uint8_t>(r.Adresse >> 8);
  out[3] = static_cast<std::uint8_t>(r.Laenge & 0xFF);
  out[4] = static_cast<std::uint8_t>(r.Laenge >> 8);
}

std::string ErrMsg(int code) {
  switch (code) {
    case ksError:
      // The literal is split because a hex escape takes in every hex digit that follows, and the b
      // would be read as part of it.
      return "bei der \x9A"
             "bertragung";
    case ksReciveError:
      return "beim Lesen vom SHARP";
    case ksSendError:
      return "beim Schreiben in den SHARP";
    default:
      return "";
  }
}

std::string FormatLinkError(int code) {
  return "\x03"
         "Ein Fehler ist " +
         ErrMsg(code) +
         " aufgetreten !\r\n\r\x03"
         "Bitte Verbindung kontrollieren und erneut versuchen.";
}

TKommun::TKommun(std::unique_ptr<TTransfer> P) : Trans(std::move(P)) {}

TKommun::~TKommun() = default;

// Sends the record and the data as two blocks of one command; if the record fails, the data is not
// sent.
bool TKommun::Schreiben(std::uint16_t Ad, std::uint16_t Co, const void* B) {
  if (Co == 0) return true;
  std::uint8_t rec[5];
  PackDatenKommun(DatenKommunRec{cmSchreiben, Ad, Co}, rec);
  bool sent;
  {
    TCommandScope command(*Trans);
    sent = Trans->SendeBlock(rec, sizeof rec) && Trans->SendeBlock(B, Co);
  }
  if (!sent) {
    Error(ksSendError);
    return false;
  }
  // Reached with the command already closed. A false result fails the write although the peer has
  // taken the bytes.
  return WriteCompleted();
}

bool TKommun::Lesen(std::uint16_t Ad, std::uint16_t Co, void* B) {
  if (Co == 0) return true;
  std::uint8_t rec[5];
  PackDatenKommun(DatenKommunRec{cmLesen, Ad, Co}, rec);
  // Keeps the cause until the scope has closed, since Error may show a box; a failed record counts
  // as a send error, a failed answer as a receive error.
  std::int16_t failure = ksOk;
  {
    TCommandScope command(*Trans);
    if (!Trans->SendeBlock(rec, sizeof rec)) {
      failure = ksSendError;
    } else if (!Trans->EmpfangeBlock(B, Co)) {
      failure = ksReciveError;
    }
  }
  if (failure != ksOk) {
    Error(failure);
    return false;
  }
  return true;
}

void TKommun::Error(std::int16_t Code) { Status = Code; }

TSharpK::TSharpK(std::unique_ptr<TPortAccess> port, std::uint16_t ToT, TLinkErrorSink* sink)
    : TKommun(std::make_unique<TSharpT>(std::move(port), ToT)), sink_(sink) {
  BellHook = [] { sys::Bell(); };
}

// Terminate still needs Trans, so it must come before CloseTrans. A failure here still reaches
// this class's Error, and the sink members are still alive.
TSharpK::~TSharpK() {
  if (AutoTerm) Terminate();
  CloseTrans();
}

void TSharpK::Terminate() {
  const std::uint8_t b = cmTerminate;
  if (!Trans->SendeBlock(&b, 1)) Error(ksSendError);
}

// Status is back at ksOk when this returns, so callers must go by the bool result of Schreiben or
// Lesen and not by Status.
void TSharpK::Error(std::int16_t Code) {
  TKommun::Error(Code);
  ShowMessage(FormatLinkError(Code));
  Reset();
}

void TSharpK::ShowMessage(const std::string& message) {
  if (sink_) {
    sink_->ShowError(message);
  } else {
    stderrSink_.ShowError(message);
  }
}

void TSharpK::Bell() {
  if (BellHook) BellHook();
}

}  // namespace lnk
