#include "project/TG_DBData_ObjectBlobs.h"

#include <QHash>
#include <QMutex>
#include <deque>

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

QByteArray ObjectBlobPayload(const QByteArray& ABlob, qint64 ALimit) {
  QByteArray bytes = ABlob;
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
