#pragma once
// The folder of the saved test pictures: <build folder>/pictures (tests/support/TestPictures.h
// saves pictures of widgets there).
#include <QString>

#include "support/TestPaths.h"

inline QString TestPictureFolder() { return QuarloTestPicturesFolder(); }
