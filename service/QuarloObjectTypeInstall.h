#pragma once
// Installing object types: one object type with everything it needs copied from a source
// system library (a folder, an unpacked zip file or a download from the update server) into
// a target system library and merged into the target's registries; the export of object
// types into an empty folder and a zip file; the zip file of the system configuration; the
// updates the online version check finds, downloaded and installed.
//
// An installation is all or nothing. Every file it writes goes first into a staging folder
// inside the target folder, which starts as a copy of the target (times kept, so that the
// copy rules "unless the target is newer" decide as they would on the target); the
// registries are changed in place, after a copy of each was taken. Only when every step
// succeeded are the files that changed renamed into the target together (the previous ones
// kept as "<name>.BAK"); a failure anywhere before or during that puts the registries back
// from their copies and leaves the target folder as it was.

#include <QString>
#include <QStringList>

class TGClass_DictionaryRegistration;
class TGClass_InputMaskRegistration;
class TGClass_MeasurementDescription;
class TGClass_ObjectTypeDefinitions;
class TGClass_ObjectTypeUpdates;

// Copies one object type from the source system library ASPath into the folder AFolder
// and merges it into the four registries (any of which may be nullptr: that part is left
// out). An object type the definitions hold already is replaced. ForExport: AFolder is an
// export folder (no layouts, no queries, no reloading of the program's lists). CopyLayouts:
// the standard layouts come too. The descriptor must be a plain file stem (30021); a
// missing source file stops with 3692, a damaged one with 1629, each naming the file.
void InstallObjectType(const QString& ASPath, const QString& AFolder, const QString& AObjectTypeDescriptor,
                       bool ForExport, TGClass_ObjectTypeDefinitions* Definitions,
                       TGClass_DictionaryRegistration* DictionaryRegistration,
                       TGClass_InputMaskRegistration* DestinationMaskRegistration,
                       TGClass_MeasurementDescription* MeasurementDescription, bool CopyLayouts);

// The program-wide registries and folder: InstallObjectType from ASPath into the system
// library.
void InstallObjectTypeIntoSystem(const QString& ASPath, const QString& AObjectTypeDescriptor, bool CopyLayouts);

// Copies SourceFolder + "IMEXFLTR.SYS" to DestFolder when the source exists and the target
// is missing or not newer; when it copied, Reload is set and the program has SEP filters,
// they are read again from the system library. True when it copied.
bool RefreshSEPFilters(const QString& SourceFolder, const QString& DestFolder, bool Reload);

// Installs each object type of the system library into ExportFolder with fresh, empty
// registries (progress: caption 4127, one step a type and one for the zip file), then zips
// every file below ExportFolder, names relative to it, into ZipFileName.
void ExportObjectTypes(const QStringList& Descriptors, const QString& ExportFolder, const QString& ZipFileName);

// Packs the system library, configuration, query and source folders (and the layout folder
// when IncludeLayouts) with the core ini file into ZipFileName, names relative to the
// program-data folder: SourceName when given, else the temporary folder + "Quarlo
// configuration.ZIP" (message 2712). Returns the file name.
QString ZipSystemConfiguration(QString& ZipFileName, const QString& SourceName, bool IncludeLayouts);

// The update server's object-type folder: its base address + "/objecttypes/10/". The base
// is the shared update server unless set here (empty: back to it).
QString ObjectTypeServerFolder();
void SetObjectTypeServerBase(const QString& AURL);
// The address of a file of that folder; 30021 for a name that is not a plain relative file
// name (the names come from the server's list).
QString ObjectTypeServerFileURL(const QString& AFileName);

// Downloads each update's file from the server (https, or http to this computer only) into
// a private temporary folder, unpacks it there (entries guarded by the zip reader) and
// installs the object type it holds into the system library. The folder is removed at the
// end, also on failure.
void InstallObjectTypeUpdates(TGClass_ObjectTypeUpdates* Updates);

// Fills (or with UpdateExisting refreshes) the program's update list from the server's
// version list. InTask: the progress window is claimed for the check and a failed download
// counts as nothing found; otherwise a failure raises. True when the list then holds an
// update.
bool CheckObjectTypeVersions(bool InTask, bool UpdateExisting);
