/*
 * The fixture builds a new configuration before each test and frees it afterwards. Its static and
 * member helpers append an item to the parent they are given, fill in the basic settings and
 * return the item where a test may want to set more. The location object answers the
 * IKelvorLocationObject calls from a plain map and one lazily made table, and counts the two
 * notifications so that a test can check them. Class data is attached to it through Create.
 */
#pragma once
// A module configuration built in memory for the tests of ground masses, analyses and
// foundations, and a location object that carries them as its class data.
#include <gtest/gtest.h>

#include <QMap>

#include "base/FormatSettings.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "tables/TG_Table.h"

// A location object: general-data fields (only those listed exist) and the general table.
class TKelvorTestLocation : public TG_Quarlo, public IKelvorLocationObject {
  QUARLO_CLASS(TKelvorTestLocation, TG_Quarlo)
 public:
  // The keys decide which fields exist, the values start out null. A test can remove a key to get
  // a location without that field.
  QMap<QString, QString> Fields{{QStringLiteral("OBJECTOPT"), QString()},  {QStringLiteral("OBJECTGUID"), QString()},
                                {QStringLiteral("LONGNAME"), QString()},   {QStringLiteral("SHORTNAME"), QString()},
                                {QStringLiteral("RESOBJNAME"), QString()}};
  bool HasGeneralTable = true;
  TQuarloPtr<TGClass_Table> Table;
  int SetCoordsCalls = 0;
  int ClassDataChangedCalls = 0;

  // An unknown name gives a null string and adds nothing to the map. That looks like an existing
  // field without a value, so only KelvorHasGeneralDataField tells the two apart.
  QString KelvorGeneralData(const QString& AFieldName) override { return Fields.value(AFieldName); }
  // The check comes first because operator[] on a QMap inserts a missing key, and a write would
  // then bring a field into being that the location is meant to lack.
  void SetKelvorGeneralData(const QString& AFieldName, const QString& AValue) override {
    if (Fields.contains(AFieldName)) Fields[AFieldName] = AValue;
  }
  bool KelvorHasGeneralDataField(const QString& AFieldName) override { return Fields.contains(AFieldName); }
  // The name is ignored, so every name leads to the same table. It is made on the first call and
  // has at least one record whenever it is returned, even after a test has emptied it. Table keeps
  // the ownership; the caller gets a plain pointer.
  TGClass_Table* KelvorGeneralTable(const QString&) override {
    if (!HasGeneralTable) return nullptr;
    if (!Table) Table = TGClass_Table::CreateRoot();
    if (Table->RecordCount() == 0) Table->AppendRecord();
    return Table.get();
  }
  void KelvorSetCoords(TGClass_Table*) override { ++SetCoordsCalls; }
  void KelvorClassDataChanged() override { ++ClassDataChangedCalls; }

  // The class data of type T as child 1, created through the object hook.
  template <class T>
  T* Create(bool Generator = true) {
    // The cast below is unchecked and relies on child 1 being of the class passed here.
    InitQuarloClass(T::StaticClass(), 1);
    auto* data = static_cast<T*>(GetChildObject(1));
    data->GObjectClassData_AfterCreate(false);
    // Written after the AfterCreate call, so that call still sees the earlier value of OBJECTOPT.
    // With Generator true the field is left alone, not reset: a "2" from an earlier call stays.
    if (!Generator) Fields[QStringLiteral("OBJECTOPT")] = QStringLiteral("2");
    return data;
  }

 protected:
  TKelvorTestLocation() = default;
};

class KelvorObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    // Language and number format are shared by the whole process. Fixed values keep expected texts
    // and decimal signs independent of the machine and of earlier tests.
    UserLanguage = gstr_english;
    SetFormatSettings(TFormatSettings::English());
    Config = CreateKelvorConfiguration();
    // The bottom depth, in metres with two decimals, from 0 to 500.
    Depth = Numeric(KelvorBottomDepthPropertyGUID, "GMM_ZBOT", "Bottom depth");
    // Has to follow Numeric, which sets the maximum to 1000.
    Depth->GetNumericDefinitions()->SetMaxValue(500);
    Depth->GetNumericDefinitions()->SetPropertyUnit(QStringLiteral("m"));
    TGClass_DictionaryCodes* codes = Config->GetDictionaryGroundBehaviour()->Codes();
    // In code order: the dictionary searches its codes by halving.
    codes->CODE_Add(QStringLiteral("c"), QStringLiteral("cohesive"), QString());
    codes->CODE_Add(QStringLiteral("f"), QStringLiteral("frictional"), QString());
    // A test that adds a code has to keep to the order as well: "g" placed behind "r" could be
    // missed by the search.
    codes->CODE_Add(QStringLiteral("r"), QStringLiteral("rock"), QString());
    Config->GetDictionaryGroundType()->Codes()->CODE_Add(QStringLiteral("S"), QStringLiteral("Sand"), QString());
  }
  void TearDown() override { FreeKelvorConfiguration(); }

  // Macro serves as both macro name and XML name. The limits are defaults that the caller may
  // change on the returned property, as SetUp does for Depth.
  TGClass_InputProperty* Numeric(const QString& Guid, const char* Macro, const char* Description) {
    auto* p = AddItemOf<TGClass_InputProperty>(Config->GetInputProperties());
    p->SetPropertyGUID(Guid);
    p->SetMacroName(QString::fromLatin1(Macro));
    p->SetDescription(QString::fromLatin1(Description));
    p->SetXMLName(QString::fromLatin1(Macro));
    p->GetNumericDefinitions()->SetDecimals(2);
    p->GetNumericDefinitions()->SetMaxValue(1000);
    p->GetNumericDefinitions()->SetAllowInputTypeList(true);
    return p;
  }
  // DependsOn is the GUID text of another definition and is not looked up here, so the two can be
  // added in either order.
  TGClass_Kelvor_Analyse* Definition(const char* Guid, const char* Name, const char* DependsOn = "") {
    auto* a = AddItemOf<TGClass_Kelvor_Analyse>(Config->GetKelvor_Analyses());
    a->SetGUID(QString::fromLatin1(Guid));
    a->SetName(QString::fromLatin1(Name));
    a->SetDependOnAnalysisGUID(QString::fromLatin1(DependsOn));
    return a;
  }
  // The XML tag is the name in lower case: "Bearing" gives "bearing".
  static TGClass_Kelvor_Analyse_Model* Model(TGClass_Kelvor_Analyse* A, const char* Guid, const char* Name) {
    auto* m = AddItemOf<TGClass_Kelvor_Analyse_Model>(A->Models());
    m->SetGUID(QString::fromLatin1(Guid));
    m->SetModelName(QString::fromLatin1(Name));
    m->SetModelXMLTagName(QString::fromLatin1(Name).toLower());
    return m;
  }
  // Default is passed on for this norm alone; the helper does not look at the other norms of the
  // model.
  static TGClass_Kelvor_Analyse_Norm* Norm(TGClass_Kelvor_Analyse_Model* M, const char* Guid, const char* Name,
                                           bool Default = false) {
    auto* n = AddItemOf<TGClass_Kelvor_Analyse_Norm>(M->Kelvor_Norms());
    n->SetGUID(QString::fromLatin1(Guid));
    n->SetName(QString::fromLatin1(Name));
    n->SetXMLName(QString::fromLatin1(Name).toLower());
    n->SetUseAsDefault(Default);
    return n;
  }
  // Behaviours added without an order all get 0. SetUp provides the codes "c", "f" and "r" for
  // Code.
  static TGClass_Kelvor_Analyse_GM_GBehaviour* Behaviour(TGClass_Kelvor_Analyse_Norm* N, const char* Code,
                                                         qint16 Order = 0) {
    auto* b = AddItemOf<TGClass_Kelvor_Analyse_GM_GBehaviour>(N->GroundModel()->GetGroundBehaviours());
    b->SetGBehaviourCode(QString::fromLatin1(Code));
    b->SetDisplayOrder(Order);
    return b;
  }
  static void AddRef(TGClass_InputPropertyRefs* Refs, const QString& Guid) {
    AddItemOf<TGClass_InputPropertyRef>(Refs)->SetGUID(Guid);
  }
  // Turns the validity check into one string to compare: null for a valid object, otherwise the
  // error message.
  static QString Invalid(TG_Quarlo* Q) {
    TTG_ValidInfo info;
    return Q->ClassIsValid(Q, info) ? QString() : info.ErrorMessage;
  }

  // Both pointers refer into the configuration that TearDown frees, so they hold only between
  // SetUp and TearDown.
  TGClass_Kelvor_Config* Config = nullptr;
  TGClass_InputProperty* Depth = nullptr;
};
