// MApp, the application: opens the resource file, builds menu bar and status
// line from it, keeps the generated names and the link settings, dispatches
// the application-wide commands, and gives the views their dialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/kommun.h"
#include "link/ppdev.h"
#include "model/text_encoding.h"
#include "sys/print_job.h"
#include "tv/objects/resource_file.h"
#include "tv/views/application.h"
#include "ui/app/dialog_host.h"
#include "ui/app/help_text.h"
#include "ui/app/kom_config.h"
#include "ui/app/print_queue.h"

namespace ui {

class TBasicWindow;

class MApp : public tv::TApplication, public TDialogHost {
 public:
  // prgDir: the directory the resource file's places are taken from (see
  // ResFilePlaces; the program's own directory when empty).
  explicit MApp(std::unique_ptr<tv::TScreenDriver> driver, std::string prgDir = {});
  ~MApp() override;

  std::uint8_t NoNameC = 0;
  std::unique_ptr<lnk::TSharpK> PSharp;
  std::uint8_t KomLPT = 0;
  std::uint16_t KomTOut = 0;
  // The other settings of Kobalin.kcf: the encoding of text files, the
  // print command and its time-out, the cassette link's sound device and
  // the keys this program does not know. Its Port and TimeOut are not used:
  // the link's settings are KomLPT and KomTOut.
  TKomConfig Settings;
  // Milliseconds of a steady clock; tests put in their own.
  std::function<std::int64_t()> Clock;

  static void RegisterTyps();
  static int GetNewWnNumber();
  void About();

  tv::TPalette GetPalette() const override;
  // F1 (or cmHelp) opens help for what has the focus, in dialogs too.
  void GetEvent(tv::TEvent& event) override;
  void HandleEvent(tv::TEvent& event) override;
  // Ctrl-Z is the program's undo key, so it never stops the program, not
  // even where no window takes it (SIGTSTP from outside still does).
  void EventError(tv::TEvent& event) override;
  tv::TDeskTop* InitDeskTop(const tv::TRect& r) override;
  // Moves the prints on, keeps the status line's note and the windows'
  // modified marks up to date.
  void Idle() override;
  // Quitting while a print runs asks first.
  bool Valid(std::uint16_t command) override;
  tv::TMenuBar* InitMenuBar(const tv::TRect& r) override;
  tv::TStatusLine* InitStatusLine(const tv::TRect& r) override;

  virtual void ReadConfig();
  virtual void SaveConfig();
  virtual void ConfigKommunikation();
  // The "Textdateien" dialog: the encoding of exports and printouts.
  void ConfigTextFiles();
  // The link (app_link.cpp).
  virtual void InitSharp();
  virtual void DoneSharp();
  virtual void LoadFile();
  // Asks whether the resident program should end, then DoneSharp.
  void CloseSharp();
  // Reads an .ASC text file into a new program window.
  void ImportFile();
  // The cassette link (app_tape.cpp): a sound file, or a recording from the
  // pocket computer, into a new program window.
  void LoadTape();
  void RecordTape();
  // The link and import commands; false for any other.
  bool HandleLinkCommand(std::uint16_t command);
  // Where the printer ports are looked for (tests point it elsewhere).
  lnk::TPpdevPaths PortPaths;
  virtual void NewFile();
  virtual void OpenFile();
  // Opens the program file path in a new window as F3 does with the name
  // chosen: a name that does not exist gives a new empty program of that
  // name, a file already shown brings its window to the front, a file that
  // holds no program is refused in a box (false).
  bool OpenProgram(const std::string& path);
  virtual void CloseAllFile();
  virtual void ShowClip();

  // The next generated program name.
  std::string NextName();
  // Opens a window on the program file path shown as name: a window that
  // shows that file already comes to the front instead, and an emergency
  // copy of the file is offered in place of the file itself.
  void OpenProgramWindow(const std::string& name, const std::string& path);
  // The window that shows the file path, or nullptr.
  TBasicWindow* WindowOfFile(const std::string& path);
  // Made to end by a signal: emergency copies of every modified program.
  std::string SaveBeforeEnd(int sig) override;
  // Help (app_help.cpp): what has the focus now, the tables the texts are
  // made from, and the help for the focus shown.
  THelpContext HelpContextNow();
  THelpSources HelpSources() const;
  void ShowHelpNow();

  // Waits until every print has ended and tells their results (the tests'
  // way to see a background print through).
  void WaitForPrints();
  // What the status line notes: a print running, the open link.
  std::string StateNote() const;
  // Where the resource file was found, or "" when it was not.
  const std::string& ResFilePath() const { return resPath_; }

  // TDialogHost.
  std::uint16_t ExecResDialog(std::string_view key, void* data) override;
  bool HasDialog(std::string_view key) override;
  std::uint16_t ExecResDialogTitled(std::string_view key, const std::string& title, void* data) override;
  std::uint16_t MessageBox(const std::string& text, TBoxKind kind, std::uint16_t buttons) override;
  std::uint16_t MessageBoxRect(const tv::TRect& r, const std::string& text, TBoxKind kind,
                               std::uint16_t buttons) override;
  std::uint16_t ListBox(const std::string& heading, const std::vector<std::string>& rows, const std::string& footing,
                        TBoxKind kind, std::uint16_t buttons) override;
  std::uint16_t FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                           TFileButton button, std::string& path) override;
  std::string Print(std::string_view text) override;
  void ShowHelp(const THelpText& help) override;

 private:
  void OpenResFile(const std::string& prgDir);
  // Opens a program window on the tile rectangle and cascades.
  void OpenWindow(tv::TWindow* w);

  // Prints (app_print.cpp).
  std::int64_t NowMs() const;
  void PollPrints();
  void TellPrints(const std::vector<sys::TPrintResult>& results);
  void AskCancelPrint();
  void UpdateNote();

  std::unique_ptr<tv::TResourceFile> resFile_;
  std::unique_ptr<TPrintQueue> prints_;
  // Results that wait until no dialog is open.
  std::vector<sys::TPrintResult> untold_;
  bool inPrintPoll_ = false;
  // Until when the note says that the last print has ended.
  std::int64_t printedUntil_ = 0;
  // What the note calls the open link ("LPT1", "Simulation").
  std::string linkName_;
  std::string resPath_;
  TDialogHost* previousHost_ = nullptr;
  // The keys of the resource dialogs running now, innermost last.
  std::vector<std::string> dialogKeys_;
  bool helpShown_ = false;
  friend class TDialogKeyScope;
};

// Notes a resource dialog as running while it lives.
class TDialogKeyScope {
 public:
  TDialogKeyScope(MApp& app, std::string_view key) : app_(app) { app_.dialogKeys_.emplace_back(key); }
  ~TDialogKeyScope() { app_.dialogKeys_.pop_back(); }
  TDialogKeyScope(const TDialogKeyScope&) = delete;
  TDialogKeyScope& operator=(const TDialogKeyScope&) = delete;

 private:
  MApp& app_;
};
using PApp = MApp*;

// The status line used when the resource file has none.
tv::TStatusLine* FallbackStatusLine(const tv::TRect& screen);

}  // namespace ui
