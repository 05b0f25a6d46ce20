// Builds the bytes of a resource file around given objects, with a correct
// header, index and checksums, so fuzzed objects get past the file's own
// checks and reach the object loaders.
#pragma once

#include <map>
#include <string>

namespace fuzz {

// entries: key to the object's stream form (type word and stored form).
std::string ResourceFileBytes(const std::map<std::string, std::string>& entries);

// Registers every type the application's resource file may hold, in the
// application's order. Only the first call registers.
void RegisterFuzzStreamTypes();

}  // namespace fuzz
