// Table descriptions: options, derived properties, table-type texts, the move of the old
// display name and the stored form.
#include <gtest/gtest.h>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/Variant.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_TableDescription.h"

namespace {
// Each test gets a newly created root description in Desc, with the table classes registered and
// the string resources loaded beforehand.
class TableDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Desc = TGClass_TableDescription::CreateRoot();
  }
  TQuarloPtr<TGClass_TableDescription> Desc;
};
}  // namespace

TEST_F(TableDescription, InverseOptionsAndDerivedProperties) {
  EXPECT_TRUE(Desc->AllowDeleteRecord());
  // The option bit is stored inverted: a clear bit 6 means deleting is allowed, so a description
  // with no options set allows it, and passing false sets the bit, giving 64.
  Desc->SetAllowDeleteRecord(false);
  EXPECT_EQ(Desc->Tab_Opt(), 1u << 6);
  EXPECT_FALSE(Desc->AllowDeleteRecord());
  // Bit 7 works the same way for inserting and must leave bit 6 alone: 64 + 128 = 192.
  Desc->SetAllowInsertRecord(false);
  EXPECT_EQ(Desc->Tab_Opt(), (1u << 6) | (1u << 7));
  // This replaces the whole option word, so bits 6 and 7 are gone. The derived properties below
  // depend on the table type as well: with type 1 the same options no longer give a layer table
  // with components.
  Desc->SetTab_Opt((1u << 8) | (1u << 13));
  Desc->SetTab_Type(19);
  EXPECT_TRUE(Desc->CalculateLayerFromDepth());
  Desc->SetTab_Type(1);
  EXPECT_FALSE(Desc->IsLayerDataTableWithComponents());

  // Units and register type are separate answers: type 33 can have units yet has no register type.
  // 65535, the largest quint16, stands for a type outside the known ones and must give false and
  // mprt_Unknown.
  struct Case {
    quint16 Type;
    bool Units;
    TMesPointRegType Reg;
  } cases[] = {{1, true, mprt_LocReg}, {8, true, mprt_FilReg}, {9, true, mprt_PrbReg},
               {10, false, mprt_Unknown}, {31, true, mprt_FilReg}, {33, true, mprt_Unknown},
               {34, false, mprt_Unknown}, {64, false, mprt_Unknown}, {65535, false, mprt_Unknown}};
  for (const Case& c : cases) {
    Desc->SetTab_Type(c.Type);
    EXPECT_EQ(Desc->CanHaveUnits(), c.Units) << c.Type;
    EXPECT_EQ(Desc->GetInvTypeRegType(), c.Reg) << c.Type;
  }
}

// The type texts come out in German although the fixture sets UserLanguage to gstr_english, so the
// expected strings must not be translated. Types without a text, here 17 and 0, give an empty
// string.
TEST_F(TableDescription, TextsOfTypesAndInvestigationTypes) {
  EXPECT_EQ(TGClass_TableDescription::GetTabTypeAsString(1), QStringLiteral("Stammdatentabelle"));
  EXPECT_EQ(TGClass_TableDescription::GetTabTypeAsString(33),
            QStringLiteral("Dokumentbeschreibung Stammdaten -  Objektart (nur Objektarttyp Dokumente)"));
  EXPECT_EQ(TGClass_TableDescription::GetTabTypeAsString(15), QString::fromUtf8("Ausbau Spülung"));
  EXPECT_TRUE(TGClass_TableDescription::GetTabTypeAsString(17).isEmpty());
  EXPECT_TRUE(TGClass_TableDescription::GetTabTypeAsString(0).isEmpty());
  Desc->SetTab_InvestigationType(QStringLiteral("BO"));
  EXPECT_EQ(Desc->GetInvTypeDesc(), QStringLiteral("???"));
  EXPECT_EQ(Desc->CorrectInvType(), QStringLiteral("BO?"));
  Desc->SetTab_InvestigationType(QStringLiteral("BOHR"));
  EXPECT_EQ(Desc->GetInvTypeDesc(), QStringLiteral("BOH"));
}

TEST_F(TableDescription, GeometriesAndBlankVariants) {
  TGClass_TableExtOptions* ext = Desc->Tab_ExtOptions();
  ASSERT_NE(ext, nullptr);
  // A new description supports polygons and nothing else.
  EXPECT_EQ(ext->GetSupportedGeometries(), GeometryBit(gmPolygon));
  ext->TableExtOption_Geometry()->SetSupportsPoint(true);
  ext->TableExtOption_Geometry()->SetSupportsLine(true);
  ext->TableExtOption_Geometry()->SetSupportsMultiPoint(true);
  // Four distinct bits fill 0x0F, so the three setters added point, line and multipoint without
  // clearing the polygon bit.
  EXPECT_EQ(ext->GetSupportedGeometries(), 0x0F);
  // Unset, null and empty string count as blank. Zero and a single space are real values and must
  // not be treated as missing.
  EXPECT_TRUE(VarIsBlank(TVariant()));
  EXPECT_TRUE(VarIsBlank(TVariant::Null()));
  EXPECT_TRUE(VarIsBlank(TVariant(QString())));
  EXPECT_FALSE(VarIsBlank(TVariant(qint32(0))));
  EXPECT_FALSE(VarIsBlank(TVariant(QStringLiteral(" "))));
}

TEST_F(TableDescription, OldDisplayNameMovesOnceAndStoredFormRoundTrips) {
  Desc->SetTab_Desc(QStringLiteral("LOCHEAD"));
  Desc->SetTab_Name(QStringLiteral("Master data"));
  Desc->SetTab_Type(1);
  Desc->SetTab_Opt(1);
  Desc->SetTab_Language(2);
  Desc->Tab_ExtOptions()->TableExtOption_MainTab()->SetProjectNameField(QStringLiteral("PRJ_TITLE"));
  // Saving must happen before any display-name text exists, because loading such bytes is what
  // triggers the move of Tab_Name into the localized texts.
  const QByteArray old = Desc->SaveQuarloClassToBytes();  // no display-name texts yet
  auto loaded = TGClass_TableDescription::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(old));
  ASSERT_EQ(loaded->DisplayName_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(loaded->DisplayNameCLDefault(), QStringLiteral("Master data"));
  EXPECT_EQ(loaded->DisplayNameDesc(), QStringLiteral("Master data [LOCHEAD]"));
  // The move copies the name; Tab_Name keeps its value.
  EXPECT_EQ(loaded->Tab_Name(), QStringLiteral("Master data"));
  const QByteArray moved = loaded->SaveQuarloClassToBytes();
  auto again = TGClass_TableDescription::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(moved));
  // Still 1 and not 2: loading bytes that already hold the text must not add it again.
  EXPECT_EQ(again->DisplayName_LocalizeStrings()->Count(), 1);
  // Comparing the bytes also covers fields that have no check of their own here, and needs saving
  // to give the same output for the same content.
  EXPECT_EQ(again->SaveQuarloClassToBytes(), moved);
  EXPECT_EQ(again->Tab_ExtOptions()->TableExtOption_MainTab()->ProjectNameField(), QStringLiteral("PRJ_TITLE"));
  EXPECT_EQ(again->Tab_Language(), 2);
  EXPECT_TRUE(again->IsMainTab());
}

namespace {
// An owner with a shared definitions cache.
class TCacheOwner : public TGClass_QuarloCollection, public IQuarloObjectTypeDefinitionsCache {
  QUARLO_CLASS(TCacheOwner, TGClass_QuarloCollection)
 public:
  // Counts the clear requests, which is the only effect of the cache that the test observes. The
  // other two interface methods are stubs that return nullptr.
  int Cleared = 0;
  void ClearObjectTypeDefinitionsCache() override { ++Cleared; }
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions*, quint8,
                                                                   QString&) override {
    return nullptr;
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString&) override { return nullptr; }

 protected:
  TCacheOwner() = default;
};
}  // namespace

TEST_F(TableDescription, DescriptorDuplicateRefreshesTheOwnersCache) {
  auto alone = TGClass_TableDescription::CreateRoot();
  EXPECT_FALSE(alone->DescriptorDuplicate());
  auto owner = TCacheOwner::CreateRoot();
  // The plain collection in between is not a cache, so the description has to look past its direct
  // owner to reach the one that is.
  TG_Quarlo* middle = owner->AddClassToCollection(TGClass_QuarloCollection::StaticClass());
  middle->AddClassToCollection(TGClass_TableDescription::StaticClass());
  auto* desc = ItemAs<TGClass_TableDescription>(middle, 0);
  ASSERT_NE(desc, nullptr);
  EXPECT_FALSE(desc->DescriptorDuplicate());
  // DescriptorDuplicate returns false with and without a cache owner, so only this counter shows
  // that the cache was reached, and exactly once.
  EXPECT_EQ(owner->Cleared, 1);
}
