#pragma once
// A measurement data type as the editor's dialogs and frames see it: parameters in one
// group, formulas, and a settings store in memory; messages recorded instead of shown.
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "exchange/import/ImportClasses.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MesParamGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "ui/QuarloModalRun.h"

class TRecordedMessages : public TNoDialogs {
 public:
  QStringList Texts;
  QStringList Captions;
  int Answer = mrNone;  // mrNone: the default button
  // The file the file dialogs answer (empty: cancelled) and the filters they were given.
  QString FileAnswer;
  QStringList Filters;
  int MessageDlg(const TMessageDlgRequest& request) override {
    Texts << request.Text;
    Captions << request.Caption;
    return Answer != mrNone ? Answer : TNoDialogs::MessageDlg(request);
  }
  bool SaveFileName(TFileDialogRequest& request) override { return File(request); }
  bool OpenFileName(TFileDialogRequest& request) override { return File(request); }

 private:
  bool File(TFileDialogRequest& request) {
    Filters << request.Filters;
    request.FileName = FileAnswer;
    return !FileAnswer.isEmpty();
  }
};

struct TMesEditTestEnvironment {
  TMesEditTestEnvironment() {
    RegisterImportClasses();
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    SetQuarloDialogs(&Messages);
  }
  ~TMesEditTestEnvironment() {
    SetQuarloDialogs(nullptr);
    SetQuarloModalRunner(nullptr);
    SetUserRegistry(nullptr);
  }
  TRecordedMessages Messages;
};

// "GWC" with the numeric parameters PH (unit "-") and TEMP (unit "°C") and the text field
// T_NOTE, all in the group "G".
inline TQuarloPtr<TGClass_MeasurementDataType> NewMesEditDataType() {
  auto d = TGClass_MeasurementDataType::CreateRoot();
  d->SetDescriptor(QStringLiteral("GWC"));
  d->SetDataTypeName(QStringLiteral("Groundwater"));
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
  struct TField {
    const char* Name;
    const char* Long;
    const char* Unit;
  };
  for (const TField& f : {TField{"PH", "pH value", "-"}, TField{"TEMP", "Temperature", "°C"}}) {
    TGClass_FieldDef* def = g->ParamDefs()->AddField(QString::fromLatin1(f.Name), QStringLiteral("N"), 20, 2);
    def->SetField_Long(QString::fromLatin1(f.Long));
    def->SetField_Unit(QString::fromUtf8(f.Unit));
    def->SetField_Grp(QStringLiteral("G"));
  }
  TGClass_FieldDef* note = g->ParamDefs()->AddTextFieldDef(QStringLiteral("T_NOTE"), 40);
  note->SetField_Long(QStringLiteral("Note"));
  note->SetField_Grp(QStringLiteral("G"));
  return d;
}

inline TGClass_CalcFormula* AddTestFormula(TGClass_MeasurementDataType& AType, const QString& AName,
                                           const QString& ADestination, const QString& AFormula, bool AActive) {
  TGClass_CalcFormula* f = AType.CalcFormulas()->AddCalcFormula();
  f->SetName(AName);
  f->SetDestination(ADestination);
  f->SetFormula(AFormula);
  f->SetActive(AActive);
  return f;
}
