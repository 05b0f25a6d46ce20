// Stream registrations of dialogs, controls and validators.
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/list_viewer.h"
#include "tv/range_validator.h"
#include "tv/static_text.h"
#include "tv/stream_register.h"

#include <utility>

namespace tv {

// Registering a type a second time stops the program, so the local flag lets the list run on the
// first call and makes later calls return at once. std::exchange sets the flag and hands back its
// old value in one step, before the first registration.
void RegisterDialogs() {
  static bool done = false;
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

// Has a flag of its own, so it can be called before, after or without RegisterDialogs; neither
// function registers the other's types. A validator type added here must not be registered
// elsewhere too.
void RegisterValidate() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TValidator>(idValidator));
  RegisterType(MakeStreamRec<TFilterValidator>(idFilterValidator));
  RegisterType(MakeStreamRec<TRangeValidator>(idRangeValidator));
}

}  // namespace tv
