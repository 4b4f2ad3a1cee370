#pragma once
// Enhanced metafiles (EMF) of recorded pages, written record by record: the recorded page is
// played through a paint engine of our own that turns what is drawn into EMF records of the
// public record format (header, pens, brushes, fonts, polygons, polylines, texts, bitmaps,
// clip regions, end of file).
//
// Logical units of the file are hundredths of a millimetre (MM_TEXT on a reference device
// whose pixels are 0.01 mm), so the frame of the header is the page in 0.01 mm and the
// coordinates keep the precision of the page. Curves go in as polygons; texts as text
// records with their font (face, height, weight, italic, underline, angle) and the advance
// of each character; pictures as device-independent bitmaps (a picture with transparent
// pixels as an alpha-blended bitmap). Gradients and translucent drawing reach the file as
// bitmaps through the painter's own emulation.
#include <QByteArray>
#include <QSize>

class QPicture;

// The picture's bounding rectangle stretched over a frame of AFrameSize hundredths of a
// millimetre; the bytes of the file. An empty picture (or frame) gives a file of the header
// and the end record only.
QByteArray PictureToEMF(const QPicture& APicture, QSize AFrameSize);
