/*
 * Helpers for file names, copying, stored names, temporary files, the root macro, input validators
 * and file dialogs. The name functions accept "/" and "\" alike, and NativeSeparators brings
 * stored names to the platform's delimiter before the disk is asked. CopyFileIfNewer,
 * MoveFileChecked and CopyDirectoryFiles build on CopyFileForced for the copying itself. The
 * folder, the maker settings and the list of temporary files live in variables of this unit, which
 * one registered reset clears. The dialog classes go through QuarloDialogs and remember the last
 * folder under a key.
 */
#include "base/Quarlo.IOUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Shell.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"

namespace {

constexpr qint64 kCopyBlock = qint64(1) << 20;
const QString kTempPrefix = QStringLiteral("QRL");

std::unique_ptr<TStringList> g_exitTempFiles;
QString g_programDataFolder;
QString g_makerShare;
QStringList g_makerWorkstations;

// Initialising this constant registers the reset at program start. State added above must be
// cleared here too, or it survives a reset.
const bool registered = RegisterProcessStateReset("IOUtils", [] {
  g_exitTempFiles.reset();
  g_programDataFolder.clear();
  g_makerShare.clear();
  g_makerWorkstations.clear();
});

// The -1 for a name without delimiter is what callers build on: they add 1, so "a.txt" has the
// path "" and the name "a.txt", while "d/a.txt" splits after index 1 into "d/" and "a.txt".
int LastDelimiter(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i) {
    if (IsPathDelimiter(path[i])) return int(i);
  }
  return -1;
}

// Position of the extension's dot in the name part, or -1.
int ExtDot(const QString& fileName) {
  for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
    const QChar c = fileName[i];
    if (c == QLatin1Char('.')) return int(i);
    // The search ends at the name part, so the dot in "dir.x/name" is no extension. A leading dot
    // does count: ".profile" gives 0.
    if (IsPathDelimiter(c) || c == QLatin1Char(':')) break;
  }
  return -1;
}

QString NativeSeparators(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), kPathDelim);
  return p;
}

[[noreturn]] void RaiseRes(quint16 ident, const QString& arg) { throw EQuarloError::CreateResFmt(ident, {arg}); }

[[noreturn]] void RaiseWithDetail(const QString& failure, quint16 ident, const QString& arg) {
  ReRaiseWithDetailRes(EQuarloError::CreateStr(failure), 2, ident, {arg});
}

// Adds the owner's rights to the present permissions and takes none away.
void MakeWritable(const QString& fileName) {
  QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

// The rule of mask lists and folder lists: split at ";", parts trimmed, empty ones skipped.
QStringList SplitList(const QString& text) {
  QStringList parts;
  for (const QString& part : text.split(QLatin1Char(';'))) {
    const QString p = part.trimmed();
    if (!p.isEmpty()) parts.append(p);
  }
  return parts;
}

// An empty value is neither valid nor invalid and gets the image -1. The message is written only
// in the invalid case; otherwise the caller's text stays, so the image index is what tells the
// result.
void ValidateExistence(const QString& value, int& imageIndex, QString& message, bool valid, quint16 ident) {
  if (value.isEmpty()) {
    imageIndex = -1;
    return;
  }
  if (valid) {
    imageIndex = kImageValid;
    return;
  }
  imageIndex = kImageInvalid;
  message = Format(BaseResStr(ident), {value});
}

}  // namespace

bool IsPathDelimiter(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// An empty path becomes the bare delimiter, which is the root folder. Callers that must not end up
// there have to rule out an empty path first, as FindFiles and CopyDirectoryFiles do.
QString IncludeTrailingPathDelimiter(const QString& path) {
  if (!path.isEmpty() && IsPathDelimiter(path.back())) return path;
  return path + kPathDelim;
}

QString ExcludeTrailingPathDelimiter(const QString& path) {
  // The size test keeps the root "/" from becoming an empty path.
  if (path.size() > 1 && IsPathDelimiter(path.back())) return path.chopped(1);
  return path;
}

QString ExtractFilePath(const QString& fileName) { return fileName.left(LastDelimiter(fileName) + 1); }

QString ExtractFileName(const QString& fileName) { return fileName.mid(LastDelimiter(fileName) + 1); }

QString ExtractFileExt(const QString& fileName) {
  const int dot = ExtDot(fileName);
  return dot < 0 ? QString() : fileName.mid(dot);
}

// --- files and folders ------------------------------------------------------------------

bool DirectoryExistsFollow(const QString& Path) { return !Path.isEmpty() && QFileInfo(Path).isDir(); }

// Makes only the part up to the last delimiter: "a/b/" creates both folders, "a/b" only "a". A
// bare file name raises, since it names no folder.
void ForceFileDirectory(const QString& FileName) {
  const QString folder = ExtractFilePath(FileName);
  if (folder.isEmpty() || !QDir().mkpath(NativeSeparators(folder))) RaiseRes(QX_DirectoryNotCreated, FileName);
}

void DeleteDirectoryTree(const QString& Folder) {
  // QDir takes an empty path as the current folder, which would then be deleted with its content.
  if (Folder.isEmpty()) return;
  QDir dir(Folder);
  if (!dir.exists()) return;
  if (!dir.removeRecursively()) RaiseRes(QX_FolderNotDeleted, Folder);
}

void FindFiles(const QString& Folders, const QString& Masks, TStringList& List, bool Recursive) {
  if (Folders.isEmpty()) return;
  TStringList found;
  // A file that fits several masks is listed once: with "*.txt;a*" the file "a.txt" is found twice
  // and added once. Comparing with case keeps "A.txt" and "a.txt" as two files.
  found.SetCaseSensitive(true);
  found.SetSorted(true);
  found.SetDuplicates(dupIgnore);
  const QStringList masks = SplitList(Masks);
  for (const QString& part : SplitList(Folders)) {
    const QString folder = IncludeTrailingPathDelimiter(part);
    if (!DirectoryExistsFollow(folder)) continue;
    // Results are the caller's folder text plus the path below it, not absolute paths.
    // CopyDirectoryFiles needs this to exchange the source prefix for the target.
    const QDir root(folder);
    for (const QString& mask : masks) {
      QDirIterator it(folder, {mask}, QDir::Files | QDir::Hidden | QDir::System,
                      Recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
      while (it.hasNext()) found.Add(folder + root.relativeFilePath(it.next()));
    }
  }
  // The list is replaced only after the whole search. It ends up empty when no folder exists, but
  // keeps its content when Folders itself is empty.
  List.BeginUpdate();
  List.Clear();
  List.EndUpdate();
  List.AddStrings(found.ToStringList());
}

// Adds to List without clearing it, unlike FindFiles; a missing folder adds nothing and raises
// nothing.
void ListSubDirectories(const QString& Folder, TStringList& List, bool Recursive, bool IncludeHidden) {
  if (!DirectoryExistsFollow(Folder)) return;
  const QString folder = IncludeTrailingPathDelimiter(Folder);
  const QDir root(folder);
  QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
  if (IncludeHidden) filters |= QDir::Hidden;
  QDirIterator it(folder, filters, Recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  List.BeginUpdate();
  while (it.hasNext()) List.Add(folder + root.relativeFilePath(it.next()));
  List.EndUpdate();
}

// An empty file gives 0, so -1 is left to mean a missing file or a folder.
qint64 GetFileSizeBytes(const QString& FileName) {
  const QFileInfo info(FileName);
  return info.exists() && !info.isDir() ? info.size() : -1;
}

TDateTime GetFileDateTime(const QString& FileName) {
  return QDateTimeToDateTime(QFileInfo(FileName).lastModified());
}

void SetFileDateTime(const QString& FileName, TDateTime Value) {
  QFile file(FileName);
  // ExistingOnly keeps this from creating a missing file. A file that cannot be opened is passed
  // over silently.
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return;
  file.setFileTime(DateTimeToQDateTime(Value), QFileDevice::FileModificationTime);
}

void CopyFileForced(const QString& Source, const QString& Target) {
  QFile source(Source);
  if (!QFileInfo(Source).isFile() || !source.open(QIODevice::ReadOnly)) RaiseRes(QX_FileCouldNotBeOpened, Source);
  const QDateTime modified = QFileInfo(Source).lastModified();
  struct stat sourceStat {};
  // Asked of the open handle, so the permissions belong to the very file being read.
  if (::fstat(source.handle(), &sourceStat) != 0) RaiseRes(QX_FileCouldNotBeOpened, Source);
  // The copy gets the source's permissions, made readable and writable for its owner; it is
  // never wider than the source.
  const mode_t mode = (sourceStat.st_mode & 0777) | S_IRUSR | S_IWUSR;

  // A temporary file beside the target renamed over it: this replaces a read-only target as
  // well, as long as its folder may be written.
  const QString folder = QFileInfo(Target).absolutePath();
  // It must lie in the target's folder because a rename works only within one file system. Until
  // auto-removal is switched off below, any raise in between also removes this file.
  QTemporaryFile target(folder + QStringLiteral("/.") + QFileInfo(Target).fileName() + QStringLiteral(".XXXXXX"));
  if (!target.open()) RaiseWithDetail(target.errorString(), QX_FileCouldNotBeCreated, Target);
  if (::fchmod(target.handle(), mode) != 0) RaiseWithDetail(target.errorString(), QX_FileCouldNotBeCreated, Target);
  QByteArray block;
  while (!source.atEnd()) {
    block = source.read(kCopyBlock);
    // An empty block alone does not mean failure; the error state tells a failed read from the end
    // of the file.
    if (block.isEmpty() && source.error() != QFileDevice::NoError) {
      RaiseWithDetail(source.errorString(), QX_FileCouldNotBeCreated, Target);
    }
    if (target.write(block) != block.size()) RaiseWithDetail(target.errorString(), QX_FileCouldNotBeCreated, Target);
  }
  // The order matters: flush hands Qt's buffer to the system, and fsync brings only what the
  // system already has to the device.
  if (!target.flush() || ::fsync(target.handle()) != 0) {
    RaiseWithDetail(target.errorString(), QX_FileCouldNotBeCreated, Target);
  }
  // Set after the last write, which would otherwise stamp the current time. The copy then carries
  // the source's time, so CopyFileIfNewer with mode 1 sees equal times and does not copy an
  // unchanged file again.
  target.setFileTime(modified, QFileDevice::FileModificationTime);
  if (::rename(QFile::encodeName(target.fileName()).constData(), QFile::encodeName(Target).constData()) != 0) {
    RaiseWithDetail(QString::fromLocal8Bit(std::strerror(errno)), QX_FileCouldNotBeCreated, Target);
  }
  target.setAutoRemove(false);  // it has its final name now
}

void MoveFileChecked(const QString& Source, const QString& Target) {
  if (!QFileInfo(Source).isFile()) RaiseRes(QX_FileCouldNotBeOpened, Source);
  QFile source(Source);
  if (source.rename(Target)) return;
  // QFile::rename does not replace an existing file, so a target that is there ends the move with
  // an error instead of being overwritten by the copy below.
  if (QFileInfo::exists(Target)) RaiseWithDetail(source.errorString(), QX_FileCouldNotBeCreated, Target);
  CopyFileForced(Source, Target);  // another file system: copy, then remove the source
  if (!QFile::remove(Source)) RaiseWithDetail(source.errorString(), QX_FileCouldNotBeCreated, Target);
}

// With equal times mode 0 copies and mode 1 does not; mode 2 copies whatever the times are, and
// any other mode leaves an existing target alone. A missing target is copied in every mode. The
// result is false when nothing was copied, also for a missing source, while a copy that fails
// raises.
bool CopyFileIfNewer(const QString& Source, const QString& Target, int Mode) {
  if (!QFileInfo(Source).isFile()) return false;
  bool copy = true;
  if (QFileInfo::exists(Target)) {
    const QDateTime source = QFileInfo(Source).lastModified();
    const QDateTime target = QFileInfo(Target).lastModified();
    switch (Mode) {
      case 0: copy = source >= target; break;
      case 1: copy = source > target; break;
      case 2: copy = true; break;
      default: copy = false; break;
    }
  }
  if (!copy) return false;
  ForceFileDirectory(Target);
  CopyFileForced(Source, Target);
  return true;
}

void CopyDirectoryFiles(const QString& SourceFolder, const QString& TargetFolder, const QString& Masks,
                        bool Recursive, int Mode, bool ClearReadOnly, bool DeleteSources) {
  if (SourceFolder.isEmpty() || TargetFolder.isEmpty()) return;
  const QString source = IncludeTrailingPathDelimiter(SourceFolder);
  const QString target = IncludeTrailingPathDelimiter(TargetFolder);
  // The trailing delimiter added above makes this create the target folder itself, not just its
  // parent.
  ForceFileDirectory(target);
  if (Recursive) {
    TStringList folders;
    // All subfolders, hidden ones included, are made before any file is copied. Empty folders and
    // those without a file that fits the masks thus exist in the target too, and CopyFileForced
    // finds the folder it needs for its temporary file.
    ListSubDirectories(source, folders, true, true);
    for (int i = 0; i < folders.Count(); ++i) {
      const QString folder = ReplaceFirst(folders[i], source, target);
      if (!QDir().mkpath(folder)) RaiseRes(QX_DirectoryNotCreated, folder);
    }
  }
  TStringList files;
  FindFiles(source, Masks, files, Recursive);
  for (int i = 0; i < files.Count(); ++i) {
    const QString& file = files[i];
    if (ClearReadOnly) {
      const QString direct = target + ExtractFileName(file);
      const QFileInfo info(direct);
      if (info.isFile() && !info.isWritable()) MakeWritable(direct);
    }
    // Example: with source "a/" and target "b/", "a/x/f.txt" becomes "b/x/f.txt". Only the first
    // occurrence may change, as the source text can appear again further down the path.
    const QString targetName = ReplaceFirst(file, source, target);
    if (Mode == 2) {
      CopyFileForced(file, targetName);
    } else {
      CopyFileIfNewer(file, targetName, Mode);
    }
    // A copy that fails raises before this point, so its source is still there. A removal that
    // fails is not reported.
    if (DeleteSources) DeleteFileSafe(file);
  }
}

void AppendLineToFile(const QString& FileName, const QString& Line) {
  QFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) RaiseRes(QX_FileCouldNotBeCreated, FileName);
  const QByteArray bytes = (Line + QStringLiteral("\r\n")).toUtf8();
  // The flush is checked too: a write the disk refuses shows only there.
  if (file.write(bytes) != bytes.size() || !file.flush()) RaiseRes(QX_FileCouldNotBeCreated, FileName);
}

void CreateEmptyFile(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) RaiseRes(QX_FileCouldNotBeCreated, FileName);
}

// The test really creates the file and removes it again, and a file already under that name is
// emptied and removed with it. Call it only for a name whose present content may go.
void CheckFileCreatable(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) RaiseRes(QX_FileCouldNotBeCreated, FileName);
  file.close();
  if (!file.remove()) RaiseRes(QX_FileCouldNotBeCreated, FileName);
}

bool DeleteFileSafe(const QString& FileName) noexcept {
  try {
    return QFile::remove(FileName);
  } catch (...) {
    return false;
  }
}

QString RenameFileExtension(const QString& FileName, const QString& NewExtension) noexcept {
  try {
    const QString renamed = ChangeFileExtension(FileName, NewExtension);
    QFile::rename(FileName, renamed);
    return renamed;
  } catch (...) {
    return FileName;
  }
}

// With "report.txt" taken the next tries are "report (1).txt" and "report (2).txt". The name is
// only looked up; no file is created to hold it.
QString UniqueFileName(const QString& Base, const QString& Extension) {
  QString name = Base + Extension;
  for (int n = 1; QFileInfo::exists(name); ++n) name = Base + QStringLiteral(" (%1)").arg(n) + Extension;
  return name;
}

QByteArray FileToByteArrayVariant(const QString& FileName) { return ReadTextFileBytes(FileName); }

void ByteArrayVariantToFile(const QString& FileName, const QByteArray& Bytes) { WriteTextFileBytes(FileName, Bytes); }

// --- stored names -----------------------------------------------------------------------

QString FindFileNameCaseInsensitive(const QString& Folder, const QString& Name) {
  // Walks down one part at a time and gives either the full path in the spelling found on disk or
  // an empty string as soon as one part is missing.
  QString current = ExcludeTrailingPathDelimiter(NativeSeparators(Folder));
  const QStringList parts = NativeSeparators(Name).split(kPathDelim, Qt::SkipEmptyParts);
  // The name is looked up below the folder only: it never climbs out of it.
  for (const QString& part : parts) {
    if (part == QLatin1String("..")) throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {Name, Folder});
  }
  if (current.isEmpty() || !DirectoryExistsFollow(current)) return {};
  if (parts.isEmpty()) return {};
  for (const QString& part : parts) {
    if (part == QLatin1String(".")) continue;
    const QString exact = current + kPathDelim + part;
    const QFileInfo exactInfo(exact);
    // exists() follows links and answers false for one whose target is missing; the second test
    // still counts such a link as found, so that ResolvePathInside can refuse it.
    if (exactInfo.exists() || exactInfo.isSymLink()) {
      current = exact;
      continue;
    }
    // Reached only when the exact spelling is absent, so an exact match wins over one that differs
    // in case. Sorting by name settles which entry is taken when several differ only in case.
    const QStringList entries =
        QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
      return entry.compare(part, Qt::CaseInsensitive) == 0;
    });
    if (match == entries.end()) return {};
    current += kPathDelim + *match;
  }
  return current;
}

QString ResolvePathInside(const QString& BaseFolder, const QString& StoredName) {
  const QString name = NativeSeparators(StoredName);
  // Both "/x" and "C:x" count as rooted; "\x" does as well, since its delimiter is already
  // converted.
  const bool rooted = name.startsWith(kPathDelim) || (name.size() >= 2 && name[1] == QLatin1Char(':'));
  const QString base = QDir::cleanPath(QFileInfo(NativeSeparators(BaseFolder)).absoluteFilePath());
  const QString baseWithDelim = IncludeTrailingPathDelimiter(base);
  const auto outside = [&] { return EQuarloError::CreateResFmt(QX_PathOutsideFolder, {StoredName, BaseFolder}); };
  if (BaseFolder.isEmpty() || name.isEmpty() || rooted) throw outside();
  // cleanPath folds the ".." parts first. With base "/data", "a/../b" becomes "/data/b" and
  // passes, while "a/../../b" becomes "/b" and is refused. The comparison includes the trailing
  // delimiter, or "/data2/x" would count as inside "/data".
  const QString joined = QDir::cleanPath(baseWithDelim + name);
  if (!joined.startsWith(baseWithDelim)) throw outside();
  // Follow the name as far as it exists (each part matched without regard to case). The
  // deepest existing entry, links resolved, must lie inside the base folder: a link that
  // leads out is refused also when the rest of the name does not exist yet, and a link
  // whose target is missing is refused, since writing through it would create that target.
  const QStringList parts = joined.mid(baseWithDelim.size()).split(kPathDelim, Qt::SkipEmptyParts);
  QString current = base;
  qsizetype matched = 0;
  for (; matched < parts.size(); ++matched) {
    const QString next = FindFileNameCaseInsensitive(current, parts[matched]);
    if (next.isEmpty()) break;
    current = next;
  }
  // Without a match nothing of the name exists yet, so there is no link to resolve; the base
  // folder itself may still be missing then. canonicalFilePath is empty for a missing target,
  // which is how a dangling link is refused.
  if (matched > 0) {
    const QString realBase = QFileInfo(base).canonicalFilePath();
    const QString realFound = QFileInfo(current).canonicalFilePath();
    if (realBase.isEmpty() || realFound.isEmpty() ||
        !IncludeTrailingPathDelimiter(realFound).startsWith(IncludeTrailingPathDelimiter(realBase))) {
      throw outside();
    }
  }
  // Parts that do not exist yet are added as they were spelled, so the result can name a file
  // still to be created.
  for (qsizetype i = matched; i < parts.size(); ++i) current += kPathDelim + parts[i];
  return current;
}

// --- temporary files --------------------------------------------------------------------

QString GetTempDir() { return IncludeTrailingPathDelimiter(QDir::tempPath()); }

QString CreateTempFile() {
  // Opening replaces the X characters and creates the file. With auto-removal off it outlives this
  // object, so the caller gets an existing empty file and has to delete it.
  QTemporaryFile file(GetTempDir() + kTempPrefix + QStringLiteral("XXXXXX.tmp"));
  file.setAutoRemove(false);
  if (!file.open()) throw EQuarloError::CreateRes(QX_NoTempFile);
  return file.fileName();
}

// Makes a name only and creates nothing. "tmp" and ".tmp" give the same extension, and an empty
// one adds no dot. The Id128 form is 32 hex digits without braces or hyphens.
QString NewTempFileName(const QString& Folder, const QString& Extension) {
  QString ext = Extension;
  if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
  const QString guid = QUuid::createUuid().toString(QUuid::Id128).toUpper();
  return IncludeTrailingPathDelimiter(Folder) + QStringLiteral("QUARLO_") + guid + ext;
}

void InitTempFileList() {
  // A second call keeps the names already listed.
  if (!g_exitTempFiles) g_exitTempFiles = std::make_unique<TStringList>();
}

void DeleteTempFiles() {
  if (!g_exitTempFiles) return;
  for (int i = 0; i < g_exitTempFiles->Count(); ++i) {
    const QString name = g_exitTempFiles->Strings(i);
    const QFileInfo info(name);
    // A listed folder is one the program made for its own copies: it goes with its content.
    // A link is removed as a link, never followed.
    if (info.isDir() && !info.isSymLink())
      QDir(name).removeRecursively();
    else
      DeleteFileSafe(name);
  }
  // With the list gone, another call does nothing until InitTempFileList makes a new one.
  g_exitTempFiles.reset();
}

// Null before InitTempFileList and again after DeleteTempFiles or a state reset. This unit keeps
// ownership, so the pointer must not be held across those calls.
TStringList* ExitTempFiles() { return g_exitTempFiles.get(); }

// --- paths ------------------------------------------------------------------------------

QString FileNameWithoutExt(const QString& FileName) { return PathWithoutExt(ExtractFileName(FileName)); }

// Only the last extension goes: "a.tar.gz" becomes "a.tar".
QString PathWithoutExt(const QString& FileName) {
  const int dot = ExtDot(FileName);
  return dot < 0 ? FileName : FileName.left(dot);
}

QString FileExtWithoutDot(const QString& FileName) {
  QString ext = ExtractFileExt(FileName);
  while (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
  return ext;
}

// The extension must bring its own dot: "a.txt" with "bak" becomes "abak", with ".bak" it becomes
// "a.bak".
QString ChangeFileExtension(const QString& FileName, const QString& Extension) {
  return PathWithoutExt(FileName) + Extension;
}

// One trailing delimiter is ignored, so "a/b/" and "a/b" both give "b".
QString LastFolderName(const QString& Path) {
  QString path = Path;
  if (!path.isEmpty() && IsPathDelimiter(path.back())) path.chop(1);
  return path.mid(LastDelimiter(path) + 1);
}

// Keeps the first and last folder and the name: "C:\one\two\three\a.txt" with a limit of 10
// becomes "C:\...\three\a.txt". The limit only decides whether to shorten; the result may still be
// longer.
QString ShortenPath(const QString& FileName, int Limit) {
  if (FileName.size() < Limit) return FileName;
  const int last = LastDelimiter(FileName);
  if (last < 0) return FileName;
  const QString folder = FileName.left(last);
  const QString name = FileName.mid(last + 1);
  // The first delimiter in the name is used for the result, so a path written with "\" keeps that
  // style.
  QChar delim = kPathDelim;
  for (const QChar c : FileName) {
    if (IsPathDelimiter(c)) {
      delim = c;
      break;
    }
  }
  QStringList parts;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= folder.size(); ++i) {
    if (i == folder.size() || IsPathDelimiter(folder[i])) {
      parts.append(folder.mid(start, i - start));
      start = i + 1;
    }
  }
  // With one or two folder parts there is nothing in the middle to leave out. A leading delimiter
  // counts as an empty first part, so "/a/b/f" has three.
  if (parts.size() <= 2) return FileName;
  QString r = parts.first() + delim + QStringLiteral("...") + delim + parts.last();
  if (!name.isEmpty()) r += delim + name;
  return r;
}

QString CombineFolder(const QString& Folder, const QString& SubFolder) {
  return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(Folder) + SubFolder);
}

// The dot is replaced as well, so pass the name without its extension: "a.b" becomes "a_b". Each
// character is exchanged for one other, which keeps the length.
QString MakeValidFileName(const QString& Name) {
  static const QString kInvalid = QStringLiteral("?<>|\"'*.,/\\:;");
  QString r = Name;
  for (QChar& c : r) {
    // Control characters stand in no file name (a zero one would end it where the system
    // reads it).
    if (kInvalid.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('_');
  }
  return r;
}

QString RelativeFileName(const QString& BaseFile, const QString& FileName) {
  const QString baseFolder = ExtractFilePath(NativeSeparators(BaseFile));
  const QString folder = ExtractFilePath(NativeSeparators(FileName));
  // Only the folders are compared; the file name is added at the end unchanged. From "/p/a/x.ini"
  // to "/p/b/y.txt" the folder is "../b" and the result "../b/y.txt". Within the same folder Qt
  // answers ".", which is cleared so that the plain name remains.
  QString relative = QDir(baseFolder.isEmpty() ? QStringLiteral(".") : baseFolder).relativeFilePath(folder.isEmpty() ? QStringLiteral(".") : folder);
  if (relative == QLatin1String(".")) relative.clear();
  if (!relative.isEmpty()) relative = IncludeTrailingPathDelimiter(relative);
  return relative + ExtractFileName(FileName);
}

QString AbsoluteFileName(const QString& BaseFile, const QString& FileName) {
  const QString file = NativeSeparators(FileName);
  QString folder = ExtractFilePath(file);
  // A relative folder is read from the folder of BaseFile: "../b/y.txt" seen from "/p/a/x.ini" is
  // joined to "/p/a/../b/" and cleaned to "/p/b/". A relative BaseFile leaves the result relative
  // too.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = ExtractFilePath(NativeSeparators(BaseFile)) + folder;
  if (!folder.isEmpty()) {
    const QString clean = QDir::cleanPath(folder);
    // A cleaned folder of more than 260 characters is not used; the joined form stays.
    if (!clean.isEmpty() && clean.size() <= 260) folder = IncludeTrailingPathDelimiter(clean);
  }
  return folder + ExtractFileName(file);
}

// Path changes only when it exists, as canonicalFilePath is empty otherwise. The result tells
// whether the path starts with two delimiters, not whether it was changed.
bool ExpandToUncPath(QString& Path) {
  const QFileInfo info(NativeSeparators(Path));
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) Path = canonical;
  return Path.startsWith(QStringLiteral("//")) || Path.startsWith(QStringLiteral("\\\\"));
}

// --- the root macro ---------------------------------------------------------------------

QString ProgramDataFolder() {
  // A folder that was set wins over the program's own. Without an application object
  // applicationDirPath has nothing to answer from, so the result is empty.
  if (!g_programDataFolder.isEmpty()) return g_programDataFolder;
  if (QCoreApplication::instance()) return IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath());
  return {};
}

void SetProgramDataFolder(const QString& Folder) {
  // Stored with its trailing delimiter, which ReplaceRootMacro relies on. An empty folder brings
  // back the default.
  g_programDataFolder = Folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(Folder);
}

QString ReplaceRootMacro(const QString& Path) {
  if (!Path.contains(kRootMacro, Qt::CaseInsensitive)) return Path;
  const QString folder = ProgramDataFolder();
  // The folder ends with a delimiter, which must go when the path brings one after the macro. With
  // "/srv/app/", the macro followed by "/x" and the macro followed directly by "x" both give
  // "/srv/app/x". The choice is made once for the whole path.
  const bool delimiterFollows = Path.contains(kRootMacro + QLatin1Char('\\'), Qt::CaseInsensitive) ||
                                Path.contains(kRootMacro + QLatin1Char('/'), Qt::CaseInsensitive);
  return ReplaceAllIgnoreCase(Path, kRootMacro, delimiterFollows ? ExcludeTrailingPathDelimiter(folder) : folder);
}

QString InsertRootMacro(const QString& Path) {
  const QString folder = ExcludeTrailingPathDelimiter(ProgramDataFolder());
  // An empty folder would make the search text a bare delimiter and put the macro before every
  // delimiter in the path.
  if (folder.isEmpty() || folder == QStringLiteral("/")) return Path;
  QString r = Path;
  for (const QChar delim : {QLatin1Char('/'), QLatin1Char('\\')}) {
    // The delimiter is part of the search, so "/srv/app2/x" is not taken for a path below
    // "/srv/app".
    r = ReplaceAllIgnoreCase(r, folder + delim, kRootMacro + delim);
  }
  return r;
}

// --- validators -------------------------------------------------------------------------

void ValidateFolderExists(const QString& Value, int& ImageIndex, QString& Message) {
  ValidateExistence(Value, ImageIndex, Message, !Value.isEmpty() && DirectoryExistsFollow(Value),
                    QX_FolderDoesNotExist);
}

void ValidateFileExists(const QString& Value, int& ImageIndex, QString& Message) {
  ValidateExistence(Value, ImageIndex, Message, !Value.isEmpty() && QFileInfo(Value).isFile(), QX_FileDoesNotExist);
}

void ValidateFileNotExists(const QString& Value, int& ImageIndex, QString& Message) {
  ValidateExistence(Value, ImageIndex, Message, !Value.isEmpty() && !QFileInfo::exists(Value), QX_FileAlreadyExists);
}

// Empty is the invalid case here, whereas the existence checks above treat it as no input at all.
void ValidateNotEmpty(const QString& Value, int& ImageIndex, QString& Message) {
  if (!Value.isEmpty()) {
    ImageIndex = kImageValid;
    return;
  }
  ImageIndex = kImageInvalid;
  Message = BaseResStr(QX_InputNotEmpty);
}

// --- file and folder dialogs ------------------------------------------------------------

QString ReadRememberedFolder(const QString& Key) {
  return RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), Key, QString());
}

void WriteRememberedFolder(const QString& Key, const QString& Folder) {
  RegWriteString(QStringLiteral("Folders"), QStringLiteral("Recent"), Key, IncludeTrailingPathDelimiter(Folder));
}

QString DefaultExtensionOfFilter(const QString& FilterLine) {
  const qsizetype bar = FilterLine.indexOf(QLatin1Char('|'));
  if (bar < 0) return {};
  // Skips "|*." and reads the next 6 characters: "Text|*.txt;*.log" gives "txt;*.", cut at the ";"
  // to "txt". "All|*.*" leaves "*", which is no usable extension and gives an empty result.
  QString ext = FilterLine.mid(bar + 3, 6);
  const qsizetype semicolon = ext.indexOf(QLatin1Char(';'));
  if (semicolon >= 0) ext.truncate(semicolon);
  ext = ext.trimmed();
  if (ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?'))) return {};
  return ext;
}

TEIO_SaveName::TEIO_SaveName() : Filters(std::make_unique<TStringList>()) {}
TEIO_SaveName::~TEIO_SaveName() = default;

bool TEIO_SaveName::Execute() {
  IQuarloDialogs& dialogs = QuarloDialogs();
  // Asks again until the extension fits or the user cancels. The chosen name and filter go into
  // the next round, so the user corrects the entry instead of starting over. After a cancel
  // FileName may hold a refused name; use it only when the result is true.
  for (;;) {
    TFileDialogRequest r;
    r.Filters = Filters->ToStringList();
    r.FilterIndex = FilterIndex;
    r.FileName = FileName;
    // FilterIndex counts from 1, so the list is read at one less; an index out of range means no
    // default extension.
    if (FilterIndex >= 1 && FilterIndex <= r.Filters.size()) {
      r.DefaultExt = DefaultExtensionOfFilter(r.Filters[FilterIndex - 1]);
    }
    if (FileName.isEmpty() && !QuarloRegKey.isEmpty()) r.InitialDir = ReadRememberedFolder(QuarloRegKey);
    if (!dialogs.SaveFileName(r)) return false;
    FileName = r.FileName;
    FilterIndex = r.FilterIndex;
    if (!QuarloRegKey.isEmpty()) WriteRememberedFolder(QuarloRegKey, ExtractFilePath(FileName));
    QString defaultExt;
    // Worked out anew because the user may have picked another filter in the dialog. An empty
    // extension lets any name pass.
    if (FilterIndex >= 1 && FilterIndex <= r.Filters.size()) {
      defaultExt = DefaultExtensionOfFilter(r.Filters[FilterIndex - 1]);
    }
    const bool fits = ExtensionDifferent || defaultExt.isEmpty() ||
                      ExtractFileExt(FileName).compare(QLatin1Char('.') + defaultExt, Qt::CaseInsensitive) == 0;
    if (fits) return true;
    ShowMessageResFmt(QX_ExtensionMismatch, {defaultExt}, QX_ErrorCaption, mtError);
  }
}

TEIO_OpenName::TEIO_OpenName() : Filters(std::make_unique<TStringList>()) {}
TEIO_OpenName::~TEIO_OpenName() = default;

bool TEIO_OpenName::Execute() {
  TFileDialogRequest r;
  r.Filters = Filters->ToStringList();
  r.FileName = FileName;
  // The folder of a given name comes before the remembered one, which serves only when no name is
  // given.
  if (!FileName.isEmpty()) {
    r.InitialDir = ExtractFilePath(FileName);
  } else if (!QuarloRegKey.isEmpty()) {
    r.InitialDir = ReadRememberedFolder(QuarloRegKey);
  }
  if (!QuarloDialogs().OpenFileName(r)) return false;
  FileName = r.FileName;
  if (!QuarloRegKey.isEmpty()) WriteRememberedFolder(QuarloRegKey, ExtractFilePath(FileName));
  return true;
}

bool SaveFileDialog(const QStringList& FilterLines, QString& FileName, const QString& QuarloRegKey,
                    bool ExtensionDifferent) {
  TEIO_SaveName dialog;
  dialog.Filters->AddStrings(FilterLines);
  dialog.FileName = FileName;
  dialog.QuarloRegKey = QuarloRegKey;
  dialog.ExtensionDifferent = ExtensionDifferent;
  // The caller's FileName is written only on success; a cancel leaves it as it was.
  if (!dialog.Execute()) return false;
  FileName = dialog.FileName;
  return true;
}

bool SaveFileDialogFilter(const QString& Filter, QString& FileName, const QString& QuarloRegKey,
                          bool AllowOtherExtension) {
  return SaveFileDialog({Filter}, FileName, QuarloRegKey, AllowOtherExtension || Filter == QLatin1String("*.*"));
}

bool OpenFileDialog(const QString& Filter, QString& FileName, const QString& QuarloRegKey) {
  TEIO_OpenName dialog;
  dialog.Filters->AddStrings(SplitTextLines(Filter));
  dialog.FileName = FileName;
  dialog.QuarloRegKey = QuarloRegKey;
  if (!dialog.Execute()) return false;
  FileName = dialog.FileName;
  return true;
}

bool SelectFolderDialog(const QString& Caption, QString& Folder, const QString& QuarloRegKey, int Options) {
  TFolderDialogRequest r;
  r.Caption = Caption;
  r.Folder = Folder;
  if (r.Folder.isEmpty() && !QuarloRegKey.isEmpty()) r.Folder = ReadRememberedFolder(QuarloRegKey);
  // Bit 0 of Options asks for the button; SelectFolderDialogDefault passes 0 and so goes without
  // it.
  r.NewFolderButton = (Options & 1) != 0;
  if (!QuarloDialogs().SelectFolder(r)) return false;
  // The folder is handed back with a trailing delimiter, so a file name can be added directly.
  Folder = IncludeTrailingPathDelimiter(r.Folder);
  if (!QuarloRegKey.isEmpty()) WriteRememberedFolder(QuarloRegKey, Folder);
  return true;
}

bool SelectFolderDialogDefault(const QString& Caption, QString& Folder, const QString& QuarloRegKey) {
  return SelectFolderDialog(Caption, Folder, QuarloRegKey, 0);
}

// --- environment ------------------------------------------------------------------------

void SetMakerInternalEnvironment(const QString& Share, const QStringList& Workstations) {
  g_makerShare = Share;
  g_makerWorkstations = Workstations;
}

bool IsMakerInternalEnvironment() {
  // An empty share must be ruled out, because every path starts with an empty string. The
  // program's path is resolved first so that a link to it is compared by its real location.
  if (!g_makerShare.isEmpty() && QCoreApplication::instance()) {
    QString path = QCoreApplication::applicationFilePath();
    ExpandToUncPath(path);
    if (path.startsWith(g_makerShare, Qt::CaseInsensitive)) return true;
  }
  // The workstation list is the second way to qualify, and without one the computer name need not
  // be asked for. An empty computer name never matches.
  if (g_makerWorkstations.isEmpty()) return false;
  const QString name = GetComputerNameEx(false);
  return !name.isEmpty() && g_makerWorkstations.contains(name, Qt::CaseInsensitive);
}

bool ServiceSwitchEnabled(const QStringList& Arguments) {
  // The switch must be a whole argument, in any case, and counts only when
  // IsMakerInternalEnvironment agrees. That check runs only if the switch was given.
  if (!Arguments.contains(QStringLiteral("-Service"), Qt::CaseInsensitive)) return false;
  return IsMakerInternalEnvironment();
}
