// Stream registrations of dialogs, controls and validators.
#include "tv/dialogs/dialog_streams.h"

#include "tv/dialogs/button.h"
#include "tv/dialogs/cluster.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/file_dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/label.h"
#include "tv/dialogs/list_box.h"
#include "tv/dialogs/list_viewer.h"
#include "tv/dialogs/range_validator.h"
#include "tv/dialogs/static_text.h"

#include <utility>

namespace tv {

// Puts the dialog, control and validator classes into the stream registry, one record per class,
// pairing its type with its identifier. The two functions work apart, and each guards itself with
// a static flag so that it may be called more than once.
void RegisterDialogs() {
  static bool done = false;
  // std::exchange sets the flag and yields its old value: the first call sees false and goes on, a
  // later one sees true and returns before registering a type twice.
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TListViewer>(idListViewer));
  RegisterType(MakeStreamRec<TDialog>(idDialog));
  RegisterType(MakeStreamRec<TInputLine>(idInputLine));
  RegisterType(MakeStreamRec<TButton>(idButton));
  RegisterType(MakeStreamRec<TRadioButtons>(idRadioButtons));
  RegisterType(MakeStreamRec<TCheckBoxes>(idCheckBoxes));
  RegisterType(MakeStreamRec<TListBox>(idListBox));
  RegisterType(MakeStreamRec<TStaticText>(idStaticText));
  RegisterType(MakeStreamRec<TLabel>(idLabel));
  RegisterType(MakeStreamRec<TParamText>(idParamText));
  RegisterType(MakeStreamRec<TFileDialog>(idFileDialog));
  RegisterType(MakeStreamRec<TFileList>(idFileList));
  RegisterType(MakeStreamRec<TFileInfoPane>(idFileInfoPane));
}

// Has a flag of its own. RegisterDialogs does not register the validators, so a caller that wants
// both groups makes both calls.
void RegisterValidate() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TValidator>(idValidator));
  RegisterType(MakeStreamRec<TFilterValidator>(idFilterValidator));
  RegisterType(MakeStreamRec<TRangeValidator>(idRangeValidator));
}

}  // namespace tv
