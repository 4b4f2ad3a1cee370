/*
 * Packs files and byte streams into zip archives with libzip and unpacks them again. The packers
 * for a single file and for folders end in ZipFileList, which collects the entries and lets
 * zip_close write them. The unpackers for an archive file and for a stream end in
 * ExtractZipToFolder, which plans and checks the whole archive first and then writes entry by
 * entry. Entry data comes through ReadEntry, which hands blocks to a callback and applies the size
 * rules. The progress hook and the byte limit are plain statics shared by all calls, so both have
 * to be set before an operation starts.
 */
#include "base/Quarlo.Zip.h"

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"

namespace {

// The cast comes before the shift because the product, 4 * 2^30 = 4294967296, does not fit into a
// 32-bit int.
constexpr qint64 kDefaultExtractLimit = qint64(4) << 30;
constexpr qint64 kBlockSize = qint64(1) << 20;
// An entry size of 0xFFFFFFFF is taken as "not known": the comparisons with the announced size are
// dropped for it and the byte budget alone ends the reading.
constexpr zip_uint64_t kAllOnes32 = 0xFFFFFFFFu;
constexpr quint16 QX_UnableToOpenFile = 1686;

IZipProgress* g_progress = nullptr;
qint64 g_extractLimit = kDefaultExtractLimit;

// The initializer runs the registration at program start; the function handed over puts both
// statics back to their start values.
const bool registered = RegisterProcessStateReset("Zip", [] {
  g_progress = nullptr;
  g_extractLimit = kDefaultExtractLimit;
});

[[noreturn]] void RaiseUnreadable(const QString& detail) {
  throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {detail});
}

// The text belongs to the archive, so it has to be fetched before the archive is discarded.
QString ArchiveError(zip_t* za) { return QString::fromUtf8(zip_strerror(za)); }

// zip_open reports a bare number when it fails and gives no archive to ask, so a temporary error
// object turns the number into text. The text is copied before zip_error_fini releases it.
QString ErrorCodeText(int code) {
  zip_error_t err;
  zip_error_init_with_code(&err, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&err));
  zip_error_fini(&err);
  return text;
}

constexpr int kActionTextLimit = 40;

// Starts the progress hook for the flags and stops it again on every way out.
class TProgressScope {
 public:
  // Start is called only with zfShowProgress and an installed hook; FStarted remembers this, so
  // that Stop is never sent without a Start. The option bits are translated one by one because the
  // flag values differ from them: zfCanCancel is 2 but becomes option 1, zfProgressOption4 is 8
  // but becomes option 4.
  TProgressScope(int flags, int maximum) : FFlags(flags) {
    if ((FFlags & zfShowProgress) && g_progress) {
      int options = 0;
      if (FFlags & zfCanCancel) options |= 1;
      if (FFlags & zfProgressOption4) options |= 4;
      g_progress->Start(QX_ZipPackingFiles, maximum, options);
      FStarted = true;
    }
  }
  // The hook is tested again because it may have been removed with SetZipProgress while the work
  // was running.
  ~TProgressScope() {
    if (FStarted && g_progress) g_progress->Stop();
  }
  // A copy would call Stop a second time.
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;
  void Step(const QString& name) {
    if (FStarted && g_progress) g_progress->Step(ShortenPath(name, kActionTextLimit));
  }
  // Does not look at FStarted: with zfCanCancel alone the hook is still asked, although no
  // progress was started.
  bool Cancelled() const { return (FFlags & zfCanCancel) && g_progress && g_progress->CancelRequested(); }

 private:
  int FFlags;
  bool FStarted = false;
};

// zip_discard closes without writing, so an exception on the way drops pending changes. After a
// successful zip_close the pointer must be released, since zip_close has then freed the archive
// itself.
struct TZipDiscard {
  void operator()(zip_t* za) const { zip_discard(za); }
};
using TZipPtr = std::unique_ptr<zip_t, TZipDiscard>;

// Opens an archive held in memory; the bytes must outlive the archive.
TZipPtr OpenBuffer(const QByteArray& bytes) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
  if (!src) {
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    RaiseUnreadable(text);
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (!za) {
    // libzip takes over the source only when the opening succeeds; until then it has to be freed
    // here.
    zip_source_free(src);
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    RaiseUnreadable(text);
  }
  zip_error_fini(&err);
  return TZipPtr(za);
}

// The default argument is evaluated at each call, so the message shows the limit in force at that
// moment.
[[noreturn]] void RaiseTooLarge(qint64 limit = g_extractLimit) {
  throw EQuarloError::CreateResFmt(QX_ZipTooLarge, {QString::number(limit)});
}

// Reads one entry block by block into sink, never more than the header announced (unless it
// announced the all-ones size) nor more than budget bytes. Returns the bytes read.
template <class Sink>
qint64 ReadEntry(zip_t* za, zip_uint64_t index, const zip_stat_t& st, qint64 budget, Sink&& sink,
                 qint64 shownLimit = -1) {
  // Decides whether the announced size can be trusted as an exact length; if so, both a longer and
  // a shorter entry raise an error.
  const bool sizeKnown = (st.valid & ZIP_STAT_SIZE) && st.size != kAllOnes32;
  zip_file_t* zf = zip_fopen_index(za, index, 0);
  if (!zf) RaiseUnreadable(ArchiveError(za));
  // Closes the entry on every way out, including an exception thrown by the sink.
  struct TClose {
    zip_file_t* f;
    ~TClose() { zip_fclose(f); }
  } closer{zf};
  QByteArray block(kBlockSize, Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(zf, block.data(), zip_uint64_t(block.size()));
    if (n < 0) RaiseUnreadable(QString::fromUtf8(zip_file_strerror(zf)));
    if (n == 0) break;
    // The checks stand before the sink, so it never receives a byte beyond the budget. With a
    // budget of 1.5 MiB and full 1 MiB blocks the first block is passed on; the second brings the
    // total to 2 MiB and raises instead.
    total += n;
    if (sizeKnown && zip_uint64_t(total) > st.size) RaiseUnreadable(QString::fromUtf8(st.name));
    // The budget may be just the rest left by earlier entries, so the message names the whole
    // limit instead: the caller's own when given, otherwise the shared one.
    if (total > budget) RaiseTooLarge(shownLimit < 0 ? g_extractLimit : shownLimit);
    sink(block.constData(), n);
  }
  // The data ended early: fewer bytes than announced count as an unreadable archive.
  if (sizeKnown && zip_uint64_t(total) != st.size) RaiseUnreadable(QString::fromUtf8(st.name));
  return total;
}

QString CleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The relative path an entry is written to, or a refusal. Empty for the folder itself.
QString SafeRelativeName(const QString& entryName, bool isDir) {
  QString name = entryName;
  // Backslashes are converted first, so that the root and ".." checks below see one separator.
  // "a\.\b//c.txt" becomes "a/b/c.txt", while "..\x" and "C:x" are refused.
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool rooted = name.startsWith(QLatin1Char('/')) ||
                      (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter());
  if (rooted) throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {entryName});
  QStringList kept;
  for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String("..")) throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {entryName});
    if (part != QLatin1String(".")) kept.append(part);
  }
  // A name such as "." leaves nothing to write a file to; for a folder entry the empty result
  // means the target folder itself.
  if (kept.isEmpty() && !isDir) throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {entryName});
  return kept.join(QLatin1Char('/'));
}

// Archives made on Unix keep the file mode in the upper 16 bits of the external attributes. For
// 0xA1FF0000 the shift gives 0xA1FF and the mask 0xA000, which is S_IFLNK. For other systems these
// bits are not read as a mode.
bool IsLink(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
  if (opsys != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Compares text only, so both paths must be canonical. The separator is part of the comparison:
// "/a/bc" does not lie in "/a/b". A root that already ends in "/" gets no second one.
bool InsideFolder(const QString& path, const QString& root) {
  return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// Declared ahead for MakeFoldersInside; noreturn has to stand on the first declaration.
[[noreturn]] void RaiseWrite(const QString& fileName);

// Makes the folders of relativeDir below root, one part at a time. Each part that exists
// already is checked before anything is made below it: a link that leads out of root (or to
// nothing) is refused, so no folder is ever created outside root, not even an empty one.
void MakeFoldersInside(const QString& root, const QString& relativeDir, const QString& entryName) {
  QString current = root;
  for (const QString& part : relativeDir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    current += QLatin1Char('/') + part;
    const QFileInfo info(current);
    if (info.isSymLink()) {
      // The canonical path is empty when the link leads to nothing.
      const QString real = info.canonicalFilePath();
      if (real.isEmpty() || !InsideFolder(real, root)) {
        throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {entryName});
      }
      if (!QFileInfo(real).isDir()) RaiseWrite(current);
      continue;
    }
    if (info.exists()) {
      if (!info.isDir()) RaiseWrite(current);
      continue;
    }
    // mkdir makes just this one level, whose parent has been checked in the rounds before;
    // creating the whole path at once would follow links unchecked.
    if (!QDir().mkdir(current)) RaiseWrite(current);
  }
}

struct TPlannedEntry {
  zip_uint64_t Index;
  QString Name;      // as stored, for messages and progress
  QString Relative;  // where it goes below the target folder
  bool IsDir;
  // Its name pointer belongs to the archive, so a plan is usable only while the archive stays
  // open.
  zip_stat_t Stat;
};

void RaiseWrite(const QString& fileName) { throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {fileName}); }

}  // namespace

void SetZipProgress(IZipProgress* progress) { g_progress = progress; }

qint64 ZipExtractLimit() { return g_extractLimit; }

void SetZipExtractLimit(qint64 bytes) { g_extractLimit = bytes; }

// Builds the archive in a memory source and reads that source back once zip_close has filled it.
// Stream is not copied for packing, so it must stay unchanged until then; it is replaced in the
// last step, and an error leaves it as it was.
void ZipStreamInPlace(QByteArray& Stream, const QString& EntryName) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_error_fini(&err);
  if (!target) throw std::bad_alloc();
  zip_error_init(&err);
  zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
  if (!za) {
    zip_source_free(target);
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {EntryName, text});
  }
  zip_error_fini(&err);
  // The archive gives up its reference to the source when it is closed or discarded. This second
  // reference keeps the finished bytes readable afterwards and is returned by targetGuard.
  zip_source_keep(target);
  struct TTarget {
    zip_source_t* s;
    ~TTarget() { zip_source_free(s); }
  } targetGuard{target};
  TZipPtr archive(za);

  zip_source_t* data = zip_source_buffer(za, Stream.constData(), zip_uint64_t(Stream.size()), 0);
  const QByteArray name = EntryName.toUtf8();
  const zip_int64_t index = data ? zip_file_add(za, name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // zip_file_add owns the data source only after success.
    if (data) zip_source_free(data);
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {EntryName, ArchiveError(za)});
  }
  zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
  // A failed zip_close leaves the archive open, so its error text can still be read and the guard
  // discards it.
  if (zip_close(za) != 0) throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {EntryName, ArchiveError(za)});
  (void)archive.release();

  zip_stat_t st;
  if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0) {
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {EntryName, QString()});
  }
  QByteArray result(qsizetype(st.size), Qt::Uninitialized);
  const zip_int64_t n = zip_source_read(target, result.data(), st.size);
  zip_source_close(target);
  if (n < 0 || zip_uint64_t(n) != st.size) throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {EntryName, QString()});
  Stream = result;
}

void UnzipStreamInPlace(QByteArray& ZipFileStream) { UnzipStreamInPlace(ZipFileStream, g_extractLimit); }

void UnzipStreamInPlace(QByteArray& ZipFileStream, qint64 Limit) {
  const QByteArray archiveBytes = ZipFileStream;  // the archive reads from this copy
  TZipPtr za = OpenBuffer(archiveBytes);
  if (zip_get_num_entries(za.get(), 0) <= 0) throw EQuarloError::CreateRes(QX_ZipNoFiles);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za.get(), 0, 0, &st) != 0) RaiseUnreadable(ArchiveError(za.get()));
  const bool sizeKnown = (st.valid & ZIP_STAT_SIZE) && st.size != kAllOnes32;
  // Refuses by the announced size before any data is unpacked; ReadEntry applies the same limit to
  // the bytes that really come.
  if (sizeKnown && st.size > zip_uint64_t(Limit)) RaiseTooLarge(Limit);
  QByteArray result;
  // The header's size is only a claim: reserve no more than a modest block on its word.
  if (sizeKnown) result.reserve(qsizetype(std::min<zip_uint64_t>(st.size, zip_uint64_t(64) << 20)));
  ReadEntry(za.get(), 0, st, Limit, [&](const char* p, qint64 n) { result.append(p, n); }, Limit);
  // Assigned last, so an error before this point leaves the caller's archive untouched.
  ZipFileStream = result;
}

QString ZipEntryName(const QString& FileName, const QString& BaseFolder) {
  const QString file = CleanAbsolute(FileName);
  if (!BaseFolder.isEmpty()) {
    QString base = CleanAbsolute(BaseFolder);
    // The slash keeps "/data" from matching "/database/z.txt". With base "/Data" the file
    // "/data/x/y.txt" is stored as "x/y.txt".
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    if (file.startsWith(base, Qt::CaseInsensitive)) return file.mid(base.size());
  }
  QString full = file;
  while (full.startsWith(QLatin1Char('/'))) full.remove(0, 1);
  return full;
}

void ZipFileList(const QStringList& Files, const QString& BaseFolder, const QString& ZipFileName, int Flags) {
  int errorCode = 0;
  zip_t* raw = zip_open(QFile::encodeName(ZipFileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
  if (!raw) throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {ZipFileName, ErrorCodeText(errorCode)});
  TZipPtr za(raw);
  bool cancelled = false;
  {
    // The enclosing block ends before zip_close, so the progress is stopped before the archive is
    // written.
    TProgressScope progress(Flags, int(Files.size()) + 1);
    for (const QString& file : Files) {
      const QString name = ZipEntryName(file, BaseFolder);
      progress.Step(name);
      if (progress.Cancelled()) {
        cancelled = true;
        break;
      }
      zip_source_t* src = zip_source_file(za.get(), QFile::encodeName(file).constData(), 0, 0);
      if (!src) throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {file});
      const QByteArray utf8 = name.toUtf8();
      // With the overwrite flag a second file of the same entry name replaces the first entry
      // instead of failing.
      const zip_int64_t index = zip_file_add(za.get(), utf8.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0) {
        zip_source_free(src);
        throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {ZipFileName, ArchiveError(za.get())});
      }
      zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
  }
  if (cancelled) {
    // The archive is given up first; the remove then also takes away an archive that stood under
    // this name before.
    za.reset();  // discards what was added, nothing is written
    QFile::remove(ZipFileName);
    return;
  }
  if (zip_close(za.get()) != 0) {
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {ZipFileName, ArchiveError(za.get())});
  }
  (void)za.release();
}

void ZipFileToArchive(const QString& FileName, const QString& BaseFolder, const QString& ZipFileName,
                      int Flags) {
  ZipFileList({FileName}, BaseFolder, ZipFileName, Flags);
}

void ZipFolders(const QStringList& Folders, const QStringList* ExtraFiles, const QString& BaseFolder,
                const QString& ZipFileName, int Flags) {
  if (Folders.isEmpty()) return;
  TStringList found;
  // FindFiles takes the folders as one list separated by semicolons.
  FindFiles(Folders.join(QLatin1Char(';')), QStringLiteral("*"), found, true);
  QStringList files = found.ToStringList();
  if (ExtraFiles) files.append(*ExtraFiles);
  ZipFileList(files, BaseFolder, ZipFileName, Flags);
}

void ZipFolderToArchive(const QString& Folder, const QString& BaseFolder, const QString& ZipFileName,
                        int Flags) {
  ZipFolders({Folder}, nullptr, BaseFolder, ZipFileName, Flags);
}

void ExtractZipToFolder(zip* Zip, const QString& Folder, int Flags) {
  // The Windows long-path prefix has no meaning here: a folder given with it is the same
  // folder without it.
  QString folder = Folder;
  if (folder.startsWith(QLatin1String("\\\\?\\"))) folder = folder.mid(4);
  const zip_int64_t count = zip_get_num_entries(Zip, 0);
  if (count < 0) RaiseUnreadable(ArchiveError(Zip));

  // Check every entry before anything is written.
  QList<TPlannedEntry> plan;
  qint64 total = 0;
  for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(Zip, i, ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      RaiseUnreadable(ArchiveError(Zip));
    }
    const QString name = QString::fromUtf8(st.name);
    const bool isDir = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    if (IsLink(Zip, i)) throw EQuarloError::CreateResFmt(QX_ZipEntryLink, {name});
    QString relative = SafeRelativeName(name, isDir);
    if (Flags & zfNoFolders) {
      if (isDir) continue;
      // Keeps the last part of the path: "a/b/c.txt" becomes "c.txt". Entries that share their
      // last part get the same target.
      relative = relative.section(QLatin1Char('/'), -1);
    }
    if (!isDir && (st.valid & ZIP_STAT_SIZE)) {
      // The single size is compared while still unsigned, so the conversion and the sum below
      // cannot overflow. With a limit of 100, entries of 60 and 50 bytes stop at 110 before
      // anything is written.
      if (st.size > zip_uint64_t(g_extractLimit)) RaiseTooLarge();
      total += qint64(st.size);
      if (total > g_extractLimit) RaiseTooLarge();
    }
    plan.append(TPlannedEntry{i, name, relative, isDir, st});
  }

  if (!QDir().mkpath(folder)) RaiseWrite(folder);
  // The canonical path exists only once the folder does, hence after mkpath; the InsideFolder
  // checks compare against it.
  const QString root = QFileInfo(folder).canonicalFilePath();
  if (root.isEmpty()) RaiseWrite(folder);

  TProgressScope progress(Flags, int(plan.size()) + 1);
  // What the entries may still write together. The plan rests on announced sizes; this counts the
  // bytes actually read.
  qint64 budget = g_extractLimit;
  for (const TPlannedEntry& entry : plan) {
    progress.Step(entry.Name);
    if (progress.Cancelled()) return;
    const QString target = root + QLatin1Char('/') + entry.Relative;
    const QString dir = entry.IsDir ? target : QFileInfo(target).path();
    MakeFoldersInside(root, entry.IsDir ? entry.Relative : entry.Relative.section(QLatin1Char('/'), 0, -2),
                      entry.Name);
    // A link already lying in the target folder must not lead the write elsewhere.
    if (!InsideFolder(QFileInfo(dir).canonicalFilePath(), root)) {
      throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {entry.Name});
    }
    if (entry.IsDir) continue;
    // The check above covers the folder; the file name itself could still be a link that leads
    // elsewhere.
    if (QFileInfo(target).isSymLink()) throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {entry.Name});

    // Each write and the flush are checked; a failure keeps the file that was there.
    TCheckedFileWriter out(target, {.ErrorIdent = QX_UnableToOpenFile});
    // An entry of 60 bytes under a limit of 100 leaves 40 for the entries after it.
    budget -= ReadEntry(Zip, entry.Index, entry.Stat, budget, [&](const char* p, qint64 n) { out.Write(p, n); });
    out.Commit();
    // The time is set after Commit, when the file stands under its final name. setFileTime needs
    // an open file; if it cannot be opened, the entry counts as unpacked all the same.
    if (entry.Stat.valid & ZIP_STAT_MTIME) {
      QFile written(target);
      if (written.open(QIODevice::ReadOnly)) {
        written.setFileTime(QDateTime::fromSecsSinceEpoch(qint64(entry.Stat.mtime)),
                            QFileDevice::FileModificationTime);
      }
    }
  }
}

void UnzipFileToFolder(const QString& ZipFileName, const QString& Folder, int Flags) {
  int errorCode = 0;
  zip_t* raw = zip_open(QFile::encodeName(ZipFileName).constData(), ZIP_RDONLY, &errorCode);
  if (!raw) {
    // A file that is absent or cannot be opened or read gets the general file message; other codes
    // mean the content is not a usable archive.
    if (errorCode == ZIP_ER_NOENT || errorCode == ZIP_ER_OPEN || errorCode == ZIP_ER_READ) {
      throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {ZipFileName});
    }
    RaiseUnreadable(ErrorCodeText(errorCode));
  }
  TZipPtr za(raw);
  ExtractZipToFolder(za.get(), Folder, Flags);
}

void UnzipStreamToFolder(const QByteArray& Stream, const QString& Folder, int Flags) {
  // Declared before the archive and so destroyed after it, because the archive reads from these
  // bytes.
  const QByteArray bytes = Stream;
  TZipPtr za = OpenBuffer(bytes);
  ExtractZipToFolder(za.get(), Folder, Flags);
}
