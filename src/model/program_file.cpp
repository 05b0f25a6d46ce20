// Program files and the text export.
#include "model/program_file.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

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

namespace {

// Collects output in a buffer of PieceBytes and hands it on whenever it
// fills, so that a large file is never built whole.
constexpr std::size_t PieceBytes = 64 << 10;

class TPieceBuffer {
 public:
  explicit TPieceBuffer(const sys::TPut& put) : put_(put) { buf_.reserve(PieceBytes + 4096); }
  std::string& Out() { return buf_; }
  // Passes the buffer on once it is full (or always, with last); false when
  // put refused it, and from then on.
  bool Flush(bool last = false) {
    if (ok_ && (last || buf_.size() >= PieceBytes)) {
      ok_ = put_(buf_);
      buf_.clear();
    }
    return ok_;
  }

 private:
  const sys::TPut& put_;
  std::string buf_;
  bool ok_ = true;
};

// Whether every object of prg is of the program's own types, which the
// direct writer below knows; otherwise the object stream writes it.
bool DirectlyWritable(const TBasicProgram& prg) {
  if (typeid(prg) != typeid(TBasicProgram)) return false;
  for (const tv::TCollection::Item a : prg.Items()) {
    const auto* area = static_cast<const TLineCollection*>(a);
    if (typeid(*area) != typeid(TLineCollection)) return false;
    for (const tv::TCollection::Item l : area->Items()) {
      const auto* line = static_cast<const TBasicLine*>(l);
      if (typeid(*line) != typeid(TBasicLine) || !line->HasData()) return false;
    }
  }
  return true;
}

// The stream form of a program written straight into pieces: the same bytes
// as Put, without a virtual call, a type lookup and a stream write per line.
bool PutDirectProgramBytes(const TBasicProgram& prg, const tv::TStreamRec& recPrg, const tv::TStreamRec& recArea,
                           const tv::TStreamRec& recLine, const sys::TPut& put) {
  // A piece goes once it holds PieceBytes; past that a line record (258
  // bytes with its type word and length byte), the end of an area and the
  // start of the next still fit.
  const std::unique_ptr<char[]> buf(new char[PieceBytes + 512]);
  char* o = buf.get();
  auto pass = [&](bool last) {
    const auto n = static_cast<std::size_t>(o - buf.get());
    if (!last && n < PieceBytes) return true;
    o = buf.get();
    return put({buf.get(), n});
  };
  auto word = [&o](int w) {
    *o++ = static_cast<char>(w & 0xFF);
    *o++ = static_cast<char>((w >> 8) & 0xFF);
  };
  auto header = [&word](const tv::TCollection& c) {
    word(c.Count());
    word(c.Limit());
    word(c.Delta());
  };
  word(recPrg.ObjType);
  header(prg);
  for (const tv::TCollection::Item a : prg.Items()) {
    const auto* area = static_cast<const TLineCollection*>(a);
    word(recArea.ObjType);
    header(*area);
    for (const tv::TCollection::Item l : area->Items()) {
      const std::string_view d = static_cast<const TBasicLine*>(l)->Data();
      word(recLine.ObjType);
      *o++ = static_cast<char>(d.size());
      o = std::copy(d.begin(), d.end(), o);
      if (!pass(false)) return false;
    }
    *o++ = static_cast<char>(area->Duplicates ? 1 : 0);
  }
  word(prg.BasisAdr);
  return pass(true);
}

}  // namespace

bool PutProgramFileBytes(const TBasicProgram& prg, const sys::TPut& put) {
  RegisterBasic();
  const tv::TStreamRec* recPrg = tv::FindStreamRec(typeid(TBasicProgram));
  const tv::TStreamRec* recArea = tv::FindStreamRec(typeid(TLineCollection));
  const tv::TStreamRec* recLine = tv::FindStreamRec(typeid(TBasicLine));
  if (recPrg && recArea && recLine && DirectlyWritable(prg))
    return PutDirectProgramBytes(prg, *recPrg, *recArea, *recLine, put);
  tv::TMemoryStream s;
  SaveBasicPrg(s, prg);
  return put(s.Data());
}

std::string ProgramFileBytes(const TBasicProgram& prg) {
  std::string bytes;
  PutProgramFileBytes(prg, [&bytes](std::string_view piece) {
    bytes += piece;
    return true;
  });
  return bytes;
}

std::unique_ptr<TBasicProgram> ProgramFromBytes(std::string bytes, std::string* problem) {
  RegisterBasic();
  // A well-formed file of the program's own types is read in place; the
  // object stream reads everything else and says what is wrong.
  if (auto prg = TBasicProgram::ReadDirect(bytes)) {
    if (problem) problem->clear();
    return prg;
  }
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
  return sys::WriteFileSafely(
      path, [&prg](const sys::TPut& put) { return PutProgramFileBytes(prg, put); }, options);
}

bool SaveProgramFile(const TBasicProgram& prg, const std::string& path, std::string* error) {
  const sys::TWriteResult r = WriteProgramFile(prg, path);
  if (!r.Ok() && error) *error = r.Reason;
  return r.Ok();
}

bool PutExportText(TBasicProgram& prg, TTextEncoding encoding, const sys::TPut& put) {
  // The rows as GetNext gives them, without a string per row: every merge
  // area's lines, a separator row before each area after the first, and the
  // empty row past the end.
  prg.InitGet(0);
  TPieceBuffer pieces(put);
  std::string& out = pieces.Out();
  auto endRow = [&](std::size_t from) {
    if (encoding != TTextEncoding::Cp437) {
      const std::string row = out.substr(from);
      out.replace(from, std::string::npos, EncodeText(row, encoding));
    }
    out += "\r\n";
    return pieces.Flush();
  };
  for (int m = 0; m < prg.Count(); ++m) {
    if (m > 0) {
      const std::size_t from = out.size();
      out += MergeLine;
      if (!endRow(from)) return false;
    }
    const TLineCollection* area = prg.Area(m);
    for (int i = 0; i < area->Count(); ++i) {
      const std::size_t from = out.size();
      AppendText(out, area->LineAt(i)->Data());
      if (!endRow(from)) return false;
    }
  }
  out += "\r\n";
  return pieces.Flush(true);
}

std::string ExportText(TBasicProgram& prg, TTextEncoding encoding) {
  std::string text;
  text.reserve(2u * prg.ImageLength() + 80u * static_cast<std::size_t>(prg.Count()));
  PutExportText(prg, encoding, [&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

}  // namespace model
