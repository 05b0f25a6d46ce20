// Texts longer than 255 characters in streams (static text, message
// texts): a word of length, then the bytes.
#pragma once

#include <string>

#include "tv/streams.h"

namespace tv {

void WriteLongStr(TStream& s, const std::string& str);
// Refuses (stReadError) a length that runs past the end of the stream.
std::string ReadLongStr(TStream& s);

}  // namespace tv
