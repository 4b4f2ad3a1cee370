// Arbitrary bytes as the object a single-object frame carries in its graphic file
// (BorholeData), once as they are and once behind the location object's stream header. The
// frame reads them when it is made ready after a load: it gets the object or, for damaged
// or foreign bytes, none, and raises nothing. A frame with an object stores it again as
// bytes that a new frame reads into an object that stores the same bytes.
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

#include "../tests/forms/EveryFolder.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objects/TG_QuarloObject.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The frame's object as bytes; empty without one.
QByteArray ObjectBytes(TGClass_SObjectFrame& AFrame) {
  TGClass_LoadedQuarloObject* o = AFrame.FirstLoadedObject();
  if (!o || !o->LoadedObject) return {};
  TQuarloStream s;
  o->LoadedObject->SaveQuarloClassToStream(s);
  return s.Bytes();
}

void ReadOnce(const QByteArray& ABytes) {
  TQuarloPtr<TGClass_SObjectFrame> frame = TGClass_SObjectFrame::CreateRoot();
  frame->GetFrameProperties()->SetBorholeData(new TQuarloStream(ABytes));
  frame->AfterInitClass();
  Check(StreamStringMode() == 3);
  const QByteArray written = ObjectBytes(*frame);
  if (written.isEmpty()) return;
  TQuarloPtr<TGClass_SObjectFrame> again = TGClass_SObjectFrame::CreateRoot();
  again->GetFrameProperties()->SetBorholeData(new TQuarloStream(written));
  again->AfterInitClass();
  Check(ObjectBytes(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterEveryFolder();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  ReadOnce(bytes);
  QByteArray withHeader;
  const quint16 oldID = qToLittleEndian<quint16>(2000);
  withHeader.append(reinterpret_cast<const char*>(&oldID), 2);
  const quint16 length = qToLittleEndian<quint16>(15);
  withHeader.append(reinterpret_cast<const char*>(&length), 2);
  withHeader.append("Quarlo20-LOCOBJ");
  withHeader.append(char(1)).append(char(1));
  ReadOnce(withHeader + bytes);
  return 0;
}
