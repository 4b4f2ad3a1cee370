#pragma once
// The kind icons of the object frames: pictures of the program's shared image list, which
// lies in the widget libraries above the graphic document. The program sets the source
// where it starts; without one (the service, a test that sets none) no icon is drawn.

#include <QImage>
#include <functional>

// The picture of the shared image list at AImageIndex; a null image when there is none.
using TFrameIconSource = std::function<QImage(qint32 AImageIndex)>;
void SetFrameIconSource(TFrameIconSource ASource);
const TFrameIconSource& FrameIconSource();
