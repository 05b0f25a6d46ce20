// Label collections for the control tests, ordered as the go-to command
// orders them (by label text).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/labels.h"

namespace uictl {

inline std::unique_ptr<model::TLabelCollection> MakeLabels(
    const std::vector<std::pair<std::string, std::uint16_t>>& labels) {
  auto c = std::make_unique<model::TLabelCollection>(10, 10);
  auto key = std::make_unique<std::uint8_t[]>(3);
  key[0] = model::skLab;
  c->SetSortKey(3, std::move(key));
  for (const auto& [lab, nr] : labels) c->Insert(new model::LabelRec{lab, nr, 0});
  return c;
}

}  // namespace uictl
