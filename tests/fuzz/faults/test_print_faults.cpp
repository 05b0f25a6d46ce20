// Printing to a print command that fails in each way it can: every failure
// comes back as a message, and the program goes on.
#include <gtest/gtest.h>

#include <string>

#include "model/basic_program.h"
#include "model/program_file.h"
#include "sys/print_command.h"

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
