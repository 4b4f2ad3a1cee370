// Sounding filters, document structure trees and method catalogues of earlier versions, read
// from the fixtures that make_fixtures.py wrote.
#include <gtest/gtest.h>

#include "LegacyFixtures.h"
#include "legacy/Quarlo.LegacyDocumentTrees.h"
#include "legacy/Quarlo.LegacyFilters.h"
#include "legacy/Quarlo.LegacyMeasurements.h"

using namespace legacytest;

namespace {

// Each test loads one fixture through LoadFixture, which checks the header and the root class, and
// then walks the objects below the root. Pointers and counts are asserted before they are used, so
// a damaged load stops the test instead of dereferencing null. The expected texts and numbers are
// those stored in the fixtures, so a change to either side must be made in both.
class LegacyFiltersAndTrees : public LegacyFixtureTest {};

TEST_F(LegacyFiltersAndTrees, SoundingFiltersReadTheirColumnsAndAReductionOf0As1) {
  auto filters = LoadFixture<TSVO_SONFltrs>("sonifltr_hi1.sys", "Quarlo-SONFLT");
  ASSERT_TRUE(filters);
  ASSERT_EQ(filters->Count(), 2);
  const auto* cpt = filters->AtAs<TSVO_SONFltr>(0);
  ASSERT_TRUE(cpt);
  EXPECT_EQ(cpt->Descriptor, QStringLiteral("CPT"));
  EXPECT_EQ(cpt->DisplayName, QStringLiteral("Filter CPT"));
  EXPECT_TRUE(cpt->IsZodEzed);
  EXPECT_EQ(cpt->ColNumb, 4);
  EXPECT_EQ(cpt->DecChar, ',');
  EXPECT_EQ(cpt->DefRedukF, 1) << "0 reads 1";
  // Index 15 is read to show that the later columns arrive too, not just the first ones.
  EXPECT_EQ(cpt->DecV[15], 15);
  EXPECT_EQ(cpt->SeriesName[15], QStringLiteral("S15"));
  EXPECT_EQ(filters->AtAs<TSVO_SONFltr>(1)->DefRedukF, 5);
  // A successful load leaves the low version of the file in the shared identification record, here
  // 1.
  EXPECT_EQ(LegacyStmIdf(u"Quarlo-SONFLT").STM_LVLo, 1);
}

TEST_F(LegacyFiltersAndTrees, DocumentTreesFindTheirRootChildrenAndNextNumber) {
  auto tree = LoadFixture<TADCDocumentTree>("adcstruc_hi2.adc", "Quarlo-ADCSTRUC");
  ASSERT_TRUE(tree && tree->TreeEntries);
  ASSERT_NE(tree->GetRootEntry(), nullptr);
  EXPECT_EQ(tree->GetRootEntry()->EntryName, QStringLiteral("Database"));
  EXPECT_EQ(tree->GetRootEntry()->EntryType, AdcTet_Database);
  // The tree has four entries, yet the next number is 6: it is not simply the count plus one.
  EXPECT_EQ(tree->TreeEntries->GetNextID(), 6u);
  {
    // This list only borrows the entries; it ends with the block, and the tree is used again
    // afterwards.
    TADCSortIDTreeEntries children(false);
    tree->GetSortedChildEntries(1, children);
    ASSERT_EQ(children.Count(), 2);
    EXPECT_EQ(children.AtAs<TADCTreeEntry>(0)->EntryName, QStringLiteral("Plans")) << "by SortID";
    EXPECT_EQ(children.AtAs<TADCTreeEntry>(1)->EntryName, QStringLiteral("Reports"));
    // A second pass adds nothing and frees nothing (the entries stay the tree's).
    tree->GetSortedChildEntries(1, children);
    EXPECT_EQ(children.Count(), 2);
  }
  EXPECT_EQ(tree->TreeEntries->Count(), 4);
  TADCSortedTreeEntries empty(false);
  // With no entries the numbering starts at 1.
  EXPECT_EQ(empty.GetNextID(), 1u);
  // A tree made in memory has its entry list at once, without duplicates, but no root entry until
  // one is added.
  TADCDocumentTree created;
  ASSERT_TRUE(created.TreeEntries);
  EXPECT_FALSE(created.TreeEntries->AllowDups());
  EXPECT_EQ(created.GetRootEntry(), nullptr);
}

TEST_F(LegacyFiltersAndTrees, MethodCataloguesReadTheirDataTypesAndMethods) {
  auto catalogue = LoadFixture<TIVO_Methoden>("methoden_hi1.sys", "Quarlo20-Methoden");
  ASSERT_TRUE(catalogue && catalogue->Methoden);
  ASSERT_EQ(catalogue->Methoden->Count(), 2);
  const auto* gw = catalogue->Methoden->AtAs<TIVO_DatTypMethoden>(0);
  // The catalogue nests two levels: data types, each with its own list of methods.
  ASSERT_TRUE(gw && gw->DTMethoden);
  EXPECT_EQ(gw->DatTypDesc, QStringLiteral("GW")) << "a short text of its length byte";
  ASSERT_EQ(gw->DTMethoden->Count(), 2);
  // The second method is checked, which is reached only if the first was read to its exact end.
  const auto* pipette = gw->DTMethoden->AtAs<TIVO_Methode>(1);
  EXPECT_EQ(pipette->MethodId, 2);
  EXPECT_EQ(pipette->Name, QStringLiteral("Pipette"));
  EXPECT_EQ(pipette->DIN, QStringLiteral("DIN 18123"));
  EXPECT_EQ(pipette->ISO_Norm, QStringLiteral("ISO 2"));
  EXPECT_EQ(catalogue->Methoden->AtAs<TIVO_DatTypMethoden>(1)->DatTypDesc, QStringLiteral("KORN"))
      << "a descriptor padded with zeros";
}

}  // namespace
