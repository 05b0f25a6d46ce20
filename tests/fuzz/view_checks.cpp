// A loaded view on a headless screen, driven as a user would.
#include "view_checks.h"

#include <vector>

#include "tv/backend/headless_driver.h"
#include "tv/views/application.h"
#include "tv/views/view.h"

namespace fuzz {

namespace {

// One screen for every input: building a program per input would cost
// more than the checks. Modal loops end as soon as no input is left.
tv::TProgram& Screen() {
  static tv::TProgram* program = [] {
    auto* p = new tv::TProgram(std::make_unique<tv::THeadlessDriver>(80, 25));
    p->SetStopWhenIdle(true);
    return p;
  }();
  return *program;
}

std::vector<tv::TEvent> Script(const tv::TView& v) {
  std::vector<tv::TEvent> out;
  for (std::uint16_t k :
       {tv::kbDown, tv::kbUp, tv::kbPgDn, tv::kbPgUp, tv::kbEnd, tv::kbHome, tv::kbRight, tv::kbLeft, tv::kbCtrlPgDn,
        tv::kbCtrlPgUp, tv::kbTab, tv::kbShiftTab, tv::kbAltDown, tv::kbBack, tv::kbDel, tv::kbEnter, tv::kbEsc})
    out.push_back(tv::TEvent::Key(k));
  for (std::uint8_t c : {std::uint8_t{' '}, std::uint8_t{'7'}, std::uint8_t{'a'}}) out.push_back(tv::TEvent::Key(c));
  const tv::TPoint mid = v.MakeGlobal({v.Size.X / 2, v.Size.Y / 2});
  for (const tv::TPoint at : {mid, v.MakeGlobal({0, 0}), v.MakeGlobal({v.Size.X - 1, v.Size.Y - 1})}) {
    tv::TEvent e;
    e.Mouse.Where = at;
    e.Mouse.Buttons = tv::mbLeftButton;
    for (std::uint16_t what : {tv::evMouseDown, tv::evMouseUp}) {
      e.What = what;
      out.push_back(e);
    }
    e.What = tv::evMouseWheel;
    e.Mouse.Wheel = 1;
    out.push_back(e);
  }
  out.push_back(tv::TEvent::Broadcast(tv::cmScrollBarChanged));
  return out;
}

bool Inside(tv::TProgram& p, const tv::TView* v) { return p.IndexOf(v) >= 0; }

// Whatever the views put back is handled too, as the loop would.
void Drain(tv::TProgram& p) {
  for (int i = 0; i < 32; ++i) {
    tv::TEvent e;
    p.GetEvent(e);
    if (e.What == tv::evNothing) return;
    p.HandleEvent(e);
  }
}

}  // namespace

void ExerciseView(std::unique_ptr<tv::TObject> obj) {
  auto* v = dynamic_cast<tv::TView*>(obj.get());
  if (!v) return;
  tv::TProgram& p = Screen();
  obj.release();
  p.Insert(v);
  v->DrawView();
  if (const std::size_t n = v->DataSize(); n <= 1 << 16) {
    std::vector<std::uint8_t> rec(n);
    v->SetData(rec.data());
    v->GetData(rec.data());
  }
  for (tv::TEvent e : Script(*v)) {
    if (!Inside(p, v)) return;
    v->HandleEvent(e);
    Drain(p);
  }
  if (!Inside(p, v)) return;
  p.SetScreenSize(20, 5);
  p.SetScreenSize(80, 25);
  if (Inside(p, v)) delete v;
}

}  // namespace fuzz
