// Helpers for the tests of the block, go-to, renumber and link commands on
// the headless application: programs from text, and the rows a view shows.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "tv/objects/data_record.h"
#include "ui/app/globals.h"

namespace uictl {

// Fills the view's program: one list of line texts per merge area.
inline void Fill(ui::TBasicEdit& e, std::initializer_list<std::initializer_list<const char*>> areas) {
  model::TBasicProgram& p = *e.Prg;
  while (p.Count() > 1) p.AtFree(p.Count() - 1);
  p.Area(0)->FreeAll();
  bool first = true;
  for (const auto& area : areas) {
    if (!first) p.Insert(new model::TLineCollection());
    first = false;
    for (const char* t : area) p.Area(p.Count() - 1)->InsLine(uitest::Line(t));
  }
  e.RowsChanged(p.GetAnzLine());
  e.Modified = false;
}

// Every row's text as the view shows it.
inline std::vector<std::string> Rows(const ui::TBasicEdit& e) {
  std::vector<std::string> r;
  e.Prg->InitGet(0);
  for (int i = 0; i < e.Prg->GetAnzLine(); ++i) r.push_back(e.Prg->GetNext());
  return r;
}

inline std::vector<std::string> Texts(std::initializer_list<const char*> lines) {
  std::vector<std::string> r;
  for (const char* t : lines) {
    model::TBasicLine l;
    l.SetFullData(t);
    r.push_back(l.GetFullStr());
  }
  return r;
}

inline std::vector<std::string> ClipTexts() {
  std::vector<std::string> r;
  if (!ui::ClipBoard) return r;
  for (int i = 0; i < ui::ClipBoard->Count(); ++i) r.push_back(ui::ClipBoard->LineAt(i)->GetFullStr());
  return r;
}

}  // namespace uictl
