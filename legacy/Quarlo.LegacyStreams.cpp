// Legacy object files: the registry of legacy classes, the reading of legacy objects and
// the field encodings only that format uses.
#include "legacy/Quarlo.LegacyStreams.h"

#include <QFileInfo>

#include <QList>
#include <QtEndian>
#include <cmath>
#include <iterator>
#include <optional>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"
#include "base/StringList.h"
#include "base/SysFormat.h"

// A class that does not override Load takes nothing from the stream beyond the class number that
// GetSObject has already read.
void TSObject::Load(TSReader&) {}

// ---------------------------------------------------------------------------------------
// Registry

namespace {

struct TSObjectRegistryEntry {
  TSObjectClass Class;
  quint16 ID;
};

// The list is built on the first call, so a registration made while other static objects are still
// being set up finds it ready. Rows are only appended, which keeps registration order.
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
    {"Quarlo20-CADGRF", 0, 18},     {"Quarlo20-LAYLST", 0, 18},   {"Quarlo20-SSCENE", 0, 18},
    {"Quarlo20-PSCENE", 0, 18},     {"Quarlo30-Chart", 1, 0},     {"Quarlo30-Z-Layout", 1, 0},
    {"Quarlo20-SGNLIB", 2, 2},      {"Quarlo20-SYMLIB", 2, 0},    {"Quarlo-USRPAL", 3, 0},
    {"Quarlo20-DICSTM", 2, 2},      {"Quarlo20-DICREG", 2, 2},    {"Quarlo20-IXFLTS", 0, 1},
    {"Quarlo-SONFLT", 1, 1},        {"Quarlo-ADCSTRUC", 2, 0},    {"Quarlo20-LTPDEF", 2, 0},
    {"Quarlo20-LOCOBJ", 1, 1},      {"Quarlo20-MSKREG", 2, 0},    {"Quarlo20-MASK", 6, 0},
    {"Quarlo20-INVDEF", 2, 3},      {"Quarlo20-DTOPTIONS", 1, 3}, {"Quarlo20-CompListObj", 2, 2},
    {"Quarlo20-Methoden", 1, 0},    {"Quarlo30-Selection", 1, 0}, {"Quarlo-QLQOBJECT", 9, 0},
    {"Quarlo30-LOCMESQUERY", 5, 0},
};

constexpr int kLegacyIdfCount = int(std::size(kLegacyIdfs));

// Fixed records: the addresses handed out stay valid, a reset only restores the versions.
TSTMIdf* LegacyIdfs() {
  static TSTMIdf idfs[kLegacyIdfCount];
  static const bool filled = [] {
    for (int i = 0; i < kLegacyIdfCount; ++i) {
      const auto& row = kLegacyIdfs[i];
      // The same pair fills the save and the load version: Quarlo20-INVDEF starts with 2.3 in
      // both.
      idfs[i] = TSTMIdf{QString::fromLatin1(row.ID), row.VHi, row.VLo, row.VHi, row.VLo};
    }
    return true;
  }();
  (void)filled;
  return idfs;
}

// After a reset no class number is known until the registration groups run again. The version
// records are not rebuilt: each load version is copied back from its save version, so pointers
// held elsewhere see the restored values.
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

// The limit is tested before the counter goes up. A constructor that throws gets no destructor
// call, so the count stays balanced in that case too.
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
  // Only the number is compared, so one class may stand under several numbers. Testing before the
  // append keeps the numbers unique, and the first match in FindSObjectClass is therefore the only
  // one.
  if (FindSObjectClass(ID))
    throw EQuarloError::CreateResFmt(QX_LegacyClassAlreadyExists, {AClass->ClassName()});
  SObjectRegistry().append({AClass, ID});
}

void RegisterSObjectClasses(std::initializer_list<TSObjectRegistration> ARows) {
  // When a row raises, the rows before it stay registered and those after it are not reached.
  for (const TSObjectRegistration& row : ARows) RegisterSObjectClass(row.Class, row.ID);
}

QList<TSObjectRegistration> RegisteredSObjectClasses() {
  QList<TSObjectRegistration> rows;
  for (const TSObjectRegistryEntry& e : SObjectRegistry()) rows.append({e.Class, e.ID});
  return rows;
}

// Number 0 never gets here from GetSObject, which treats it as "no object" first; a class
// registered under 0 could not be read from a stream.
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

TSTMIdf& LegacyStmIdf(QStringView stmID) {
  TSTMIdf* idf = FindLegacyStmIdf(stmID);
  if (!idf) RaiseInternalError("legacy stream identification missing");
  return *idf;
}

int LegacyStmIdfCount() { return kLegacyIdfCount; }

TSTMIdf& LegacyStmIdfAt(int AIndex) {
  if (AIndex < 0 || AIndex >= kLegacyIdfCount) RaiseInternalError("legacy stream identification index");
  return LegacyIdfs()[AIndex];
}

// The text must be read to reach the version bytes behind it. The version goes into a shared
// record and stays in force for later fields until another header or a Restore changes it. If the
// second byte is missing, the high byte has already been replaced; the outermost GetSObject undoes
// that.
void ReadLegacyVersionHeader(TSReader& S, TSTMIdf& AIdf) {
  S.ReadAnsiString();
  AIdf.STM_LVHi = S.ReadByte();
  AIdf.STM_LVLo = S.ReadByte();
}

TLegacyVersions::TLegacyVersions() {
  const TSTMIdf* idfs = LegacyIdfs();
  FVersions.reserve(kLegacyIdfCount);
  // High and low byte are packed into one word: version 2.3 becomes 0x0203, which Restore splits
  // into 2 and 3 again. The position in the list is the position in the table.
  for (int i = 0; i < kLegacyIdfCount; ++i) FVersions.append(quint16(idfs[i].STM_LVHi << 8 | idfs[i].STM_LVLo));
}

void TLegacyVersions::Restore() const {
  TSTMIdf* idfs = LegacyIdfs();
  for (int i = 0; i < kLegacyIdfCount; ++i) {
    idfs[i].STM_LVHi = quint8(FVersions[i] >> 8);
    idfs[i].STM_LVLo = quint8(FVersions[i] & 0xFF);
  }
}

// The initialisers save the old version of the target before the body overwrites it. The target is
// held by reference and must outlive this object.
TLegacyVersionHandOver::TLegacyVersionHandOver(const TSTMIdf& ASource, TSTMIdf& ATarget)
    : FTarget(ATarget), FHi(ATarget.STM_LVHi), FLo(ATarget.STM_LVLo) {
  ATarget.STM_LVHi = ASource.STM_LVHi;
  ATarget.STM_LVLo = ASource.STM_LVLo;
}

// Puts back the saved version even if a header read inside the scope has stored another one in the
// target.
TLegacyVersionHandOver::~TLegacyVersionHandOver() {
  FTarget.STM_LVHi = FHi;
  FTarget.STM_LVLo = FLo;
}

// ---------------------------------------------------------------------------------------
// Objects

std::unique_ptr<TSObject> GetSObject(TSReader& S) {
  const quint16 id = S.ReadWord16();
  if (id == 0) return nullptr;
  // The lookup stands outside the try block, so an unknown number at this level raises 3208
  // without the 1631 line; enclosing objects still add theirs.
  const TSObjectClass cls = GetSObjectClass(id);
  // The outermost object keeps the load versions before its read, for a read that fails.
  std::optional<TLegacyVersions> before;
  // The depth must be tested before TGetDepth raises it, or no object would count as outermost.
  // Nested objects take no copy and leave the restoring to the outermost one.
  if (g_getDepth == 0) before.emplace();
  TGetDepth depth;
  std::unique_ptr<TSObject> obj(cls->Construct());
  try {
    obj->Load(S);
  } catch (const std::exception& e) {
    // The half-read object is freed first, then the versions go back, then the error travels on.
    // Each enclosing GetSObject catches it again and adds its own line.
    obj.reset();
    if (before) before->Restore();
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
  // One length byte plus the largest capacity, 40; a larger capacity would need a larger buffer.
  char buffer[41];
  // The whole field is taken whatever the length byte says, so the next field starts in the right
  // place. In ReadString6 a length byte of 200 gives 6 characters, and 7 bytes are consumed.
  S.Read(buffer, capacity + 1);
  // The field holds at most capacity characters: a larger length byte takes them all and
  // nothing of the fields that follow.
  const int length = qMin(int(quint8(buffer[0])), capacity);
  return AnsiCodePageToUnicode(QByteArray(buffer + 1, length), SystemCodePage());
}

QString ReadZeroEnded(TSReader& S, int width) {
  // The width must not exceed 9. A field without a zero byte yields all its characters, and bytes
  // after the first zero are consumed but ignored.
  char buffer[9];
  S.Read(buffer, width);
  int length = 0;
  while (length < width && buffer[length] != 0) ++length;
  return AnsiCodePageToUnicode(QByteArray(buffer, length), SystemCodePage());
}

double Real48ToDouble(const quint8 (&b)[6]) {
  // An exponent byte of 0 means zero whatever the other five bytes hold.
  if (b[0] == 0) return 0.0;
  // Each byte is widened before its shift, since a shift by 32 would not fit an int. The mask
  // keeps the sign bit out of the fraction.
  const quint64 fraction = quint64(b[1]) | quint64(b[2]) << 8 | quint64(b[3]) << 16 |
                           quint64(b[4]) << 24 | quint64(b[5] & 0x7F) << 32;
  // The leading 1 is not stored. With b[0] = 130, b[5] = 0x20 and the rest 0, the fraction is
  // 2^37, the mantissa 1.25 and the value 1.25 * 2 = 2.5; with b[5] = 0xA0 it is -2.5.
  const double mantissa = 1.0 + std::ldexp(double(fraction), -39);
  const double value = std::ldexp(mantissa, int(b[0]) - 129);
  return (b[5] & 0x80) ? -value : value;
}

// Reads the collection number, which must be expected, and a count the bytes can hold.
qint32 ReadCollectionHead(TSReader& S, quint16 expected) {
  const quint16 number = S.ReadWord16();
  if (number != expected)
    throw EQuarloError::CreateResFmt(QX_LegacyClassNotFound, {QString::number(number)});
  // The count is checked against the remaining bytes before any list is filled: 100 texts need at
  // least 200 bytes. The product is formed in 64 bits so that a huge count cannot overflow. With a
  // count of zero or less the callers' loops read no text.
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

// The sign is kept: the bytes FF FF give -1, not 65535.
qint32 IntB16To32Read(TSReader& S) { return S.ReadInt16(); }

QPoint Point16Read(TSReader& S) {
  uchar b[4];
  S.Read(b, 4);
  return QPoint(qFromLittleEndian<qint16>(b), qFromLittleEndian<qint16>(b + 2));
}

TSRect Rect16Read(TSReader& S) {
  uchar b[8];
  // All edges are read in one step, so data ending early raises before a rectangle is made. The
  // edges are not put in order.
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
  // The options are set before the first Add so that they apply to every text. Repeated texts are
  // dropped, so the list may end up shorter than the stored count.
  list->SetSorted(true);
  list->SetCaseSensitive(true);
  list->SetDuplicates(dupIgnore);
  for (qint32 i = 0; i < count; ++i) list->Add(S.ReadString());
  // This byte belongs to the collection; left unread, it would shift every field that follows.
  S.ReadByte();
  return list;
}

std::unique_ptr<TStringList> ReadUSStrColl(TSReader& S) {
  const qint32 count = ReadCollectionHead(S, 70);
  auto list = std::make_unique<TStringList>();
  for (qint32 i = 0; i < count; ++i) list->Add(S.ReadString());
  return list;
}

// ---------------------------------------------------------------------------------------
// Legacy files

void RaiseLegacyRootMismatch(const QString& AFileName, quint16 AMessageNumber) {
  try {
    throw EQuarloError::CreateRes(AMessageNumber);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_LegacyFileUnableToOpen, {AFileName}, EC_IOError);
  }
}

std::unique_ptr<TSObject> LoadStreamObjectFromFile(const TSTMIdf& AIdf, const QString& AFileName,
                                                   quint16 AMessageNumber) {
  try {
    // Thrown inside the outer try, so a missing file also gets the line with its name. A directory
    // counts as missing.
    if (!QFileInfo(AFileName).isFile()) throw EQuarloError::CreateRes(QX_LegacyFileMissing);
    TQuarloStream stream;
    stream.LoadFromFile(AFileName);
    try {
      stream.CheckStream(AIdf);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_LegacyFileCheckError, {AFileName}, EC_IOError);
    }
    // The root object is read from the very start of the file, wherever the check left the
    // position.
    stream.SetPosition(0);
    try {
      // The lines build up from the inside out: a root whose Load fails gets 1631, then
      // AMessageNumber, then 1686.
      return GetSObject(stream);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 1, AMessageNumber, {}, EC_IOError);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_LegacyFileUnableToOpen, {AFileName}, EC_IOError);
  }
}
