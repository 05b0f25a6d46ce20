// Printing to a print command that fails in each way it can: every failure
// comes back as a message, and the program goes on.
#include <gtest/gtest.h>

#include <string>

#include "model/basic_program.h"
#include "model/program_file.h"
#include "sys/print_command.h"
#include "sys/print_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

struct TPrintCase {
  const char* Command;
  std::size_t TextBytes;
  const char* Says;  // part of the message; "" for success
};

class PrintFaults : public ::testing::TestWithParam<TPrintCase> {};

TEST_P(PrintFaults, FailureIsToldAndTheProgramGoesOn) {
  const std::string text(GetParam().TextBytes, 'A');
  const std::string why = sys::RunPrintCommand(GetParam().Command, text);
  if (*GetParam().Says == '\0') {
    EXPECT_EQ(why, "");
  } else {
    EXPECT_NE(why.find(GetParam().Says), std::string::npos) << why;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, PrintFaults,
                         ::testing::Values(TPrintCase{"cat", 100000, ""}, TPrintCase{"", 10, "no print command"},
                                           TPrintCase{"/nonexistent/lp", 10, "cannot start"},
                                           TPrintCase{"false", 10, "exit status 1"},
                                           // Ends without reading: the rest of the text meets a
                                           // closed pipe, which must not end this program.
                                           TPrintCase{"true", 4 << 20, "could not be handed over"}));

TEST(PrintFaults, ExportOfAProgramGoesToTheCommandWhole) {
  model::TBasicProgram prg;
  auto* line = new model::TBasicLine();
  ASSERT_EQ(line->SetFullData("10 print \"hallo\""), model::fdOk);
  prg.Area(0)->InsLine(line);
  EXPECT_EQ(sys::RunPrintCommand("cat", model::ExportText(prg)), "");
}

}  // namespace

namespace {

// A print command that hangs and will not end when asked: killed after the
// grace time, so nothing ever waits for it for good.
TEST(PrintFaults, AHangingCommandThatIgnoresTerminationIsKilled) {
  const std::string script = ::testing::TempDir() + "/hang-print-" + std::to_string(::getpid());
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 1; done\n", f);
    std::fclose(f);
  }
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  auto job = sys::TPrintJob::Start(script, "text\n");
  EXPECT_FALSE(job->Poll(0));
  job->Cancel(0);
  EXPECT_FALSE(job->Ended());
  job->Poll(sys::TPrintJob::kKillGraceMs);  // past the grace time: killed
  job->Wait();
  EXPECT_TRUE(job->Ended());
  EXPECT_EQ(job->Result().Status, sys::TPrintStatus::Cancelled);
  std::remove(script.c_str());
}

// The text reaches the command whole however large, in pieces as the pipe
// takes them.
TEST(PrintFaults, ALargeTextGoesOverInPieces) {
  const std::string out = ::testing::TempDir() + "/print-out-" + std::to_string(::getpid());
  std::string text;
  for (int i = 0; i < 200000; ++i) text += static_cast<char>('A' + i % 26);
  auto job = sys::TPrintJob::Start("tee " + out, text);
  job->Poll(0);  // as much as the pipe takes now, without waiting
  job->Wait();
  ASSERT_TRUE(job->Result().Ok()) << sys::PrintResultText(job->Result(), sys::TLanguage::English);
  std::FILE* f = std::fopen(out.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string got;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) got.append(buf, n);
  std::fclose(f);
  EXPECT_EQ(got, text);
  std::remove(out.c_str());
}

}  // namespace
