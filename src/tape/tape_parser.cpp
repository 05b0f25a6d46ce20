// Checking the bytes of a recording.
#include "tape/tape_parser.h"

#include "tape/tape_format.h"
#include "tape/tape_text.h"

namespace tape {

namespace {

// Checks a recording one byte at a time and collects its program bytes in record_. Feed hands each
// byte to the handler of the current state, which moves from the header through the body to the
// final checksum and ends in Done or Failed. One running sum, sum_, serves the name field, the
// blocks and the end of the body in turn, so it has to be reset between them. Once the state is
// Done or Failed, Feed, End and Abort change nothing, which keeps the first error.
std::string IdentProblem(std::uint8_t ident) {
  const std::string id = "identity " + HexByte(ident);
  switch (ident) {
    case IdentBasicProtected:
    case IdentExtendedProtected:
      return id + " is a password-protected BASIC program, which cannot be read";
    case IdentExtendedBasic:
      return id + " is a BASIC program of the PC-1360/1475/1280, whose codes differ from the PC-1401's";
    case IdentData:
      return id + " is a data file, not a BASIC program";
    case IdentMachineCode:
      return id + " is machine code, not a BASIC program";
    default:
      return id + " is not a BASIC program (expected 70)";
  }
}

// The memory image of a program ends below 0xFB00 and starts no lower than
// 0x0000: more program bytes than that mean the end mark was lost.
constexpr std::size_t MaxDataBytes = 0xFFFF - 2;

}  // namespace

void TTapeParser::Fail(double time, const std::string& what) {
  state_ = TState::Failed;
  error_ = AtTime(time) + what;
}

void TTapeParser::Abort(double time, const std::string& what) {
  if (!Finished()) Fail(time, what);
}

void TTapeParser::Feed(std::uint8_t b, double time) {
  if (Finished()) return;
  ++bytesRead_;
  switch (state_) {
    case TState::Header:
      FeedHeader(b, time);
      break;
    case TState::Body:
      FeedBodyByte(b, time);
      break;
    case TState::FinalChecksum:
      FeedFinalChecksum(b, time);
      break;
    default:
      break;
  }
}

void TTapeParser::FeedHeader(std::uint8_t b, double time) {
  // Feed has already counted this byte, so at is its offset from 0: the identity at 0, the name
  // field from 1 to NameFieldLength, then the name checksum. The identity is not part of the sum.
  const std::size_t at = bytesRead_ - 1;
  if (at == 0) {
    record_.Ident = b;
    if (b != IdentBasic) Fail(time, IdentProblem(b));
    return;
  }
  if (at <= NameFieldLength) {
    field_[at - 1] = b;
    sum_.Add(b);
    return;
  }
  if (b != sum_.Value()) return Fail(time, "name checksum " + HexByte(b) + ", expected " + HexByte(sum_.Value()));
  std::string why;
  const auto name = DecodeNameField(field_, &why);
  if (!name) return Fail(time, why);
  record_.Name = *name;
  // The first block's checksum covers program bytes only, so the name must not remain in the sum.
  sum_.Reset();
  state_ = TState::Body;
}

void TTapeParser::FeedBodyByte(std::uint8_t b, double time) {
  // A 0xFF cannot be judged until the next byte is known: two in a row are the end mark, a single
  // one is a program byte or a block checksum. It is held with its own time so that Times and
  // error messages give the moment it began.
  if (pendingEnd_) {
    pendingEnd_ = false;
    if (b == EndByte) {
      // The end mark: its first 0xFF counts in the final sum, even where a
      // block checksum could have stood.
      sum_.Add(EndByte);
      state_ = TState::FinalChecksum;
      return;
    }
    // The held 0xFF was an ordinary byte after all.
    AcceptBodyByte(EndByte, pendingTime_);
    // The held byte may just have failed as a wrong block checksum; taking b as well would add to
    // a recording already refused.
    if (Finished()) return;
  }
  if (b == EndByte) {
    pendingEnd_ = true;
    pendingTime_ = time;
    return;
  }
  AcceptBodyByte(b, time);
}

void TTapeParser::AcceptBodyByte(std::uint8_t b, double time) {
  // The byte after a full block is its checksum and is compared, not stored. When the last block
  // is exactly full, the end mark comes here instead; FeedBodyByte catches it first, and the
  // block's sum stays open for the final checksum.
  if (inBlock_ == BlockLength) {
    if (b != sum_.Value()) return Fail(time, "block checksum " + HexByte(b) + ", expected " + HexByte(sum_.Value()));
    ++record_.Blocks;
    sum_.Reset();
    inBlock_ = 0;
    return;
  }
  if (record_.Data.size() >= MaxDataBytes)
    return Fail(time, "more program bytes than memory holds: the end mark is missing");
  record_.Data.push_back(b);
  record_.Times.push_back(static_cast<float>(time));
  sum_.Add(b);
  ++inBlock_;
}

void TTapeParser::FeedFinalChecksum(std::uint8_t b, double time) {
  if (b != sum_.Value()) return Fail(time, "final checksum " + HexByte(b) + ", expected " + HexByte(sum_.Value()));
  state_ = TState::Done;
}

void TTapeParser::End(double time) {
  if (Finished()) return;
  // A signal without a single byte gets its own message, as there is no place in the recording to
  // name.
  if (state_ == TState::Header && bytesRead_ == 0) return Fail(time, "no recording found");
  const std::string where = state_ == TState::Header ? "in the header" : "in block " + std::to_string(Block());
  Fail(time, "the recording ends " + where + " before its end mark (" + std::to_string(bytesRead_) + " bytes read)");
}

}  // namespace tape
