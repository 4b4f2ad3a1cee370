#pragma once
// One value of a record: the field index, the stored text and an optional measurement value
// extension; the run-time form and the persistent form a record writes itself with.

#include <QString>
#include <memory>

#include "objectmodel/TG_OBJ.h"
#include "tables/TG_MesValueExtension.h"

class TMEMClass_RecordValue {
 public:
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
 public:
  static constexpr quint16 ClassID = 331;
  quint16 FieldIndex() const { return GetPVWord16(1); }
  void SetFieldIndex(quint16 V) { SetPVWord16(1, V); }
  QString Value() const { return GetPVString(2); }
  void SetValue(const QString& V) { SetPVString(2, V); }
  TGClass_MesValueExtension* MesValExt() const;
  TGClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear();
  // Child 3 exists only when a value has an extension: declared on load when stored, else
  // created on demand.
  void InitProperties() override;

 protected:
  TGClass_RecordValue() = default;
};
