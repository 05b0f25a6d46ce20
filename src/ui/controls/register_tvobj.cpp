// Registration of the label collections and selection controls.
#include "ui/controls/register_tvobj.h"

#include "model/labels.h"
#include "model/program_file.h"
#include "tv/objects/streams.h"
#include "ui/controls/label_viewer.h"
#include "ui/controls/select.h"
#include "ui/controls/select_window.h"

namespace ui {
namespace {

// A resortable collection read from a stream without a narrower type:
// its items are stream objects, as the plain collection keeps them.
class TLoadedResortCollection : public model::TResortCollection {
 public:
  explicit TLoadedResortCollection(tv::TStream& s) : TResortCollection(s) { LoadResort(s); }
};

}  // namespace

void RegisterTVObj() {
  static const bool done = [] {
    // The label collection's first identifier comes with the model's types.
    model::RegisterBasic();
    tv::RegisterType(tv::TStreamRec{
        model::idResortCollection, typeid(model::TResortCollection),
        [](tv::TStream& s) -> tv::TObject* { return new TLoadedResortCollection(s); },
        [](const tv::TObject& o, tv::TStream& s) { static_cast<const model::TResortCollection&>(o).Store(s); }});
    tv::RegisterType(tv::MakeStreamRec<model::TLabelCollection>(model::idLabelCollection2));
    tv::RegisterType(tv::MakeStreamRec<TSelectWindow>(idSelectWindow));
    tv::RegisterType(tv::MakeStreamRec<TSelect>(idSelect));
    tv::RegisterType(tv::MakeStreamRec<TLabelViewer>(idLabelViewer));
    return true;
  }();
  (void)done;
}

}  // namespace ui
