// The data routes of the report-table element over the objects of its frame: the object
// chosen by MFrameObjIndex, page breaks between objects with rows, the object's own INVID for
// "->INVREP", the location groups of an object-identifier query.
#include <gtest/gtest.h>

#include "../../objects/ObjectFixture.h"
#include "ReportTestFrame.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"

namespace {

using reporttest::TGClass_ReportTestFrame;

// A report whose objects each give one line naming the object and its measuring points
// (none for the objects named in NoRows); the identifier query answers Identifiers.
class TGClass_RouteReport : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_RouteReport, TGClass_DrawReport)
 public:
  // This is the answer of InMultiObjectFrame. With false the tests expect object 1 alone, whatever
  // index the data source holds.
  bool MultiFrame = true;
  // Gathers one entry per BuildObjectGReport call, in call order. Nothing empties it between two
  // Collect calls, so a test clears it before collecting again.
  QStringList Seen;
  QList<quint32> NoRows;
  QStringList Identifiers;
  QStringList LoadedLocations;
  std::vector<TQuarloPtr<TGClass_QuarloObject>> Locations;
  TQuarloPtr<TGClass_GReport> Collect() { return CollectFrameGReport(); }

 protected:
  TGClass_RouteReport() = default;
  bool InMultiObjectFrame() const override { return MultiFrame; }
  TQuarloPtr<TGClass_GReport> BuildObjectGReport(TGClass_QuarloObject* AObject, const QStringList& AList) override {
    // The form is object number, colon, then the list joined by commas: object 2 with an empty
    // list gives "2:".
    const QString seen = QString::number(AObject->ObjectID()) + u':' + AList.join(u',');
    Seen << seen;
    auto grid = TGClass_GReport::CreateRoot();
    TGClass_GReportCells* cells = grid->Columns()->AddColumn()->Cells();
    // Seen is filled before this check, so an object in NoRows still counts as visited. Its grid
    // has a column but no cell.
    if (!NoRows.contains(AObject->ObjectID())) cells->AddCell()->SetCellText(seen);
    return grid;
  }
  QStringList FrameObjectIdentifiers(qint32, const QString&) override { return Identifiers; }
  TG_Quarlo* DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID) override {
    LoadedLocations << APrjID + u'/' + QString::number(ALocID);
    // The new object takes ALocID as its number, which is why location 7 later shows up as "7:" in
    // Seen. Locations owns the object, so the raw pointer returned below stays valid after the
    // call.
    Locations.push_back(objectfixture::MakeObject(QStringLiteral("B"), {{"SMP", 9, {"INVID"}, "PRB"}}, APrjID,
                                                  quint32(ALocID)));
    return Locations.back().get();
  }
};

class ReportRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectClasses();
    RegisterObjectDataClasses();
    RegisterGraphicReportClasses();
    RegisterQuarloClassTable({{TGClass_ReportTestFrame::StaticClass(), QuarloNoForms, TGClass_ReportTestFrame::ClassID},
                              {TGClass_RouteReport::StaticClass(), QuarloNoForms, 60933}});
    frame = TGClass_ReportTestFrame::CreateRoot();
    element = TGClass_RouteReport::CreateRoot();
    // Collect reaches the frame's objects through this parent. Without it the element would have
    // no objects 1 to 5 to report on.
    element->ParentQuarlo = frame.get();
    for (quint32 n = 1; n <= 5; ++n) frame->AddObject(n);
    source()->SetDataSource(QStringLiteral("SMP"));
  }
  TGClass_ReportDataSource* source() const { return element->Report()->ReportDataSource(); }
  // Flattens column 0 to one string per line, so that a whole grid compares with a plain list. A
  // page break becomes "<page>", a line without a cell a null string, and a null grid an empty
  // list.
  QStringList Lines(TGClass_GReport* AGrid) const {
    QStringList out;
    for (int l = 0; AGrid && l < AGrid->LineCount(); ++l) {
      const TGClass_GReportCell* cell = AGrid->ColumnCells(0)->Cell(l);
      out << (cell ? (cell->CellType() == rpct_NewPage ? QStringLiteral("<page>") : cell->CellText()) : QString());
    }
    return out;
  }
  // Declared before the element, so it is destroyed after it and the element's raw parent pointer
  // never outlives the frame.
  TQuarloPtr<TGClass_ReportTestFrame> frame;
  TQuarloPtr<TGClass_RouteReport> element;
};

// The index counts from 1, so 2 picks object 2. The value 0 picks no single object and lets all
// five contribute.
TEST_F(ReportRoutes, OnlyTheObjectAtMFrameObjIndexContributes) {
  source()->SetMFrameObjIndex(2);
  TQuarloPtr<TGClass_GReport> grid = element->Collect();
  EXPECT_EQ(element->Seen, QStringList{QStringLiteral("2:")});
  EXPECT_EQ(Lines(grid.get()), QStringList{QStringLiteral("2:")});
  source()->SetMFrameObjIndex(0);
  element->Seen.clear();
  element->Collect();
  EXPECT_EQ(element->Seen.size(), 5);
  // Outside a multi-object frame only the first object counts.
  element->MultiFrame = false;
  // The index is still 0 here, which gave five objects a moment ago, so the single entry comes
  // from MultiFrame alone.
  element->Seen.clear();
  element->Collect();
  EXPECT_EQ(element->Seen, QStringList{QStringLiteral("1:")});
}

TEST_F(ReportRoutes, PageBreaksStandBetweenObjectsWithRows) {
  // Objects 1, 3 and 5 keep their rows. Three objects with rows need two breaks: an empty one adds
  // no second break, and none stands before the first or after the last.
  element->NoRows = {2, 4};
  for (bool breaks : {false, true}) {
    source()->SetPageBreakOnNewObject(breaks);
    element->Seen.clear();
    TQuarloPtr<TGClass_GReport> grid = element->Collect();
    const QStringList expected = breaks ? QStringList{"1:", "<page>", "3:", "<page>", "5:"}
                                        : QStringList{"1:", "3:", "5:"};
    EXPECT_EQ(Lines(grid.get()), expected) << breaks;
  }
}

TEST_F(ReportRoutes, AnObjectWithoutMeasuringPointsIsItsOwnForINVREP) {
  source()->SetDataSource(QStringLiteral("->INVREP"));
  element->Report()->SetReportType(grfrp_basic);
  source()->SetMFrameObjIndex(3);
  element->Collect();
  // The identifier is the project P00012 followed by the location number in four digits, 0003 for
  // object 3.
  EXPECT_EQ(element->Seen, QStringList{QStringLiteral("3:P000120003")});
  // Report type and index stay as they were, so the data source alone explains the empty list.
  source()->SetDataSource(QStringLiteral("->LOCREP"));
  element->Seen.clear();
  element->Collect();
  EXPECT_EQ(element->Seen, QStringList{QStringLiteral("3:")}) << "only for ->INVREP";
  // Outside a multi-object frame the fallback does not apply.
  source()->SetDataSource(QStringLiteral("->INVREP"));
  // The index is still 3, yet object 1 is expected, and with an empty list.
  element->MultiFrame = false;
  element->Seen.clear();
  element->Collect();
  EXPECT_EQ(element->Seen, QStringList{QStringLiteral("1:")});
}

// The first six characters name the project and the next four the location, so "P00012000700P001"
// belongs to location 7 of P00012. Only neighbours with the same location share a group: in the
// third case the A and B of location 1 stay apart because location 2 comes between them.
TEST(ReportIdentifierGroups, IdentifiersGroupByTheirLocation) {
  struct {
    const char* Name;
    QStringList Ids;
    QList<QStringList> Groups;
  } cases[] = {
      {"two of one location, one of another, one too short",
       {"P00012000700P001", "P00012000700P002", "P00012000800P001", "P01"},
       {{"P00012000700P001", "P00012000700P002"}, {"P00012000800P001"}}},
      {"a location number 0 or no number is dropped", {"P000120000", "P00012ABCD", "P000120009"}, {{"P000120009"}}},
      {"the order of the result decides the groups",
       {"P000120001A", "P000120002A", "P000120001B"},
       {{"P000120001A"}, {"P000120002A"}, {"P000120001B"}}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupIdentifiersByLocation(c.Ids), c.Groups) << c.Name;
}

TEST_F(ReportRoutes, TheIdentifierQueryLoadsEachLocationGroupOnce) {
  source()->SetMFrameObjIndex(1);
  // The first two share location 7, the third names location 8, and "P01" is too short to name
  // one. So two loads are expected from four identifiers, and Seen holds 7 and 8 rather than any
  // of the frame's own objects 1 to 5.
  element->Identifiers = {"P00012000700P001", "P00012000700P002", "P00012000800P001", "P01"};
  TQuarloPtr<TGClass_GReport> grid = element->Collect();
  EXPECT_EQ(element->LoadedLocations, (QStringList{"P00012/7", "P00012/8"}));
  EXPECT_EQ(element->Seen, (QStringList{"7:P00012000700P001,P00012000700P002", "8:P00012000800P001"}));
  EXPECT_EQ(Lines(grid.get()).size(), 2);
}

}  // namespace
