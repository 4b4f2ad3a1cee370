// Legacy object files: the registry of legacy classes, the reading of legacy objects and
// the field encodings only that format uses.
#include "objectmodel/Quarlo.LegacyStreams.h"

#include <QList>
#include <QtEndian>
#include <cmath>
#include <iterator>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"
#include "base/StringList.h"
#include "base/SysFormat.h"

void TSObject::Load(TSReader&) {}

// ---------------------------------------------------------------------------------------
// Registry

namespace {

struct TSObjectRegistryEntry {
  TSObjectClass Class;
  quint16 ID;
};

QList<TSObjectRegistryEntry>& SObjectRegistry() {
  static QList<TSObjectRegistryEntry> registry;
  return registry;
}

// The legacy identifications with their save versions; the load versions start equal.
constexpr struct {
  const char* ID;
  quint8 VHi;
  quint8 VLo;
} kLegacyIdfs[] = {
    {"Quarlo20-DTOPTIONS", 1, 3}, {"Quarlo20-Methoden", 1, 0}, {"Quarlo20-IXFLTS", 0, 1},
    {"Quarlo30-Chart", 1, 0},     {"Quarlo30-Z-Layout", 1, 0}, {"Quarlo30-Selection", 1, 0},
    // The legacy objects of dictionaries and of their registry keep the versions they read
    // here, apart from the records of the current class streams of the same identifiers.
    {"Quarlo20-DICSTM", 2, 2},    {"Quarlo20-DICREG", 2, 2},
};

constexpr int kLegacyIdfCount = int(std::size(kLegacyIdfs));

// Fixed records: the addresses handed out stay valid, a reset only restores the versions.
TSTMIdf* LegacyIdfs() {
  static TSTMIdf idfs[kLegacyIdfCount];
  static const bool filled = [] {
    for (int i = 0; i < kLegacyIdfCount; ++i) {
      const auto& row = kLegacyIdfs[i];
      idfs[i] = TSTMIdf{QString::fromLatin1(row.ID), row.VHi, row.VLo, row.VHi, row.VLo};
    }
    return true;
  }();
  (void)filled;
  return idfs;
}

const bool kReset = RegisterProcessStateReset("LegacyClassRegistry", [] {
  SObjectRegistry().clear();
  TSTMIdf* idfs = LegacyIdfs();
  for (int i = 0; i < kLegacyIdfCount; ++i) {
    idfs[i].STM_LVHi = idfs[i].STM_SVHi;
    idfs[i].STM_LVLo = idfs[i].STM_SVLo;
  }
});

// Depth of the legacy objects being read, against stack exhaustion by a damaged file.
int g_getDepth = 0;

struct TGetDepth {
  TGetDepth() {
    if (g_getDepth >= StreamMaxObjectNesting) RaiseStreamReadError();
    ++g_getDepth;
  }
  ~TGetDepth() { --g_getDepth; }
  TGetDepth(const TGetDepth&) = delete;
  TGetDepth& operator=(const TGetDepth&) = delete;
};

}  // namespace

void RegisterSObjectClass(TSObjectClass AClass, quint16 ID) {
  (void)kReset;
  if (!AClass || !AClass->Construct) RaiseInternalError("SObjectClassNil");
  if (FindSObjectClass(ID))
    throw EQuarloError::CreateResFmt(QX_LegacyClassAlreadyExists, {AClass->ClassName()});
  SObjectRegistry().append({AClass, ID});
}

TSObjectClass FindSObjectClass(quint16 ID) {
  for (const TSObjectRegistryEntry& e : SObjectRegistry())
    if (e.ID == ID) return e.Class;
  return nullptr;
}

TSObjectClass GetSObjectClass(quint16 ID) {
  if (TSObjectClass c = FindSObjectClass(ID)) return c;
  throw EQuarloError::CreateResFmt(QX_LegacyClassNotFound, {QString::number(ID)});
}

TSTMIdf* FindLegacyStmIdf(QStringView stmID) {
  TSTMIdf* idfs = LegacyIdfs();
  for (int i = 0; i < kLegacyIdfCount; ++i)
    if (idfs[i].STM_ID == stmID) return &idfs[i];
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Objects

std::unique_ptr<TSObject> GetSObject(TSReader& S) {
  const quint16 id = S.ReadWord16();
  if (id == 0) return nullptr;
  const TSObjectClass cls = GetSObjectClass(id);
  TGetDepth depth;
  std::unique_ptr<TSObject> obj(cls->Construct());
  try {
    obj->Load(S);
  } catch (const std::exception& e) {
    obj.reset();
    ReRaiseWithDetailRes(e, 1, QX_StreamBadBlock, {}, EC_IOError);
  }
  return obj;
}

std::unique_ptr<TSObject> GetSObject(TQuarloStream& S) {
  TSReader reader(S);
  return GetSObject(reader);
}

// ---------------------------------------------------------------------------------------
// Field readers

namespace {

QString ReadFixedString(TSReader& S, int capacity) {
  char buffer[41];
  S.Read(buffer, capacity + 1);
  const int length = quint8(buffer[0]);
  // A length beyond the field would take bytes of the fields that follow.
  if (length > capacity) RaiseStreamReadError();
  return AnsiCodePageToUnicode(QByteArray(buffer + 1, length), SystemCodePage());
}

QString ReadZeroEnded(TSReader& S, int width) {
  char buffer[9];
  S.Read(buffer, width);
  int length = 0;
  while (length < width && buffer[length] != 0) ++length;
  return AnsiCodePageToUnicode(QByteArray(buffer, length), SystemCodePage());
}

double Real48ToDouble(const quint8 (&b)[6]) {
  if (b[0] == 0) return 0.0;
  const quint64 fraction = quint64(b[1]) | quint64(b[2]) << 8 | quint64(b[3]) << 16 |
                           quint64(b[4]) << 24 | quint64(b[5] & 0x7F) << 32;
  const double mantissa = 1.0 + std::ldexp(double(fraction), -39);
  const double value = std::ldexp(mantissa, int(b[0]) - 129);
  return (b[5] & 0x80) ? -value : value;
}

// Reads the collection number, which must be expected, and a count the bytes can hold.
qint32 ReadCollectionHead(TSReader& S, quint16 expected) {
  const quint16 number = S.ReadWord16();
  if (number != expected)
    throw EQuarloError::CreateResFmt(QX_LegacyClassNotFound, {QString::number(number)});
  const qint32 count = S.ReadInt32();
  // Every text takes at least its 16-bit length.
  if (count > 0 && qint64(count) * 2 > S.Remaining()) RaiseStreamReadError();
  return count;
}

}  // namespace

QString ReadString6(TSReader& S) { return ReadFixedString(S, 6); }
QString ReadString16(TSReader& S) { return ReadFixedString(S, 16); }
QString ReadString20(TSReader& S) { return ReadFixedString(S, 20); }
QString ReadString40(TSReader& S) { return ReadFixedString(S, 40); }
QString ReadShortDescriptor(TSReader& S) { return ReadZeroEnded(S, 4); }
QString ReadDescriptor(TSReader& S) { return ReadZeroEnded(S, 9); }

qint32 IntB16To32Read(TSReader& S) { return S.ReadInt16(); }

QPoint Point16Read(TSReader& S) {
  uchar b[4];
  S.Read(b, 4);
  return QPoint(qFromLittleEndian<qint16>(b), qFromLittleEndian<qint16>(b + 2));
}

TSRect Rect16Read(TSReader& S) {
  uchar b[8];
  S.Read(b, 8);
  return TSRect{qFromLittleEndian<qint16>(b), qFromLittleEndian<qint16>(b + 2),
                qFromLittleEndian<qint16>(b + 4), qFromLittleEndian<qint16>(b + 6)};
}

TSRect Rect32Read(TSReader& S) {
  uchar b[16];
  S.Read(b, 16);
  return TSRect{qFromLittleEndian<qint32>(b), qFromLittleEndian<qint32>(b + 4),
                qFromLittleEndian<qint32>(b + 8), qFromLittleEndian<qint32>(b + 12)};
}

double ReadReal(TSReader& S) {
  quint8 b[6];
  S.Read(b, 6);
  const double value = Real48ToDouble(b);
  // Fixed notation with 8 decimals and 11 significant digits, read back.
  static const TFormatSettings english = TFormatSettings::English();
  bool ok = false;
  const double rounded = FloatToStrF(value, TFloatFormat::ffFixed, 11, 8, english).toDouble(&ok);
  return ok ? rounded : value;
}

std::unique_ptr<TStringList> ReadStrColl(TSReader& S) {
  const qint32 count = ReadCollectionHead(S, 69);
  auto list = std::make_unique<TStringList>();
  list->SetSorted(true);
  list->SetCaseSensitive(true);
  list->SetDuplicates(dupIgnore);
  for (qint32 i = 0; i < count; ++i) list->Add(S.ReadString());
  S.ReadByte();
  return list;
}

std::unique_ptr<TStringList> ReadUSStrColl(TSReader& S) {
  const qint32 count = ReadCollectionHead(S, 70);
  auto list = std::make_unique<TStringList>();
  for (qint32 i = 0; i < count; ++i) list->Add(S.ReadString());
  return list;
}
