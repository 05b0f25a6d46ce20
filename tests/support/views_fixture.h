// A headless application for view tests: injected events, a cell buffer to
// read back, and a log of the commands that reach the application.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/backend/headless_driver.h"
#include "tv/views/application.h"
#include "tv/views/desktop.h"
#include "tv/views/menu_bar.h"
#include "tv/views/status_line.h"
#include "tv/views/window.h"

namespace tvtest {

using namespace tv;

class TTestApp : public TApplication {
 public:
  using TApplication::TApplication;
  std::function<TMenuBar*(const TRect&)> MenuFactory;
  std::function<TStatusLine*(const TRect&)> StatusFactory;
  std::vector<std::uint16_t> Commands;

  TMenuBar* InitMenuBar(const TRect& r) override { return MenuFactory ? MenuFactory(r) : TApplication::InitMenuBar(r); }
  TStatusLine* InitStatusLine(const TRect& r) override {
    return StatusFactory ? StatusFactory(r) : TApplication::InitStatusLine(r);
  }
  // Screen rows as drawn each time the loop ran out of events (menus and
  // dialogs still open at that moment).
  std::vector<std::vector<std::string>> Snaps;
  std::vector<TScreenBuffer> SnapCells;
  void Idle() override {
    TApplication::Idle();
    SnapCells.push_back(Screen());
    std::vector<std::string> rows;
    for (int y = 0; y < Screen().Height; ++y) {
      std::string r;
      for (int x = 0; x < Screen().Width; ++x) r += static_cast<char>(Screen().At(x, y).Ch);
      rows.push_back(r);
    }
    Snaps.push_back(std::move(rows));
  }
  void HandleEvent(TEvent& e) override {
    TApplication::HandleEvent(e);
    if (e.What == evCommand) {
      Commands.push_back(e.Message.Command);
      ClearEvent(e);
    }
  }
};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override { TView::GetCommands(savedCommands_); }
  void TearDown() override {
    app.reset();
    TView::SetCommands(savedCommands_);
    TView::CommandSetChanged = false;
  }

  // Builds the application; factories set on the returned app before Init
  // go through setup.
  TTestApp& Make(int w = 80, int h = 25, const std::function<void(TTestApp&)>& setup = {}) {
    auto d = std::make_unique<THeadlessDriver>(w, h);
    drv = d.get();
    app = std::make_unique<TTestApp>(std::move(d));
    if (setup) setup(*app);
    app->Init();
    app->SetStopWhenIdle(true);
    return *app;
  }
  // Handles every injected event, then returns.
  void Run() { app->Run(); }
  // Handles the injected events without the main loop's cmQuit handling.
  void Pump() {
    TEvent e;
    for (;;) {
      app->GetEvent(e);
      if (e.What == evNothing) break;
      app->HandleEvent(e);
    }
  }
  TWindow* AddWindow(const TRect& r, const std::string& title, int number) {
    return app->InsertWindow(new TWindow(r, title, number));
  }
  std::string Row(int y) const { return drv->Text(y); }
  std::uint8_t AttrAt(int x, int y) const { return drv->Cell(x, y).Attr; }
  std::uint8_t CharAt(int x, int y) const { return drv->Cell(x, y).Ch; }

  THeadlessDriver* drv = nullptr;
  std::unique_ptr<TTestApp> app;

 private:
  TCommandSet savedCommands_;
};

}  // namespace tvtest
