#pragma once
// Reading of the object files that older versions wrote (nothing writes them any more).
//
// A legacy file is a tree of legacy objects: each is introduced by an unsigned 16-bit
// class number (0: no object) and then read by its class's own Load. The classes register
// under their numbers in a registry of their own, apart from the class registry of the
// persistent objects. The field readers below cover the encodings only that format uses;
// the rest (ReadAnsiChar, ReadAnsiString, ReadString, ReadMemo) are the reader's own, with
// the stream string mode set to 0 by the caller for the length of the read.
//
// Every reader checks the bytes that remain before it takes anything: data ending early
// and a length byte beyond its fixed field raise EQuarloError 1631.

#include <QPoint>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <QList>
#include <initializer_list>
#include <memory>

#include "objectmodel/Quarlo.Streams.h"

class TStringList;

// Message numbers of the legacy registry.
inline constexpr quint16 QX_LegacyClassNotFound = 3208;       // "Class %s not found."
inline constexpr quint16 QX_LegacyClassAlreadyExists = 3209;  // "A class named %s already exists."

// The base of legacy objects. An instance is made empty (its constructor only zeroes
// fields); Load must set up everything the object needs.
class TSObject {
 public:
  virtual ~TSObject() = default;
  virtual void Load(TSReader& S);

 protected:
  TSObject() = default;
};

// A legacy class: its name and a factory of empty instances.
struct TSObjectClassRecord {
  const char* Name;
  TSObject* (*Construct)();
  QString ClassName() const { return QString::fromLatin1(Name); }
};
using TSObjectClass = const TSObjectClassRecord*;

// Put first in the class body of a legacy class: SOBJECT_CLASS(TColl).
#define SOBJECT_CLASS(Cls)                                                                \
 public:                                                                                  \
  static TSObjectClass StaticClass() {                                                    \
    static const TSObjectClassRecord record{#Cls, []() -> TSObject* { return new Cls(); }}; \
    return &record;                                                                       \
  }                                                                                       \
                                                                                          \
 private:

// ---------------------------------------------------------------------------------------
// Registry (process-wide, empty at start)

// A number registered before raises 3209 with the name of the class being registered.
void RegisterSObjectClass(TSObjectClass AClass, quint16 ID);
// One row of a registration group.
struct TSObjectRegistration {
  TSObjectClass Class;
  quint16 ID;
};
// Registers the rows in their order (a number already taken raises 3209, as above).
void RegisterSObjectClasses(std::initializer_list<TSObjectRegistration> ARows);
// The registered pairs in registration order.
QList<TSObjectRegistration> RegisteredSObjectClasses();
// The class registered under ID; nullptr when none.
TSObjectClass FindSObjectClass(quint16 ID);
// The same; an unknown number raises 3208 with the number in decimal.
TSObjectClass GetSObjectClass(quint16 ID);

// ---------------------------------------------------------------------------------------
// Objects

// One legacy object: its class number (0 gives nullptr after those two bytes), then an
// empty instance of the class reads itself. A failing Load frees the instance and the
// error gets the line 1631. Nesting deeper than StreamMaxObjectNesting raises 1631.
std::unique_ptr<TSObject> GetSObject(TSReader& S);
// The same from the stream's position; the stream stands after the object afterwards.
std::unique_ptr<TSObject> GetSObject(TQuarloStream& S);
// One object field of class T (or none); an object of another class is a damaged stream.
template <class T>
std::unique_ptr<T> GetTypedSObject(TSReader& S) {
  std::unique_ptr<TSObject> object = GetSObject(S);
  if (!object) return nullptr;
  T* typed = dynamic_cast<T*>(object.get());
  if (!typed) RaiseStreamReadError();
  object.release();
  return std::unique_ptr<T>(typed);
}

// ---------------------------------------------------------------------------------------
// Field readers (little-endian)

// A length byte and a fixed field of 6, 16, 20 or 40 characters (7, 17, 21, 41 bytes);
// the text of that length in the system code page.
QString ReadString6(TSReader& S);
QString ReadString16(TSReader& S);
QString ReadString20(TSReader& S);
QString ReadString40(TSReader& S);
// A fixed field of 4 or 9 characters; the text up to the first zero byte.
QString ReadShortDescriptor(TSReader& S);
QString ReadDescriptor(TSReader& S);

// A signed 16-bit value widened.
qint32 IntB16To32Read(TSReader& S);
// x then y, each signed 16-bit.
QPoint Point16Read(TSReader& S);

// A rectangle by its four edges, as stored.
struct TSRect {
  qint32 Left = 0;
  qint32 Top = 0;
  qint32 Right = 0;
  qint32 Bottom = 0;
  bool operator==(const TSRect&) const = default;
};
TSRect Rect16Read(TSReader& S);
TSRect Rect32Read(TSReader& S);

// A 6-byte real (exponent byte with bias 129, 0 meaning zero; 39 fraction bits, least
// significant first; the sign in bit 7 of the last byte), rounded to at most 8 decimals
// and 11 significant digits.
double ReadReal(TSReader& S);

// Collection number 69, a signed 32-bit count, the texts (ReadString) and one byte that is
// skipped: a sorted, case-sensitive list without duplicates. Another number raises 3208
// with that number. The caller owns the list.
std::unique_ptr<TStringList> ReadStrColl(TSReader& S);
// Collection number 70, a count and the texts: a plain list in stream order.
std::unique_ptr<TStringList> ReadUSStrColl(TSReader& S);

// ---------------------------------------------------------------------------------------
// The stream identifications of the legacy readers: the 25 file kinds from
// "Quarlo20-CADGRF" to "Quarlo30-LOCMESQUERY", apart from the records of the current
// class streams of the same identifiers. Their load versions start at the save versions;
// an object version header stores the version it read there, and later fields test it.
// nullptr for any other identifier.
TSTMIdf* FindLegacyStmIdf(QStringView stmID);
// The same; an identifier without a record is a fault of the program.
TSTMIdf& LegacyStmIdf(QStringView stmID);
// The identifications in their fixed order (for tests and the fuzz targets).
int LegacyStmIdfCount();
TSTMIdf& LegacyStmIdfAt(int AIndex);

// The object version header: the identifier text (8-bit, not compared) and the two version
// bytes, stored as the load version (high, then low) of AIdf.
void ReadLegacyVersionHeader(TSReader& S, TSTMIdf& AIdf);

// The load versions of every legacy identification, taken when made and put back by
// Restore. GetSObject of the outermost object restores them when its read fails, so a read
// that fails part of the way leaves the versions of the read before it.
class TLegacyVersions {
 public:
  TLegacyVersions();
  void Restore() const;

 private:
  QList<quint16> FVersions;
};

// Copies the load version of ASource into ATarget for the length of a scope and puts the
// previous value back afterwards, also on failure.
class TLegacyVersionHandOver {
 public:
  TLegacyVersionHandOver(const TSTMIdf& ASource, TSTMIdf& ATarget);
  ~TLegacyVersionHandOver();
  TLegacyVersionHandOver(const TLegacyVersionHandOver&) = delete;
  TLegacyVersionHandOver& operator=(const TLegacyVersionHandOver&) = delete;

 private:
  TSTMIdf& FTarget;
  quint8 FHi;
  quint8 FLo;
};

// ---------------------------------------------------------------------------------------
// Legacy files

// Messages of the legacy file load.
inline constexpr quint16 QX_LegacyFileMissing = 1626;       // "The file does not exist."
inline constexpr quint16 QX_LegacyFileCheckError = 1629;    // "Upon checking the file %s an error was found."
inline constexpr quint16 QX_LegacyFileBadBlock = 1630;      // "... internal error (bad block) ... original file ..."
inline constexpr quint16 QX_LegacyFileUnableToOpen = 1686;  // "Unable to open file %s."

// One legacy object from a file: a missing file raises 1626; the header is checked against
// AIdf (a failure gets the line 1629 with the file name); the root object is read (a failure
// gets the line AMessageNumber); every failure then gets the line 1686 with the file name.
// The string mode is the caller's. The caller owns the result (nullptr for an empty root).
std::unique_ptr<TSObject> LoadStreamObjectFromFile(const TSTMIdf& AIdf, const QString& AFileName,
                                                   quint16 AMessageNumber);
// Raises what a damaged file raises (AMessageNumber, then the line 1686 with the file name).
[[noreturn]] void RaiseLegacyRootMismatch(const QString& AFileName, quint16 AMessageNumber);
// The same for a root object of class T: another root, or none, is a damaged file.
template <class T>
std::unique_ptr<T> LoadTypedStreamObjectFromFile(const TSTMIdf& AIdf, const QString& AFileName,
                                                 quint16 AMessageNumber) {
  std::unique_ptr<TSObject> root = LoadStreamObjectFromFile(AIdf, AFileName, AMessageNumber);
  auto* typed = dynamic_cast<T*>(root.get());
  if (!typed) RaiseLegacyRootMismatch(AFileName, AMessageNumber);
  root.release();
  return std::unique_ptr<T>(typed);
}
