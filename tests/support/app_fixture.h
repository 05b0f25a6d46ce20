// A headless application for tests: the real MApp on the headless driver,
// with the resource file built into a scratch directory that is also the
// current directory, and a dialog host that can answer in the tests' place.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tv/backend/headless_driver.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"

namespace uitest {

// Answers in place of the user; anything not scripted goes to the real app.
class TScriptedHost : public ui::TDialogHost {
 public:
  explicit TScriptedHost(ui::TDialogHost* real) : real_(real) {}

  // Results of the next message boxes (texts recorded in Boxes).
  std::deque<std::uint16_t> BoxAnswers;
  std::vector<std::string> Boxes;
  // The rectangles of boxes placed in a given rectangle.
  std::vector<tv::TRect> BoxRects;
  // The rows of list boxes (their whole text also goes to Boxes).
  std::vector<std::vector<std::string>> Lists;
  // The next file dialogs: result and the path they give back.
  struct TFileAnswer {
    std::uint16_t Result;
    std::string Path;
  };
  std::deque<TFileAnswer> FileAnswers;
  std::vector<std::string> FileProposals;
  // Dialogs answered here: key -> function filling the record.
  std::function<std::uint16_t(std::string_view, void*)> Dialogs;
  std::vector<std::string> DialogKeys;
  std::string PrintResult;
  bool RealPrint = false;
  std::vector<std::string> Printed;
  // Help texts asked for, not shown.
  std::vector<ui::THelpText> Helps;

  std::uint16_t ExecResDialog(std::string_view key, void* data) override;
  // Scripted dialogs take no keys from the queue, so a typed digit must
  // not be given back for them.
  bool HasDialog(std::string_view key) override { return !Dialogs && real_->HasDialog(key); }
  std::uint16_t MessageBox(const std::string& text, ui::TBoxKind kind, std::uint16_t buttons) override;
  std::uint16_t MessageBoxRect(const tv::TRect& r, const std::string& text, ui::TBoxKind kind,
                               std::uint16_t buttons) override;
  std::uint16_t ListBox(const std::string& heading, const std::vector<std::string>& rows, const std::string& footing,
                        ui::TBoxKind kind, std::uint16_t buttons) override;
  std::uint16_t FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                           ui::TFileButton button, std::string& path) override;
  std::string Print(std::string_view text) override;
  void ShowHelp(const ui::THelpText& help) override { Helps.push_back(help); }

 private:
  ui::TDialogHost* real_;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the application; withRes: a resource file beside it.
  void Start(bool withRes = true, int w = 80, int h = 25);
  // Runs the event loop until the injected input is used up.
  void Pump();
  // Opens a new program window and returns its view.
  ui::TBasicEdit* NewWindow();
  ui::TBasicWindow* ActiveWindow() const;
  std::string Dir() const { return dir_; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;

  tv::THeadlessDriver* drv = nullptr;
  std::unique_ptr<ui::MApp> app;
  std::unique_ptr<TScriptedHost> host;  // installed by Script()
  // Puts the scripted host in front of the application's dialogs.
  TScriptedHost& Script();

 private:
  std::string dir_;
  std::string oldCwd_;
};

// A program line from its text form.
model::TBasicLine* Line(const std::string& text);

}  // namespace uitest
