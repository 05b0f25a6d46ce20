// The builders of the single resources, one per kind.
#pragma once

#include <memory>

#include "tv/objects/objects.h"

namespace res {

// Each function takes no arguments, builds a new view with its controls and default texts already
// in place, and passes ownership to the caller. The result is typed as the base tv::TObject, so
// whoever wants the dialog, menu bar or status line behind it has to cast it back to that kind.
std::unique_ptr<tv::TObject> MakeMenuBar();
std::unique_ptr<tv::TObject> MakeStatusLine();
std::unique_ptr<tv::TObject> MakeAboutDlg();
std::unique_ptr<tv::TObject> MakeKommConf();
std::unique_ptr<tv::TObject> MakeLoadInfoBox();
std::unique_ptr<tv::TObject> MakePutInfoBox();
std::unique_ptr<tv::TObject> MakeInputLine();
std::unique_ptr<tv::TObject> MakeShowInfo();
std::unique_ptr<tv::TObject> MakeInsertDlg();
std::unique_ptr<tv::TObject> MakeCopyDlg();
std::unique_ptr<tv::TObject> MakeRenum();
std::unique_ptr<tv::TObject> MakeBasisAdrDlg();
std::unique_ptr<tv::TObject> MakeGotoDlg();
std::unique_ptr<tv::TObject> MakeTapeNameDlg();
std::unique_ptr<tv::TObject> MakeTapePlayBox();
std::unique_ptr<tv::TObject> MakeTapeRecordBox();
std::unique_ptr<tv::TObject> MakeTextdateien();
std::unique_ptr<tv::TObject> MakeFindDlg();
std::unique_ptr<tv::TObject> MakeReplaceDlg();

}  // namespace res
