// The operations of the object query that link it with the rest of the system: the stored
// result of a graphic frame per object, the move of an object group to another project,
// the SEP export test and the new label of a result object after its object changed.
#include <gtest/gtest.h>

#include "QueryTestSupport.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_Databases.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
// Two tests set objects that live outside the test itself: the application instance and the list
// of SEP filters. Both are freed after each test, also where neither was made, so no test starts
// with the filters or the application of another.
class QueryObjectLinks : public QueryTest {
 protected:
  void TearDown() override {
    FreeSEPFiltersInstance();
    FreeQuarloApplicationInstance();
  }
};

TEST_F(QueryObjectLinks, AFrameGetsTheStoredResultOfItsObjectSelected) {
  auto q = TGClass_GQQuery::CreateRoot();
  TGClass_GQSingleQuery* s = q->SingleQueries()->AddQuery();
  // The stored result is kept under the object type and the identifier together. The last step of
  // this test asks for the same identifier as a location and gets nothing.
  TLoadedSingleQueryResult* stored = s->LoadedResults.Add(tmofot_mespoint, QStringLiteral("P000010001GW1001"));
  TGClass_FieldDefs* f = stored->ResultTable()->TableStructure()->FieldDefs();
  f->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  f->AddTextFieldDef(QStringLiteral("SOIL"), 10);
  // Each condition removes a different row. The preselection "gravel" leaves depths 1 and 3, the
  // selection $DEPTH$>1 leaves 2 and 3, so depth 3 alone passes both. If one of them were skipped,
  // two rows would come back.
  for (const auto& [depth, soil] : QList<std::pair<const char*, const char*>>{{"1", "G"}, {"2", "S"}, {"3", "G"}}) {
    TGClass_Record* r = stored->ResultTable()->AppendRecord();
    r->SetValue(0, QString::fromLatin1(depth));
    r->SetValue(1, QString::fromLatin1(soil));
  }
  auto pre = TGClass_PreSelection::CreateRoot();
  pre->Selectors()->AddSelector(QStringLiteral("gravel"), QStringLiteral("$SOIL$='G'"));
  auto table = TGClass_Table::CreateRoot();
  // The target table starts with a field of its own. Two fields afterwards, DEPTH and SOIL, show
  // that the call replaces the structure and does not append to it.
  table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("OLD"), 5);
  s->GetActFrameResult(tmofot_mespoint, QStringLiteral("P000010001GW1001"), pre.get(), QStringLiteral("$DEPTH$>1"), 0,
                       table.get());
  ASSERT_EQ(table->TableStructure()->FieldDefs()->Count(), 2);
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("3"));
  // A selection that cannot be read is ignored; another object has no stored result.
  s->GetActFrameResult(tmofot_mespoint, QStringLiteral("P000010001GW1001"), nullptr, QStringLiteral("$DEPTH$ >"), 0,
                       table.get());
  // All three stored rows are back, since neither a preselection nor a readable selection limits
  // them. The row from the first call must be gone, or there would be four.
  EXPECT_EQ(table->RecordCount(), 3);
  s->GetActFrameResult(tmofot_location, QStringLiteral("P000010001GW1001"), nullptr, QString(), 0, table.get());
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), 0);
}

TEST_F(QueryObjectLinks, AnObjectGroupMovesToAnotherProject) {
  CreateQuarloApplicationInstance();
  auto q = TGClass_GQQuery::CreateRoot();
  // This call has no check of its own: it must come back without failing although the result holds
  // no project to change.
  q->ChangeGroupProjectParams(QStringLiteral("DB2"), QStringLiteral("NEW001"));  // no project: nothing
  auto p = TGClass_ProjectParams::CreateRoot();
  p->SetPrjID(QStringLiteral("P00001"));
  p->SetPrjDatabaseName(QStringLiteral("DB1"));
  q->QueryResult()->CheckAddProject(p.get());
  q->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00001"), 12, QStringLiteral("A"));
  q->QueryResult()->Objects()->AddMesPointObject(QStringLiteral("P000010012GW1001"), QStringLiteral("B"));
  q->ChangeGroupProjectParams(QStringLiteral("DB2"), QStringLiteral("NEW001"));
  auto* moved = ItemAs<TGClass_ProjectParams>(q->QueryResult()->Projects(), 0);
  EXPECT_EQ(moved->PrjID(), QStringLiteral("NEW001"));
  EXPECT_EQ(moved->PrjDatabaseName(), QStringLiteral("DB2"));
  EXPECT_EQ(q->ObjectAt(0)->ObjectIdent(), QStringLiteral("NEW0010012???000"));
  // Both look-ups use the new project id, so they fail if the move changes the project entry but
  // leaves the objects, or the way they are found, at the old id.
  EXPECT_NE(q->QueryResult()->Objects()->FindLocationObject(QStringLiteral("NEW001"), 12), nullptr);
  EXPECT_NE(q->QueryResult()->Objects()->FindMesPointObject(QStringLiteral("NEW0010012GW1001")), nullptr);
}

TEST_F(QueryObjectLinks, SEPExportNeedsAFilterOfTheObjectType) {
  auto q = TGClass_GQQuery::CreateRoot();
  EXPECT_TRUE(q->CanSEPExport());  // not an object-type query
  q->SetQueryType(gqgqt_LocTypes);
  q->ObjectDescriptor = QStringLiteral("BOHRUNG");
  EXPECT_FALSE(q->CanSEPExport());  // no filters loaded
  auto filters = std::make_unique<TSVO_SEPFltrs>();
  // The first filter is written in lower case and the query asks for BOHRUNG, so the match must
  // ignore case. The second one is loaded to show that ABDBSEP3 is refused although a filter for
  // it exists.
  for (const char* desc : {"bohrung", "ABDBSEP3"}) {
    auto f = std::make_unique<TSVO_SEPFltr>();
    f->HeadDesc = QString::fromLatin1(desc);
    // The unique pointer gives up the filter here, so from this line on the list has to own it.
    filters->Insert(f.release());
  }
  SetSEPFiltersInstance(std::move(filters));
  EXPECT_TRUE(q->CanSEPExport());
  q->ObjectDescriptor = QStringLiteral("abdbsep3");
  EXPECT_FALSE(q->CanSEPExport());
  q->ObjectDescriptor = QStringLiteral("PEGEL");
  EXPECT_FALSE(q->CanSEPExport());
}

TEST_F(QueryObjectLinks, AChangedObjectGetsItsNewLabel) {
  auto q = TGClass_GQQuery::CreateRoot();
  TGClass_GQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryName(QStringLiteral("Wells"));
  // A visual is a field and the text that follows its value. With the two below, the label reads
  // P00001 + "/" + 12 + one space; the number comes without leading zeros, and the visual without
  // a field adds nothing.
  s->Visuals()->AddVisual(QStringLiteral("LOCREG.PRJ_ID"), QStringLiteral("/"));
  s->Visuals()->AddVisual(QStringLiteral("LOCREG.LOCID"), QStringLiteral(" "));
  s->Visuals()->AddVisual(QString());
  TGClass_GQResultObject* o = q->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00001"), 12, QStringLiteral("old"));
  auto object = TGClass_QuarloObject::CreateRoot();
  // Starting with true makes the first check count: the call has to set the flag to false itself
  // and may not just leave it alone.
  bool founded = true;
  // Without the single query that found it: nothing.
  EXPECT_EQ(q->GetChangedObjectName(o, object.get(), founded), QString());
  EXPECT_FALSE(founded);
  o->SourceQueryName = QStringLiteral("Wells");
  // The object passed in was created empty, so the project id and the number in the label come
  // from the result object.
  EXPECT_EQ(q->GetChangedObjectName(o, object.get(), founded), QStringLiteral("P00001/12 "));
  EXPECT_TRUE(founded);
  // A field the object does not have adds only its extension.
  s->Visuals()->AddVisual(QStringLiteral("LOCREG.NOSUCHFIELD"), QStringLiteral("!"));
  EXPECT_EQ(q->GetChangedObjectName(o, object.get(), founded), QStringLiteral("P00001/12 !"));
}
}  // namespace
