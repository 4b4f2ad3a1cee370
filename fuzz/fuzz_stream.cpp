// Arbitrary bytes as a class stream, through the public load and save routines.
//
// As a generic node (the current text form and an old one): whatever loads writes back to
// the bytes it was read from. The only values a load does not keep as stored are negative
// 32-bit counts and lengths, which read as none and write as 0; every other byte must come
// back as it was. The writing then loads again and writes the same.
//
// As an object of the class the record names (with that class's header when it has one):
// whatever loads writes bytes that load into a new object writing the same.
//
// With a header in front: the header checks never move the stream, and the record after
// the header loads as above.
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../tests/forms/EveryFolder.h"
#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

namespace {

// The bytes written equal the bytes read, except 32-bit fields that held a negative
// number and now hold 0.
bool SameRecordBytes(const QByteArray& read, const QByteArray& written) {
  if (read.size() != written.size()) return false;
  for (qsizetype i = 0; i < read.size();) {
    if (read[i] == written[i]) {
      ++i;
      continue;
    }
    // The field starts at most three bytes before the first byte that differs.
    bool matched = false;
    for (qsizetype start = std::max<qsizetype>(0, i - 3); start <= i && !matched; ++start) {
      if (start + 4 > read.size()) break;
      qint32 was = 0;
      qint32 now = 0;
      std::memcpy(&was, read.constData() + start, 4);
      std::memcpy(&now, written.constData() + start, 4);
      if (qFromLittleEndian(was) < 0 && now == 0) {
        matched = true;
        i = start + 4;
      }
    }
    if (!matched) return false;
  }
  return true;
}

// Loads bytes into a new generic node; nullptr when they are refused.
TQuarloPtr<TG_QuarloLoaded> LoadNode(TQuarloStream& s) {
  TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
  try {
    node->LoadQuarloClassFromStream(s);
  } catch (const EQuarloError&) {
    return nullptr;
  }
  return node;
}

void CheckNodeRoundTrip(const QByteArray& bytes, qint64 from, bool exact) {
  TQuarloStream s(bytes);
  s.SetPosition(from);
  TQuarloPtr<TG_QuarloLoaded> node = LoadNode(s);
  if (!node) return;
  const QByteArray read = bytes.mid(from, s.Position() - from);
  SetStreamStringMode(3);
  const QByteArray written = node->SaveQuarloClassToBytes();
  if (exact && !SameRecordBytes(read, written)) std::abort();
  TQuarloStream again(written);
  TQuarloPtr<TG_QuarloLoaded> second = LoadNode(again);
  if (!second || again.Position() != again.Size()) std::abort();
  if (second->SaveQuarloClassToBytes() != written) std::abort();
}

// True when the node reader refuses the record (from its tag on).
bool TreeRefuses(const QByteArray& record) {
  TQuarloPtr<TG_QuarloLoaded> node =
      QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->CreateForAssign(nullptr));
  node->TakeOverItems = true;
  TQuarloStream s(record);
  TSReader r(s);
  try {
    r.ReadObjectTag();
    node->TGLoad(r);
  } catch (const EQuarloError&) {
    return true;
  }
  return false;
}

// The record (from its tag on) loaded into an object of the class it names. A record the
// node reader refuses is refused before the object changes.
void CheckClassRoundTrip(const QByteArray& record) {
  if (record.size() < 8 || record[0] != char(STag_Object)) return;
  const quint16 classID = quint16(uchar(record[2]) | uchar(record[3]) << 8);
  TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(classID);
  if (!cls || !cls->Construct) return;
  TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
  TQuarloStream header;
  {
    TSWriter w(header);
    obj->WriteStreamHeader(w);
  }
  const QByteArray before = obj->SaveQuarloClassToBytes();
  bool refused = false;
  try {
    obj->LoadQuarloClassFromBytes(header.Bytes() + record);
  } catch (const EQuarloError&) {
    refused = true;
  }
  if (TreeRefuses(record)) {
    if (!refused || obj->SaveQuarloClassToBytes() != before) std::abort();
    return;
  }
  if (refused) return;
  const QByteArray written = obj->SaveQuarloClassToBytes();
  TQuarloPtr<TG_Quarlo> again = cls->CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (again->SaveQuarloClassToBytes() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterEveryFolder();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  for (quint8 mode : {quint8(3), quint8(2)}) {
    TStreamStringModeScope scope(mode);
    // Texts read in an old mode write back in the current form: only the second
    // generation must be exact then.
    CheckNodeRoundTrip(bytes, 0, mode == 3);
  }
  CheckClassRoundTrip(bytes);

  // As a stream with a header.
  TQuarloStream s(bytes);
  const TSTMIdf idf = SharedStmIdf(u"Quarlo20-SGNLIB");
  // The check compares the identifier's own length of bytes and ignores the stored length.
  s.HasCorrectHeader(idf);
  try {
    s.CheckStream(idf);
  } catch (const EQuarloError&) {
  }
  if (s.Position() != 0) std::abort();
  try {
    TSReader r(s);
    r.ReadStreamHeader();
  } catch (const EQuarloError&) {
    return 0;
  }
  CheckNodeRoundTrip(bytes, s.Position(), true);
  return 0;
}
