/*
 * Opens a zip archive from bytes in memory with libzip and hands out single entries. Open closes
 * what was open before, keeps the bytes that libzip reads from, and goes through all entries once,
 * so an archive with a refused entry never stays open. Read then finds one entry by name, checks
 * its announced size and unpacks it in blocks. Both report failures by EQuarloError, and a failed
 * Open leaves the object closed and empty.
 */
#include "help/QuarloHelpArchive.h"

#include <zip.h>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"

namespace {
// Backslashes count as separators too, so "a\..\b" is refused like "a/../b", while "a..b/c" passes
// because only a whole part of two dots matters. An empty name is refused as well.
bool EntryOutside(const QString& Name) {
  if (Name.isEmpty()) return true;
  if (Name.startsWith(u'/') || Name.startsWith(u'\\')) return true;
  if (Name.size() >= 2 && Name[1] == u':') return true;
  const QStringList parts = QString(Name).replace(u'\\', u'/').split(u'/');
  return parts.contains(QStringLiteral(".."));
}

// For entries made on Unix the upper 16 bits of the attributes are the file mode: 0120777 masked
// is 0120000, a link, while 0100644 gives 0100000, a plain file.
bool EntryIsLink(zip* Zip, zip_uint64_t Index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(Zip, Index, 0, &opsys, &attributes) != 0) return false;
  if (opsys != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & 0170000u) == 0120000u;
}

[[noreturn]] void Unreadable(const QString& Why) { throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {Why}); }
}  // namespace

TQuarloHelpArchive::~TQuarloHelpArchive() { Close(); }

void TQuarloHelpArchive::Close() {
  // The archive reads out of FContent, so it is discarded before the bytes go.
  if (FZip) zip_discard(FZip);
  FZip = nullptr;
  FContent.clear();
}

void TQuarloHelpArchive::Open(const QByteArray& Content) {
  Close();
  if (Content.size() > HelpArchiveMaxSize)
    throw EQuarloError::CreateResFmt(QX_ZipTooLarge, {QString::number(HelpArchiveMaxSize)});
  FContent = Content;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with us: FContent must stay unchanged until the archive is discarded.
  zip_source_t* source = zip_source_buffer_create(FContent.constData(), zip_uint64_t(FContent.size()), 0, &error);
  if (!source) {
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    FContent.clear();
    Unreadable(why);
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    // libzip takes over the source only when opening succeeds, so here it is still ours to free.
    zip_source_free(source);
    zip_error_fini(&error);
    FContent.clear();
    Unreadable(why);
  }
  zip_error_fini(&error);
  FZip = archive;
  try {
    const zip_int64_t count = zip_get_num_entries(FZip, 0);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(FZip, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        Unreadable(QStringLiteral("entry %1").arg(i));
      const QString name = QString::fromUtf8(st.name);
      if (EntryOutside(name)) throw EQuarloError::CreateResFmt(QX_ZipEntryOutside, {name});
      if (EntryIsLink(FZip, zip_uint64_t(i))) throw EQuarloError::CreateResFmt(QX_ZipEntryLink, {name});
      if (st.valid & ZIP_STAT_SIZE) {
        // The single size is tested before the cast and the sum, so total stays below twice the
        // limit and cannot overflow.
        if (st.size > zip_uint64_t(HelpArchiveMaxUnpacked) || (total += qint64(st.size)) > HelpArchiveMaxUnpacked)
          throw EQuarloError::CreateResFmt(QX_ZipTooLarge, {QString::number(HelpArchiveMaxUnpacked)});
      }
    }
  } catch (...) {
    Close();
    throw;
  }
}

bool TQuarloHelpArchive::Contains(const QString& EntryName) const {
  return FZip && zip_name_locate(FZip, EntryName.toUtf8().constData(), ZIP_FL_ENC_RAW) >= 0;
}

QByteArray TQuarloHelpArchive::Read(const QString& EntryName) const {
  if (!FZip) Unreadable(EntryName);
  const zip_int64_t index = zip_name_locate(FZip, EntryName.toUtf8().constData(), ZIP_FL_ENC_RAW);
  if (index < 0) Unreadable(EntryName);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(FZip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) Unreadable(EntryName);
  if (st.size > zip_uint64_t(HelpDocumentMaxSize))
    throw EQuarloError::CreateResFmt(QX_ZipTooLarge, {QString::number(HelpDocumentMaxSize)});
  zip_file_t* file = zip_fopen_index(FZip, zip_uint64_t(index), 0);
  if (!file) Unreadable(EntryName);
  QByteArray out;
  out.reserve(qsizetype(st.size));
  // In blocks; never more than the header announced.
  constexpr qint64 kBlock = 1048576;
  QByteArray block(kBlock, Qt::Uninitialized);
  while (true) {
    const zip_int64_t n = zip_fread(file, block.data(), zip_uint64_t(kBlock));
    if (n < 0) {
      zip_fclose(file);
      Unreadable(EntryName);
    }
    if (n == 0) break;
    if (quint64(out.size()) + quint64(n) > st.size) {
      zip_fclose(file);
      Unreadable(EntryName);
    }
    out.append(block.constData(), qsizetype(n));
  }
  zip_fclose(file);
  // Fewer bytes than announced count as damage as well.
  if (quint64(out.size()) != st.size) Unreadable(EntryName);
  return out;
}
