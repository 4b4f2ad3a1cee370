// The system table structures: built from the definition table, looked up by descriptor,
// and completed by their extension tables.
#include <gtest/gtest.h>

#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {
class SystemStructures : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Structures = TGClass_SystemStructures::CreateRoot();
  }
  static QStringList FieldNames(const TGClass_TableStructure& S) {
    QStringList names;
    for (int i = 0; i < S.FieldDefs()->Count(); ++i) names << S.FieldDefs()->Field(i)->Field_Name();
    return names;
  }
  TQuarloPtr<TGClass_SystemStructures> Structures;
};
}  // namespace

TEST_F(SystemStructures, EightyTwoTablesWithFourHundredThirtyNineFields) {
  TGClass_TableStructures* all = Structures->GetTableStructures();
  ASSERT_EQ(all->Count(), 82);
  int fields = 0;
  for (int i = 0; i < all->Count(); ++i) fields += all->Structure(i)->FieldDefs()->Count();
  EXPECT_EQ(fields, 439);
  EXPECT_EQ(all->Structure(0)->StructureDescriptor(), QStringLiteral("ADCALIAS"));
  EXPECT_EQ(all->Structure(81)->StructureDescriptor(), QStringLiteral("USER"));
}

TEST_F(SystemStructures, FieldsCarryTheirDefinitions) {
  const TGClass_TableStructure* alias = Structures->GetSystemStructure(QStringLiteral("ADCALIAS"));
  ASSERT_NE(alias, nullptr);
  const TGClass_FieldDef* name = alias->FieldDefs()->Field(1);
  EXPECT_EQ(name->Field_Name(), QStringLiteral("ALIAS_NAME"));
  EXPECT_EQ(name->Field_Type(), QStringLiteral("C"));
  EXPECT_EQ(name->Field_Len(), 50);
  EXPECT_EQ(name->Field_Cnt(), 2);
  EXPECT_EQ(name->Field_Opt(), 0x20u);
  EXPECT_EQ(name->Field_Fmt(), QStringLiteral("15"));
  EXPECT_EQ(name->Field_LongLocalizeStrings()->GetString(gstr_english), ResStrLang(2047, gstr_english));

  const TGClass_TableStructure* regr = Structures->GetSystemStructure(QStringLiteral("REGRPAIR"));
  const TGClass_FieldDef* corr = regr->FieldDefs()->FindFieldDef(QStringLiteral("CORRCOEF"));
  ASSERT_NE(corr, nullptr);
  EXPECT_EQ(corr->Field_Len(), 2) << "kept as defined: two digits with eight decimals";
  EXPECT_EQ(corr->Field_Dec(), 8);
  EXPECT_EQ(regr->FieldDefs()->FindFieldDef(QStringLiteral("MACROPAR"))->Field_Dic(), QStringLiteral("@BTNMACRO"));
  const TGClass_TableStructure* expq = Structures->GetSystemStructure(QStringLiteral("EXPQ1GD"));
  EXPECT_EQ(expq->FieldDefs()->Field(3)->Field_Cnt(), 5);
  EXPECT_EQ(expq->FieldDefs()->Field(4)->Field_Cnt(), 5) << "the repeated field number is kept";
  EXPECT_EQ(Structures->GetSystemStructure(QStringLiteral("LBGRGT"))->FieldDefs()->Field(2)->Field_Fmt(),
            QStringLiteral(".2"));

  EXPECT_EQ(Structures->GetSystemStructure(QStringLiteral("LOCREG"))->Description()->DisplayNameCLDefault(),
            ResStrLang(2527, gstr_english));
  EXPECT_EQ(Structures->GetSystemStructure(QStringLiteral("DICSIGN"))->Description()->DisplayNameCLDefault(),
            QStringLiteral("Signaturtabelle"));
}

TEST_F(SystemStructures, LookupIgnoresLetterCase) {
  const TGClass_TableStructure* locreg = Structures->GetSystemStructure(QStringLiteral("locreg"));
  ASSERT_NE(locreg, nullptr);
  EXPECT_EQ(locreg->StructureDescriptor(), QStringLiteral("LOCREG"));
  EXPECT_EQ(Structures->GetSystemStructure(QStringLiteral("PRJMGR_braske"))->FieldDefs()->Count(), 15);
  EXPECT_EQ(Structures->GetSystemStructure(QStringLiteral("NOSUCHTABLE")), nullptr);
}

TEST_F(SystemStructures, ExtensionFieldsAreAppended) {
  auto locreg = TGClass_TableStructure::CreateRoot();
  Structures->GetSystemStructureWithExt(QStringLiteral("LOCREG"), *locreg);
  QStringList names = FieldNames(*locreg);
  ASSERT_EQ(names.size(), 15);
  EXPECT_EQ(names.first(), QStringLiteral("PRJ_ID"));
  EXPECT_EQ(names.mid(13), QStringList({"EPSG", "ProjectGUID"}));
  EXPECT_EQ(Structures->GetSystemStructure(QStringLiteral("LOCREG"))->FieldDefs()->Count(), 13)
      << "the stored structure is unchanged";

  auto adc = TGClass_TableStructure::CreateRoot();
  Structures->GetSystemStructureWithExt(QStringLiteral("ADCDATA"), *adc);
  names = FieldNames(*adc);
  EXPECT_EQ(names.size(), 11);
  EXPECT_EQ(names.last(), QStringLiteral("QUARLOGUID"));

  auto plain = TGClass_TableStructure::CreateRoot();
  Structures->GetSystemStructureWithExt(QStringLiteral("MESREG"), *plain);
  EXPECT_EQ(FieldNames(*plain).size(), 7);

  auto kept = TGClass_TableStructure::CreateRoot();
  kept->FieldDefs()->AddTextFieldDef(QStringLiteral("OWN"), 10);
  Structures->GetSystemStructureWithExt(QStringLiteral("LOCTYPES"), *kept);
  EXPECT_EQ(FieldNames(*kept), QStringList({"GEN_DESC", "GEN_NAME", "GEN_OPT", "GEN_VERS"}));
  auto none = TGClass_TableStructure::CreateRoot();
  none->FieldDefs()->AddTextFieldDef(QStringLiteral("OWN"), 10);
  Structures->GetSystemStructureWithExt(QStringLiteral("NOSUCH"), *none);
  EXPECT_EQ(FieldNames(*none), QStringList({"OWN"}));
}

// The option NoInputValidation is cleared on every creation and load of a field definition:
// the built-in fields start without it, so a load of the stored structures writes back the
// same bytes, and an empty record (which loads with the built-in structures) too.
TEST_F(SystemStructures, BuiltInFieldsStartWithoutNoInputValidationAndLoadStably) {
  const TGClass_FieldDef* korr =
      Structures->GetSystemStructure(QStringLiteral("GRAINAREOMETER"))->FieldDefs()->FindFieldDef(QStringLiteral("GAr_RKorr"));
  ASSERT_NE(korr, nullptr);
  EXPECT_EQ(korr->Field_Opt(), 0x84800u & ~FieldOpt::NoInputValidation);
  TGClass_TableStructures* all = Structures->GetTableStructures();
  for (int i = 0; i < all->Count(); ++i)
    for (int j = 0; j < all->Structure(i)->FieldDefs()->Count(); ++j)
      EXPECT_FALSE(all->Structure(i)->FieldDefs()->Field(j)->NoInputValidation())
          << all->Structure(i)->FieldDefs()->Field(j)->Field_Name().toStdString();

  const QByteArray stored = Structures->SaveQuarloClassToBytes();
  auto loaded = TGClass_SystemStructures::CreateRoot();
  loaded->LoadQuarloClassFromBytes(stored);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes().toHex().toStdString(), stored.toHex().toStdString());

  // An empty record of the class, as a header and the record tag only.
  auto empty = TGClass_SystemStructures::CreateRoot();
  const QByteArray record = QByteArray::fromHex("0100b903ff00ffff");
  TQuarloStream header;
  {
    TSWriter w(header);
    empty->WriteStreamHeader(w);
  }
  empty->LoadQuarloClassFromBytes(header.Bytes() + record);
  const QByteArray first = empty->SaveQuarloClassToBytes();
  auto again = TGClass_SystemStructures::CreateRoot();
  again->LoadQuarloClassFromBytes(first);
  EXPECT_EQ(again->SaveQuarloClassToBytes().toHex().toStdString(), first.toHex().toStdString());
}
