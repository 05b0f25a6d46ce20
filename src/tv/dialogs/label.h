// The caption of a control: its hot letter, or a click on it, focuses the
// linked control, and it lights up while that control has the focus.
#pragma once

#include "tv/dialogs/static_text.h"

namespace tv {

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string aText, TView* aLink);
  // Stream form: the TStaticText form, then the link as a peer reference.
  explicit TLabel(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TView* Link = nullptr;
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
};
using PLabel = TLabel*;

}  // namespace tv
