// Groups of choices drawn in columns: radio buttons (one of n) and check
// boxes (any of n). Both take 16 bits of the dialog's data record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/views/view.h"

namespace tv {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> aStrings);
  // Stream form: the view, Value and Sel (words), EnableMask (32 bits), the
  // item count (word) and the item texts.
  explicit TCluster(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;

  std::size_t DataSize() override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int item) { (void)item; }
  // Whether item may be chosen (items beyond 32 always may).
  bool ButtonState(int item) const;
  void SetButtonState(std::uint32_t mask, bool enable);

  // The item at a local point, or -1.
  int FindSel(TPoint p) const;
  int Column(int item) const;
  int Row(int item) const;

  std::vector<std::string> Strings;
  std::uint16_t Value = 0;
  int Sel = 0;
  std::uint32_t EnableMask = 0xFFFFFFFFu;

 protected:
  void DrawBox(const char* icon, std::uint8_t marker);
  int Count() const { return static_cast<int>(Strings.size()); }

 private:
  void MoveSel(int to);
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override { DrawBox(" ( ) ", 0x07); }
  bool Mark(int item) const override { return item == Value; }
  void Press(int item) override { Value = static_cast<std::uint16_t>(item); }
  void MovedTo(int item) override { Value = static_cast<std::uint16_t>(item); }
  void SetData(const void* rec) override;
};
using PRadioButtons = TRadioButtons*;

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override { DrawBox(" [ ] ", 'X'); }
  bool Mark(int item) const override { return item < 16 && (Value >> item) & 1; }
  void Press(int item) override {
    if (item < 16) Value = static_cast<std::uint16_t>(Value ^ (1u << item));
  }
};
using PCheckBoxes = TCheckBoxes*;

}  // namespace tv
