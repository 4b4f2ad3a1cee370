#pragma once
// One value of a record: the field index, the stored text and an optional measurement value
// extension; the run-time form and the persistent form a record writes itself with.

#include <QString>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_MesValueExtension.h"

class TMEMClass_RecordValue {
 public:
  // Values come and go with their records, many at a time: their memory is the item pool's.
  static void* operator new(std::size_t size) { return QuarloItemAllocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { QuarloItemDeallocate(block, size); }

  quint16 FieldIndex = 0;
  QString Value;
  TMEMClass_MesValueExtension* MesValExt() const { return FMesValExt.get(); }
  TMEMClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear() { FMesValExt.reset(); }
  void AssignClass(const TMEMClass_RecordValue& Source);

 private:
  std::unique_ptr<TMEMClass_MesValueExtension> FMesValExt;
};

class TGClass_RecordValue : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RecordValue, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Word16, 1, FieldIndex),
                        (String, 2, Value))
 public:
  static constexpr quint16 ClassID = 331;
  TGClass_MesValueExtension* MesValExt() const;
  TGClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear();
  // Child 3 exists only when a value has an extension: declared on load when stored, else
  // created on demand.
  void InitProperties() override;

 protected:
  TGClass_RecordValue() = default;
};
