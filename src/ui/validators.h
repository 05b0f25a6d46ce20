// The number validators live with the label selection controls.
#pragma once

#include "ui/valid_obj.h"
