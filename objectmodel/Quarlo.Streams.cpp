/*
 * Holds a growable byte array with a position, a writer that puts values into it in little-endian
 * order, and a reader that takes them back and raises one common read error when the bytes do not
 * fit. Writer and reader mirror each other, so a change to the layout of a header, text or object
 * head must be made on both sides. Two pieces of state are shared by the whole process: the text
 * mode, which decides how stored texts are read, and the table of stream identifications with
 * their versions. A file load runs through LoadClassStreamFile: bytes from disk, optional header
 * check, the caller's load function, and error lines added on the way out.
 */
#include "objectmodel/Quarlo.Streams.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.FileWriter.h"

namespace {

// 3 reads texts as UTF-16 behind a 32-bit byte count. Other values read 8-bit texts: 1 as
// Cyrillic, 2 as Cyrillic when the bytes look like it, and the rest in the system code page. It is
// one value for the process, not one for each stream, so it must fit the stream about to be read.
quint8 g_streamStringMode = 3;

// Each row starts with its two version pairs equal, which is the state ResetStreamState restores.
// Two rows share the name TGClass_Graphic and the number 3000, so neither can serve as a key; the
// stream identifier is what tells rows apart.
std::vector<TStmIdfEntry> InitialStmIdfTable() {
  return {
    {"TGClass_DatabaseSettings", 0, {QStringLiteral("Quarlo Database Connection Config"), 1, 0, 1, 0}},
    {"TGClass_MethodRestrictionConfig", 0, {QStringLiteral("Quarlo Method Restriction Config"), 1, 0, 1, 0}},
    {"TGClass_PluginContainer", 0, {QStringLiteral("Quarlo Plugin Container Config"), 1, 0, 1, 0}},
    {"TGClass_DocumentStructure", 2094, {QStringLiteral("Quarlo-ADCSTRUC"), 2, 0, 2, 0}},
    {"TGClass_CalcFormulas", 0, {QStringLiteral("Quarlo-CalcFormulas"), 1, 0, 1, 0}},
    {"TGClass_DictionaryRegistrationItemLocal", 0, {QStringLiteral("Quarlo-DicRegItemLocal"), 1, 0, 1, 0}},
    {"TGClass_DocumentImportRegExStandards", 0, {QStringLiteral("Quarlo-DocumentImportRegExStandards"), 1, 0, 1, 0}},
    {"TGClass_DataSequenceTypesHolder", 0, {QStringLiteral("Quarlo-DSTypesHolder"), 1, 0, 1, 0}},
    {"TGClass_DynamicMeasurementData", 0, {QStringLiteral("Quarlo-DynamicMeasurementData"), 1, 0, 1, 0}},
    {"TGClass_GrainConfiguration", 0, {QStringLiteral("QUARLO-GRAINCONFIG"), 1, 0, 1, 0}},
    {"TGClass_HTTP_Templates", 0, {QStringLiteral("Quarlo-HTML-Templates"), 1, 0, 1, 0}},
    {"TGClass_HTTP_DataPublisher", 0, {QStringLiteral("Quarlo-HTTP-SQLPublications"), 1, 0, 1, 0}},
    {"TGClass_HTTP_ServerErrorStack", 0, {QStringLiteral("Quarlo-HTTP_ServerErrorStack"), 1, 0, 1, 0}},
    {"TGClass_ImportObjectGroup", 0, {QStringLiteral("QUARLO-IMPORTOBJECTGROUPCFG"), 1, 0, 1, 0}},
    {"TGClass_Kelvor_Config", 0, {QStringLiteral("QUARLO-KELVORCONFIG"), 3, 0, 3, 0}},
    {"TGClass_LayoutReferenceList", 0, {QStringLiteral("Quarlo-LayoutReferenceList"), 1, 0, 1, 0}},
    {"TGClass_MeasurementDataTypes", 0, {QStringLiteral("Quarlo-MeasurementDataTypes"), 1, 0, 1, 0}},
    {"TGClass_GMesImport", 0, {QStringLiteral("QUARLO-MESIMPORTCFG"), 1, 0, 1, 0}},
    {"TGClass_MesValueExtensions", 0, {QStringLiteral("Quarlo-MESVALEXT"), 2, 2, 2, 2}},
    {"TGClass_OnlineObjectTypeVersionsHolder", 0, {QStringLiteral("QUARLO-ONLINEOTVERSIONS"), 1, 0, 1, 0}},
    {"TGClass_Publication", 0, {QStringLiteral("Quarlo-Publication"), 1, 0, 1, 0}},
    {"TGClass_SVQ_LayerQuery", 3627, {QStringLiteral("Quarlo-QLQOBJECT"), 9, 0, 9, 0}},
    {"TGClass_QuarloCxUserView", 0, {QStringLiteral("Quarlo-QuarloCxUserView"), 1, 0, 1, 0}},
    {"TGClass_QuarloDeveloperDocumentation", 0, {QStringLiteral("Quarlo-QuarloDeveloperDocumentation"), 1, 0, 1, 0}},
    {"TGClass_EGIS_Geometry", 0, {QStringLiteral("Quarlo-QuarloEmbeddedGISGeometry"), 2, 0, 2, 0}},
    {"TGClass_EGIS_Interpolation", 0, {QStringLiteral("Quarlo-QuarloEmbeddedGISInterpolation"), 1, 0, 1, 0}},
    {"TGClass_EGIS_TopoProcess", 0, {QStringLiteral("Quarlo-QuarloEmbeddedGISProcess"), 1, 0, 1, 0}},
    {"TGClass_DataSeqImportFiltersDefs", 2008, {QStringLiteral("Quarlo-SONFLT"), 1, 1, 1, 1}},
    {"TGClass_SystemConfig", 0, {QStringLiteral("Quarlo-SystemConfig"), 1, 0, 1, 0}},
    {"TGClass_SystemPaperSizes", 0, {QStringLiteral("Quarlo-SystemPaperSizes"), 1, 0, 1, 0}},
    {"TGClass_UGL_Conf", 0, {QStringLiteral("QUARLO-UGLCONFIG"), 1, 0, 1, 0}},
    {"TGClass_GUnitSystem", 0, {QStringLiteral("QUARLO-UNITSYSTEM"), 3, 0, 3, 0}},
    {"TGClass_Updates", 0, {QStringLiteral("QUARLO-UPDATES"), 2, 0, 2, 0}},
    {"TGClass_UsersAndGroups", 0, {QStringLiteral("QUARLO-USERSANDGROUPS"), 2, 0, 2, 0}},
    {"TGClass_UnitSystemsHolder", 0, {QStringLiteral("QUARLO-USERUNITSYSTEM"), 1, 0, 1, 0}},
    {"TGClass_UserPalette", 1616, {QStringLiteral("Quarlo-USRPAL"), 3, 0, 3, 0}},
    {"TGClass_Graphic", 3000, {QStringLiteral("Quarlo20-CADGRF"), 0, 18, 0, 18}},
    {"TGClass_Graphic", 3000, {QStringLiteral("Quarlo20-CADSHB"), 0, 18, 0, 18}},
    {"TGClass_CompListCollection", 2109, {QStringLiteral("Quarlo20-CompListObj"), 2, 2, 2, 2}},
    {"TGClass_DictionaryRegistration", 2051, {QStringLiteral("Quarlo20-DICREG"), 2, 2, 2, 2}},
    {"TGClass_Dictionary", 2049, {QStringLiteral("Quarlo20-DICSTM"), 2, 2, 2, 2}},
    {"TGClass_InterpolationExport", 0, {QStringLiteral("Quarlo20-InterpolationExport"), 3, 0, 3, 0}},
    {"TGClass_MeasurementDescription", 2104, {QStringLiteral("Quarlo20-INVDEF"), 2, 3, 2, 3}},
    {"TGClass_LayoutList", 3006, {QStringLiteral("Quarlo20-LAYLST"), 0, 18, 0, 18}},
    {"TGClass_QuarloObject", 2000, {QStringLiteral("Quarlo20-LOCOBJ"), 1, 1, 1, 1}},
    {"TGClass_ObjectTypeDefinitions", 2081, {QStringLiteral("Quarlo20-LTPDEF"), 2, 0, 2, 0}},
    {"TGClass_Mask", 2022, {QStringLiteral("Quarlo20-MASK"), 6, 0, 6, 0}},
    {"TGClass_InputMaskRegistration", 2083, {QStringLiteral("Quarlo20-MSKREG"), 2, 0, 2, 0}},
    {"TGClass_ObjectConvertConfig", 0, {QStringLiteral("Quarlo20-ObjectConversion"), 2, 0, 2, 0}},
    {"TGClass_SitePlanScenes", 3109, {QStringLiteral("Quarlo20-PSCENE"), 0, 18, 0, 18}},
    {"TGClass_EGIS_Map", 0, {QStringLiteral("Quarlo20-QuarloEmbeddedGISMap"), 6, 0, 6, 0}},
    {"TGClass_XML_Document", 0, {QStringLiteral("Quarlo20-QuarloXMLDocumentTemplate"), 1, 0, 1, 0}},
    {"TGClass_XML_TemplateConfig", 0, {QStringLiteral("Quarlo20-QuarloXMLTemplateConfiguration"), 3, 0, 3, 0}},
    {"TGClass_SignLib", 1607, {QStringLiteral("Quarlo20-SGNLIB"), 2, 2, 2, 2}},
    {"TGClass_SectionScenes", 3101, {QStringLiteral("Quarlo20-SSCENE"), 0, 18, 0, 18}},
    {"TGClass_SymbolLib", 1605, {QStringLiteral("Quarlo20-SYMLIB"), 2, 0, 2, 0}},
    {"TGClass_GQQuery", 3606, {QStringLiteral("Quarlo30-LOCMESQUERY"), 5, 0, 5, 0}},
    {"TGClass_QuarloService", 0, {QStringLiteral("QuarloServiceConfiguration"), 7, 0, 7, 0}},
    {"TGClass_EGIS_WebServerSettings", 0, {QStringLiteral("QuarloWMSConfiguration"), 1, 0, 1, 0}},
  };
}

// Built on the first call, so code running during static initialisation can use it whatever the
// order of the translation units. FindStmIdfEntry hands out pointers into this vector: adding or
// removing rows later would leave them dangling.
std::vector<TStmIdfEntry>& StmIdfTable() {
  static std::vector<TStmIdfEntry> table = InitialStmIdfTable();
  return table;
}

// The SV fields are the reference here: they are copied from, never restored themselves.
void ResetStreamState() {
  g_streamStringMode = 3;
  // In place, so that pointers handed out stay valid.
  for (TStmIdfEntry& e : StmIdfTable()) {
    e.Idf.STM_LVHi = e.Idf.STM_SVHi;
    e.Idf.STM_LVLo = e.Idf.STM_SVLo;
  }
}

// The variable exists for its initialiser, which registers the reset during static initialisation.
const bool registered = RegisterProcessStateReset("StreamStringMode", ResetStreamState);

}  // namespace

// ---------------------------------------------------------------------------------------
// Tags, errors, modes

bool IsStreamItemTag(quint8 tag) { return (tag >= STag_Object && tag <= STag_Time) || tag == STag_UInt64; }

// Short and malformed content end in this one error; LoadClassStreamFile recognises its identifier
// and does not add the same line a second time.
void RaiseStreamReadError() { throw EQuarloError::CreateRes(QX_StreamBadBlock, EC_IOError); }

quint8 StreamStringMode() { return g_streamStringMode; }
void SetStreamStringMode(quint8 mode) { g_streamStringMode = mode; }

namespace {
// The system code page is Windows-1252; Cyrillic texts of old streams are Windows-1251.
QString DecodeCodePage(const char* codePage, const QByteArray& bytes) {
  // If Qt has no decoder for the code page, the bytes are taken as Latin-1. ASCII stays right, but
  // other characters may differ: 0x80 is the euro sign in Windows-1252 and a control character in
  // Latin-1.
  QStringDecoder decoder(codePage);
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

// A character that Windows-1252 does not have cannot be recovered when the bytes are read again.
QByteArray EncodeSystemCodePage(const QString& s) {
  QStringEncoder encoder("windows-1252");
  if (!encoder.isValid()) return s.toLatin1();
  return encoder.encode(s);
}

// Text of n characters, each byte taken as one character code.
QString BytesAsChars(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
}  // namespace

// ---------------------------------------------------------------------------------------
// Identifications

double StmIdfVersionValue(const TSTMIdf& idf) { return idf.STM_SVHi + idf.STM_SVLo / 10.0; }

// The comparison is exact, including case. The pointer leads to the shared row itself, so a
// version changed through it holds for the whole process until a reset.
TStmIdfEntry* FindStmIdfEntry(QStringView stmID) {
  for (TStmIdfEntry& e : StmIdfTable())
    if (e.Idf.STM_ID == stmID) return &e;
  return nullptr;
}

// Returns a copy, so changes to it do not reach the table. An unknown identifier gives a default
// value instead of an error.
TSTMIdf SharedStmIdf(QStringView stmID) {
  const TStmIdfEntry* e = FindStmIdfEntry(stmID);
  return e ? e->Idf : TSTMIdf{};
}

// The rows are used without a null check, so all five identifiers named here must stay in the
// table.
void ResetGraphicLoadVersions() {
  TStmIdfEntry* graphic = FindStmIdfEntry(u"Quarlo20-CADGRF");
  TStmIdfEntry* layout = FindStmIdfEntry(u"Quarlo20-CADSHB");
  graphic->Idf.STM_LVHi = graphic->Idf.STM_SVHi;
  graphic->Idf.STM_LVLo = graphic->Idf.STM_SVLo;
  layout->Idf.STM_LVHi = layout->Idf.STM_SVHi;
  layout->Idf.STM_LVLo = layout->Idf.STM_SVLo;
  // These three take the save version of Quarlo20-CADSHB as their load version, not their own. The
  // table gives all of them 0.18, so the difference would show once one of the versions is raised
  // alone.
  for (QStringView id : {u"Quarlo20-LAYLST", u"Quarlo20-SSCENE", u"Quarlo20-PSCENE"}) {
    TStmIdfEntry* e = FindStmIdfEntry(id);
    e->Idf.STM_LVHi = layout->Idf.STM_SVHi;
    e->Idf.STM_LVLo = layout->Idf.STM_SVLo;
  }
}

// ---------------------------------------------------------------------------------------
// TQuarloStream

void TQuarloStream::SetSize(qint64 newSize) {
  // A negative size counts as 0. Growing fills the new bytes with zeros, and shrinking pulls a
  // position beyond the new end back to it.
  if (newSize < 0) newSize = 0;
  FData.resize(newSize, '\0');
  if (FPosition > newSize) FPosition = newSize;
}

// The offset is signed: with 10 bytes, End and -4 ask for position 6. The result is the position
// actually set.
qint64 TQuarloStream::Seek(qint64 offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::Beginning: SetPosition(offset); break;
    case TSeekOrigin::Current: SetPosition(FPosition + offset); break;
    case TSeekOrigin::End: SetPosition(Size() + offset); break;
  }
  return FPosition;
}

void TQuarloStream::Clear() {
  FData.clear();
  FPosition = 0;
}

// Gives what is there and reports how much: with 10 bytes, position 8 and a count of 5, two bytes
// are copied and 2 is returned. A negative count reads nothing. ReadBuffer is the all-or-nothing
// form.
qint64 TQuarloStream::Read(void* buffer, qint64 count) {
  // The position may lie beyond the end; without this test the difference would become negative.
  const qint64 available = FPosition < Size() ? Size() - FPosition : 0;
  const qint64 n = count < 0 ? 0 : std::min(count, available);
  if (n > 0) std::memcpy(buffer, FData.constData() + FPosition, size_t(n));
  FPosition += n;
  return n;
}

void TQuarloStream::ReadBuffer(void* buffer, qint64 count) {
  const qint64 available = FPosition < Size() ? Size() - FPosition : 0;
  // Checked before anything is copied, so a failed read leaves both the position and the caller's
  // buffer as they were.
  if (count < 0 || count > available) RaiseStreamReadError();
  Read(buffer, count);
}

namespace {
// The records of a class stream are mostly a few bytes long: copied without a call.
inline void CopyFewBytes(char* to, const char* from, qint64 count) {
  // The count must be 1 to 16: zero would still copy a byte, and more than 16 would leave a hole
  // in the middle. For 11 bytes the words start at 0 and 3, so bytes 3 to 7 are simply written
  // twice.
  if (count >= 8) {  // 8 to 16: two overlapping words
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    // 4 to 7 bytes, done the same way: for 5 the halves start at 0 and 1.
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else {
    to[0] = from[0];
    if (count > 1) to[1] = from[1];
    if (count > 2) to[2] = from[2];
  }
}
}  // namespace

qint64 TQuarloStream::Write(const void* buffer, qint64 count) {
  // Writing nothing also leaves the size alone, even when the position is beyond the end.
  if (count <= 0) return 0;
  // Appending to bytes of this stream alone with room after them (the usual case of a
  // writer): the bytes, the new size and the terminator go straight in, as a resize would
  // put them, without its call for every value.
  QByteArray::DataPointer& d = FData.data_ptr();
  // All three conditions matter: the position must be at the end, since otherwise bytes are
  // overwritten or a gap arises; the buffer must not be shared, or the bytes would be written into
  // another array's memory; and the room must be enough without reallocation.
  if (FPosition == d.size && !d.needsDetach() && d.freeSpaceAtEnd() >= count) {
    char* to = d.data() + d.size;
    if (count <= 16)
      CopyFewBytes(to, static_cast<const char*>(buffer), count);
    else
      std::memcpy(to, buffer, size_t(count));
    d.size += count;
    // QByteArray keeps a zero byte after its content, and since the size was changed directly
    // here, nothing else would put it there.
    d.data()[d.size] = '\0';
    FPosition = d.size;
    return count;
  }
  // The general case: overwriting in the middle, growing, a position beyond the end, or a shared
  // buffer.
  const qint64 end = FPosition + count;
  const qint64 oldSize = Size();
  if (end > oldSize) {
    // Grow the room geometrically, so that many small writes cost amortised constant time;
    // the byte array's size stays the logical size, and only a gap is zeroed.
    if (end > FData.capacity()) FData.reserve(std::max<qint64>(end, 2 * FData.capacity()));
    FData.resize(end);
    // This resize does not initialise the bytes it adds. With 4 bytes, position 6 and a count of
    // 3, the size becomes 9, bytes 4 and 5 are zeroed here and 6 to 8 are written below.
    if (FPosition > oldSize) std::memset(FData.data() + oldSize, 0, size_t(FPosition - oldSize));
  }
  // The non-const data() detaches a shared buffer first, so copies of the byte array taken earlier
  // keep their content.
  std::memcpy(FData.data() + FPosition, buffer, size_t(count));
  FPosition = end;
  return count;
}

qint64 TQuarloStream::CopyFrom(TQuarloStream& source, qint64 count) {
  // A count of 0 means the whole source from its beginning, whatever its position was. Any other
  // count starts at the source's current position.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  const qint64 available = source.Position() < source.Size() ? source.Size() - source.Position() : 0;
  // Raised before this stream is written to, so a source that is too short leaves the target
  // unchanged.
  if (count < 0 || count > available) RaiseStreamReadError();
  Write(source.Memory() + source.Position(), count);
  source.SetPosition(source.Position() + count);
  return count;
}

void TQuarloStream::LoadFromFile(const QString& fileName) {
  QFile file(fileName);
  if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(QX_StreamUnableToOpenFile, {fileName}, EC_IOError);
  // readAll returns whatever it got without reporting a failure, so the file's error state has to
  // be asked afterwards.
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EQuarloError::CreateResFmt(QX_StreamUnableToOpenFile, {fileName}, EC_IOError);
  // The content is replaced after the whole file was read: a failed load keeps the old bytes and
  // position.
  FData = std::move(bytes);
  FPosition = 0;
}

// Writes all bytes whatever the position is, and does not move it.
void TQuarloStream::SaveToFile(const QString& fileName, bool ownerOnly) const {
  // The new file becomes the target, so an owner-only mode is set on it before any byte.
  WriteWholeFile(fileName, FData, {.ErrorIdent = QX_StreamUnableToOpenFile, .OwnerOnly = ownerOnly});
}

namespace {
// Reads the identifier of a header of n characters; false when the stream is too short.
bool ReadHeaderIdent(TQuarloStream& s, qsizetype n, QString& ident) {
  // The 6 bytes besides the identifier are the class number (2), the identifier's length (2) and
  // the version (2). Quarlo20-DICSTM has 15 characters, so its header needs 21 bytes.
  if (s.Size() < n + 6) return false;
  // Skips the class number and the length. After the read the position is on the version bytes,
  // where CheckStream goes on.
  s.SetPosition(4);
  QByteArray bytes(n, '\0');
  s.ReadBuffer(bytes.data(), n);
  ident = BytesAsChars(bytes);
  return true;
}
}  // namespace

// Answers for the identifier alone, without looking at the version, and rewinds the stream
// whatever the result.
bool TQuarloStream::HasCorrectHeader(const TSTMIdf& idf) {
  QString ident;
  const bool ok = ReadHeaderIdent(*this, idf.STM_ID.size(), ident) && ident == idf.STM_ID;
  FPosition = 0;
  return ok;
}

TSTMVersion TQuarloStream::CheckStream(const TSTMIdf& idf) {
  // Rewinds on every way out, including the exceptions, so the caller finds the stream at its
  // header again.
  struct Rewind {
    TQuarloStream& s;
    ~Rewind() { s.SetPosition(0); }
  } rewind{*this};
  QString ident;
  if (!ReadHeaderIdent(*this, idf.STM_ID.size(), ident) || ident != idf.STM_ID)
    throw EQuarloError::CreateResFmt(QX_StreamWrongObjectType, {idf.STM_ID});
  TSTMVersion v;
  ReadBuffer(&v.VHi, 1);
  ReadBuffer(&v.VLo, 1);
  // Compares with the save version, not the load version. With 2.3, a stream of 2.3 or 1.9 passes,
  // while 2.4 and 3.0 are refused as too new.
  if (v.VHi > idf.STM_SVHi || (v.VHi == idf.STM_SVHi && v.VLo > idf.STM_SVLo))
    throw EQuarloError::CreateResFmt(QX_StreamVersionTooNew, {int(idf.STM_SVHi), int(idf.STM_SVLo)});
  return v;
}

// Neither a length nor a terminator is written: the text is meant to run to the end of the stream,
// as ReadSingleAnsiString takes everything from the position on.
void TQuarloStream::WriteSingleAnsiString(const QString& s) {
  const QByteArray bytes = EncodeSystemCodePage(s);
  Write(bytes.constData(), bytes.size());
}

namespace {
// Takes the bytes from the position to the end and leaves the position there; at or beyond the end
// the result is empty and the position stays.
QByteArray RestOf(TQuarloStream& s) {
  const qint64 n = s.Position() < s.Size() ? s.Size() - s.Position() : 0;
  QByteArray bytes = s.Bytes().mid(s.Position(), n);
  s.SetPosition(s.Position() + n);
  return bytes;
}
}  // namespace

QString TQuarloStream::ReadSingleAnsiString() { return DecodeCodePage("windows-1252", RestOf(*this)); }

QString TQuarloStream::ReadSingleUTF8String() { return QString::fromUtf8(RestOf(*this)); }

// ---------------------------------------------------------------------------------------
// TSWriter

namespace {
// Shifting makes the result independent of the machine's byte order: 0x01020304 is written as 04
// 03 02 01. The cast to the unsigned type keeps the bit pattern of negative values.
template <typename T>
void WriteLE(TSWriter& w, T v) {
  unsigned char bytes[sizeof(T)];
  auto u = std::bit_cast<std::make_unsigned_t<T>>(v);
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
  w.Write(bytes, sizeof(T));
}
}  // namespace

void TSWriter::WriteInt16(qint16 v) { WriteLE(*this, v); }
void TSWriter::WriteWord16(quint16 v) { WriteLE(*this, v); }
void TSWriter::WriteInt32(qint32 v) { WriteLE(*this, v); }
void TSWriter::WriteWord32(quint32 v) { WriteLE(*this, v); }
void TSWriter::WriteUInt64(quint64 v) { WriteLE(*this, v); }
void TSWriter::WriteDouble(double v) { WriteLE(*this, std::bit_cast<quint64>(v)); }

// The stored length counts bytes, not characters: "Abc" is written as 6 followed by 41 00 62 00 63
// 00. The text mode is not consulted, so this is the form that mode 3 reads.
void TSWriter::WriteString(const QString& s) {
  const qint64 bytes = qint64(s.size()) * 2;
  // The length is checked before the first byte goes out, so a text that is too long leaves no
  // half-written value.
  if (bytes > std::numeric_limits<qint32>::max()) throw std::length_error("text too long for a class stream");
  WriteInt32(qint32(bytes));
  // On a little-endian machine the text already lies in memory as it is stored.
  if constexpr (std::endian::native == std::endian::little) {
    Write(s.utf16(), bytes);
  } else {
    QByteArray le(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
      le[2 * i] = char(s[i].unicode() & 0xFF);
      le[2 * i + 1] = char(s[i].unicode() >> 8);
    }
    Write(le.constData(), bytes);
  }
}

// Unlike other texts, an identifier has a 16-bit length and one byte per character. Just the low
// byte is kept, so it must stay within Latin-1 to be found again.
void TSWriter::WriteSTM_ID(const QString& s) {
  if (s.size() > std::numeric_limits<quint16>::max()) throw std::length_error("identifier too long");
  WriteWord16(quint16(s.size()));
  QByteArray bytes(s.size(), '\0');
  for (qsizetype i = 0; i < s.size(); ++i) bytes[i] = char(s[i].unicode() & 0xFF);
  Write(bytes.constData(), bytes.size());
}

// Eight bytes in one write: tag, number, class and item count. Class 2049 (0x0801) goes out as 01
// 08. BeginObjectRecord reads the seven bytes after the tag at these same places.
void TSWriter::WriteObjectHead(quint8 ident, quint16 classID, qint32 itemCount) {
  const auto count = std::bit_cast<quint32>(itemCount);
  const unsigned char head[8] = {STag_Object,          ident,
                                 quint8(classID),      quint8(classID >> 8),
                                 quint8(count),        quint8(count >> 8),
                                 quint8(count >> 16),  quint8(count >> 24)};
  Write(head, sizeof head);
}

void TSWriter::WritePropertyHead(quint8 tag, quint8 ident) {
  const unsigned char head[2] = {tag, ident};
  Write(head, sizeof head);
}

// A null pointer and an empty stream are both stored as length 0, and ReadStreamValue returns
// nullptr for either. The position of data is neither used nor moved.
void TSWriter::WriteStreamValue(const TQuarloStream* data) {
  const qint64 size = data ? data->Size() : 0;
  if (size > std::numeric_limits<qint32>::max()) throw std::length_error("data too long for a class stream");
  WriteInt32(qint32(size));
  if (size > 0) Write(data->Memory(), size);
}

void TSWriter::WriteStreamHeader(qint16 oldStreamClassID, const TSTMIdf& idf) {
  // An empty identifier stands for a stream without a header. SkipStreamHeader applies the same
  // test, so both sides must be given the same identification.
  if (idf.STM_ID.isEmpty()) return;
  WriteInt16(oldStreamClassID);
  WriteSTM_ID(idf.STM_ID);
  WriteByte(idf.STM_SVHi);
  WriteByte(idf.STM_SVLo);
}

// ---------------------------------------------------------------------------------------
// TSReader

void TSReader::Read(void* buffer, qint64 count) { FStream.ReadBuffer(buffer, count); }

void TSReader::Skip(qint64 count) {
  Need(count);
  FStream.SetPosition(FStream.Position() + count);
}

namespace {
// Length and bytes; the stream is left where it was when they are not all there.
QByteArray ReadCounted(TSReader& r, qint64 length, qint64 headWidth) {
  // A length of zero or below is an empty value, with just the length field consumed.
  if (length <= 0) return {};
  // Tested before the allocation, so a damaged length cannot ask for more memory than the stream
  // has bytes.
  if (length > r.Remaining()) {
    // Steps back over the length field the caller has just read; headWidth must be the width of
    // that field, 2 or 4.
    r.Stream().Seek(-headWidth, TSeekOrigin::Current);
    RaiseStreamReadError();
  }
  QByteArray bytes(length, '\0');
  r.Read(bytes.data(), length);
  return bytes;
}
}  // namespace

QByteArray TSReader::ReadAnsiString() { return ReadCounted(*this, ReadWord16(), 2); }

// The same as ReadAnsiString but with a 32-bit length, for texts beyond the 65535 bytes a 16-bit
// length can state.
QByteArray TSReader::ReadAnsiMemo() { return ReadCounted(*this, ReadInt32(), 4); }

QString TSReader::ReadZeichenkette(bool asMemo) {
  // asMemo picks the width of the length field for 8-bit texts; in mode 3 there is a single form
  // and it has no effect.
  if (StreamStringMode() != 3) return ConvertAnsiString(asMemo ? ReadAnsiMemo() : ReadAnsiString());
  const qint64 start = FStream.Position();
  const qint32 bytes = ReadInt32();
  if (bytes <= 0) return {};
  // A UTF-16 text has an even number of bytes. On failure the position returns to before the
  // length field, as ReadCounted does.
  if (bytes % 2 != 0 || bytes > Remaining()) {
    FStream.SetPosition(start);
    RaiseStreamReadError();
  }
  QString s(bytes / 2, Qt::Uninitialized);
  const unsigned char* p = Take(bytes);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(s.data(), p, size_t(bytes));
  } else {
    for (qsizetype i = 0; i < s.size(); ++i) s[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
  }
  return s;
}

// ansiValue receives the stored bytes of an 8-bit text beside the converted one. In mode 3 it is
// left untouched, so a caller that reuses the variable keeps its old content.
void TSReader::ReadStringPropertyValue(QString& value, QByteArray& ansiValue) {
  if (StreamStringMode() == 3) {
    value = ReadString();
    return;
  }
  QByteArray raw = ReadAnsiString();
  value = ConvertAnsiString(raw);
  ansiValue = std::move(raw);
}

// The caller owns the result. nullptr means a stored length of zero or below, not an error.
std::unique_ptr<TQuarloStream> TSReader::ReadStreamValue() {
  const QByteArray bytes = ReadCounted(*this, ReadInt32(), 4);
  if (bytes.isEmpty()) return nullptr;
  return std::make_unique<TQuarloStream>(bytes);
}

// A guess from the bytes. Windows-1251 has its main Cyrillic letters from 192 on, so more than
// half of the bytes must lie there: 3 of 5 is enough, 2 of 4 is not. A text starting with (RDC)
// counts without counting bytes, and an empty one never does.
bool TSReader::IsCyrillicAnsiString(const QByteArray& s) {
  if (s.isEmpty()) return false;
  if (s.startsWith("(RDC)")) return true;
  qsizetype high = 0;
  for (char c : s)
    if (static_cast<unsigned char>(c) > 191) ++high;
  return high > s.size() - high;
}

QString TSReader::ConvertAnsiString(const QByteArray& s) {
  const quint8 mode = StreamStringMode();
  // Mode 1 does not look at the text; mode 2 decides for each text by itself, so one stream can
  // yield both code pages.
  if (mode == 1 || (mode == 2 && IsCyrillicAnsiString(s))) return AnsiCodePageToUnicode(s, CP_Cyrillic);
  return AnsiCodePageToUnicode(s, SystemCodePage());
}

void TSReader::ReadObjectTag() {
  if (ReadByte() != STag_Object) RaiseStreamReadError();
}

// Expects the object tag to be consumed already, and returns the item count with the reader on the
// first item.
qint32 TSReader::BeginObjectRecord(quint8& ident, quint16& classID) {
  // The smallest item record is three bytes (tag, number, one value byte).
  constexpr qint64 minItemSize = 3;
  // Limits how deep records can nest, so that a damaged stream cannot drive a recursive reader
  // without end.
  if (FNesting >= StreamMaxObjectNesting) RaiseStreamReadError();
  const unsigned char* head = Take(7);
  const qint32 count = std::bit_cast<qint32>(quint32(head[3]) | quint32(head[4]) << 8 |
                                             quint32(head[5]) << 16 | quint32(head[6]) << 24);
  // Refuses a count the remaining bytes cannot hold: 100 items need at least 300 bytes. The
  // product is formed in 64 bits because a large count would overflow 32. A count of zero or below
  // passes and is returned as it stands.
  if (count > 0 && qint64(count) * minItemSize > Remaining()) RaiseStreamReadError();
  ident = head[0];
  classID = quint16(head[1] | head[2] << 8);
  // Raised after the last check, so a refused record does not count as a level.
  ++FNesting;
  return count;
}

quint8 TSReader::ReadItemTag() {
  const quint8 tag = ReadByte();
  if (!IsStreamItemTag(tag)) RaiseStreamReadError();
  return tag;
}

// Reads the fields in the order WriteStreamHeader puts them and judges none of them; comparing is
// left to the caller.
TStreamHeader TSReader::ReadStreamHeader() {
  TStreamHeader h;
  h.OldStreamClassID = ReadWord16();
  // The bytes are taken directly as characters, not through ConvertAnsiString, so the text mode
  // has no influence on identifiers.
  h.Ident = BytesAsChars(ReadAnsiString());
  h.Version.VHi = ReadByte();
  h.Version.VLo = ReadByte();
  return h;
}

void TSReader::SkipStreamHeader(const TSTMIdf& idf) {
  if (!idf.STM_ID.isEmpty()) ReadStreamHeader();
}

void TSReader::ReadAbstractStreamHeader(int streamClassID, int minVHi, int minVLo) {
  // 0 says that no header is expected: nothing is consumed.
  if (streamClassID == 0) return;
  const TStreamHeader h = ReadStreamHeader();
  if (h.OldStreamClassID != streamClassID || h.Version.VHi < minVHi || h.Version.VLo < minVLo)
    RaiseStreamReadError();
}

// ---------------------------------------------------------------------------------------
// File load

void LoadClassStreamFile(const QString& fileName, const TSTMIdf* checkIdf,
                         const std::function<void(TQuarloStream&)>& load) {
  // Every failure shows "Unable to open file" above its lower lines: the check's line over a
  // header that does not fit, the bad block over a content that cannot be read (once: a
  // cause that already is the bad block gets no second line), a newer version or another
  // object type as it is.
  try {
    // The stream lives for this call alone, so load must not keep a reference to it or a pointer
    // into its bytes.
    TQuarloStream stream;
    if (!QFileInfo::exists(fileName))
      throw EQuarloError::CreateResFmt(QX_StreamFileDoesNotExist, {fileName}, EC_IOError);
    stream.LoadFromFile(fileName);
    if (checkIdf && !checkIdf->STM_ID.isEmpty()) {
      try {
        stream.CheckStream(*checkIdf);
      } catch (const std::exception& e) {
        ReRaiseWithDetailRes(e, 2, QX_StreamCheckFailed, {fileName}, EC_IOError);
      }
    }
    // load receives the stream at its very beginning, header included, and has to read or skip
    // that header itself.
    stream.SetPosition(0);
    try {
      load(stream);
    } catch (const EQuarloError& e) {
      // The error lines are searched as well as the identifier, because a bad block may already
      // stand among the lines of another error.
      const bool asItIs = e.QXError() == QX_StreamVersionTooNew || e.QXError() == QX_StreamWrongObjectType ||
                          e.QXError() == QX_StreamBadBlock ||
                          (!BaseResStr(QX_StreamBadBlock).isEmpty() && e.Errors().contains(BaseResStr(QX_StreamBadBlock)));
      // Leaves the inner try only: the outer handler still puts the line with the file name on it.
      if (asItIs) throw;
      ReRaiseWithDetailRes(e, 1, QX_StreamBadBlock, {}, EC_IOError);
    } catch (const std::exception& e) {
      // Exceptions from outside the program's own error class, such as a failed allocation, are
      // reported as a bad block too.
      ReRaiseWithDetailRes(e, 1, QX_StreamBadBlock, {}, EC_IOError);
    }
  } catch (const EQuarloError& e) {
    // The stream's own "cannot be opened" of this file already is that line.
    if (e.QXError() == QX_StreamUnableToOpenFile && e.Errors().size() == 1) throw;
    // Also reached by the missing file and the failed header check above, which are thrown inside
    // the outer try.
    ReRaiseWithDetailRes(e, 2, QX_StreamUnableToOpenFile, {fileName}, EC_IOError);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_StreamUnableToOpenFile, {fileName}, EC_IOError);
  }
}
