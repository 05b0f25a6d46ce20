// Merge areas.
#include "model/line_collection.h"

#include <algorithm>

namespace model {
namespace {

// Loads, checks and edits the sorted lines of a merge area. Stored data comes in by two ways:
// ReadDirect parses bytes in place and gives up with nullptr, while the stream constructor works
// with GetItem and leaves an error on the stream. Both need records that pass IsValidRecord and
// strictly rising line numbers. The binary search in ExistLineNr and the append shortcut in
// InsLine build on that order, and InsertRun trusts its caller to keep it.
std::string HexByte(char c) {
  static const char digits[] = "0123456789ABCDEF";
  const auto b = static_cast<std::uint8_t>(c);
  return {digits[b >> 4], digits[b & 15]};
}

// Where the first end mark of a record's body is, or npos: a well-formed
// record has it as its last byte and nowhere before.
std::size_t FirstEndMark(std::string_view record) { return record.find(static_cast<char>(EndOfLine), 3); }

}  // namespace

std::string RecordProblemText(std::string_view record, std::size_t offset) {
  const unsigned nr = record.size() >= 2
                          ? unsigned{static_cast<std::uint8_t>(record[0])} << 8 | static_cast<std::uint8_t>(record[1])
                          : 0;
  std::string why = EndMarkProblem(record);
  // IsValidRecord also refuses a record for its number or length byte, which EndMarkProblem does
  // not look at.
  if (why.empty()) why = "is malformed";
  return "line " + std::to_string(nr) + " at offset " + std::to_string(offset) + " " + why;
}

bool IsValidRecord(std::string_view d) {
  if (d.size() < 4 || d.size() > MaxStoredLen) return false;
  const unsigned nr = unsigned{static_cast<std::uint8_t>(d[0])} << 8 | static_cast<std::uint8_t>(d[1]);
  return nr >= 1 && nr <= MaxLineNr && static_cast<std::uint8_t>(d[2]) == d.size() - 3 &&
         FirstEndMark(d) == d.size() - 1;
}

std::string EndMarkProblem(std::string_view record) {
  if (record.size() < 4) return "has no end mark";
  // The search skips the three head bytes, so a line number or length of 13 is not taken for an
  // end mark.
  const std::size_t inner = FirstEndMark(record);
  if (inner == record.size() - 1) return {};
  if (inner == std::string_view::npos)
    return "does not end with the end mark $0D (its last byte is $" + HexByte(record.back()) + ")";
  return "holds the end mark $0D inside its body, at byte " + std::to_string(inner + 1) + " of " +
         std::to_string(record.size());
}

TLineCollection::TLineCollection(tv::TStream& s) : TSortedCollection(s) {
  LoadSorted(s);
  // After a failed load an item may be missing, so the order check below must not touch the lines.
  if (!s.Ok()) return;
  if (Duplicates) s.Error(tv::stReadError, 0);
  for (int i = 1; i < Count() && s.Ok(); ++i)
    if (LineAt(i - 1)->GetNummer() >= LineAt(i)->GetNummer()) s.Error(tv::stReadError, 0);
}

bool ReadCollectionHeader(TRecordReader& r, int& count, int& limit, int& delta) {
  count = r.Int16();
  limit = r.Int16();
  delta = r.Int16();
  // A read past the end yields 0, which would pass the range checks; only Ok tells it from a
  // stored 0.
  return r.Ok() && count >= 0 && limit >= 0 && delta >= 0 && count <= limit && limit <= tv::MaxCollectionSize;
}

std::unique_ptr<TLineCollection> TLineCollection::ReadDirect(TRecordReader& r, std::uint16_t lineType) {
  int count = 0, limit = 0, delta = 0;
  if (!ReadCollectionHeader(r, count, limit, delta)) return nullptr;
  auto area = std::make_unique<TLineCollection>(limit, delta);
  // The count has been checked against the limit and the collection maximum, so a damaged header
  // cannot ask for a huge reserve.
  area->items_.reserve(static_cast<std::size_t>(count));
  unsigned last = 0;
  for (int i = 0; i < count; ++i) {
    if (r.Word() != lineType) return nullptr;
    const std::string_view record = r.Bytes(r.Byte());
    if (!r.Ok() || !IsValidRecord(record)) return nullptr;
    const unsigned nr = unsigned{static_cast<std::uint8_t>(record[0])} << 8 | static_cast<std::uint8_t>(record[1]);
    if (i > 0 && nr <= last) return nullptr;
    last = nr;
    area->items_.push_back(new TBasicLine(record));
  }
  // Only an area without duplicates is a merge area.
  if (r.Byte() != 0 || !r.Ok()) return nullptr;
  return area;
}

bool NextObjectIs(tv::TStream& s, const std::type_info& type) {
  const std::int64_t pos = s.GetPos();
  const std::uint16_t id = s.ReadWord();
  if (!s.Ok()) return false;
  const tv::TStreamRec* rec = tv::FindStreamRec(id);
  if (!rec || rec->VmtLink != std::type_index(type)) {
    s.Error(tv::stReadError, id);
    return false;
  }
  // Goes back to the type word, because Get has to read it again.
  s.Seek(pos);
  return s.Ok();
}

TLineCollection::Item TLineCollection::GetItem(tv::TStream& s) {
  const std::int64_t pos = s.GetPos();
  if (!NextObjectIs(s, typeid(TBasicLine))) return nullptr;
  tv::TObject* o = s.Get();
  auto* line = dynamic_cast<TBasicLine*>(o);
  // The problem text is built before the delete, since it reads the bytes of the line.
  if (o && (!line || !line->HasData() || !IsValidRecord(line->Data()))) {
    if (auto* ps = dynamic_cast<TProgramReadStream*>(&s); ps && line && line->HasData())
      // The record follows the type word and its length byte.
      ps->Problem = RecordProblemText(line->Data(), static_cast<std::size_t>(pos) + 3);
    delete o;
    s.Error(tv::stReadError, 0);
    return nullptr;
  }
  // A null object without a stream error would otherwise pass as an item, and LineAt would later
  // hand it out.
  if (!o && s.Ok()) s.Error(tv::stReadError, 0);
  return line;
}

// Keys are the line objects themselves, so Search needs a whole TBasicLine; ExistLineNr is the way
// to look up a bare number.
int TLineCollection::Compare(Key key1, Key key2) const {
  const std::uint16_t a = static_cast<const TBasicLine*>(key1)->GetNummer();
  const std::uint16_t b = static_cast<const TBasicLine*>(key2)->GetNummer();
  return a < b ? -1 : a > b ? 1 : 0;
}

void TLineCollection::InsLine(TBasicLine* pl) {
  if (!pl) return;
  // A length byte of 1 is the end mark alone: such a line only deletes the stored line of its
  // number. The data must hold at least the three head bytes.
  const bool hasBody = static_cast<std::uint8_t>(pl->Data()[2]) >= 2;
  // The lines of a text file nearly always come in order: a line beyond
  // the last one goes to the end without a search.
  if (items_.empty() || static_cast<const TBasicLine*>(items_.back())->GetNummer() < pl->GetNummer()) {
    if (!hasBody) {
      delete pl;
      return;
    }
    Reserve(1);
    AtInsert(Count(), pl);
    return;
  }
  int i;
  // On a match the old line is freed and its position i becomes the place for the new one; without
  // a match i is already the insertion point.
  if (Search(pl, i)) AtFree(i);
  if (hasBody) {
    Reserve(1);
    AtInsert(i, pl);
  } else {
    delete pl;
  }
}

void TLineCollection::Reserve(int more) {
  const int need = Count() + more;
  // With limit 10, delta 5 and 10 lines, one more line gives limit 15, but a run of 30 gives 40;
  // with delta 0 one more gives 11.
  if (need > limit_) SetLimit(std::min(std::max(limit_ + delta_, need), tv::MaxCollectionSize));
}

bool TLineCollection::ExistLineNr(std::uint16_t zNr, int& index) const {
  if (Count() == 0) {
    index = 0;
    return false;
  }
  int g = 0;
  // g and h are positions counted from 1 that lie just outside the range still searched, so p
  // stays within 1..Count().
  int h = Count() + 1;
  do {
    const int p = g + (h - g) / 2;
    const std::uint16_t nr = LineAt(p - 1)->GetNummer();
    if (nr > zNr) {
      h = p;
    } else if (nr < zNr) {
      g = p;
    } else {
      index = p - 1;
      return true;
    }
  } while (h - g > 1);
  // On a miss g counts the lines with smaller numbers, which is the insertion index: 25 among 10,
  // 20, 30 gives 2.
  index = g;
  return false;
}

std::uint32_t TLineCollection::RecordBytes() const {
  std::uint32_t size = 0;
  for (Item it : items_) size += static_cast<const TBasicLine*>(it)->GetSize();
  return size;
}

// Keeps the low 16 bits only: 70000 bytes come out as 4464.
std::uint16_t TLineCollection::GetSize() const { return static_cast<std::uint16_t>(RecordBytes()); }

// Both ends are inclusive, so an empty range counts as an index error. The caller must hold the
// pointers beforehand and free them afterwards.
void TLineCollection::RemoveRange(int first, int last) {
  if (first < 0 || last >= Count() || first > last) Error(tv::coIndexError, first);
  items_.erase(items_.begin() + first, items_.begin() + last + 1);
}

}  // namespace model

namespace model {

// The order of the lines is not checked here, and a wrong one would break later searches. The area
// takes over the pointers; index may equal Count() to append.
void TLineCollection::InsertRun(int index, const std::vector<TBasicLine*>& lines) {
  if (index < 0 || index > Count()) Error(tv::coIndexError, index);
  if (Count() + static_cast<int>(lines.size()) > tv::MaxCollectionSize) Error(tv::coOverflow, index);
  Reserve(static_cast<int>(lines.size()));
  items_.insert(items_.begin() + index, lines.begin(), lines.end());
}

}  // namespace model
