// Every stream type of the application, in the order the application
// registers them: what the resource builder and the program both need.
#pragma once

namespace ui {

// Registers the view layer, the dialogs, the program model, the number
// validators and the label controls; later calls do nothing.
void RegisterTypes();

}  // namespace ui
