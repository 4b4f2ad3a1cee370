#pragma once
// The look-up of a picture file whose name comes from a layout's macro or a stored element
// name. The user's own layouts name a picture by any path: the name itself when that file
// exists, else with its other extensions, and a relative name also inside the picture folders.
// A document the web service loaded for a request takes a name only as data: a plain name
// (no folder part, not absolute, no UNC or drive prefix, no "..") looked for only inside the
// given picture folders.

#include <QString>
#include <QStringList>

// Who the name of a picture comes from.
enum class TImageNameSource : quint8 { Local, WebRequest };

// True for a plain file name: not empty, no "/", "\" or ":", not "." or "..".
bool IsPlainImageFileName(const QString& AName);
// The file AName itself when it exists, else AName with its extension replaced by EMF, QGF,
// then each picture format (JPEG, JPG, BMP, PNG, TIFF, ICO, PCX, TIF), matched without regard
// to case; the first that exists wins. A relative name is tried as given, then in each folder
// in order.
// From a web request: only a plain name, only inside the folders, and the file found must lie
// inside its folder (after resolving links). Empty when none exists (or the name is refused).
QString FindImageFile(const QString& AName, const QStringList& AFolders,
                      TImageNameSource ASource = TImageNameSource::Local);
