// The command layer over a block link: memory writes and reads in the pocket
// computer through its resident communication program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/error_sink.h"
#include "link/port.h"
#include "link/transfer.h"
#include "tv/objects/objects.h"

namespace lnk {

// Command codes, the first byte of every command.
enum : std::uint8_t {
  cmSchreiben = 1,
  cmLesen = 2,
  cmAufrufen = 3,
  cmSetStack = 4,
  cmGetStack = 5,
  cmTerminate = 6,
};

// Status codes of the command layer.
enum : std::int16_t {
  ksOk = 0,
  ksError = 1,
  ksReciveError = 2,
  ksSendError = 3,
};

// The command records as they go over the cable.
struct DatenKommunRec {
  std::uint8_t Befehl = 0;
  std::uint16_t Adresse = 0;
  std::uint16_t Laenge = 0;
};
struct AdressKommunRec {
  std::uint8_t Befehl = 0;
  std::uint16_t Adresse = 0;
};
struct StackKommunRec {
  std::uint8_t Befehl = 0;
  std::uint8_t Wert = 0;
};

// The five cable bytes of a data command, 16-bit values low byte first.
void PackDatenKommun(const DatenKommunRec& r, std::uint8_t out[5]);

// The phrase for a status code; empty for a code without one.
std::string ErrMsg(int code);
// The finished text of the error box for a status code.
std::string FormatLinkError(int code);

// Memory access over any block link; owns the link.
class TKommun : public tv::TObject {
 public:
  explicit TKommun(std::unique_ptr<TTransfer> P);
  ~TKommun() override;
  TKommun(const TKommun&) = delete;
  TKommun& operator=(const TKommun&) = delete;

  // Writes Co bytes from B at Ad; reads Co bytes from Ad into B. A count of
  // 0 sends nothing and succeeds: the cable cannot carry an empty block.
  bool Schreiben(std::uint16_t Ad, std::uint16_t Co, const void* B);
  bool Lesen(std::uint16_t Ad, std::uint16_t Co, void* B);
  virtual void Error(std::int16_t Code);
  void Reset() { Status = ksOk; }
  // Called after every write command the peer took in full, before
  // Schreiben returns; false fails the write (its message already shown).
  virtual bool WriteCompleted() { return true; }

  std::unique_ptr<TTransfer> Trans;
  std::int16_t Status = ksOk;

 protected:
  // Ends the link before a derived destructor's last message goes out.
  void CloseTrans() { Trans.reset(); }
};
using PKommun = TKommun*;

// The command layer for a SHARP pocket computer on a printer port: ends the
// resident program on closing when AutoTerm is set, and shows every failure
// through its error sink.
class TSharpK : public TKommun {
 public:
  // Creates its own TSharpT on the opened port. Without a sink, messages go
  // to standard error.
  TSharpK(std::unique_ptr<TPortAccess> port, std::uint16_t ToT, TLinkErrorSink* sink = nullptr);
  ~TSharpK() override;

  void Terminate();
  void Error(std::int16_t Code) override;

  // Shows a message of the link's own (a refused upload, a damaged image).
  void ShowMessage(const std::string& message);
  // Sounds the bell after a finished transfer.
  void Bell();

  bool AutoTerm = true;
  // Replaceable for tests; sys::Bell by default.
  std::function<void()> BellHook;

 private:
  TLinkErrorSink* sink_;
  TStderrErrorSink stderrSink_;
};
using PSharpK = TSharpK*;

}  // namespace lnk
