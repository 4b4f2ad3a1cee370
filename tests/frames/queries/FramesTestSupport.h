#pragma once
// What the tests of the data-type frames share: the string resources in English, a settings
// store in memory, dialogs that record their messages and answer a file, a receiver of the
// property-change messages, a frame made by the library's registry, and a water data type of
// three parameter groups.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "frames/queries/DataTypeFrames.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MesParamGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/FocusEntryTesting.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace framestest {

class TRecordedDialogs : public TNoDialogs {
 public:
  QStringList Texts;
  int Answer = mrNone;  // mrNone: the default button
  QString FileAnswer;   // empty: the file dialog is cancelled
  QStringList Filters;
  int MessageDlg(const TMessageDlgRequest& request) override {
    Texts << request.Text;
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

// The environment of every test: English texts, images, the measurement classes, a settings
// store in memory, recorded dialogs, and a core configuration whose system-data switch the
// test may turn off.
class FramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterMeasurementClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    SetQuarloDialogs(&Dialogs);
    InitQuarloConfig(QDir::tempPath());
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
  }
  void TearDown() override {
    quarlo_test::RunPosted();
    DoneQuarloConfig();
    SetQuarloDialogs(nullptr);
    SetQuarloModalRunner(nullptr);
    SetUserRegistry(nullptr);
  }
  void SetSystemEdit(bool AOn) { QuarloConfig()->ConfigSystem()->SystemEdit = AOn; }
  // The codes posted since the last call.
  QList<qint64> Posted() {
    quarlo_test::RunPosted();
    QList<qint64> codes = Receiver.Codes;
    Receiver.Codes.clear();
    return codes;
  }
  // The frame the library registers for the object, attached to it and filled.
  template <class TFrame>
  std::unique_ptr<TFrame> FrameFor(TG_Quarlo* AObject) {
    TQuarloFrameClasses classes;
    RegisterDataTypeFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(AObject, nullptr);
    EXPECT_NE(cls, nullptr);
    if (!cls) return {};
    std::unique_ptr<TFrame> frame(dynamic_cast<TFrame*>(cls->Create(nullptr)));
    EXPECT_NE(frame, nullptr);
    if (!frame) return {};
    frame->SetPropertyClassObject(AObject, &Handler);
    frame->SetupEdits();
    return frame;
  }

  TRecordedDialogs Dialogs;
  TQuarloFrameHandler Handler;
  quarlo_test::TChangeReceiver Receiver;
};

using quarlo_test::ExpectDialogOnUsersFocusOnly;

// Chooses a list item as the user does (the activated signal follows).
inline void ChooseItem(QComboBox* AList, int AIndex) {
  AList->setCurrentIndex(AIndex);
  emit AList->activated(AIndex);
}

// The texts of a list's items in order.
inline QStringList ComboItems(const QComboBox* AList) {
  QStringList items;
  for (int i = 0; i < AList->count(); ++i) items << AList->itemText(i);
  return items;
}

// A parameter of a group: name, long name, unit, type letter.
inline TGClass_FieldDef* AddParameter(TGClass_MeasurementParameterGroup& AGroup, const QString& AName,
                                      const QString& ALong, const QString& AUnit, const QString& AType = "N") {
  TGClass_FieldDef* def = AType == QLatin1String("C") ? AGroup.ParamDefs()->AddTextFieldDef(AName, 40)
                                                      : AGroup.ParamDefs()->AddField(AName, AType, 20, 2);
  def->SetField_Long(ALong);
  def->SetField_Unit(AUnit);
  def->SetField_Grp(AGroup.Descriptor());
  return def;
}

inline TGClass_MeasurementParameterGroup* AddGroup(TGClass_MeasurementDataType& AType, const QString& ADescriptor,
                                                   const QString& AName) {
  TGClass_MeasurementParameterGroup* g = AType.MeasurementParameterGroups()->AddGroup(ADescriptor);
  g->SetParamGroupName(AName);
  return g;
}

// "WQS" (water quality) with the groups FIELD (PH, TEMP, COND), IONS (CA, MG, NA, CL, SO4)
// and METALS (FE, MN), and the empty group NOTES.
inline TQuarloPtr<TGClass_MeasurementDataType> NewWaterDataType() {
  auto d = TGClass_MeasurementDataType::CreateRoot();
  d->SetDescriptor(QStringLiteral("WQS"));
  d->SetDataTypeName(QStringLiteral("Water quality"));
  TGClass_MeasurementParameterGroup* field = AddGroup(*d, QStringLiteral("FIELD"), QStringLiteral("Field parameters"));
  AddParameter(*field, QStringLiteral("PH"), QStringLiteral("pH value"), QStringLiteral("-"));
  AddParameter(*field, QStringLiteral("TEMP"), QStringLiteral("Water temperature"), QString::fromUtf8("°C"));
  AddParameter(*field, QStringLiteral("COND"), QStringLiteral("Electrical conductivity"), QString::fromUtf8("µS/cm"));
  TGClass_MeasurementParameterGroup* ions = AddGroup(*d, QStringLiteral("IONS"), QStringLiteral("Main ions"));
  AddParameter(*ions, QStringLiteral("CA"), QStringLiteral("Calcium"), QStringLiteral("mg/l"));
  AddParameter(*ions, QStringLiteral("MG"), QStringLiteral("Magnesium"), QStringLiteral("mg/l"));
  AddParameter(*ions, QStringLiteral("NA"), QStringLiteral("Sodium"), QStringLiteral("mg/l"));
  AddParameter(*ions, QStringLiteral("CL"), QStringLiteral("Chloride"), QStringLiteral("mg/l"));
  AddParameter(*ions, QStringLiteral("SO4"), QStringLiteral("Sulphate"), QStringLiteral("mg/l"));
  TGClass_MeasurementParameterGroup* metals = AddGroup(*d, QStringLiteral("METALS"), QStringLiteral("Metals"));
  AddParameter(*metals, QStringLiteral("FE"), QStringLiteral("Iron"), QStringLiteral("mg/l"));
  AddParameter(*metals, QStringLiteral("MN"), QStringLiteral("Manganese"), QStringLiteral("mg/l"));
  AddGroup(*d, QStringLiteral("NOTES"), QStringLiteral("Notes"));
  return d;
}

// The field names of every parameter of the data type, group by group.
inline QStringList ParameterNames(const TGClass_MeasurementDataType& AType) {
  QStringList names;
  for (int g = 0; g < AType.MeasurementParameterGroups()->GroupCount(); ++g) {
    TGClass_MeasurementParameterGroup* group = AType.MeasurementParameterGroups()->Group(g);
    for (int i = 0; i < group->ParamCount(); ++i) names << group->Param(i)->Field_Name();
  }
  return names;
}

}  // namespace framestest
