// Stream identifiers of the whole text-mode layer and the registration of
// the object layer's own type. Each layer registers its types in a file of
// its own (tv/views/view_streams.h, tv/dialogs/dialog_streams.h); the
// identifiers are listed here together, so they stay unique and clear of the
// program's own 1000..1202:
//   RegisterObjects   1 TObjCollection
//   RegisterViews     2 TView, 3 TFrame, 4 TScrollBar, 5 TScroller,
//                     7 TGroup, 8 TWindow
//   RegisterMenus    10 TMenuBar, 11 TMenuBox, 12 TStatusLine
//   RegisterDialogs   6 TListViewer, 20 TDialog, 21 TInputLine, 22 TButton,
//                    23 TRadioButtons, 24 TCheckBoxes, 25 TListBox,
//                    26 TStaticText, 27 TLabel, 28 TParamText,
//                    50 TFileDialog, 51 TFileList, 52 TFileInfoPane
//   RegisterApp      30 TBackground, 31 TDeskTop
//   RegisterValidate 40 TValidator, 41 TFilterValidator, 42 TRangeValidator
// Each registers its types the first time it runs; later calls do nothing
// (registering an identifier twice would stop the program).
#pragma once

#include <cstdint>

#include "tv/objects/collections.h"

namespace tv {

// A collection of streamable objects, each stored with its type word.
class TObjCollection : public TCollection {
 public:
  TObjCollection(int aLimit, int aDelta) : TCollection(aLimit, aDelta) {}
  explicit TObjCollection(TStream& s) : TCollection(s) { LoadItems(s); }
};

enum : std::uint16_t {
  idObjCollection = 1,
  idView = 2,
  idFrame = 3,
  idScrollBar = 4,
  idScroller = 5,
  idListViewer = 6,
  idGroup = 7,
  idWindow = 8,
  idMenuBar = 10,
  idMenuBox = 11,
  idStatusLine = 12,
  idDialog = 20,
  idInputLine = 21,
  idButton = 22,
  idRadioButtons = 23,
  idCheckBoxes = 24,
  idListBox = 25,
  idStaticText = 26,
  idLabel = 27,
  idParamText = 28,
  idFileDialog = 50,
  idFileList = 51,
  idFileInfoPane = 52,
  idBackground = 30,
  idDeskTop = 31,
  idValidator = 40,
  idFilterValidator = 41,
  idRangeValidator = 42,
};

void RegisterObjects();

}  // namespace tv
