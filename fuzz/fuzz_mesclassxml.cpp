// Arbitrary bytes as the class XML text of the first record of loaded measurement data, read
// into a message entry, objects with every kind and child, and a measured value's
// extension. Whatever loads must write a document that loads to the same object; a refused
// text raises the system's error and leaves the object unchanged.
#include <cstdint>
#include <cstdlib>

#include "FormRoundTrip.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectmodel/Quarlo.XML.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    (void)FormFuzzClasses();
    RegisterObjectDataClasses();
    return true;
  }();
  (void)registered;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  TQuarloPtr<TGClass_DBData_DataType> holder = TGClass_DBData_DataType::CreateRuntime();
  holder->LoadedDataTypeTable()->AppendRecord()->SetValue(8, text);
  holder->StateLoaded = true;
  std::vector<TG_QuarloClass> classes(FormFuzzClasses().begin(), FormFuzzClasses().end());
  classes.push_back(TGClass_MesValueExtension::StaticClass());
  for (TG_QuarloClass cls : classes) {
    TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
    const QByteArray before = SaveToClassXMLBytes(*obj);
    try {
      holder->QuarloClassNeeded(*obj, 8);
    } catch (const EQuarloError&) {
      if (SaveToClassXMLBytes(*obj) != before) std::abort();
      continue;
    }
    // Loaded: the object writes a document that loads to the same.
    CheckFormRoundTrip(
        cls, SaveToClassXMLBytes(*obj), [](TG_Quarlo& q, const QByteArray& b) { LoadFromClassXMLBytes(q, b); },
        [](TG_Quarlo& q) { return SaveToClassXMLBytes(q); });
  }
  return 0;
}
