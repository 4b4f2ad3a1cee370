#pragma once
// The element services the document asks for lie below the elements that answer them.
#include "graphics/elements/TG_GraphicServices.h"
