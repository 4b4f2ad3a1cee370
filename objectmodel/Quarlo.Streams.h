#pragma once
// The binary class stream: the in-memory stream that carries it, its little-endian writer
// and reader, the stream identification of a class with its optional header, and the text
// mode of streams written by older versions.
//
// Layout: [header] object record. Header: old class id (u16), identifier length n (u16),
// n bytes (low 8 bits of each character), major and minor version bytes. Object record:
// tag 1, number (u8), class identifier (u16), item count (i32), then the items, each a
// property record (tag, number, value) or a nested object record. All integers are
// little-endian and unaligned.
//
// Every read checks the bytes that remain before it copies or allocates anything, so a
// damaged stream raises EQuarloError (message 1631) and never reads past its end.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <cstring>
#include <functional>
#include <memory>

// Tags of the item records.
enum TStreamItemTag : quint8 {
  STag_Object = 1,
  STag_String = 2,
  STag_Byte = 3,
  STag_Int16 = 4,
  STag_Int32 = 5,
  STag_Word16 = 6,
  STag_Word32 = 7,
  STag_Real = 8,
  STag_DateTime = 9,
  STag_Stream = 10,
  STag_Memo = 11,
  STag_Time = 12,
  // 13 is not used.
  STag_UInt64 = 14,
};

// True for the tags an item list may hold (1 to 12 and 14).
bool IsStreamItemTag(quint8 tag);

// Message numbers of the stream.
inline constexpr quint16 QX_StreamVersionTooNew = 1627;  // %d.%d
inline constexpr quint16 QX_StreamCheckFailed = 1629;    // %s (file name)
inline constexpr quint16 QX_StreamBadBlock = 1631;
inline constexpr quint16 QX_StreamWrongObjectType = 1633;  // %s (identifier)
inline constexpr quint16 QX_StreamUnableToOpenFile = 1686;  // %s (file name)
inline constexpr quint16 QX_StreamFileDoesNotExist = 3692;  // %s (file name)

// Deepest nesting of object records a reader accepts.
inline constexpr int StreamMaxObjectNesting = 256;

// The read error of a stream that ends early or holds a length, count or text that cannot
// be right: EQuarloError 1631 in category EC_IOError.
[[noreturn]] void RaiseStreamReadError();

// ---------------------------------------------------------------------------------------
// Text mode of old streams (process-wide, initially 3). 3 reads texts as UTF-16LE with a
// 32-bit byte count; any other value reads the 8-bit forms: 1 decodes with code page 1251,
// 2 with 1251 for Cyrillic-looking texts and the system code page otherwise, 0 and every
// other value with the system code page.
quint8 StreamStringMode();
void SetStreamStringMode(quint8 mode);

// Sets the mode for the reading of one old stream and puts back 3 when it ends, also when
// the reading fails.
class TStreamStringModeScope {
 public:
  explicit TStreamStringModeScope(quint8 mode = 0) { SetStreamStringMode(mode); }
  ~TStreamStringModeScope() { SetStreamStringMode(3); }
  TStreamStringModeScope(const TStreamStringModeScope&) = delete;
  TStreamStringModeScope& operator=(const TStreamStringModeScope&) = delete;
};

// Sets the mode for a part of a reading and puts back the mode it found when it ends, also
// when the reading fails (for reads inside a TStreamStringModeScope).
class TStreamStringModeSwitch {
 public:
  explicit TStreamStringModeSwitch(quint8 mode) : FSaved(StreamStringMode()) { SetStreamStringMode(mode); }
  ~TStreamStringModeSwitch() { SetStreamStringMode(FSaved); }
  TStreamStringModeSwitch(const TStreamStringModeSwitch&) = delete;
  TStreamStringModeSwitch& operator=(const TStreamStringModeSwitch&) = delete;

 private:
  quint8 FSaved;
};

// ---------------------------------------------------------------------------------------
// Stream identification of a class. An empty STM_ID means: streams without header.
struct TSTMIdf {
  QString STM_ID;
  quint8 STM_SVHi = 0;  // the version written and the highest accepted
  quint8 STM_SVLo = 0;
  quint8 STM_LVHi = 0;  // the version of the stream of this kind read last
  quint8 STM_LVLo = 0;
};

// A version as read from a stream.
struct TSTMVersion {
  quint8 VHi = 0;
  quint8 VLo = 0;
};

// STM_SVHi + STM_SVLo / 10.
double StmIdfVersionValue(const TSTMIdf& idf);

// The identification of a class whose streams carry a header.
class IQuarloStream {
 public:
  virtual ~IQuarloStream() = default;
  virtual TSTMIdf GetStmIdf(qint16& OldStreamClassID) = 0;
};

// An object that commits pending changes before it is written.
class IQuarloChangeTracker {
 public:
  virtual ~IQuarloChangeTracker() = default;
  virtual bool Modified() = 0;
  virtual void DoCommit() = 0;
};

// The shared identification records of the classes, with their old class ids. The load
// versions start equal to the save versions and are changed by the old-format readers.
struct TStmIdfEntry {
  const char* ClassName;
  qint16 OldStreamClassID;
  TSTMIdf Idf;
};
// The record with exactly this identifier, or nullptr.
TStmIdfEntry* FindStmIdfEntry(QStringView stmID);
// The identification with this identifier; the empty identification when none has it.
TSTMIdf SharedStmIdf(QStringView stmID);
// After a graphic document was read: the load versions of the graphic and layout records
// back to their save versions, those of the layout list and the scenes to the layout's.
void ResetGraphicLoadVersions();

// The header as it stands in a stream.
struct TStreamHeader {
  quint16 OldStreamClassID = 0;
  QString Ident;
  TSTMVersion Version;
};

// ---------------------------------------------------------------------------------------
enum class TSeekOrigin { Beginning, Current, End };

// The memory stream of class streams: bytes, a size and a position.
class TQuarloStream {
 public:
  TQuarloStream() = default;
  explicit TQuarloStream(const QByteArray& bytes) : FData(bytes) {}

  qint64 Size() const { return FData.size(); }
  void SetSize(qint64 newSize);  // new bytes are 0; the position stays within the size
  qint64 Position() const { return FPosition; }
  void SetPosition(qint64 pos) { FPosition = pos < 0 ? 0 : pos; }
  qint64 Seek(qint64 offset, TSeekOrigin origin);
  void Clear();

  // Reads up to count bytes; returns how many were read.
  qint64 Read(void* buffer, qint64 count);
  // Reads exactly count bytes or raises the read error without consuming anything.
  void ReadBuffer(void* buffer, qint64 count);
  // Writes at the position, growing the stream (a gap after the end is filled with 0).
  qint64 Write(const void* buffer, qint64 count);
  void WriteBuffer(const void* buffer, qint64 count) { Write(buffer, count); }
  // Copies count bytes of source from its position; count 0 copies all of source from 0.
  qint64 CopyFrom(TQuarloStream& source, qint64 count);

  const QByteArray& Bytes() const { return FData; }
  const char* Memory() const { return FData.constData(); }

  // The whole file in place of the content, position 0; EQuarloError 1686 when the file
  // cannot be read.
  void LoadFromFile(const QString& fileName);
  // Writes the whole content to a temporary file beside fileName and renames it into
  // place, so that a failure leaves the old file as it was; EQuarloError 1686 on failure.
  // With ownerOnly (content that holds a password or another secret) the file is readable
  // and writable by its owner only (0600) before its first byte is written; otherwise a new
  // file takes the usual mode and an existing one keeps its mode.
  void SaveToFile(const QString& fileName, bool ownerOnly = false) const;

  // True when the stream begins with a header carrying idf's identifier; every failure
  // gives false. The position is 0 afterwards.
  bool HasCorrectHeader(const TSTMIdf& idf);
  // Checks the header against idf and returns the stream's version: 1633 (identifier)
  // when the stream is too short or names another identifier, 1627 (save version) when
  // the stream is newer than idf's save version. The position is 0 afterwards.
  TSTMVersion CheckStream(const TSTMIdf& idf);

  // The text in the system code page, every byte, no length and no terminator.
  void WriteSingleAnsiString(const QString& s);
  // The bytes from the position to the end, decoded from the system code page or UTF-8.
  QString ReadSingleAnsiString();
  QString ReadSingleUTF8String();

 private:
  QByteArray FData;
  qint64 FPosition = 0;
};

// ---------------------------------------------------------------------------------------
// Writer of class streams. It writes straight into the memory stream at its position.
class TSWriter {
 public:
  explicit TSWriter(TQuarloStream& stream) : FStream(stream) {}
  TSWriter(const TSWriter&) = delete;
  TSWriter& operator=(const TSWriter&) = delete;

  TQuarloStream& Stream() { return FStream; }

  void Write(const void* buffer, qint64 count) { FStream.Write(buffer, count); }
  void WriteByte(quint8 b) { Write(&b, 1); }
  void WriteInt16(qint16 v);
  void WriteWord16(quint16 v);
  void WriteInt32(qint32 v);
  void WriteWord32(quint32 v);
  void WriteUInt64(quint64 v);
  void WriteDouble(double v);

  // Signed 32-bit byte count of the UTF-16LE form, then those bytes.
  void WriteString(const QString& s);
  void WriteMemo(const QString& s) { WriteString(s); }
  // Unsigned 16-bit character count, then the low 8 bits of each character.
  void WriteSTM_ID(const QString& s);

  // Tag 1, number, class identifier, item count; the items follow.
  void WriteObjectHead(quint8 ident, quint16 classID, qint32 itemCount);
  // Tag and number of a property record; the value follows.
  void WritePropertyHead(quint8 tag, quint8 ident);
  // Value of a stream property: signed 32-bit length (0 without data), then the bytes.
  void WriteStreamValue(const TQuarloStream* data);
  // The header, when idf's identifier is not empty; otherwise nothing.
  void WriteStreamHeader(qint16 oldStreamClassID, const TSTMIdf& idf);

 private:
  TQuarloStream& FStream;
};

// ---------------------------------------------------------------------------------------
// Reader of class streams. It reads straight from the memory stream, so when it is done
// the stream stands just after the last byte it consumed.
class TSReader {
 public:
  explicit TSReader(TQuarloStream& stream) : FStream(stream) {}
  TSReader(const TSReader&) = delete;
  TSReader& operator=(const TSReader&) = delete;

  TQuarloStream& Stream() { return FStream; }
  qint64 Remaining() const {
    const qint64 pos = FStream.Position();
    const qint64 size = FStream.Size();
    return pos < size ? size - pos : 0;
  }

  // Exactly count bytes, or the read error with nothing consumed.
  void Read(void* buffer, qint64 count);
  void Skip(qint64 count);
  // The next count bytes in place, consumed; the read error with nothing consumed when
  // fewer remain. The pointer is valid until the stream changes.
  const unsigned char* Take(qint64 count) {
    Need(count);
    const qint64 pos = FStream.Position();
    FStream.SetPosition(pos + count);
    return reinterpret_cast<const unsigned char*>(FStream.Memory()) + pos;
  }
  quint8 ReadByte() { return *Take(1); }
  char ReadAnsiChar() { return char(ReadByte()); }
  qint16 ReadInt16() { return qint16(ReadLE<quint16>()); }
  quint16 ReadWord16() { return ReadLE<quint16>(); }
  qint32 ReadInt32() { return qint32(ReadLE<quint32>()); }
  quint32 ReadWord32() { return ReadLE<quint32>(); }
  quint64 ReadUInt64() { return ReadLE<quint64>(); }
  double ReadDouble() {
    const quint64 bits = ReadLE<quint64>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

  // Unsigned 16-bit length, then the bytes, unconverted.
  QByteArray ReadAnsiString();
  // Signed 32-bit length, then the bytes, unconverted (none for a length of 0 or below).
  QByteArray ReadAnsiMemo();
  // One text in the form that StreamStringMode names (see above).
  QString ReadZeichenkette(bool asMemo);
  QString ReadString() { return ReadZeichenkette(false); }
  QString ReadMemo() { return ReadZeichenkette(true); }
  // The value of a text property: in mode 3 the text; in the other modes the 8-bit text,
  // kept raw in ansiValue and decoded into value. Both stay untouched on failure.
  void ReadStringPropertyValue(QString& value, QByteArray& ansiValue);
  // The value of a stream property: nullptr for a length of 0 or below.
  std::unique_ptr<TQuarloStream> ReadStreamValue();

  // The code-page rule of StreamStringMode.
  static QString ConvertAnsiString(const QByteArray& s);
  static bool IsCyrillicAnsiString(const QByteArray& s);

  // The tag byte of an object record: it must be 1, else 1631.
  void ReadObjectTag();
  // The head of an object record after its tag, in steps for the reader that walks the
  // items (TG_QuarloLoaded::TGLoad): BeginObjectRecord reads number, class identifier and
  // item count, checks the nesting depth and the count (against the bytes that remain),
  // enters one level and returns the count; ReadItemTag reads and checks one item's tag
  // (1631 for 0, 13, 15 and above); EndObjectRecord leaves the level (also when an item
  // failed: see TObjectRecordLevel).
  qint32 BeginObjectRecord(quint8& ident, quint16& classID);
  quint8 ReadItemTag();
  void EndObjectRecord() { --FNesting; }
  int Nesting() const { return FNesting; }

  // The header: old class id, identifier (16-bit length and bytes) and version.
  TStreamHeader ReadStreamHeader();
  // Reads and discards the header when idf's identifier is not empty.
  void SkipStreamHeader(const TSTMIdf& idf);
  // The header of a stream whose caller knows it: when streamClassID is not 0, the old
  // class id must equal it and neither version byte may be below its minimum (each byte
  // tested on its own), else 1631. Nothing is read when streamClassID is 0.
  void ReadAbstractStreamHeader(int streamClassID, int minVHi, int minVLo);

 private:
  void Need(qint64 count) const {
    if (count < 0 || count > Remaining()) RaiseStreamReadError();
  }
  // An unsigned little-endian value of the next bytes.
  template <typename U>
  U ReadLE() {
    const unsigned char* bytes = Take(sizeof(U));
    U u = 0;
    for (size_t i = 0; i < sizeof(U); ++i) u |= U(bytes[i]) << (8 * i);
    return u;
  }
  TQuarloStream& FStream;
  int FNesting = 0;
};

// Reads an object record's head on construction and leaves its level on destruction.
class TObjectRecordLevel {
 public:
  TObjectRecordLevel(TSReader& reader, quint8& ident, quint16& classID)
      : FReader(reader), FCount(reader.BeginObjectRecord(ident, classID)) {}
  ~TObjectRecordLevel() { FReader.EndObjectRecord(); }
  TObjectRecordLevel(const TObjectRecordLevel&) = delete;
  TObjectRecordLevel& operator=(const TObjectRecordLevel&) = delete;
  qint32 Count() const { return FCount; }

 private:
  TSReader& FReader;
  qint32 FCount;
};

// ---------------------------------------------------------------------------------------
// File load of a class stream, as every class loader does it: 3692 for a missing file; a
// file missing or not read gets the line 1686 ("Unable to open file") with its name. The
// header is checked against checkIdf when given with an identifier, then load runs at
// position 0 (a failure gets the line 1631 "bad block" unless its number is 1627 or 1633 or
// it holds that line); a file read that fails gets on top the line 1629 with its name
// ("Upon checking the file ..."), never 1686. The error keeps its cause's number.
void LoadClassStreamFile(const QString& fileName, const TSTMIdf* checkIdf,
                         const std::function<void(TQuarloStream&)>& load);
