#pragma once
// Packing data into zip archives (Deflate) and unpacking them: a byte stream replaced by its
// zipped form and back, lists of files and whole folders packed into an archive file, an
// archive file or stream unpacked into a folder.
//
// Unpacking never writes outside the target folder: an entry whose name holds a ".."
// part, starts at a root ("/", "\", a drive letter) or is a link is refused before anything
// is written, and so is an archive whose entries together unpack to more than
// ZipExtractLimit() bytes. While unpacking, no entry may yield more bytes than its header
// announced.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct zip;

// Message numbers.
inline constexpr quint16 QX_ZipNoFiles = 2916;     // the archive holds no entry
inline constexpr quint16 QX_ZipPackingFiles = 5468;  // caption of the progress window
// Beyond the quoted tables:
inline constexpr quint16 QX_ZipUnreadable = 30011;    // "The archive cannot be read: %s"
inline constexpr quint16 QX_ZipEntryOutside = 30012;  // "The archive entry %s would be written outside the target folder."
inline constexpr quint16 QX_ZipEntryLink = 30013;     // "The archive entry %s is a link and is not extracted."
inline constexpr quint16 QX_ZipTooLarge = 30014;      // "The archive unpacks to more than %s bytes, which is more than allowed."
inline constexpr quint16 QX_ZipUnableToWrite = 30015;  // "Unable to write the archive %s: %s"

// Flags of the pack and unpack routines.
enum : int {
  zfShowProgress = 1,   // drive the progress hook
  zfCanCancel = 2,      // the progress offers cancelling (its option 1); checked before each entry
  zfNoFolders = 4,      // unpacking: every file directly into the target folder
  zfProgressOption4 = 8,  // passes the progress window's option 4
};

// The progress window as the zip routines see it. The window itself lives in the user
// interface, which installs itself here; without it the routines show nothing and are
// never cancelled.
class IZipProgress {
 public:
  virtual ~IZipProgress() = default;
  // options: bit 1 offers cancelling, bit 4 as the flags say.
  virtual void Start(quint16 captionIdent, int maximum, int options) = 0;
  virtual void Step(const QString& actionText) = 0;
  virtual bool CancelRequested() = 0;
  virtual void Stop() = 0;
};
void SetZipProgress(IZipProgress* progress);  // not owned; nullptr removes it

// The most bytes one unpacking may write (all entries together); 4 GiB unless set.
qint64 ZipExtractLimit();
void SetZipExtractLimit(qint64 bytes);

// Replaces Stream by an archive holding its whole content as the one entry EntryName.
void ZipStreamInPlace(QByteArray& Stream, const QString& EntryName);
// Replaces the archive in ZipFileStream by the data of its first entry; error 2916 when it
// holds no entry.
void UnzipStreamInPlace(QByteArray& ZipFileStream);
// The same under a limit of the caller's own (bytes of the first entry), without reading
// the shared limit: for unpacking outside the user-interface thread.
void UnzipStreamInPlace(QByteArray& ZipFileStream, qint64 Limit);

// The name a file is stored under: its path relative to BaseFolder (compared without regard
// to case), or, outside BaseFolder, its full path without the root ("/a/b.txt" as
// "a/b.txt"), so that the archive unpacks anywhere.
QString ZipEntryName(const QString& FileName, const QString& BaseFolder);
// Creates ZipFileName (replacing an existing one). A cancelled packing leaves no archive.
void ZipFileList(const QStringList& Files, const QString& BaseFolder, const QString& ZipFileName, int Flags);
void ZipFileToArchive(const QString& FileName, const QString& BaseFolder, const QString& ZipFileName,
                      int Flags);
// Every file below each folder (sorted, no duplicates) and the extra files; nothing for an
// empty folder list.
void ZipFolders(const QStringList& Folders, const QStringList* ExtraFiles, const QString& BaseFolder,
                const QString& ZipFileName, int Flags);
void ZipFolderToArchive(const QString& Folder, const QString& BaseFolder, const QString& ZipFileName,
                        int Flags);

// Unpacks every entry below Folder (created when missing) and gives each file the entry's
// modification time. A cancelled unpacking keeps what was written so far.
void ExtractZipToFolder(zip* Zip, const QString& Folder, int Flags);
void UnzipFileToFolder(const QString& ZipFileName, const QString& Folder, int Flags);
void UnzipStreamToFolder(const QByteArray& Stream, const QString& Folder, int Flags);
