/*
 * Runs the real application inside a scratch directory and lets a test answer its dialogs. SetUp
 * enters the directory, Start builds the application there, and Script, which needs that
 * application, installs a host in front of it. The host logs each request, then answers it from a
 * queue or a callback, or passes it on to the application. TearDown undoes this in reverse, since
 * the host points at the application and the application works in the directory.
 */
#include "support/app_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "res/resources.h"
#include "tv/views/desktop.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace uitest {

// Once Dialogs is set it answers for every key; there is no falling back to the real dialog for a
// key it does not know.
std::uint16_t TScriptedHost::ExecResDialog(std::string_view key, void* data) {
  DialogKeys.emplace_back(key);
  if (Dialogs) return Dialogs(key, data);
  return real_->ExecResDialog(key, data);
}

// An empty queue answers cmCancel and the real host is not asked, so a box no test expected cannot
// wait for input. Its text is still in Boxes.
std::uint16_t TScriptedHost::MessageBox(const std::string& text, ui::TBoxKind, std::uint16_t) {
  Boxes.push_back(text);
  if (BoxAnswers.empty()) return tv::cmCancel;
  const std::uint16_t r = BoxAnswers.front();
  BoxAnswers.pop_front();
  return r;
}

// Shares the queue and the log of MessageBox: one box takes one answer, wherever it is placed.
std::uint16_t TScriptedHost::MessageBoxRect(const tv::TRect& r, const std::string& text, ui::TBoxKind kind,
                                            std::uint16_t buttons) {
  BoxRects.push_back(r);
  return MessageBox(text, kind, buttons);
}

std::uint16_t TScriptedHost::ListBox(const std::string& heading, const std::vector<std::string>& rows,
                                     const std::string& footing, ui::TBoxKind kind, std::uint16_t buttons) {
  // The qualified call below runs the base class version on this object, not on real_, so a box it
  // opens through MessageBox is answered from the script.
  Lists.push_back(rows);
  return TDialogHost::ListBox(heading, rows, footing, kind, buttons);
}

std::uint16_t TScriptedHost::FileDialog(const std::string&, const std::string&, const std::string&, ui::TFileButton,
                                        std::string& path) {
  FileProposals.push_back(path);
  if (FileAnswers.empty()) return tv::cmCancel;
  const TFileAnswer a = FileAnswers.front();
  FileAnswers.pop_front();
  // The proposal was logged before this line can overwrite it. Any other result leaves the
  // caller's path as it was, as a cancelled dialog would.
  if (a.Result == tv::cmOK || a.Result == tv::cmFileOpen) path = a.Path;
  return a.Result;
}

std::string TScriptedHost::Print(std::string_view text) {
  Printed.emplace_back(text);
  return RealPrint ? real_->Print(text) : PrintResult;
}

void AppTest::SetUp() {
  // A writable array, because mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/kobalin-ui-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  oldCwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(dir_);
}

void AppTest::TearDown() {
  // The global host must stop pointing at the scripted one before that is destroyed.
  if (host) ui::SetDialogHost(app.get());
  host.reset();
  app.reset();
  std::filesystem::current_path(oldCwd_);
  std::filesystem::remove_all(dir_);
}

void AppTest::Start(bool withRes, int w, int h) {
  ui::ResetWindowState();
  std::string resDir = dir_ + "/bin/";
  std::filesystem::create_directories(resDir);
  if (withRes) {
    ui::MApp::RegisterTyps();
    auto file = tv::TResourceFile::Create(resDir + "Kobalin.RES");
    ASSERT_TRUE(res::BuildResources(*file));
  }
  auto d = std::make_unique<tv::THeadlessDriver>(w, h);
  // Taken before the driver moves into the application, which owns it from then on; drv is valid
  // only as long as app.
  drv = d.get();
  app = std::make_unique<ui::MApp>(std::move(d), resDir);
  app->SetStopWhenIdle(true);
}

TScriptedHost& AppTest::Script() {
  // Later calls return the same host, so its queues and logs carry on through the test.
  if (!host) {
    host = std::make_unique<TScriptedHost>(app.get());
    ui::SetDialogHost(host.get());
  }
  return *host;
}

void AppTest::Pump() { app->Execute(); }

ui::TBasicEdit* AppTest::NewWindow() {
  app->NewFile();
  ui::TBasicWindow* w = ActiveWindow();
  return w ? w->Editor : nullptr;
}

// Null when there is no desktop, no current view, or the current one is not a program window.
ui::TBasicWindow* AppTest::ActiveWindow() const {
  return app->DeskTop ? dynamic_cast<ui::TBasicWindow*>(app->DeskTop->Current) : nullptr;
}

void AppTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(name, std::ios::binary) << bytes;
}

// A missing file reads as "", just like an empty one.
std::string AppTest::ReadFile(const std::string& name) const {
  std::ifstream f(name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

model::TBasicLine* Line(const std::string& text) {
  // The caller gets the raw pointer and must hand it on, usually to InsLine. A text that does not
  // parse fails the test but still returns a line.
  auto* l = new model::TBasicLine();
  EXPECT_EQ(l->SetFullData(text), model::fdOk) << text;
  return l;
}

}  // namespace uitest
