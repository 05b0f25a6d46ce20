// The Linux parallel-port driver: claim, status read, data write, release.
#include "link/ppdev.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sys/files.h"

namespace lnk {

// An entry that is missing, unreadable or above 0xFFFF stays 0 without stopping the others;
// OpenPrinterPort takes 0 as no port.
std::array<std::uint16_t, 3> ReadLptTable(const std::string& procDir) {
  std::array<std::uint16_t, 3> table{};
  for (int k = 0; k < 3; ++k) {
    auto text = sys::ReadWholeFile(procDir + "/parport" + std::to_string(k) + "/base-addr", 4096);
    if (!text) continue;
    const char* p = text->c_str();
    char* end = nullptr;
    // strtoul reports an overflow through errno but does not clear it on success, so an old value
    // would reject a good number.
    errno = 0;
    // Base 0 accepts decimal and 0x notation, and parsing stops after the first number: "888 1912"
    // gives 888, which is 0x378.
    unsigned long v = std::strtoul(p, &end, 0);
    if (end == p || errno != 0 || v > 0xFFFF) continue;
    table[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(v);
  }
  return table;
}

std::unique_ptr<TPpdevDevice> TPpdevDevice::Open(const std::string& path, std::string* why) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Saved at once, because the string building below may change errno.
    int e = errno;
    if (why) {
      *why = "Die Schnittstelle " + path +
             " l\x84sst sich nicht \x94"
             "ffnen (" +
             std::strerror(e) + ").";
      if (e == EACCES || e == EPERM) {
        *why += " Bitte den Benutzer in die Gruppe lp aufnehmen (Rechte von " + path + ").";
      } else if (e == EISDIR || e == ENXIO || e == ENODEV) {
        *why += " Ist das Modul ppdev geladen (modprobe ppdev)?";
      }
    }
    return nullptr;
  }
  // The driver allows register access only to a descriptor that holds the claim. On failure no
  // object owns fd yet, so it is closed here.
  if (::ioctl(fd, PPCLAIM) != 0) {
    int e = errno;
    ::close(fd);
    if (why) {
      *why = "Die Schnittstelle " + path + " l\x84sst sich nicht belegen (" + std::strerror(e) + "). Ist " + path +
             " ein Parallelport, und benutzt ihn kein anderes Programm (etwa der Druckdienst)?";
    }
    return nullptr;
  }
  // From here the destructor releases the claim and closes fd. The constructor is private, so
  // std::make_unique cannot call it.
  return std::unique_ptr<TPpdevDevice>(new TPpdevDevice(fd));
}

TPpdevDevice::~TPpdevDevice() {
  ::ioctl(fd_, PPRELEASE);
  ::close(fd_);
}

std::uint8_t TPpdevDevice::ReadStatus() {
  unsigned char s = 0;
  // A failed read repeats the last status, so a vanished port ends in a
  // time-out instead of random data.
  if (::ioctl(fd_, PPRSTATUS, &s) == 0) last_ = s;
  // Until a first read succeeds this is 0, the initial value of last_.
  return last_;
}

void TPpdevDevice::WriteData(std::uint8_t value) {
  unsigned char v = value;
  ::ioctl(fd_, PPWDATA, &v);
}

// Checks from the cheapest to the most specific: range, base address, device node, then open and
// claim, so each cause gets its own message. LPT numbers start at 1 and parport numbers at 0, so
// LPT2 is parport1.
std::unique_ptr<TPortAccess> OpenPrinterPort(int n, std::string* message, const TPpdevPaths& paths) {
  auto refuse = [&](std::string text) -> std::unique_ptr<TPortAccess> {
    if (message) *message = std::move(text);
    return nullptr;
  };
  // Must come before the table lookup below, which indexes three entries with n - 1.
  if (n < 1 || n > 3) {
    return refuse("Die Druckerschnittstelle LPT" + std::to_string(n) +
                  " gibt es nicht. Bitte LPT1, LPT2 oder LPT3 w\x84hlen.");
  }
  const std::string lpt = "LPT" + std::to_string(n);
  const std::string device = paths.DevDir + "/parport" + std::to_string(n - 1);
  const std::string baseFile = paths.ProcDir + "/parport" + std::to_string(n - 1) + "/base-addr";
  std::uint16_t base = ReadLptTable(paths.ProcDir)[static_cast<std::size_t>(n - 1)];
  if (base == 0) {
    return refuse("Die Druckerschnittstelle " + lpt + " ist nicht vorhanden: " + baseFile +
                  " nennt keine Basisadresse. Bitte das Modul parport_pc laden (modprobe parport_pc)"
                  " oder eine andere Schnittstelle w\x84hlen.");
  }
  struct stat st {};
  // Tested apart from opening, so that a missing node brings the advice to load ppdev rather than
  // a general open error.
  if (::stat(device.c_str(), &st) != 0) {
    return refuse("Das Ger\x84t " + device + " f\x81r " + lpt + " fehlt (" + std::strerror(errno) +
                  "). Bitte das Modul ppdev laden (modprobe ppdev).");
  }
  std::string why;
  auto dev = TPpdevDevice::Open(device, &why);
  if (!dev) return refuse(lpt + ": " + why);
  return std::make_unique<TPpdevPort>(std::move(dev), base);
}

}  // namespace lnk
