// One BASIC line in the pocket computer's stored form (number high byte,
// low byte, length L, body, end mark 0x0D), with the tokenizer and the
// detokenizer that convert it to and from its text form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/constants.h"
#include "model/text_kind.h"
#include "tv/objects/objects.h"
#include "tv/objects/streams.h"

namespace model {

class TRenumBezCol;

// Why SetFullData took a text or refused it.
enum TFullDataResult : int {
  fdOk = 0,
  fdNoLineNumber = 1,  // no digits, 0, or above 65279
  fdTooLong = 2,       // the stored form would pass 255 bytes
  fdEndMark = 3,       // holds the byte 0x0D, which ends a line in the pocket computer
  fdNoCode = 4,        // holds a byte the pocket computer's text has no character for
};

// The message for a refused text, for the user.
std::string_view FullDataMessage(TFullDataResult r);

// A line keeps its stored form in place when it is short, as most are, so
// that a program of many lines costs one heap block per line; the objects
// come from a pool of fixed slots (see basic_line.cpp).
class TBasicLine : public tv::TObject {
 public:
  TBasicLine() = default;
  TBasicLine(const TBasicLine& other) : tv::TObject(other), hasData_(other.hasData_) { Assign(other.Bytes()); }
  TBasicLine& operator=(const TBasicLine& other) {
    if (this != &other) {
      Assign(other.Bytes());
      hasData_ = other.hasData_;
    }
    return *this;
  }
  explicit TBasicLine(std::string_view stored) { SetData(stored); }
  // Loading constructor: the stored form as one length-prefixed string; an
  // empty string is a line without data.
  explicit TBasicLine(tv::TStream& s);
  void Store(tv::TStream& s) const;

  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  bool HasData() const { return hasData_; }
  // The stored form; stops the program on a line without data. Valid until
  // the line changes.
  std::string_view Data() const;

  std::uint8_t GetSize() const;
  // Takes a complete stored form as it is (at most 255 bytes).
  void SetData(std::string_view s);
  // Tokenizes a typed text; on refusal the line keeps its previous data.
  TFullDataResult SetFullData(std::string_view s);
  std::uint16_t GetNummer() const;
  void ChgNummer(std::uint16_t neu);
  std::string GetFullStr() const;
  // The same with the kind of each of its characters.
  std::string GetFullStr(std::vector<TTextKind>& kinds) const;
  virtual std::string GetLabel() const;

  // Adds an entry for every jump reference with a number in bAnf..bEnd.
  void AddBezg(TRenumBezCol& col, std::uint16_t bAnf, std::uint16_t bEnd) const;
  // Rewrites the references that col gives a new number. Returns false, and
  // changes nothing, when the line would pass 255 bytes.
  bool ProcessBezg(const TRenumBezCol& col);
  // The stored form ProcessBezg would produce, or nullopt when nothing
  // changes. May be longer than 255 bytes; the caller decides.
  std::optional<std::string> RewrittenData(const TRenumBezCol& col) const;

 private:
  // Stored forms up to this length stay in place: with the rest of the
  // object they fill one 64-byte slot.
  static constexpr std::size_t InPlace = 46;

  std::string_view Bytes() const { return {far_ ? far_.get() : near_, size_}; }
  char* MutableBytes() { return far_ ? far_.get() : near_; }
  // Takes s (at most 255 bytes) as the stored form, without the data flag.
  void Assign(std::string_view s);

  std::unique_ptr<char[]> far_;  // the stored form when it is longer than InPlace
  std::uint8_t size_ = 0;
  bool hasData_ = false;
  char near_[InPlace];
};
using PBasicLine = TBasicLine*;

// A stored form in a fixed buffer, as the tokenizer makes it.
struct TStoredForm {
  std::array<char, MaxStoredLen> Bytes;
  std::size_t Size = 0;
  std::string_view View() const { return {Bytes.data(), Size}; }
};

// The tokenizer on its own: the stored form of a typed text, or the reason
// it is refused (out is then undefined).
TFullDataResult Tokenize(std::string_view text, TStoredForm& out);
// The same into a string, which keeps its value on refusal.
TFullDataResult Tokenize(std::string_view text, std::string& out);

// The detokenizer on a stored form (at least the two number bytes): the
// whole text form, however long; kinds, when given, receives the kind of
// every character of the text.
std::string Detokenize(std::string_view stored, std::vector<TTextKind>* kinds = nullptr);
// The length of that text, without building it.
std::size_t TextLength(std::string_view stored);
// Appends that text to out.
void AppendText(std::string& out, std::string_view stored);

// Where the quoted label that opens the body of a stored form ends (the
// index of its closing quote), or 0 when the line has no label.
std::size_t LabelEnd(std::string_view stored);

}  // namespace model
