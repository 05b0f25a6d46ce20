// Stream registration of the label collections and the label selection
// controls: 1100 TResortCollection, 1101 TLabelCollection, 1102
// TSelectWindow, 1103 TSelect, 1104 TLabelViewer.
#pragma once

namespace ui {

// Registers the five types; later calls do nothing. A label collection
// reads as 1003 or 1101 and is written as 1101 afterwards.
void RegisterTVObj();

}  // namespace ui
