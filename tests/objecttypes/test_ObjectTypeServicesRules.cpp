// The rules of object types (formula selection, code scan) and their versions and
// predicates.
#include <QFile>
#include <QTemporaryDir>

#include "ObjectTypeServicesTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDependency.h"

namespace {

class ServiceRules : public ObjectTypeServices {
 protected:
  // "T" with the general-data table GEN; GEN holds the formulas PLAIN, CREATE (create
  // only), EDIT (edit only), CHANGE (change only) and the code-scan formula SCAN.
  void SetUp() override {
    ObjectTypeServices::SetUp();
    Gen = Table(QStringLiteral("GEN"), 1, {"LOCID", "RECID", "CODE"});
    Type(QStringLiteral("T"), {"GEN"});
    Formula(Gen->CalcFormulas(), "PLAIN");
    Formula(Gen->CalcFormulas(), "CREATE")->SetObjectCreateOnly(true);
    Formula(Gen->CalcFormulas(), "EDIT")->SetObjectEditOnly(true);
    Formula(Gen->CalcFormulas(), "CHANGE")->SetObjectChangeOnly(true);
    Formula(Gen->CodeScanConfig()->Formulas(), "SCAN");
  }
  static TGClass_CalcFormula* Formula(TGClass_CalcFormulas* list, const char* field) {
    auto* f = static_cast<TGClass_CalcFormula*>(list->AddClassToCollection(TGClass_CalcFormula::StaticClass()));
    f->SetName(QLatin1String(field));
    return f;
  }
  static QStringList Names(const TGClass_CalcFormulas& list) {
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << list.CalcFormula(i)->Name();
    return out;
  }
  TGClass_TableStructure* Gen = nullptr;
};

TEST_F(ServiceRules, FormulasByTheCalculationFlags) {
  const TFormulaCalculationOptions create = FormulaOption(trecfcopt_ObjectCreate), edit = FormulaOption(trecfcopt_ObjectEdit),
                                   change = FormulaOption(trecfcopt_ObjectChange),
                                   scan = FormulaOption(trecfcopt_ObjectCodeScanRecord);
  const struct {
    TFormulaCalculationOptions options;
    QStringList formulas;
  } cases[] = {
      {create | edit, {"PLAIN", "CREATE", "EDIT", "CHANGE"}},
      {0, {"PLAIN", "CHANGE"}},
      {create, {"PLAIN", "CREATE", "CHANGE"}},
      {change | edit | create, {"CHANGE"}},
      {scan | change, {"SCAN"}},
  };
  for (const auto& c : cases) {
    for (const char* descriptor : {"GEN", "T"}) {  // the table, or the type's general-data tables
      auto out = TGClass_CalcFormulas::CreateRoot();
      EXPECT_EQ(Defs->GetObjectFormulas(QLatin1String(descriptor), c.options, *out), !c.formulas.isEmpty());
      EXPECT_EQ(Names(*out), c.formulas) << c.options << " " << descriptor;
    }
  }
  // The filters apply to what the destination held before.
  auto held = TGClass_CalcFormulas::CreateRoot();
  Formula(held.get(), "HELD")->SetObjectEditOnly(true);
  Formula(held.get(), "HELD2");
  EXPECT_TRUE(Defs->GetObjectFormulas(QStringLiteral("NONE"), 0, *held)) << "neither table nor type";
  EXPECT_EQ(Names(*held), (QStringList{"HELD", "HELD2"})) << "nothing chosen: nothing filtered";
  Defs->GetObjectFormulas(QStringLiteral("GEN"), 0, *held);
  EXPECT_EQ(Names(*held), (QStringList{"HELD2", "PLAIN", "CHANGE"}));
  auto none = TGClass_CalcFormulas::CreateRoot();
  EXPECT_FALSE(Defs->GetObjectFormulas(QStringLiteral("NONE"), 0, *none));
  EXPECT_TRUE(Defs->ObjectType_HasFormulas(QStringLiteral("T")));
  EXPECT_FALSE(Defs->ObjectType_HasFormulas(QStringLiteral("unknown")));
}

TEST_F(ServiceRules, FormulaFilesAreCopiedOnlyAsPlainNamesInsideTheirFolders) {
  QTemporaryDir source, target;
  const QString from = source.path() + u'/', to = target.path() + u'/';
  TGClass_CalcFormula* good = Formula(Gen->CalcFormulas(), "G");
  good->SetFormula(QStringLiteral("$EGIS()"));
  good->SetDestination(QStringLiteral("AREA"));
  QFile file(from + QStringLiteral("AREA.geojson"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{}");
  file.close();
  Defs->CopyObjectTypeFormulas(QStringLiteral("T"), from, to);
  EXPECT_TRUE(QFile::exists(to + QStringLiteral("AREA.geojson")));
  QFile::remove(to + QStringLiteral("AREA.geojson"));
  TGClass_CalcFormula* bad = Formula(Gen->CalcFormulas(), "B");
  bad->SetFormula(QStringLiteral("$EGIS()"));
  bad->SetDestination(QStringLiteral("../escape"));
  EXPECT_EQ(ErrorOf([&] { Defs->CopyObjectTypeFormulas(QStringLiteral("T"), from, to); }), QX_PathOutsideFolder);
  EXPECT_FALSE(QFile::exists(to + QStringLiteral("AREA.geojson"))) << "every name is checked before the first copy";
}

TEST_F(ServiceRules, CodeScanNeedsTheFieldInTheDefinitionsAsked) {
  TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
  TGClass_TableStructure* sys = TableIn(*system, QStringLiteral("GEN"), 1, {"LOCID", "RECID", "CODE"});
  TypeIn(*system, QStringLiteral("T"), {"GEN"});
  sys->CodeScanConfig()->SetNewRecord(true);
  sys->CodeScanConfig()->SetNewRecordCodeField(QStringLiteral("CODE"));
  ASSERT_TRUE(sys->HasCodeScanSupport());
  EXPECT_EQ(Defs->GetCodeScanSupport(QStringLiteral("GEN")), sys->CodeScanConfig());
  EXPECT_EQ(Defs->GetCodeScanSupport(QStringLiteral("T")), sys->CodeScanConfig()) << "by the object type";
  EXPECT_EQ(Defs->GetCodeScanSupport(QString()), nullptr);
  Gen->FieldDefs()->RemoveField(QStringLiteral("CODE"));
  EXPECT_EQ(Defs->GetCodeScanSupport(QStringLiteral("GEN")), nullptr) << "the field is missing here";
}

TEST_F(ServiceRules, InstallQuestionsByVersion) {
  auto dest = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* t = Defs->FindObjectType(QStringLiteral("T"), false);
  ASSERT_EQ(t->GetVersionStr(), QStringLiteral("1.0.0"));
  EXPECT_TRUE(Defs->ObjectType_ShowInstall(QStringLiteral("T"), *dest)) << "new, CanInstall false, at 1.0.0";
  EXPECT_FALSE(Defs->ObjectType_CanInstall(QStringLiteral("T"), *dest));
  t->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
  ASSERT_EQ(t->GetVersionStr(), QStringLiteral("2.0.0"));
  EXPECT_FALSE(Defs->ObjectType_ShowInstall(QStringLiteral("T"), *dest)) << "new, CanInstall false, at 2.0.0";
  t->SetCanInstall(true);
  EXPECT_TRUE(Defs->ObjectType_ShowInstall(QStringLiteral("T"), *dest));
  EXPECT_TRUE(Defs->ObjectType_CanInstall(QStringLiteral("T"), *dest));
  TGClass_ObjectType* there = TypeIn(*dest, QStringLiteral("T"), {});
  there->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
  EXPECT_FALSE(Defs->ObjectType_CanInstall(QStringLiteral("T"), *dest)) << "the same version";
  EXPECT_TRUE(Defs->ObjectType_ShowInstall(QStringLiteral("T"), *dest));
  t->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.1.0"));
  EXPECT_TRUE(Defs->ObjectType_CanInstall(QStringLiteral("T"), *dest));
  EXPECT_FALSE(Defs->ObjectType_ShowInstall(QStringLiteral("unknown"), *dest));
  EXPECT_EQ(Defs->OBJECTTYPE_VersionStr(QStringLiteral("unknown")), QStringLiteral("1.0.0"));
}

TEST_F(ServiceRules, IdenticalTypesHoldEqualCoreTables) {
  auto other = TGClass_ObjectTypeDefinitions::CreateRoot();
  EXPECT_FALSE(Defs->ObjectType_Identical(QStringLiteral("T"), *other));
  other->AddCoreTableStructure(QStringLiteral("GEN"))->AssignClass(Gen);
  EXPECT_TRUE(Defs->ObjectType_Identical(QStringLiteral("T"), *other));
  other->FindDefinitionsCoreStructure(QStringLiteral("GEN"))->FieldDefs()->Field(2)->SetField_Unit("m");
  EXPECT_FALSE(Defs->ObjectType_Identical(QStringLiteral("T"), *other));
  EXPECT_TRUE(Defs->ObjectType_Identical(QStringLiteral("unknown"), *other)) << "no core tables";
}

TEST_F(ServiceRules, HeaderExtensionHintPutsTheMainTableFirst) {
  EXPECT_EQ(Defs->GetHExtHint(), ResStr(2299));
  Table(QStringLiteral("A"), 16, {}, kTabMain, QStringLiteral("A"));
  Table(QStringLiteral("B"), 16, {}, 0, QStringLiteral("B"));
  TGClass_TableStructure* c = Table(QStringLiteral("C"), 16, {}, 0, QStringLiteral("C"));
  EXPECT_EQ(Defs->GetHExtHint(), QStringLiteral("A\r\nB\r\nC"));
  Defs->FindDefinitionsCoreStructure(QStringLiteral("A"))->Description()->SetTab_Opt(0);
  c->Description()->SetTab_Opt(kTabMain);
  EXPECT_EQ(Defs->GetHExtHint(), QStringLiteral("C\r\nA\r\nB"));
}

TEST_F(ServiceRules, TablesRenamedInEveryType) {
  Type(QStringLiteral("U"), {"X", "GEN"});
  Defs->ObjectType_ChangeTableDescriptor(QStringLiteral("gen"), QStringLiteral("GENNEW"), false);
  EXPECT_EQ(Defs->FindObjectType(QStringLiteral("U"), false)->CoreTableNames()->Text(),
            QStringLiteral("X\r\nGENNEW\r\n"));
  Defs->ObjectType_ChangeTableDescriptor(QStringLiteral("GENNEW"), QStringLiteral("GEN3"), true);
  EXPECT_EQ(Defs->FindObjectType(QStringLiteral("T"), false)->CoreTableNames()->Text(),
            QStringLiteral("GENNEW\r\nGEN3\r\n"));
}

}  // namespace
