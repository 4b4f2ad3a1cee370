// The graphic attribute definition takes its object type from object-type definitions through
// the look-up installed over them.
#include <gtest/gtest.h>

#include "graphics/elements/GraphicElementClasses.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectmodel/TG_StringResources.h"
#include "service/AttributeObjectTypes.h"
#include "tables/TG_TableDescription.h"

namespace {

class AttributeObjectTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    RegisterGraphicElementClasses();
    LoadAllStringResources();
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  }
  void TearDown() override { SetAttributeObjectTypes(nullptr); }
  TGClass_TableStructure* Table(const char* desc, quint16 type, quint32 options) {
    TGClass_TableStructure* s = Defs->AddCoreTableStructure(QLatin1String(desc));
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Opt(options);
    return s;
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
};

TEST_F(AttributeObjectTypes, TheDefinitionTakesTheTablesOfType25OfTheObjectType) {
  Table("LINEA", 25, 2);
  Table("OTHER", 1, 2);  // not an attribute table
  Table("POLYA", 25, 1);
  Table("LINEB", 25, 2);  // the last of a kind wins
  Table("SKIPPED", 25, 3);
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("GRFATTR"));
  t->SetDisplayNamePlain(QStringLiteral("Map attributes"));
  t->SetOptions(32);
  for (const char* name : {"LINEA", "OTHER", "POLYA", "LINEB", "SKIPPED"}) t->AddCoreTableDescriptor(QLatin1String(name));
  Defs->ObjectTypes()->AddObjectType(QStringLiteral("EMPTY"));

  TObjectTypeAttributeLookUp lookUp(*Defs);
  SetAttributeObjectTypes(&lookUp);
  auto attributes = TGClass_GraphicAttributes::CreateRoot();
  EXPECT_FALSE(attributes->SetNewLTPDescriptor(QStringLiteral("UNKNOWN")));
  EXPECT_FALSE(attributes->Defined()) << "an unknown descriptor changes nothing";

  ASSERT_TRUE(attributes->SetNewLTPDescriptor(QStringLiteral("GRFATTR")));
  EXPECT_TRUE(attributes->Defined());
  EXPECT_EQ(attributes->ObjectTypeDescription()->Descriptor(), QStringLiteral("GRFATTR"));
  EXPECT_EQ(attributes->ObjectTypeDescription()->DisplayName(), QStringLiteral("Map attributes"));
  EXPECT_EQ(attributes->ObjectTypeDescription()->Options(), 32u);
  EXPECT_EQ(attributes->LineAttributes()->StructureDescriptor(), QStringLiteral("LINEB"));
  EXPECT_EQ(attributes->PolylineAttributes()->StructureDescriptor(), QStringLiteral("POLYA"));

  // An object type without attribute tables: defined, with two empty structures.
  ASSERT_TRUE(attributes->SetNewLTPDescriptor(QStringLiteral("EMPTY")));
  EXPECT_TRUE(attributes->Defined());
  auto blank = TGClass_TableStructure::CreateRoot();
  EXPECT_EQ(attributes->LineAttributes()->StructureDescriptor(), blank->StructureDescriptor());
  EXPECT_EQ(attributes->PolylineAttributes()->StructureDescriptor(), blank->StructureDescriptor());
}

}  // namespace
