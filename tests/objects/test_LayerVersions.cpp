// The versions of a layer description: count, copy, taking over from another object, the
// first-description group and the version chosen for the regional export.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Each test builds an object with a register table of kind 18, one record per version, and a layer
// table of kind 19, then runs the version methods on it. Field index 2, INTV, holds the version
// number and ties the register to the layers. The methods name the same version in several forms:
// the number 1, the text 0001 or the table description SV_V0001. Temporary table sets hold the
// layers of one version per table.
class LayerVersions : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

TQuarloPtr<TGClass_QuarloObject> Sep3Object() {
  return MakeObject(QStringLiteral("ABDBSEP3"),
                    {{"S3SCHTIT", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE", "INTNEU", "INTBASIS"}},
                     {"S3SCHDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
}

// The column is looked up by name, but the index is used unchecked, so AName must be a field of
// the table.
QString Field(TGClass_Table* ATable, const TGClass_Record* ARecord, const char* AName) {
  return ARecord->GetValue(ATable->FindFieldIndex(QLatin1String(AName)));
}
}  // namespace

TEST_F(LayerVersions, CountAndFirstDescriptionGroup) {
  TQuarloPtr<TGClass_QuarloObject> object = Sep3Object();
  // An empty register still counts as one version, so a count of 1 does not prove that a register
  // record exists.
  EXPECT_EQ(object->LAYERS_GetSVVersionCount(), 1);
  TGClass_Table* reg = object->TABLES_TableNeeded(18);
  AddRow(reg, {{2, QStringLiteral("1")}, {3, QStringLiteral("erst")}});
  AddRow(reg, {{2, QStringLiteral("2")}, {3, QStringLiteral("GEOL")}});
  EXPECT_EQ(object->LAYERS_GetSVVersionCount(), 2);
  // The group is compared without regard to letter case: erst counts as ERST. A version missing
  // from the register, such as 9, gives false.
  EXPECT_TRUE(object->LAYERS_SEP3SchichtVersionIsERST(1));
  EXPECT_FALSE(object->LAYERS_SEP3SchichtVersionIsERST(2));
  EXPECT_FALSE(object->LAYERS_SEP3SchichtVersionIsERST(9));
  // In this object type the version name is the plain number, so SV_V0002 becomes 2 without its
  // padding. An unknown version gives an empty text.
  EXPECT_EQ(object->LAYERS_GetVersionNameBySVDesc(QStringLiteral("SV_V0002")), QStringLiteral("2"));
  EXPECT_EQ(object->LAYERS_GetVersionNameBySVDesc(QStringLiteral("SV_V0009")), QString());
}

TEST_F(LayerVersions, CopyingAVersion) {
  TQuarloPtr<TGClass_QuarloObject> object = Sep3Object();
  TGClass_Table* reg = object->TABLES_TableNeeded(18);
  AddRow(reg, {{2, QStringLiteral("1")}, {3, QStringLiteral("ERST")}, {4, QStringLiteral("1")}});
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  // LAYERS_CopyVersion returns the new version number and sets index to the position of the new
  // register record.
  int index = -1;
  // An empty version: a register record only.
  const qint32 copy = object->LAYERS_CopyVersion(1, index);
  ASSERT_NE(copy, -1);
  EXPECT_NE(copy, 1);
  EXPECT_EQ(index, 1);
  TGClass_Record* r = reg->GetRecord(1);
  // The copy is not a plain duplicate of the register record: the group ERST is cleared, so the
  // copy does not count as a first description too, and INTNEU becomes 2 although the source has
  // 1.
  EXPECT_EQ(Field(reg, r, "INTGRUPPE"), QString());
  EXPECT_EQ(Field(reg, r, "INTNEU"), QStringLiteral("2"));
  EXPECT_EQ(Field(reg, r, "INTBASIS"), QStringLiteral("0"));
  EXPECT_EQ(r->GetValueInt(2), copy);
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_LayerDescription, copy), nullptr);
  // An unknown source version gives -1 and also resets index, which still held 1 from the copy
  // before.
  EXPECT_EQ(object->LAYERS_CopyVersion(42, index), -1);
  EXPECT_EQ(index, -1);

  // A version with layers: the layers follow under the new number.
  TGClass_Table* layers = object->TTABS_FindTempTable(CatT_LayerDescription, 1);
  // Version 1 has had no layers so far, so its temporary table may not exist yet.
  if (!layers) layers = object->TTABS_AddTempTable(CatT_LayerDescription, 1, QString());
  ASSERT_NE(layers, nullptr);
  AddRow(layers, {{2, QStringLiteral("1")}, {3, QStringLiteral("2.5")}});
  const qint32 second = object->LAYERS_CopyVersion(1, index);
  TGClass_Table* copied = object->TTABS_FindTempTable(CatT_LayerDescription, second);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->RecordCount(), 1);
  // The version field of each copied layer must carry the new number, otherwise the layer would
  // still point to version 1; the depth is taken over as it is.
  EXPECT_EQ(copied->GetRecord(0)->GetValueInt(2), second);
  EXPECT_EQ(copied->GetRecord(0)->GetValue(3), QStringLiteral("2.5"));
}

TEST_F(LayerVersions, TakingAVersionOverTwiceReplacesIt) {
  TQuarloPtr<TGClass_QuarloObject> source = Sep3Object();
  AddRow(source->TABLES_TableNeeded(18), {{2, QStringLiteral("1")}, {3, QStringLiteral("GEOL")}});
  source->TTABS_CreateTempTableSet(CatT_LayerDescription);
  TQuarloPtr<TGClass_QuarloObject> object = Sep3Object();
  // The result tells what happened: 2 for a version newly added, 1 for one replaced, 0 when the
  // source has no such version.
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(source.get(), QStringLiteral("0001"), false), 2);
  TGClass_Table* reg = object->CATTABS_FindMasterTable(CatT_LayerDescription);
  ASSERT_NE(reg, nullptr);
  ASSERT_EQ(reg->RecordCount(), 1);
  // The number is kept to show that the second take-over reuses it, so references to the version
  // stay valid.
  const qint32 version = reg->GetRecord(0)->GetValueInt(2);
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(source.get(), QStringLiteral("0001"), false), 1);
  ASSERT_EQ(reg->RecordCount(), 1);
  EXPECT_EQ(reg->GetRecord(0)->GetValueInt(2), version);
  EXPECT_EQ(Field(reg, reg->GetRecord(0), "INTGRUPPE"), QStringLiteral("GEOL"));
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(source.get(), QStringLiteral("0007"), false), 0);

  TStringList remove;
  remove.Add(QStringLiteral("0001"));
  object->LAYERS_RemoveVersions(remove);
  EXPECT_EQ(reg->RecordCount(), 0);
}

TEST_F(LayerVersions, ExportVersionHasTheGreatestValue) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("LGRBSTV2"), {{"LGR2SVST", 18, {"LOCID", "RECID", "INTV", "A", "B", "C", "WERT:N"}},
                                              {"LGR2SVDT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
  TGClass_Table* reg = object->TABLES_TableNeeded(18);
  // Versions 2 and 3 tie with the value 3. The first of them in the register wins, hence SV_V0002
  // below.
  for (const auto& [version, value] : {std::pair{"1", "0"}, std::pair{"2", "3"}, std::pair{"3", "3"}})
    AddRow(reg, {{2, QLatin1String(version)}, {6, QLatin1String(value)}});
  EXPECT_EQ(object->LAYERS_GetBestLGRB2(), QStringLiteral("SV_V0002"));
}

TEST_F(LayerVersions, NamedVersionsAndVersionsFromAnotherObject) {
  // This object type has a NAME field in its register, so its versions go by that name and not by
  // their number.
  TQuarloPtr<TGClass_QuarloObject> named =
      MakeObject(QStringLiteral("BISBAY"), {{"BOBISTYP", 18, {"LOCID", "RECID", "INTV", "NAME"}},
                                            {"BOBISDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
  TGClass_Table* reg = named->TABLES_TableNeeded(18);
  AddRow(reg, {{2, QStringLiteral("3")}, {3, QStringLiteral("Field log")}});
  // Trailing blanks do not count in the comparison. The number 3 from the register is padded to
  // four places in the result.
  EXPECT_EQ(named->LAYERS_GetSVDescByVersionName(QStringLiteral("Field log  ")), QStringLiteral("SV_V0003"));
  EXPECT_EQ(named->LAYERS_GetSVDescByVersionName(QStringLiteral("other")), QString());
  EXPECT_EQ(named->LAYERS_GetVersionNameBySVDesc(QStringLiteral("SV_V0003")), QStringLiteral("Field log"));

  TQuarloPtr<TGClass_QuarloObject> source = Sep3Object();
  AddRow(source->TABLES_TableNeeded(18), {{2, QStringLiteral("1")}, {3, QStringLiteral("GEOL")}});
  source->TTABS_CreateTempTableSet(CatT_LayerDescription);
  TQuarloPtr<TGClass_QuarloObject> object = Sep3Object();
  // The result describes the version as it is numbered in the receiving object, which need not be
  // the number it had in the source. The number is therefore read back out of the text and
  // compared with the receiving register.
  const QString added = object->LAYERS_AddSourceVersion(source.get(), QStringLiteral("SV_V0001"));
  ASSERT_FALSE(added.isEmpty());
  TGClass_Table* own = object->CATTABS_FindMasterTable(CatT_LayerDescription);
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->RecordCount(), 1);
  EXPECT_EQ(Field(own, own->GetRecord(0), "INTGRUPPE"), QStringLiteral("GEOL"));
  EXPECT_EQ(TGClass_QuarloObject::CATTABS_GetTableVersion(added), own->GetRecord(0)->GetValueInt(2));
  // A version the source does not have gives an empty text.
  EXPECT_EQ(object->LAYERS_AddSourceVersion(source.get(), QStringLiteral("SV_V0009")), QString());
}
