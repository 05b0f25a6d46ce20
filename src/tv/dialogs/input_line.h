// A one-line text field of up to MaxLen code page 437 characters, with an
// optional validator that checks each keystroke, the final text, and the
// exchange with the dialog's data record.
#pragma once

#include <memory>
#include <string>

#include "tv/dialogs/input_edit.h"
#include "tv/dialogs/validator.h"
#include "tv/views/view.h"

namespace tv {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int aMaxLen, TValidator* aValidator = nullptr);
  // Stream form: the view, MaxLen (word), the text, then the validator as
  // an object (the word 0 when there is none).
  explicit TInputLine(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  bool Valid(std::uint16_t command) override;

  // The validator's width when it converts, else a length byte and MaxLen
  // bytes.
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  const std::string& Data() const { return Edit.Data; }
  void SetText(const std::string& s);
  void SelectAll(bool enable);
  // Takes the validator (nullptr removes it).
  void SetValidator(TValidator* v);
  TValidator* Validator() const { return validator_.get(); }

  int MaxLen;
  TInputEdit Edit;

 private:
  int MouseDelta(const TEvent& event) const;
  int MousePos(const TEvent& event) const;
  void Changed();
  std::unique_ptr<TValidator> validator_;
};
using PInputLine = TInputLine*;

}  // namespace tv
