// Arbitrary bytes as the measurement description file "INVDEF.SYS": read through the
// description's stream reading (with the file's header put in front of the bytes when the
// first byte is even, so that the reading gets past the header check), then the start-up
// repairs, the structure check, the look-ups and a join on what was read; what is written
// back must read again into the same bytes. Every failure must be an EQuarloError, and the
// text mode must be the current one afterwards.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterMeasurementClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if ((data[0] & 1) == 0)
    bytes.prepend(QByteArray::fromHex("38080F00") + QByteArray("Quarlo20-INVDEF") +
                  QByteArray(1, char(data[0] >> 6)) + QByteArray(1, char((data[0] >> 1) & 7)));
  auto description = TGClass_MeasurementDescription::CreateRoot();
  try {
    if (!description->LoadQuarloClassFromBytes(bytes)) return 0;  // no bytes, nothing read
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();
    return 0;
  }
  if (StreamStringMode() != 3) std::abort();
  if (!description->DATATYPE_ROOT_FindDataType(QStringLiteral("G78"))) std::abort();
  try {
    description->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
  } catch (const EQuarloError&) {
  }
  description->DataTypes()->FIXInvalidFieldDefGroup();
  description->COMPLEX_PARAMID_RepairAll();
  description->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  QStringList all, roots;
  description->DATATYPE_COMPLEX_GetList(all);
  description->COMPLEX_PrepareJoin(all, roots);
  QStringList list;
  description->GUI_BuildDataTypesList(QStringList{QString()}, list, DataTypeListOpt(datatlopt_ComplexDataTypes));

  description->DESCRIPTION_DeleteSystemDataTypes();
  const QByteArray written = description->SaveQuarloClassToBytes();
  auto again = TGClass_MeasurementDescription::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    std::abort();  // what was written must read again
  }
  again->DESCRIPTION_DeleteSystemDataTypes();
  if (again->SaveQuarloClassToBytes() != written) std::abort();
  return 0;
}
