// Arbitrary bytes as the data-sequence import filter file "SONIFLTR.SYS": read through the
// definitions' stream reading (with the file's header put in front of the bytes when the
// first byte is even, its version bytes taken from that byte, so that both the older format
// and the current class stream are read), the special filters put right and the look-ups
// run on what was read; what is written back must read again into the same bytes. Every
// failure must be an EQuarloError, and the text mode must be the current one afterwards.
// Nothing is written to a file (the bytes have no file name).
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_DataSeqImportFilterDefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterObjectTypeClasses();
    if (!FindSObjectClass(1)) RegisterCollectionStreamClass();
    if (!FindSObjectClass(2008)) RegisterFilterStreamClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if ((data[0] & 1) == 0)
    bytes.prepend(QByteArray::fromHex("d8070d00") + QByteArray("Quarlo-SONFLT") +
                  QByteArray(1, char(data[0] >> 6)) + QByteArray(1, char((data[0] >> 1) & 7)));
  auto defs = TGClass_DataSeqImportFiltersDefs::CreateRoot();
  try {
    if (!defs->LoadQuarloClassFromBytes(bytes)) return 0;
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();
    return 0;
  }
  if (StreamStringMode() != 3) std::abort();
  defs->ReplaceSpezialFilters();
  TStringList names;
  defs->GetFilterNames(names, true);
  (void)defs->GetNewDescriptor();
  (void)defs->GetFilterByDescriptor(QStringLiteral("sonduser"));
  const QByteArray written = defs->SaveQuarloClassToBytes();
  auto again = TGClass_DataSeqImportFiltersDefs::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    std::abort();  // what was written must read again
  }
  if (again->SaveQuarloClassToBytes() != written) std::abort();
  return 0;
}
