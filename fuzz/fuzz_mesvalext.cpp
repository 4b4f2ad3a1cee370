// Arbitrary bytes as the method catalogue "MESVALEXT.SYS": read through the catalogue's
// stream reading (with the file's header put in front of the bytes when the first byte is
// even, its version bytes taken from that byte, so that both the 8-bit texts of the first
// versions and the current texts are read), then the look-ups on what was read; what is
// written back must read again into the same bytes. Every failure must be an EQuarloError,
// and the text mode must be the current one afterwards.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterGraphicReportModelClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if ((data[0] & 1) == 0)
    bytes.prepend(QByteArray::fromHex("00001000") + QByteArray("Quarlo-MESVALEXT") +
                  QByteArray(1, char(data[0] >> 6)) + QByteArray(1, char((data[0] >> 1) & 7)));
  auto catalogue = TGClass_MesValueExtensions::CreateRoot();
  try {
    if (!catalogue->LoadQuarloClassFromBytes(bytes)) return 0;
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();
    return 0;
  }
  if (StreamStringMode() != 3) std::abort();
  TGClass_MesValueMethods* methods = catalogue->Methods();
  if (methods) {
    for (qint32 id : {-1, 0, 1, 7}) (void)methods->GetMethodName(id);
    TStringList names;
    methods->GetNameList(names, true);
  }
  const QByteArray written = catalogue->SaveQuarloClassToBytes();
  auto again = TGClass_MesValueExtensions::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    std::abort();  // what was written must read again
  }
  if (again->SaveQuarloClassToBytes() != written) std::abort();
  return 0;
}
