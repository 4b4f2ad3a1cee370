#pragma once
// The folder of the saved test pictures: <build folder>/pictures (tests/support/TestPictures.h
// saves pictures of widgets there).
#include <QString>

inline QString TestPictureFolder() { return QStringLiteral(QUARLO_PICTURES); }
