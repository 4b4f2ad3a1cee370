#pragma once
// Where the tree and list controls take their pictures from: an image number of the shared
// property image list, a state image number (1 checked, 2 unchecked, 3 checked and disabled,
// 4 unchecked and disabled) and the combined list of glyph pairs (2n enabled, 2n+1 disabled).
//
// An installed provider answers first; without one the shared image lists (ui/QuarloImages)
// answer once they are created; before that (and in tests without them) built-in stand-ins
// answer: a neutral glyph per image number, drawn check boxes for the state images. A
// negative number, and state image 0, give no picture.

#include <QIcon>
#include <functional>

using TQuarloImageProvider = std::function<QIcon(qint32 Index)>;

// nullptr puts the built-in stand-in back.
void SetQuarloImageProvider(TQuarloImageProvider Provider);
void SetQuarloStateImageProvider(TQuarloImageProvider Provider);
void SetQuarloCombinedImageProvider(TQuarloImageProvider Provider);

QIcon QuarloPropertyImage(qint32 Index);
QIcon QuarloStateImage(qint32 Index);
QIcon QuarloCombinedImage(qint32 Index);

// The width a state image takes before a node's own picture and text.
constexpr int kQuarloStateImageWidth = 18;
