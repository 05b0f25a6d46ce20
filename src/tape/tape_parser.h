// Follows the bytes of a recording as they arrive and checks them as the
// pocket computer's loader reads them: identity, name field and its
// checksum, each block checksum, the end mark and the final checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tape/tape_checksum.h"
#include "tape/tape_name.h"
#include "tape/tape_record.h"

namespace tape {

class TTapeParser {
 public:
  enum class TState { Header, Body, FinalChecksum, Done, Failed };

  // The next byte of the recording, which began at time (seconds).
  void Feed(std::uint8_t b, double time);
  // No further byte comes; the signal ended at time.
  void End(double time);
  // The signal could not be read at time; the first failure is kept.
  void Abort(double time, const std::string& what);

  TState State() const { return state_; }
  bool Finished() const { return state_ == TState::Done || state_ == TState::Failed; }
  // The first failure, with its time: "at 12.34 s: block checksum 3F, expected 40".
  const std::string& Error() const { return error_; }
  const TTapeRecord& Record() const { return record_; }
  // Bytes read so far, header included, and the block being read (from 1).
  std::size_t BytesRead() const { return bytesRead_; }
  std::size_t Block() const { return record_.Blocks + 1; }

 private:
  void FeedHeader(std::uint8_t b, double time);
  void FeedBodyByte(std::uint8_t b, double time);
  void AcceptBodyByte(std::uint8_t b, double time);
  void FeedFinalChecksum(std::uint8_t b, double time);
  void Fail(double time, const std::string& what);

  TState state_ = TState::Header;
  std::string error_;
  TTapeRecord record_;
  std::size_t bytesRead_ = 0;
  TNameField field_{};
  TTapeChecksum sum_;
  std::size_t inBlock_ = 0;
  bool pendingEnd_ = false;  // the last byte was 0xFF: the next may make it the end mark
  double pendingTime_ = 0;
};

}  // namespace tape
