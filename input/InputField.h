// An edit field of the input window: the program's edit field with its
// default options (typed keys go to the KeyDown handler, pasted and dropped
// text keeps the characters of the field's set, up to the typed limit).
#pragma once

#include "platform/EditField.h"

using InputField = plat::EditField;
