// Opening a printer port through ppdev is refused with a clear message,
// and without touching anything, whenever the port cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes.h"
#include "link/link_open.h"
#include "link/ppdev.h"
#include "support/temp_dir.h"
#include "sys/files.h"

namespace {

namespace fs = std::filesystem;

// A fake /dev and /proc/sys/dev/parport.
struct FakeSystem {
  FakeSystem() {
    paths.DevDir = dir.File("dev");
    paths.ProcDir = dir.File("parport");
    fs::create_directories(paths.DevDir);
    fs::create_directories(paths.ProcDir);
  }
  // Ports count from 0 here, so LPT1 is k = 0. The temporary stream closes at the end of its
  // statement, so the text is on disk before the code under test reads it.
  void BaseAddr(int k, const std::string& text) {
    fs::create_directories(paths.ProcDir + "/parport" + std::to_string(k));
    std::ofstream(paths.ProcDir + "/parport" + std::to_string(k) + "/base-addr") << text;
  }
  lnktest::TTempDir dir;
  lnk::TPpdevPaths paths;
};

TEST(LptTable, FirstValueOfEachBaseAddrAndZeroWhereNone) {
  FakeSystem sys;
  sys.BaseAddr(0, "888\t1912\n");
  sys.BaseAddr(2, "632\n");
  sys.BaseAddr(1, "garbage\n");
  // The index comes from the directory number, not from the order of writing: "888\t1912" gives
  // 888 in slot 0, text without a number gives 0 in slot 1, and 632 lands in slot 2.
  EXPECT_EQ(lnk::ReadLptTable(sys.paths.ProcDir), (std::array<std::uint16_t, 3>{888, 0, 632}));
}

struct RefusalCase {
  const char* name;
  int port;
  bool baseAddr;                   // the kernel lists the port
  int device;                      // 0 none, 1 a directory (cannot be opened), 2 a plain file (cannot be claimed)
  std::vector<const char*> words;  // what the message must name
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhichDeviceWhyAndWhatToDo) {
  const auto c = GetParam();
  FakeSystem fake;
  if (c.baseAddr) fake.BaseAddr(c.port - 1, "888\t1912\n");
  // Port 0 becomes parport-1 and port 4 becomes parport3. Both get a table entry and a device
  // file, so the port number alone is left as the ground for refusal.
  const std::string device = fake.paths.DevDir + "/parport" + std::to_string(c.port - 1);
  // A directory cannot be opened for writing even by root, so this case does not depend on who
  // runs the test, as permission bits would.
  if (c.device == 1) fs::create_directory(device);
  if (c.device == 2) std::ofstream(device) << "untouched";

  std::string message;
  EXPECT_EQ(lnk::OpenPrinterPort(c.port, &message, fake.paths), nullptr);
  for (const char* w : c.words) {
    EXPECT_NE(message.find(w), std::string::npos) << c.name << ": '" << w << "' missing in: " << message;
  }
  if (c.device == 2) {
    EXPECT_EQ(*sys::ReadWholeFile(device), "untouched");
  }

  // Through the command layer the message reaches the sink and no link opens.
  lnktest::TCollectSink sink;
  // Same port and same fake system as above, so the sink must hold exactly the one message that
  // the direct call produced.
  EXPECT_EQ(lnk::OpenSharpLink(c.port, 10, &sink, fake.paths), nullptr);
  EXPECT_EQ(sink.Messages, std::vector<std::string>{message});
  if (c.device == 2) {
    EXPECT_EQ(*sys::ReadWholeFile(device), "untouched");
  }
}

// The word "ffnen" leaves out the umlaut before it, so the match does not hang on its encoding.
// The /dev names match the tail of the temporary path.
INSTANTIATE_TEST_SUITE_P(
    Paths, Refusal,
    ::testing::Values(RefusalCase{"zero", 0, true, 2, {"LPT0", "LPT1, LPT2 oder LPT3"}},
                      RefusalCase{"four", 4, true, 2, {"LPT4", "LPT1, LPT2 oder LPT3"}},
                      RefusalCase{"no table entry", 2, false, 2, {"LPT2", "parport1/base-addr", "modprobe parport_pc"}},
                      RefusalCase{"no device", 1, true, 0, {"LPT1", "/dev/parport0", "fehlt", "modprobe ppdev"}},
                      RefusalCase{"open refused", 3, true, 1, {"LPT3", "/dev/parport2", "ffnen", "ppdev"}},
                      RefusalCase{"claim refused", 1, true, 2, {"LPT1", "/dev/parport0", "belegen"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) {
      // Test names may hold only letters, digits and underscores, so "no table entry" becomes
      // "no_table_entry".
      std::string n = param.param.name;
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Refusal, ZeroTableEntryIsRefusedEvenWithADevice) {
  FakeSystem fake;
  fake.BaseAddr(0, "0\n");
  // With the device file present, the entry of 0 is what must cause the refusal: a listed address
  // of 0 counts as no address.
  std::ofstream(fake.paths.DevDir + "/parport0") << "";
  std::string message;
  EXPECT_EQ(lnk::OpenPrinterPort(1, &message, fake.paths), nullptr);
  EXPECT_NE(message.find("keine Basisadresse"), std::string::npos) << message;
}

}  // namespace
