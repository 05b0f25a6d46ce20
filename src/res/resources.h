// The objects of Kobalin.RES: menu bar, status line, dialogs and info boxes,
// each under the key the application fetches it by.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "tv/objects/objects.h"
#include "tv/objects/resource_file.h"

namespace res {

// Every key the application asks for.
const std::vector<std::string_view>& ResourceKeys();

// A new object for key, or nullptr for an unknown key.
std::unique_ptr<tv::TObject> MakeResource(std::string_view key);

// Puts every resource into file; false when one could not be written.
bool BuildResources(tv::TResourceFile& file);

}  // namespace res
