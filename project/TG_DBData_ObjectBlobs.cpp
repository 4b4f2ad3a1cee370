#include "project/TG_DBData_ObjectBlobs.h"

#include <zlib.h>

#include <QHash>
#include <QMutex>
#include <deque>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Zip.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_OBJ.h"

namespace {

// The class-data archives as they were read, by the class-data object each was loaded into
// (or last packed from), with the stream they hold. A store whose stream equals the kept one
// writes the kept archive again: a fresh pack would differ from it by the entry's time (and
// by whatever an older writer did otherwise), so an unchanged object stores the bytes it was
// read with. The object is only the key: whatever is written is an archive of exactly the
// stream the store made, so an address taken again by another object can cost a pack, never
// a wrong blob. Bounded by count and bytes, the oldest dropped first.
class TPackedClassDataMemo {
 public:
  static constexpr qsizetype MaxEntries = 4096;
  static constexpr qint64 MaxBytes = qint64(64) << 20;

  void Keep(const TG_Quarlo* AKey, const QByteArray& AStream, const QByteArray& APacked) {
    const qint64 size = qint64(AStream.size()) + APacked.size();
    QMutexLocker lock(&FLock);
    Drop(AKey);
    if (size > MaxBytes / 4) return;
    FEntries.insert(AKey, {AStream, APacked, ++FGeneration});
    FOrder.push_back({AKey, FGeneration});
    FBytes += size;
    while (FEntries.size() > MaxEntries || FBytes > MaxBytes) {
      const TOrder oldest = FOrder.front();
      FOrder.pop_front();
      const auto it = FEntries.constFind(oldest.Key);
      if (it != FEntries.cend() && it->Generation == oldest.Generation) Drop(oldest.Key);
    }
    // Stale order rows (of keys kept again) are let go once they outnumber the entries.
    if (qsizetype(FOrder.size()) > 2 * MaxEntries) {
      std::deque<TOrder> live;
      for (const TOrder& o : FOrder) {
        const auto it = FEntries.constFind(o.Key);
        if (it != FEntries.cend() && it->Generation == o.Generation) live.push_back(o);
      }
      FOrder.swap(live);
    }
  }
  // The kept archive of AKey when its stream is AStream; empty otherwise.
  QByteArray PackedOf(const TG_Quarlo* AKey, const QByteArray& AStream) {
    QMutexLocker lock(&FLock);
    const auto it = FEntries.constFind(AKey);
    if (it == FEntries.cend() || it->Stream != AStream) return QByteArray();
    return it->Packed;
  }
  void Clear() {
    QMutexLocker lock(&FLock);
    FEntries.clear();
    FOrder.clear();
    FBytes = 0;
  }

 private:
  struct TEntry {
    QByteArray Stream, Packed;
    quint64 Generation = 0;
  };
  struct TOrder {
    const TG_Quarlo* Key = nullptr;
    quint64 Generation = 0;
  };
  void Drop(const TG_Quarlo* AKey) {
    const auto it = FEntries.find(AKey);
    if (it == FEntries.end()) return;
    FBytes -= qint64(it->Stream.size()) + it->Packed.size();
    FEntries.erase(it);
  }
  QMutex FLock;
  QHash<const TG_Quarlo*, TEntry> FEntries;
  std::deque<TOrder> FOrder;
  qint64 FBytes = 0;
  quint64 FGeneration = 0;
};

TPackedClassDataMemo& PackedClassData() {
  static TPackedClassDataMemo memo;
  return memo;
}

const bool kReset = RegisterProcessStateReset("project/TG_DBData_ObjectBlobs", [] { PackedClassData().Clear(); });

QByteArray ClassDataStream(TG_Quarlo& AClassData, bool ABinary) {
  if (ABinary) return AClassData.SaveQuarloClassToBytes();
  TQuarloStream stream;
  SaveToClassXMLStream(AClassData, stream, 0);
  return stream.Bytes();
}

}  // namespace

namespace {

quint16 Word16At(const QByteArray& ABytes, qsizetype AAt) {
  const auto* p = reinterpret_cast<const uchar*>(ABytes.constData()) + AAt;
  return quint16(p[0] | (p[1] << 8));
}

quint32 Word32At(const QByteArray& ABytes, qsizetype AAt) {
  const auto* p = reinterpret_cast<const uchar*>(ABytes.constData()) + AAt;
  return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// The payload of an archive in the plain form the system writes: one Deflate entry, its
// local header at the start, no extra fields, no comments, no encryption, no 64-bit sizes,
// the central directory right before its end record at the archive's end. Every field is
// checked against the bytes there are before anything is read or held, and the inflated
// bytes must be exactly the size and checksum the directory gives. False, with APayload
// untouched, for anything else (another form, damage, beyond ALimit): the general reader
// then reads it or raises its error, as it did for every blob before. Opening the archive
// through the general reader (a source, the directory parsed into its own records, a file
// handle and a block buffer per blob) cost about as much as inflating a small blob.
bool PlainArchivePayload(const QByteArray& ABlob, qint64 ALimit, QByteArray& APayload) {
  constexpr qsizetype kEnd = 22, kCentral = 46, kLocal = 30;
  // Deflate's largest ratio is below 1032 to 1; bigger payloads take the general reader.
  constexpr quint32 kMostPlain = quint32(16) << 20;
  const qsizetype size = ABlob.size();
  if (size < kLocal + kCentral + kEnd) return false;
  const qsizetype end = size - kEnd;
  if (Word32At(ABlob, end) != 0x06054b50u || Word16At(ABlob, end + 4) != 0 || Word16At(ABlob, end + 6) != 0 ||
      Word16At(ABlob, end + 8) != 1 || Word16At(ABlob, end + 10) != 1 || Word16At(ABlob, end + 20) != 0)
    return false;
  const quint32 directorySize = Word32At(ABlob, end + 12), directory = Word32At(ABlob, end + 16);
  if (directory > quint32(end) || directorySize != quint32(end) - directory) return false;
  const qsizetype central = qsizetype(directory);
  if (directorySize < kCentral || Word32At(ABlob, central) != 0x02014b50u) return false;
  const quint16 flags = Word16At(ABlob, central + 8), method = Word16At(ABlob, central + 10);
  const quint32 crc = Word32At(ABlob, central + 16), packed = Word32At(ABlob, central + 20),
                unpacked = Word32At(ABlob, central + 24);
  const quint16 nameLength = Word16At(ABlob, central + 28);
  if ((flags & 0x0041) != 0 || method != Z_DEFLATED || Word16At(ABlob, central + 30) != 0 ||
      Word16At(ABlob, central + 32) != 0 || Word16At(ABlob, central + 34) != 0 || Word32At(ABlob, central + 42) != 0 ||
      directorySize != quint32(kCentral) + nameLength)
    return false;
  if (unpacked == 0 || unpacked > kMostPlain || qint64(unpacked) > ALimit || packed == 0 ||
      quint64(unpacked) > quint64(packed) * 1032u)
    return false;
  if (Word32At(ABlob, 0) != 0x04034b50u || (Word16At(ABlob, 6) & 0x0041) != 0 || Word16At(ABlob, 8) != method ||
      Word16At(ABlob, 28) != 0)
    return false;
  const qsizetype data = kLocal + Word16At(ABlob, 26);
  if (data > central || quint64(packed) > quint64(central - data)) return false;
  // One byte more than the directory gives, so that inflating never stops for room before
  // the stream's end: a stream longer than its stated size fails the size check.
  QByteArray out(qsizetype(unpacked) + 1, Qt::Uninitialized);
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ABlob.constData() + data));
  z.avail_in = uInt(packed);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(unpacked) + 1;
  const int result = inflate(&z, Z_FINISH);
  const bool whole = result == Z_STREAM_END && z.total_out == unpacked && z.total_in == packed;
  inflateEnd(&z);
  if (!whole || crc32(0L, reinterpret_cast<const Bytef*>(out.constData()), uInt(unpacked)) != crc) return false;
  out.truncate(qsizetype(unpacked));
  APayload = std::move(out);
  return true;
}

}  // namespace

QByteArray ObjectBlobPayload(const QByteArray& ABlob, qint64 ALimit) {
  QByteArray bytes;
  if (PlainArchivePayload(ABlob, ALimit, bytes)) return bytes;
  bytes = ABlob;
  UnzipStreamInPlace(bytes, ALimit);
  return bytes;
}

QByteArray ObjectBlobPack(const QByteArray& APayload, const QString& AEntryName) {
  QByteArray bytes = APayload;
  ZipStreamInPlace(bytes, AEntryName);
  return bytes;
}

QString DataSequenceBlobText(const QByteArray& ABlob, qint64 ALimit) {
  return AnsiCodePageToUnicode(ObjectBlobPayload(ABlob, ALimit), SystemCodePage());
}

namespace {

// The stream the class data was read from.
QByteArray LoadClassData(TG_Quarlo& AClassData, const QByteArray& ABlob, bool ABinary, qint64 ALimit) {
  const QByteArray payload = ObjectBlobPayload(ABlob, ALimit);
  TQuarloStream stream(payload);
  stream.SetPosition(0);
  if (ABinary)
    AClassData.LoadQuarloClassFromStream(stream);
  else
    AClassData.LoadFromClassXMLStream(stream);
  return payload;
}

}  // namespace

void LoadClassDataFromBlob(TG_Quarlo& AClassData, const QByteArray& ABlob, bool ABinary, qint64 ALimit) {
  (void)LoadClassData(AClassData, ABlob, ABinary, ALimit);
}

void LoadClassDataFromBlobKeepingPacked(TG_Quarlo& AClassData, const QByteArray& ABlob, bool ABinary, qint64 ALimit) {
  // A store compares its stream with the one read: a stream of an older form, or one the
  // class changes after loading, does not match and is packed anew.
  PackedClassData().Keep(&AClassData, LoadClassData(AClassData, ABlob, ABinary, ALimit), ABlob);
}

QByteArray DataSequenceBlobPack(const QString& AText) {
  // The code page the reader decodes with (the stream's single-byte strings are always
  // Windows-1252).
  return ObjectBlobPack(UnicodeToAnsiCodePage(AText, SystemCodePage()), QStringLiteral("SNDDATA"));
}

QByteArray ClassDataBlobPack(TG_Quarlo& AClassData, bool ABinary) {
  return ObjectBlobPack(ClassDataStream(AClassData, ABinary), QStringLiteral("GCLASSDATA"));
}

QByteArray ClassDataBlobPackKept(TG_Quarlo& AClassData, bool ABinary) {
  const QByteArray stream = ClassDataStream(AClassData, ABinary);
  QByteArray packed = PackedClassData().PackedOf(&AClassData, stream);
  if (!packed.isEmpty()) return packed;
  packed = ObjectBlobPack(stream, QStringLiteral("GCLASSDATA"));
  PackedClassData().Keep(&AClassData, stream, packed);
  return packed;
}
