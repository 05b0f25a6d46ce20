// A small program for the end-to-end test of dialogs: F2 runs a dialog with
// a label, an input line, radio buttons and check boxes, F3 a file dialog;
// each result is appended as one line to the file named on the command line.
#include <cstdio>
#include <memory>
#include <string>

#include "tv/backend/terminal_driver.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/cluster.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/file_dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/label.h"
#include "tv/objects/data_record.h"
#include "tv/views/application.h"
#include "tv/views/commands.h"
#include "tv/views/status_line.h"

namespace {

using namespace tv;

// The status line binds F2 and F3 to these commands, and HandleEvent turns them into dialog runs.
enum : std::uint16_t { cmDialog = 101, cmFile = 102 };

class TDemoApp : public TApplication {
 public:
  TDemoApp(std::unique_ptr<TScreenDriver> d, std::string out) : TApplication(std::move(d)), out_(std::move(out)) {}

  TStatusLine* InitStatusLine(const TRect& r) override {
    TStatusDefs defs;
    defs.push_back(TStatusDef(
        0, 0xFFFF,
        StdStatusKeys({TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit), TStatusItem("~F2~ Dialog", kbF2, cmDialog),
                       TStatusItem("~F3~ File", kbF3, cmFile)})));
    // The line takes the bottom row of r: if r ends at Y 25, it spans 24 to 25.
    return new TStatusLine(TRect(r.A.X, r.B.Y - 1, r.B.X, r.B.Y), std::move(defs));
  }

  void HandleEvent(TEvent& e) override {
    // The base class goes first; an event it has used up is no longer evCommand and ends at the
    // next test.
    TApplication::HandleEvent(e);
    if (e.What != evCommand) return;
    if (e.Message.Command == cmDialog) {
      ClearEvent(e);
      RunDialog();
    } else if (e.Message.Command == cmFile) {
      ClearEvent(e);
      RunFileDialog();
    }
  }

 private:
  void RunDialog() {
    auto* d = new TDialog(TRect(10, 4, 60, 17), "Demo dialog");
    auto* name = new TInputLine(TRect(12, 2, 40, 3), 30);
    // Insertion order sets both the Tab order and the record layout: name, radio buttons, check
    // boxes. The label follows the line it points to, which must exist by then.
    d->Insert(name);
    d->Insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", name));
    d->Insert(new TRadioButtons(TRect(2, 4, 20, 7), {"~E~ins", "~Z~wei", "~D~rei"}));
    d->Insert(new TCheckBoxes(TRect(24, 4, 44, 6), {"~A~lpha", "~B~eta"}));
    d->Insert(new TButton(TRect(12, 9, 22, 11), "O~K~", cmOK, bfDefault));
    d->Insert(new TButton(TRect(26, 9, 38, 11), "Cancel", cmCancel, bfNormal));
    d->SelectNext(false);
    // The input line takes 31 bytes, a length byte and 30 characters, and each cluster a 16-bit
    // word. The radio value is therefore at offset 31 and the check boxes at 31 + 2 = 33; a change
    // to the line's length moves both.
    std::uint8_t rec[31 + 2 + 2] = {};
    const std::uint16_t r = ExecuteDialog(d, rec);
    // The text starts after its length byte, so the string is built from pointer and count and
    // needs no terminating zero.
    Log("dialog " + std::to_string(r) + " name=" + std::string(reinterpret_cast<char*>(rec + 1), rec[0]) +
        " radio=" + std::to_string(GetRecWord(rec + 31)) + " check=" + std::to_string(GetRecWord(rec + 33)));
  }

  void RunFileDialog() {
    auto* d = new TFileDialog("*.SBS", "Open program", "~N~ame", fdOpenButton, 0);
    // The leading 5 is the length of "*.SBS". With one byte for the length, 79 are left for the
    // path.
    std::uint8_t rec[80] = {5, '*', '.', 'S', 'B', 'S'};
    const std::uint16_t r = ExecuteDialog(d, rec);
    Log("file " + std::to_string(r) + " path=" + std::string(reinterpret_cast<char*>(rec + 1), rec[0]));
  }

  void Log(const std::string& line) {
    // Opening and closing the file for each line puts it there while the program still runs, and
    // append mode keeps earlier results. If the file can't be opened, the line is dropped.
    if (FILE* f = std::fopen(out_.c_str(), "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }

  std::string out_;
};

}  // namespace

// Exit status 2 covers both a wrong argument count and a driver that could not be created; 0
// follows a normal end of Run.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tvdialogs_demo RESULTFILE\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<TScreenDriver> driver = CreateTerminalDriver(&error);
  if (!driver) {
    std::fprintf(stderr, "tvdialogs_demo: %s\n", error.c_str());
    return 2;
  }
  {
    // The driver moves into the application, so the local pointer is empty from here on. The block
    // destroys the application before main returns.
    TDemoApp app(std::move(driver), argv[1]);
    app.Init();
    app.Run();
  }
  return 0;
}
