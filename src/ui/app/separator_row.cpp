// The separator row's text on the screen.
#include "ui/app/separator_row.h"

#include <algorithm>

#include "model/constants.h"

namespace ui {

std::string SeparatorRowText(int area) {
  const std::string_view plain = model::MergeLine;
  constexpr std::string_view name = " Neuer MERGE-Bereich ";
  const std::size_t at = plain.find(name);
  if (at == std::string_view::npos) return std::string(plain) + " " + std::to_string(area);
  const std::string number = std::to_string(area) + " ";
  std::string row = std::string(plain.substr(0, at + name.size())) + number;
  // The stars after it give way to the number, keeping the row's width.
  std::string_view rest = plain.substr(at + name.size());
  rest.remove_prefix(std::min(number.size(), rest.size()));
  return row + std::string(rest);
}

}  // namespace ui
