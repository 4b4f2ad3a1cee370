#pragma once
// The look-up of a picture file whose name comes from data (a macro, a stored element name).
// Such a name is data, never a path: only a plain name (no folder part, not absolute, no UNC
// or drive prefix, no "..") is looked for, and only inside the given picture folders.

#include <QString>
#include <QStringList>

// True for a plain file name: not empty, no "/", "\" or ":", not "." or "..".
bool IsPlainImageFileName(const QString& AName);
// For each folder in order: the file AName itself when it exists, else AName with its
// extension replaced by EMF, QGF, then each picture format (JPEG, JPG, BMP, PNG, TIFF, ICO,
// PCX, TIF), matched without regard to case; the first that exists and lies inside the folder
// (after resolving links) wins. Empty for a name that is not plain or when none exists.
QString FindImageFile(const QString& AName, const QStringList& AFolders);
