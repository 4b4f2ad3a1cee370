#pragma once
// The files of object types in the system library folder: "<descriptor>_SNDTYPES.SYS" and
// the definitions file. A descriptor that names a file must be a plain file stem.

#include <QString>


// True for a non-empty name without path separators, drive colon, wildcard, control
// characters, and other than "." and "..".
bool IsPlainFileStem(const QString& AName);
// Folder + ADescriptor + ASuffix, inside Folder (found case-insensitively when it exists);
// 30021 for an empty folder, a descriptor that is no plain file stem, or a path that leads
// out of the folder.
QString ObjectTypeFileInFolder(const QString& AFolder, const QString& ADescriptor, const QString& ASuffix);
// The system library folder of the core configuration, with a trailing delimiter; empty
// without configuration.
QString SystemLibraryFolder();
