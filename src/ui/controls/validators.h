// The number validators live with the label selection controls.
#pragma once

#include "ui/controls/valid_obj.h"
