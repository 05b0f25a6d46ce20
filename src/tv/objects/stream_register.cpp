// Stream registration of the object layer.
#include "tv/objects/stream_register.h"

#include <utility>

namespace tv {

void RegisterObjects() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TObjCollection>(idObjCollection));
}

}  // namespace tv
