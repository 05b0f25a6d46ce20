// Small stand-ins the link tests share: a port that plays a script of
// status bytes, and an error sink that keeps what it was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/error_sink.h"
#include "link/port.h"

namespace lnktest {

// Returns the scripted status bytes one per read, then the last one forever;
// keeps every data write with the number of reads made before it.
class TScriptPort : public lnk::TPortAccess {
 public:
  struct TWrite {
    std::uint64_t AfterReads;
    std::uint8_t Value;
    bool operator==(const TWrite&) const = default;
  };

  explicit TScriptPort(std::vector<std::uint8_t> script, std::uint64_t* reads = nullptr,
                       std::vector<TWrite>* writes = nullptr)
      : script_(std::move(script)), reads_(reads ? reads : &ownReads_), writes_(writes ? writes : &ownWrites_) {}

  std::uint8_t ReadStatus() override {
    std::uint64_t i = (*reads_)++;
    if (script_.empty()) return 0;
    return i < script_.size() ? script_[i] : script_.back();
  }
  void WriteData(std::uint8_t v) override { writes_->push_back({*reads_, v}); }
  std::uint16_t BaseAddress() const override { return 0x278; }

 private:
  std::vector<std::uint8_t> script_;
  std::uint64_t ownReads_ = 0;
  std::vector<TWrite> ownWrites_;
  std::uint64_t* reads_;
  std::vector<TWrite>* writes_;
};

class TCollectSink : public lnk::TLinkErrorSink {
 public:
  void ShowError(const std::string& message) override { Messages.push_back(message); }
  std::vector<std::string> Messages;
};

}  // namespace lnktest
