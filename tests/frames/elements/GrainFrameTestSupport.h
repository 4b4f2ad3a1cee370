#pragma once
// The setting of the grain frame tests: a grain-size configuration of known sieve sets,
// hydrometers, flocculants, rules and area-curve sets, an analysis, and the user's number
// format (English or German) for the whole test.
#include <QModelIndex>

#include "../../base/FakeDialogs.h"
#include "ElementFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_GrainGrid.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace grain_frames_test {

using namespace element_frames_test;

template <class T>
T* AddItem(TG_Quarlo* Collection) {
  return static_cast<T*>(Collection->AddClassToCollection(T::StaticClass()));
}

// The process's grain configuration with two sieve sets ("Coarse" of four sieves out of order,
// "Fine" of two), two hydrometers, two flocculants, two rules and two area-curve sets.
inline TGClass_GrainConfiguration* MakeGrainConfiguration() {
  TGClass_GrainConfiguration* conf = CreateGlobalGrainConfiguration();
  for (TG_Quarlo* c : std::initializer_list<TG_Quarlo*>{conf->FilterSets(), conf->Areometers(), conf->Dispersions(),
                                                        conf->Idents(), conf->CurvesAreas()})
    c->FreeAll();
  auto addSet = [conf](const QString& Name, std::initializer_list<double> Diameters) {
    auto* set = AddItem<TGClass_GrainConfFilterSet>(conf->FilterSets());
    set->SetFilterSetName(Name);
    set->Filters()->FreeAll();  // a new set holds one empty sieve
    for (double d : Diameters) AddItem<TGClass_GrainConfFilter>(set->Filters())->SetFilterDiameter(d);
  };
  addSet(QStringLiteral("Coarse"), {2, 0.063, 1, 0.5});
  addSet(QStringLiteral("Fine"), {0.25, 0.125});
  for (const char* n : {"H1", "H2"}) AddItem<TGClass_GrainConfAreometer>(conf->Areometers())->SetName(QLatin1String(n));
  for (const char* n : {"Sodium", "Calgon"})
    AddItem<TGClass_GrainConfDispersion>(conf->Dispersions())->SetName(QLatin1String(n));
  for (const char* n : {"DIN 4022", "EN ISO 14688"})
    AddItem<TGClass_GrainConfIdent>(conf->Idents())->SetName(QLatin1String(n));
  for (const char* n : {"Filter gravel", "Sand"})
    AddItem<TGClass_GrainConfCurveAreas>(conf->CurvesAreas())->SetName(QLatin1String(n));
  return conf;
}

// A number text in the user's format.
inline QString Num(const char* Text) {
  return QString::fromLatin1(Text).replace(u'.', FormatSettings().DecimalSeparator);
}

// The grain tests run once under English and once under German number settings.
class GrainFrameTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    saved = FormatSettings();
    SetFormatSettings(GetParam() ? TFormatSettings::German() : TFormatSettings::English());
    Conf = MakeGrainConfiguration();
    Main = TGClass_GrainMain::CreateRoot();
    Main->SetAnalysisType(an_Filter);
  }
  void TearDown() override {
    SetFormatSettings(saved);
    FreeGlobalGrainConfiguration();
  }
  // Writes Text into the cell as a user does and posts the row.
  static bool EditCell(TGrainGridModel* Model, int Row, int Column, const QString& Text) {
    return Model->setData(Model->index(Row, Column), Text, Qt::EditRole);
  }
  // Every edit reached the host as the plain change code 0, and there was at least one.
  void ExpectOnlyPlainCodes() {
    const QList<qint64> codes = Host.Codes();
    EXPECT_FALSE(codes.isEmpty());
    for (qint64 c : codes) EXPECT_EQ(c, 0);
    Host.Clear();
  }
  TFormatSettings saved;
  TGClass_GrainConfiguration* Conf = nullptr;
  TQuarloPtr<TGClass_GrainMain> Main;
  TFrameHost Host;
  TFakeDialogs Dialogs;
};

}  // namespace grain_frames_test
