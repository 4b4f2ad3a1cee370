// Arbitrary bytes as a parameter selection file: the header check and the list's record
// either refuse the bytes with the system's error or give a list that writes a file which
// loads again into a list writing the same bytes.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
QByteArray Written(TGClass_MeasurementDataTypes& AList) {
  TQuarloStream stream;
  {
    TSWriter writer(stream);
    writer.WriteStreamHeader(0, ParameterSelectionStmIdf());
    AList.TGStore(writer);
  }
  return stream.Bytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterMeasurementClasses();
    return true;
  }();
  (void)registered;
  TQuarloStream stream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  TQuarloPtr<TGClass_MeasurementDataTypes> list;
  try {
    list = LoadParameterSelectionStream(stream);
  } catch (const EQuarloError&) {
    return 0;
  }
  if (!list) std::abort();
  const QByteArray written = Written(*list);
  TQuarloStream again(written);
  TQuarloPtr<TGClass_MeasurementDataTypes> second;
  try {
    second = LoadParameterSelectionStream(again);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (Written(*second) != written) std::abort();
  return 0;
}
