// The boxes of the interactive program speak German also where a lower
// layer gives its reason in English: each reason those layers really
// produce comes out German, the system's error texts through our table.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/basic_program.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "sys/files.h"
#include "sys/reason_text.h"
#include "ui/app/german_reasons.h"

namespace {

// English words no German reason keeps.
bool LooksEnglish(const std::string& s) {
  for (const char* w : {"cannot", "memory", "record", "offset", "is a ", "not a", "bytes long", "No such", "Permission",
                        "the file", "directory"})
    if (s.find(w) != std::string::npos) return true;
  return false;
}

class GermanReasons : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "/german-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(GermanReasons, TheMemoryImagesReasonsOfADownload) {
  const std::vector<std::vector<std::uint8_t>> images = {
      {0xFF},                                            // shorter than two bytes
      {0xFF, 0x00, 0x00},                                // no end mark
      {0xFF, 0x00, 0x0A, 0x03, 0x41, 0xFF},              // runs past the end
      {0xFF, 0x00, 0x0A, 0xFD, 0x41, 0x0D, 0xFF},        // body too long
      {0xFF, 0x00, 0x0A, 0x00, 0xFF},                    // body length 0
      {0xFF, 0x00, 0x00, 0x02, 0x41, 0x0D, 0xFF, 0xFF},  // line number 0
  };
  for (const auto& image : images) {
    model::TBasicProgram prg;
    std::string reason;
    ASSERT_FALSE(model::SplitMemoryImage(prg, image.data(), image.size(), 0x8200, &reason));
    const std::string de = ui::GermanReason(reason);
    EXPECT_FALSE(LooksEnglish(de)) << reason << " -> " << de;
  }
}

TEST_F(GermanReasons, TheFileLayersReasons) {
  std::vector<std::string> reasons;
  reasons.push_back(sys::WriteFileSafely(dir_ + "/missing/X.SBS", "data").Reason);
  reasons.push_back(sys::ReadFile(dir_, 100).Reason);  // a directory
  { std::ofstream(dir_ + "/big") << std::string(50, 'x'); }
  reasons.push_back(sys::ReadFile(dir_ + "/big", 10).Reason);
  reasons.push_back(model::ReadProgramFile(dir_ + "/big").Reason);
  std::ofstream(dir_ + "/ro") << "x";
  ::chmod((dir_ + "/ro").c_str(), 0444);
  reasons.push_back(sys::WriteFileSafely(dir_ + "/ro", "y").Reason);
  for (const std::string& r : reasons) {
    ASSERT_FALSE(r.empty());
    const std::string de = ui::GermanReason(r);
    EXPECT_FALSE(LooksEnglish(de)) << r << " -> " << de;
  }
  EXPECT_NE(ui::GermanReason(reasons[0]).find("Datei oder Verzeichnis nicht gefunden"), std::string::npos);
}

TEST_F(GermanReasons, SystemTextsOutsideOurTableStayAsTheSystemWordsThem) {
  EXPECT_EQ(sys::GermanErrnoText(ENOLINK), "");
  const std::string en = std::string("x: ") + std::strerror(ENOLINK);
  EXPECT_EQ(ui::GermanReason(en), en);
  EXPECT_EQ(sys::ErrnoText(EACCES, sys::TLanguage::German), "Zugriff verweigert");
  EXPECT_EQ(sys::ErrnoText(EACCES, sys::TLanguage::English), std::strerror(EACCES));
  // The longer of two texts that begin alike is taken whole.
  EXPECT_EQ(ui::GermanReason(std::strerror(ENFILE)), "Zu viele offene Dateien im System");
}

}  // namespace
