// Fixed text in a dialog (TStaticText), and text with parameters filled in
// from the data record (TParamText).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/objects/data_record.h"
#include "tv/views/view.h"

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

// Text with %s and %d parameters filled in from the data record, whose slots
// follow the format: a 32-bit signed number for %d, a pointer-wide reference
// to a std::string for %s, packed without gaps in the order of the text.
class TParamText : public TStaticText {
 public:
  enum TParamKind { pkNumber, pkText };

  TParamText(const TRect& bounds, std::string aText, int aParamCount);
  // Stream form: the TStaticText form, then the parameter count.
  explicit TParamText(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText() const override;
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The slot of each parameter, from the conversions of Text in order; a
  // parameter the text has no conversion for keeps a reference's width.
  std::vector<TParamKind> ParamKinds() const;
  static std::size_t SlotSize(TParamKind k) { return k == pkNumber ? 4 : RecPtrSize; }

  int ParamCount = 0;
  std::vector<std::uintptr_t> ParamList;
};
using PParamText = TParamText*;

}  // namespace tv
