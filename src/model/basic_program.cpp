// The program container and its rows.
#include "model/basic_program.h"

#include <typeinfo>

namespace model {

// Keeps a program as a collection of merge areas and presents them as one run of listing rows,
// with a separator row between neighbouring areas. CalcMerge turns a row number into an area and a
// line, and both GetAt and GetNext rely on it; GetNext also keeps its position in NextGet, which
// InitGet sets first. A program has at least one area: the constructor inserts an empty one, and
// both loading paths refuse a count of zero.
TBasicProgram::TBasicProgram() : TCollection(PrgLimit, PrgDelta) { Insert(new TLineCollection()); }

TBasicProgram::TBasicProgram(tv::TStream& s) : TCollection(s) {
  LoadItems(s);
  BasisAdr = s.ReadWord();
  if (s.Ok() && Count() == 0) s.Error(tv::stReadError, 0);
}

std::unique_ptr<TBasicProgram> TBasicProgram::ReadDirect(std::string_view bytes) {
  const tv::TStreamRec* recPrg = tv::FindStreamRec(typeid(TBasicProgram));
  const tv::TStreamRec* recArea = tv::FindStreamRec(typeid(TLineCollection));
  const tv::TStreamRec* recLine = tv::FindStreamRec(typeid(TBasicLine));
  if (!recPrg || !recArea || !recLine) return nullptr;
  TRecordReader r(bytes);
  int count = 0, limit = 0, delta = 0;
  if (r.Word() != recPrg->ObjType || !ReadCollectionHeader(r, count, limit, delta) || count == 0) return nullptr;
  std::unique_ptr<TBasicProgram> prg(new TBasicProgram(limit, delta, TNoArea{}));
  for (int m = 0; m < count; ++m) {
    if (r.Word() != recArea->ObjType) return nullptr;
    std::unique_ptr<TLineCollection> area = TLineCollection::ReadDirect(r, recLine->ObjType);
    if (!area) return nullptr;
    prg->items_.push_back(area.release());
  }
  prg->BasisAdr = r.Word();
  if (!r.Ok()) return nullptr;
  return prg;
}

TBasicProgram::Item TBasicProgram::GetItem(tv::TStream& s) {
  if (!NextObjectIs(s, typeid(TLineCollection))) return nullptr;
  tv::TObject* o = s.Get();
  auto* area = dynamic_cast<TLineCollection*>(o);
  if (!area) {
    delete o;
    // An error already set by the stream is kept; only an object of the wrong type gets a new one
    // here.
    if (s.Ok()) s.Error(tv::stReadError, 0);
  }
  return area;
}

void TBasicProgram::Store(tv::TStream& s) const {
  TCollection::Store(s);
  s.WriteWord(BasisAdr);
}

std::uint32_t TBasicProgram::ImageLength() const {
  // One byte for the whole image and one for each area: areas with 100 and 50 record bytes give 1
  // + 101 + 51 = 153.
  std::uint32_t size = 1;
  for (Item it : items_) size += static_cast<const TLineCollection*>(it)->RecordBytes() + 1u;
  return size;
}

// The cast keeps the low 16 bits, so an image of 65540 bytes yields 4.
std::uint16_t TBasicProgram::CalcPrgLen() const { return static_cast<std::uint16_t>(ImageLength()); }

int TBasicProgram::GetAnzLine() const {
  if (Count() == 0) return 0;
  int rows = Count() - 1;
  for (Item it : items_) rows += static_cast<const TLineCollection*>(it)->Count();
  return rows;
}

// Areas of 3 and 2 lines make rows 0 to 5. Row 3 uses up the first area and leaves rel 0 at the
// gap, so the result is -1, the separator before area 1; row 4 gives area 1 with rel 0. A
// separator result is below zero because m has already advanced. A negative zNr, or a program
// without rows, returns 0 with rel unchanged, so callers must check rel themselves.
int TBasicProgram::CalcMerge(int zNr, int& rel) const {
  rel = zNr;
  if (GetAnzLine() == 0) return 0;
  int m = 0;
  bool areaStep = true;
  while (m < Count()) {
    if (areaStep) {
      const int c = Area(m)->Count();
      if (rel < c) return m;
      rel -= c;
      ++m;
      areaStep = false;
    } else {
      if (rel == 0) return -m;
      --rel;
      areaStep = true;
    }
  }
  return CalcMergePastEnd;
}

std::string TBasicProgram::GetNext() {
  int rel;
  const int m = CalcMerge(NextGet, rel);
  const int rows = GetAnzLine();
  if (m >= 0 && rows != 0 && rel >= 0) {
    ++NextGet;
    return Area(m)->LineAt(rel)->GetFullStr();
  }
  // An area index that gets this far has a negative rel or no rows behind it. What remains is a
  // separator; on an empty result NextGet stays where it is.
  if (m == CalcMergePastEnd || rows == 0 || m >= 0) return {};
  ++NextGet;
  return std::string(MergeLine);
}

// Unlike GetNext, this returns an empty string for a separator row.
std::string TBasicProgram::GetAt(int zNr) const {
  int rel;
  const int m = CalcMerge(zNr, rel);
  if (m >= 0 && rel >= 0 && rel < Area(m)->Count()) return Area(m)->LineAt(rel)->GetFullStr();
  return {};
}

}  // namespace model
