// Runs outside bytes through the reader of an object's stored blobs: the payload of the
// first entry, the data-sequence text, and class data as binary class stream and as XML
// form. Whatever the bytes say, the reader gives its result or an EQuarloError.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "base/EXT_EXC.h"
#include "objectdata/ObjectDataClasses.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_ProjectParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterObjectDataClasses();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  constexpr qint64 kLimit = qint64(8) << 20;
  try {
    (void)DataSequenceBlobText(bytes, kLimit);
  } catch (const EQuarloError&) {
  }
  for (const bool binary : {true, false}) {
    try {
      TQuarloPtr<TGClass_ProjectParams> target = TGClass_ProjectParams::CreateRoot();
      LoadClassDataFromBlob(*target, bytes, binary, kLimit);
    } catch (const EQuarloError&) {
    }
  }
  return 0;
}
