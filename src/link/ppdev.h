// Printer ports through the Linux parallel-port driver (ppdev): the one
// small class that talks to the kernel, and the checks before it is used.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "link/port.h"

namespace lnk {

// Where the driver's files are; tests give fake directories.
struct TPpdevPaths {
  std::string DevDir = "/dev";                    // holds parport0, parport1, ...
  std::string ProcDir = "/proc/sys/dev/parport";  // holds parportK/base-addr
};

// The table of port base addresses for LPT1..LPT3: the first value of
// parportK/base-addr for port K+1, 0 where there is none.
std::array<std::uint16_t, 3> ReadLptTable(const std::string& procDir);

// An open, claimed /dev/parportN. Holds the claim until destroyed.
class TPpdevDevice {
 public:
  // Opens and claims the device; nullptr with the reason in *why on failure.
  static std::unique_ptr<TPpdevDevice> Open(const std::string& path, std::string* why);
  ~TPpdevDevice();
  TPpdevDevice(const TPpdevDevice&) = delete;
  TPpdevDevice& operator=(const TPpdevDevice&) = delete;

  std::uint8_t ReadStatus();
  void WriteData(std::uint8_t value);

 private:
  explicit TPpdevDevice(int fd) : fd_(fd) {}
  int fd_;
  std::uint8_t last_ = 0;
};

// A printer port of the PC through ppdev.
class TPpdevPort : public TPortAccess {
 public:
  TPpdevPort(std::unique_ptr<TPpdevDevice> device, std::uint16_t base) : device_(std::move(device)), base_(base) {}

  std::uint8_t ReadStatus() override { return device_->ReadStatus(); }
  void WriteData(std::uint8_t value) override { device_->WriteData(value); }
  std::uint16_t BaseAddress() const override { return base_; }
  bool WantsRealTime() const override { return true; }

 private:
  std::unique_ptr<TPpdevDevice> device_;
  std::uint16_t base_;
};

// Opens printer port n (1 to 3) as /dev/parport(n-1). A port number out of
// range, a port the kernel does not list, a missing device or one that
// cannot be opened or claimed gives nullptr and a message saying which
// device, why, and what to do; nothing is written to any port then.
std::unique_ptr<TPortAccess> OpenPrinterPort(int n, std::string* message, const TPpdevPaths& paths = {});

}  // namespace lnk
