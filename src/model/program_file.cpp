// Program files and the text export.
#include "model/program_file.h"

#include "model/basic_line.h"
#include "model/labels.h"
#include "model/line_collection.h"

namespace model {

tv::TStreamRec RBasicLine() { return tv::MakeStreamRec<TBasicLine>(idBasicLine); }
tv::TStreamRec RBasicProgram() { return tv::MakeStreamRec<TBasicProgram>(idBasicProgram); }
tv::TStreamRec RLineCollection() { return tv::MakeStreamRec<TLineCollection>(idLineCollection); }
tv::TStreamRec RLabelCollection() { return tv::MakeStreamRec<TLabelCollection>(idLabelCollection); }

void RegisterBasic() {
  static const bool done = [] {
    tv::RegisterType(RBasicLine());
    tv::RegisterType(RBasicProgram());
    tv::RegisterType(RLineCollection());
    tv::RegisterType(RLabelCollection());
    return true;
  }();
  (void)done;
}

std::unique_ptr<TBasicProgram> LoadBasicPrg(tv::TStream& s) {
  RegisterBasic();
  std::unique_ptr<tv::TObject> obj(s.Get());
  if (!s.Ok() || !obj) return nullptr;
  auto* prg = dynamic_cast<TBasicProgram*>(obj.get());
  if (!prg) return nullptr;
  obj.release();
  return std::unique_ptr<TBasicProgram>(prg);
}

void SaveBasicPrg(tv::TStream& s, const TBasicProgram& prg) {
  RegisterBasic();
  s.Put(&prg);
}

std::string ProgramFileBytes(const TBasicProgram& prg) {
  // Each line adds a type word and a length byte to its record; each area a
  // type word, a header and the duplicates byte.
  std::string buf;
  buf.reserve(prg.ImageLength() + 3u * static_cast<std::size_t>(prg.GetAnzLine()) +
              9u * static_cast<std::size_t>(prg.Count()) + 10u);
  tv::TMemoryStream s(std::move(buf));
  SaveBasicPrg(s, prg);
  return s.TakeData();
}

std::unique_ptr<TBasicProgram> ProgramFromBytes(std::string bytes, std::string* problem) {
  TProgramReadStream s(std::move(bytes));
  auto prg = LoadBasicPrg(s);
  if (problem) *problem = prg ? std::string() : s.Problem;
  return prg;
}

TProgramRead ReadProgramFile(const std::string& path, sys::TDash dash) {
  TProgramRead r;
  sys::TReadResult bytes = sys::ReadInput(path, MaxProgramFileBytes, dash);
  r.Error = bytes.Error;
  r.Reason = std::move(bytes.Reason);
  r.Stamp = bytes.Stamp;
  if (!bytes.Data) return r;
  r.Prg = ProgramFromBytes(std::move(*bytes.Data), &r.Problem);
  if (!r.Prg) {
    r.Error = sys::TReadError::Failed;
    r.Reason = "not a program file";
  }
  return r;
}

std::unique_ptr<TBasicProgram> LoadProgramFile(const std::string& path, bool* ok) {
  std::unique_ptr<TBasicProgram> prg = ReadProgramFile(path).Prg;
  if (ok) *ok = prg != nullptr;
  if (!prg) prg = std::make_unique<TBasicProgram>();
  return prg;
}

sys::TWriteResult WriteProgramFile(const TBasicProgram& prg, const std::string& path,
                                   const sys::TWriteOptions& options) {
  return sys::WriteFileSafely(path, ProgramFileBytes(prg), options);
}

bool SaveProgramFile(const TBasicProgram& prg, const std::string& path, std::string* error) {
  const sys::TWriteResult r = WriteProgramFile(prg, path);
  if (!r.Ok() && error) *error = r.Reason;
  return r.Ok();
}

std::string ExportText(TBasicProgram& prg, TTextEncoding encoding) {
  // The rows as GetNext gives them, without a string per row: every merge
  // area's lines, a separator row before each area after the first, and the
  // empty row past the end.
  prg.InitGet(0);
  std::string out;
  out.reserve(2u * prg.ImageLength() + 80u * static_cast<std::size_t>(prg.Count()));
  auto endRow = [&](std::size_t from) {
    if (encoding != TTextEncoding::Cp437) {
      const std::string row = out.substr(from);
      out.replace(from, std::string::npos, EncodeText(row, encoding));
    }
    out += "\r\n";
  };
  for (int m = 0; m < prg.Count(); ++m) {
    if (m > 0) {
      const std::size_t from = out.size();
      out += MergeLine;
      endRow(from);
    }
    const TLineCollection* area = prg.Area(m);
    for (int i = 0; i < area->Count(); ++i) {
      const std::size_t from = out.size();
      AppendText(out, area->LineAt(i)->Data());
      endRow(from);
    }
  }
  out += "\r\n";
  return out;
}

}  // namespace model
