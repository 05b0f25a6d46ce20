// Program files (.SBS object streams), the registration of the model's
// stream types, and the text export of a program.
#pragma once

#include <memory>
#include <string>

#include "model/basic_program.h"
#include "model/text_encoding.h"
#include "sys/files.h"
#include "tv/objects/streams.h"

namespace model {

// Type identifiers of the model's stream types.
enum : std::uint16_t {
  idBasicLine = 1000,
  idBasicProgram = 1001,
  idLineCollection = 1002,
  idLabelCollection = 1003,
  idResortCollection = 1100,
  idLabelCollection2 = 1101,
};

// The registration records of the model's own types.
tv::TStreamRec RBasicLine();
tv::TStreamRec RBasicProgram();
tv::TStreamRec RLineCollection();
tv::TStreamRec RLabelCollection();

// Registers TBasicLine, TBasicProgram, TLineCollection and TLabelCollection
// (1000..1003). Only the first call in a process registers.
void RegisterBasic();

// The first object of s when it is a well-formed program and the stream
// stays clean; otherwise nullptr.
std::unique_ptr<TBasicProgram> LoadBasicPrg(tv::TStream& s);
void SaveBasicPrg(tv::TStream& s, const TBasicProgram& prg);

// The bytes of a program file.
std::string ProgramFileBytes(const TBasicProgram& prg);
// The same in pieces, for writing a large program without building it
// whole; false as soon as put is.
bool PutProgramFileBytes(const TBasicProgram& prg, const sys::TPut& put);
// A program from the bytes of a program file, or nullptr; for a refused line
// record *problem names it ("line N at offset X ..."), else it stays empty.
std::unique_ptr<TBasicProgram> ProgramFromBytes(std::string bytes, std::string* problem = nullptr);

// The largest program file a program can come from: 255 merge areas of
// 16380 lines with records of 255 bytes, each line with its type word and
// length byte, each area with its type word, header and duplicates byte,
// the program with its type word, header and base address. A larger file
// is refused before it is read.
inline constexpr std::uint64_t MaxProgramFileBytes = 10 + 255ull * (9 + 16380ull * (3 + 255));

// A program file as read: the program, or why there is none.
struct TProgramRead {
  std::unique_ptr<TBasicProgram> Prg;
  sys::TReadError Error = sys::TReadError::None;
  // In English, without the path; "not a program file" for one that does
  // not hold a well-formed program.
  std::string Reason;
  // For a refused line record: which, where and why ("line N at offset X
  // ..."); empty for other faults.
  std::string Problem;
  // The file read, for noticing later that someone else changed it.
  sys::TFileStamp Stamp;
};
// Reads a program file, without blocking on a pipe or device and refusing
// one larger than MaxProgramFileBytes before reading it; dash says whether
// "-" is standard input.
TProgramRead ReadProgramFile(const std::string& path, sys::TDash dash = sys::TDash::FileName);

// Reads a program file. A file that is missing, unreadable, cut short,
// malformed or not a program gives a new empty program and *ok = false.
std::unique_ptr<TBasicProgram> LoadProgramFile(const std::string& path, bool* ok = nullptr);

// Writes a program file through the safe writer (sys/files.h): a failed
// save keeps the previous contents.
sys::TWriteResult WriteProgramFile(const TBasicProgram& prg, const std::string& path,
                                   const sys::TWriteOptions& options = {});
// The same with the answer as a bool: false (with *error) when it was not
// written, a read-only file included.
bool SaveProgramFile(const TBasicProgram& prg, const std::string& path, std::string* error = nullptr);

// The text export: rows 0 to GetAnzLine inclusive, each ended by CR LF, so
// the text ends with one empty line; every row whole, however long. Resets
// the program's row cursor. In UTF-8 each row is converted on its own, so
// the line ends stay CR LF.
std::string ExportText(TBasicProgram& prg, TTextEncoding encoding = TTextEncoding::Cp437);
// The same in pieces; false as soon as put is.
bool PutExportText(TBasicProgram& prg, TTextEncoding encoding, const sys::TPut& put);

}  // namespace model
