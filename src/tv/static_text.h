// Fixed text in a dialog (TStaticText), and text with parameters filled in
// from the data record (TParamText).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string aText);
  // Stream form: the view, then the text (a word of length and the bytes).
  explicit TStaticText(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  // The text as shown; TParamText fills its parameters in.
  virtual std::string GetText() const { return Text; }

  std::string Text;
};
using PStaticText = TStaticText*;

// Text with %s (a reference to a std::string in the record) and %d (a
// signed number in the record) parameters; each parameter takes RecPtrSize
// bytes of the data record.
class TParamText : public TStaticText {
 public:
  TParamText(const TRect& bounds, std::string aText, int aParamCount);
  // Stream form: the TStaticText form, then the parameter count.
  explicit TParamText(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText() const override;
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  int ParamCount = 0;
  std::vector<std::uintptr_t> ParamList;
};
using PParamText = TParamText*;

}  // namespace tv
