#pragma once
// File, folder and path routines of the system: file operations that report failures as
// EQuarloError with message numbers, temporary-file naming and the exit list of temporary
// files, path texts, the validators of file and folder entries, the file and folder
// dialogs that remember their last folder per purpose, the root macro of stored paths,
// and the reader of version resources.
//
// Path texts: both "/" and "\" separate folders when a path text is taken apart (stored
// paths may come from Windows machines); paths built here use "/". File names that the
// system stores (library files, document links) are found case-insensitively through a
// directory listing and must stay inside their base folder (ResolvePathInside).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/DateTime.h"

class TStringList;

// Message numbers.
inline constexpr quint16 QX_FileCouldNotBeOpened = 1044;  // "The file %s could not be opened."
inline constexpr quint16 QX_UnableToOpenFileIO = 1686;     // "Unable to open file %s."
inline constexpr quint16 QX_FileCouldNotBeCreated = 1709;  // "The file %s could not be created."
inline constexpr quint16 QX_DirectoryNotCreated = 2759;    // "The directory '%s' could not be created."
inline constexpr quint16 QX_ExtensionMismatch = 2786;      // "The file extension does not match ... (.%s) ..."
inline constexpr quint16 QX_ErrorCaption = 2787;           // "Error"
inline constexpr quint16 QX_FileDoesNotExist = 3692;       // "The file %s does not exist."
inline constexpr quint16 QX_NoTempFile = 5642;             // "Unable to create a temporary file."
inline constexpr quint16 QX_FolderDoesNotExist = 8212;     // "The folder %s does not exist."
inline constexpr quint16 QX_FileAlreadyExists = 10105;     // "The file %s already exists!"
inline constexpr quint16 QX_InputNotEmpty = 10382;         // "This input must not be empty."
// Beyond the quoted tables:
inline constexpr quint16 QX_PathOutsideFolder = 30021;   // "The path %s lies outside the folder %s."
inline constexpr quint16 QX_FolderNotDeleted = 30022;    // "The folder %s could not be deleted."

// Image indexes of the validators.
inline constexpr int kImageValid = 364;
inline constexpr int kImageInvalid = 420;

inline constexpr QChar kPathDelim = QLatin1Char('/');
bool IsPathDelimiter(QChar c);  // "/" or "\"
QString IncludeTrailingPathDelimiter(const QString& path);
QString ExcludeTrailingPathDelimiter(const QString& path);
QString ExtractFilePath(const QString& fileName);  // folder with its trailing delimiter
QString ExtractFileName(const QString& fileName);
QString ExtractFileExt(const QString& fileName);   // with the dot; empty without one

// --- files and folders ------------------------------------------------------------------

bool DirectoryExistsFollow(const QString& Path);
// Creates the folder part of FileName with all missing parents; 2759 with the file name
// when the folder part is empty or cannot be created.
void ForceFileDirectory(const QString& FileName);
// Deletes the folder with all its content; 30022 when something stays.
void DeleteDirectoryTree(const QString& Folder);
// Folders and masks separated by ";". List is emptied and gets the matching files of every
// existing folder (all sub-folders when Recursive), sorted, each once; nothing at all
// happens for empty Folders. Masks match without regard to case; hidden files count.
void FindFiles(const QString& Folders, const QString& Masks, TStringList& List, bool Recursive);
void ListSubDirectories(const QString& Folder, TStringList& List, bool Recursive, bool IncludeHidden);
qint64 GetFileSizeBytes(const QString& FileName);  // -1 when not found
// The last modification (local time); undefined for a missing file.
TDateTime GetFileDateTime(const QString& FileName);
void SetFileDateTime(const QString& FileName, TDateTime Value);
// Copies with overwrite (through a temporary file beside the target renamed into place, so a
// read-only target is replaced too), keeps the source's modification time and permissions
// (made readable and writable for the owner, never wider than the source). Source missing:
// 1044; copy failed: the failure with the detail 1709 (target).
void CopyFileForced(const QString& Source, const QString& Target);
void MoveFileChecked(const QString& Source, const QString& Target);
// Mode 0: copies when the source is as new or newer; 1: only when newer; 2: always; any
// other: never. A missing target is always copied, a missing source never. True when copied.
bool CopyFileIfNewer(const QString& Source, const QString& Target, int Mode);
void CopyDirectoryFiles(const QString& SourceFolder, const QString& TargetFolder, const QString& Masks,
                        bool Recursive, int Mode, bool ClearReadOnly, bool DeleteSources);
// Appends Line and CR LF in UTF-8, creating the file when missing; 1709 on failure.
void AppendLineToFile(const QString& FileName, const QString& Line);
void CreateEmptyFile(const QString& FileName);  // 1709 on failure
void CheckFileCreatable(const QString& FileName);  // 1709 when it cannot be created
bool DeleteFileSafe(const QString& FileName) noexcept;
QString RenameFileExtension(const QString& FileName, const QString& NewExtension) noexcept;
QString UniqueFileName(const QString& Base, const QString& Extension);
// The whole content; 1686 when it cannot be read.
QByteArray FileToByteArrayVariant(const QString& FileName);
// Writes the bytes through a temporary file; 1709 on failure.
void ByteArrayVariantToFile(const QString& FileName, const QByteArray& Bytes);

// --- stored names -----------------------------------------------------------------------

// The existing file or folder Name (relative, "/" or "\" between parts) below Folder, each
// part matched without regard to case when no exact match exists; empty when none. A ".."
// part raises 30021: the name never climbs out of the folder.
QString FindFileNameCaseInsensitive(const QString& Folder, const QString& Name);
// The full path of the stored name StoredName below BaseFolder (an existing file found
// case-insensitively; for a name that does not exist yet, its existing part so found and the
// rest as given). A rooted name, one that climbs out with "..", or one whose deepest existing
// part leads out through a link (or is a link to nothing) raises 30021.
QString ResolvePathInside(const QString& BaseFolder, const QString& StoredName);

// --- temporary files --------------------------------------------------------------------

QString GetTempDir();  // with trailing delimiter
// A new empty file in the temporary folder; 5642 when it cannot be created.
QString CreateTempFile();
// Folder + "QUARLO_" + 32 hexadecimal digits + Extension (a dot put in front when missing).
QString NewTempFileName(const QString& Folder, const QString& Extension);
void InitTempFileList();
// Deletes every listed file and every listed folder with its content, a link as a link
// (failures ignored), and frees the list.
void DeleteTempFiles();
TStringList* ExitTempFiles();  // nullptr outside InitTempFileList .. DeleteTempFiles

// --- paths ------------------------------------------------------------------------------

QString FileNameWithoutExt(const QString& FileName);
QString PathWithoutExt(const QString& FileName);
QString FileExtWithoutDot(const QString& FileName);
QString ChangeFileExtension(const QString& FileName, const QString& Extension);
QString LastFolderName(const QString& Path);
QString ShortenPath(const QString& FileName, int Limit);
QString CombineFolder(const QString& Folder, const QString& SubFolder);
QString MakeValidFileName(const QString& Name);
QString RelativeFileName(const QString& BaseFile, const QString& FileName);
QString AbsoluteFileName(const QString& BaseFile, const QString& FileName);
// Replaces Path by its network form; true when that begins with two delimiters.
bool ExpandToUncPath(QString& Path);

// --- the root macro of stored paths -----------------------------------------------------

inline const QString kRootMacro = QStringLiteral("$%QUARLOROOT$");
// The program-data folder of the core configuration (with trailing delimiter); the
// program's folder until the configuration sets it.
QString ProgramDataFolder();
void SetProgramDataFolder(const QString& Folder);
QString ReplaceRootMacro(const QString& Path);
QString InsertRootMacro(const QString& Path);

// --- validators of file and folder entries ----------------------------------------------

void ValidateFolderExists(const QString& Value, int& ImageIndex, QString& Message);
void ValidateFileExists(const QString& Value, int& ImageIndex, QString& Message);
void ValidateFileNotExists(const QString& Value, int& ImageIndex, QString& Message);
void ValidateNotEmpty(const QString& Value, int& ImageIndex, QString& Message);

// --- file and folder dialogs ------------------------------------------------------------

// The folder remembered for a purpose key (settings sub key "Folders", section "Recent").
QString ReadRememberedFolder(const QString& Key);
void WriteRememberedFolder(const QString& Key, const QString& Folder);

// The default extension of a filter line ("Text files|*.txt" gives "txt"): up to 6
// characters after "|*.", ending at ";"; empty when the pattern allows any extension.
QString DefaultExtensionOfFilter(const QString& FilterLine);

class TEIO_SaveName {
 public:
  TEIO_SaveName();
  ~TEIO_SaveName();
  // Shows the save dialog until the chosen extension fits the filter (or any is accepted);
  // false when cancelled.
  bool Execute();

  std::unique_ptr<TStringList> Filters;
  qint32 FilterIndex = 1;
  QString FileName;
  QString QuarloRegKey;
  bool ExtensionDifferent = false;
};

class TEIO_OpenName {
 public:
  TEIO_OpenName();
  ~TEIO_OpenName();
  bool Execute();

  std::unique_ptr<TStringList> Filters;
  QString FileName;
  QString QuarloRegKey;
};

bool SaveFileDialog(const QStringList& FilterLines, QString& FileName, const QString& QuarloRegKey,
                    bool ExtensionDifferent);
bool SaveFileDialogFilter(const QString& Filter, QString& FileName, const QString& QuarloRegKey,
                          bool AllowOtherExtension);
// Filter: one filter per line.
bool OpenFileDialog(const QString& Filter, QString& FileName, const QString& QuarloRegKey);
// Options bit 0: offer a button for a new folder.
bool SelectFolderDialog(const QString& Caption, QString& Folder, const QString& QuarloRegKey, int Options);
bool SelectFolderDialogDefault(const QString& Caption, QString& Folder, const QString& QuarloRegKey);

// --- version resource -------------------------------------------------------------------

struct TTransRec {
  quint16 Lang;
  quint16 CharSet;
};

// The fixed version record (52 bytes).
struct VS_FIXEDFILEINFO {
  quint32 dwSignature, dwStrucVersion, dwFileVersionMS, dwFileVersionLS, dwProductVersionMS,
      dwProductVersionLS, dwFileFlagsMask, dwFileFlags, dwFileOS, dwFileType, dwFileSubtype, dwFileDateMS,
      dwFileDateLS;
};

// The version resource of a program file (a Windows program's resource section), or a
// version block given as bytes. A file without one, or a damaged one, gives no
// information and an error text; nothing raises.
class TVerInfo {
 public:
  explicit TVerInfo(const QString& FileName);
  static TVerInfo FromBlock(const QByteArray& Block);
  // The same as reading a program file that holds these bytes.
  static TVerInfo FromProgramBytes(const QByteArray& Program);

  bool HasVerInfo() const { return FHasVerInfo; }
  const VS_FIXEDFILEINFO& FixedFileInfo() const { return FFixedFileInfo; }
  int TranslationCount() const { return int(FTransTable.size()); }
  QString GetTranslation(int Idx) const;
  QString Translations(int Idx) const { return GetTranslation(Idx); }
  QString GetString(const QString& Trans, const QString& Name) const;
  QString Strings(const QString& Trans, const QString& Name) const { return GetString(Trans, Name); }
  QString GetError() const { return FError; }

 private:
  TVerInfo() = default;
  void ReadBlock();

  VS_FIXEDFILEINFO FFixedFileInfo{};
  QList<TTransRec> FTransTable;
  bool FHasVerInfo = false;
  QByteArray FVerInfo;
  QString FError;
};

QString GetOwnFileDescription();
QString GetOwnFileVersion();

// --- environment ------------------------------------------------------------------------

// The maker's network share and workstation names; none unless set.
void SetMakerInternalEnvironment(const QString& Share, const QStringList& Workstations);
bool IsMakerInternalEnvironment();
// The value kept for the start switch "-Service": IsMakerInternalEnvironment when the
// switch is given (any case), else false.
bool ServiceSwitchEnabled(const QStringList& Arguments);
