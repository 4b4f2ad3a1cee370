// Query definition parts: field lists and ORDER BY texts (with the name rule for what
// goes into SQL), table tests, order flags, select lists, the template's defaults and the
// names of result-field lists.
#include <gtest/gtest.h>

#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_QueryParts.h"

// Stands in for the frame query list of a later library (the committed tables know its name
// under 520): a template below it is in a graphic.
class TGClass_GQFrameQueries : public TG_Quarlo {
  // The template is a child property, so frame->Template() returns one that has this class as its
  // parent, which is what IsInGraphic() looks for.
  QUARLO_CLASS(TGClass_GQFrameQueries, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Template, TGClass_GQTemplateDef))
 protected:
  TGClass_GQFrameQueries() = default;
};

namespace {
class QueryParts : public ::testing::Test {
 protected:
  // The tests compare English texts such as "not defined", so the language is fixed here.
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};
}  // namespace

TEST_F(QueryParts, VisualsGiveFieldListAndOrderBy) {
  TQuarloPtr<TGClass_GQVisuals> v = TGClass_GQVisuals::CreateRoot();
  v->AddVisual(QStringLiteral("T.A"));
  v->AddVisual(QStringLiteral("T.B"), QString(), gqvs_DescSort);
  v->AddVisual(QStringLiteral("T.C"), QStringLiteral(" (m)"), gqvs_NoSort);
  v->AddVisual();
  // T.A is sorted ascending by default and gets no suffix. T.C is unsorted and so missing here,
  // but it is in the field list below. The visual without a name appears in neither.
  EXPECT_EQ(v->GetOrderBy(), QStringLiteral("T.A, T.B DESC"));
  EXPECT_EQ(v->GetFieldList(), QStringLiteral("T.A, T.B, T.C"));
  // The list restricts the fields and ignores letter case, so "t.b" finds T.B. Naming T.C does not
  // help, because it is unsorted.
  EXPECT_EQ(v->GetOrderBy(QStringList{QStringLiteral("t.b"), QStringLiteral("T.C")}), QStringLiteral("T.B DESC"));
  QStringList select{QStringLiteral("T.A")};
  // Visuals are appended without looking for duplicates, so T.A is there twice afterwards. Orders
  // and result fields skip a name that is already in the list.
  v->AddToSelectList(select);
  EXPECT_EQ(select, (QStringList{QStringLiteral("T.A"), QStringLiteral("T.A"), QStringLiteral("T.B"), QStringLiteral("T.C")}));
  EXPECT_EQ(ItemAs<TGClass_GQVisual>(v.get(), 2)->GetUserClassName(), QStringLiteral("T.C (m)"));
  EXPECT_EQ(ItemAs<TGClass_GQVisual>(v.get(), 3)->GetUserClassName(), QStringLiteral("not defined"));
  // The empty visual has the normal ascending sort, so its missing name alone keeps it out of the
  // ORDER BY text.
  EXPECT_EQ(ItemAs<TGClass_GQVisual>(v.get(), 3)->SortType(), gqvs_AscSort);
  EXPECT_EQ(ItemAs<TGClass_GQVisual>(v.get(), 1)->GetImageIndex(), 255);
  EXPECT_EQ(ItemAs<TGClass_GQVisual>(v.get(), 2)->GetImageIndex(), 155);
}

TEST_F(QueryParts, NamesGoingIntoSQLMustBeSQLNames) {
  // Accepted is a plain name or two names joined by one dot, each made of letters, digits and
  // underscores and not starting with a digit. "loc_2.x_1" passes, "A.B.C" has one dot too many,
  // and "T." lacks its second name.
  struct Case {
    const char* Name;
    bool Accepted;
  } cases[] = {{"DEPTH", true},         {"T.DEPTH", true},        {"loc_2.x_1", true},
               {"T.A DESC", false},     {"T.A;DROP TABLE X", false}, {"A.B.C", false},
               {".A", false},           {"T.", false},            {"T.A--", false},
               {"(SELECT 1)", false},   {"T.\"A\"", false},       {"1A", false}};
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.Name);
    const quint16 expected = c.Accepted ? 0 : 30041;
    TQuarloPtr<TGClass_GQVisuals> v = TGClass_GQVisuals::CreateRoot();
    v->AddVisual(name);
    // The names end up in the SQL text itself, so each method that hands them out has to refuse a
    // bad one. The loop therefore tries all of them with the same name.
    EXPECT_EQ(ErrorOf([&] { v->GetOrderBy(); }), expected) << c.Name;
    EXPECT_EQ(ErrorOf([&] { v->GetFieldList(); }), expected) << c.Name;
    QStringList list;
    EXPECT_EQ(ErrorOf([&] { v->AddToSelectList(list); }), expected) << c.Name;
    TQuarloPtr<TGClass_GQOrders> o = TGClass_GQOrders::CreateRoot();
    o->AddOrder(name);
    EXPECT_EQ(ErrorOf([&] { o->GetOrderBy(false); }), expected) << c.Name;
    // An accepted name is in the list by now, and the orders would skip it as already present.
    list.clear();
    EXPECT_EQ(ErrorOf([&] { o->AddToSelectList(true, list); }), expected) << c.Name;
    TQuarloPtr<TGClass_GQResultFields> r = TGClass_GQResultFields::CreateRoot();
    r->AddResultField(name);
    list.clear();
    EXPECT_EQ(ErrorOf([&] { r->AddToSelectList(list); }), expected) << c.Name;
  }
  // An unsorted visual still reaches the field list and is checked there.
  TQuarloPtr<TGClass_GQVisuals> v = TGClass_GQVisuals::CreateRoot();
  v->AddVisual(QStringLiteral("T.A) UNION SELECT"), QString(), gqvs_NoSort);
  // The unsorted visual is left out before its name is checked, so ORDER BY raises no error.
  EXPECT_EQ(ErrorOf([&] { v->GetOrderBy(); }), 0);
  EXPECT_EQ(ErrorOf([&] { v->GetFieldList(); }), 30041);
}

TEST_F(QueryParts, OrdersFollowTheirFlags) {
  TQuarloPtr<TGClass_GQOrders> o = TGClass_GQOrders::CreateRoot();
  TGClass_GQOrder* a = o->AddOrder(QStringLiteral("T.A"));
  TGClass_GQOrder* b = o->AddOrder(QStringLiteral("T.B"));
  o->AddOrder();
  EXPECT_TRUE(a->UseQOM());
  EXPECT_TRUE(a->UseDB());
  EXPECT_EQ(a->SortType(), gqvo_AscSort);
  b->SetSortType(gqvo_DescSort);
  b->SetUseDB(false);
  // The argument chooses the flag that counts: false asks for UseDB, true for UseQOM. T.B has lost
  // UseDB and is missing here, but it appears in the next line.
  EXPECT_EQ(o->GetOrderBy(false), QStringLiteral("T.A"));
  EXPECT_EQ(o->GetOrderBy(true), QStringLiteral("T.A, T.B DESC"));
  a->SetUseQOM(false);
  EXPECT_EQ(o->GetOrderBy(true), QStringLiteral("T.B DESC"));
  // The field list narrows the choice but does not override the flags: T.B is named, yet it has no
  // UseDB, so nothing is left.
  EXPECT_EQ(o->GetOrderBy(false, QStringList{QStringLiteral("T.B")}), QString());
  EXPECT_EQ(o->GetOrderBy(true, QStringList{QStringLiteral("T.B")}), QStringLiteral("T.B DESC"));

  QStringList select{QStringLiteral("T.A")};
  // Now T.A has only UseDB and T.B only UseQOM. With false just T.A qualifies, and it is in the
  // list already, so nothing changes.
  o->AddToSelectList(false, select);
  EXPECT_EQ(select, QStringList{QStringLiteral("T.A")});
  o->AddToSelectList(true, select);
  EXPECT_EQ(select, (QStringList{QStringLiteral("T.A"), QStringLiteral("T.B")}));
}

TEST_F(QueryParts, TablesOfItems) {
  TQuarloPtr<TGClass_GQResultFields> r = TGClass_GQResultFields::CreateRoot();
  r->AddResultField(QStringLiteral("LOCHEAD.NAME"));
  EXPECT_TRUE(r->HasTable(QStringLiteral("lochead")));
  // An empty table name asks for a field without a table. There is none until PLAIN is added
  // below.
  EXPECT_FALSE(r->HasTable(QString()));
  r->AddResultField(QStringLiteral("PLAIN"));
  EXPECT_TRUE(r->HasTable(QString()));
  // The whole table name must match: LOC is merely the beginning of LOCHEAD.
  EXPECT_FALSE(r->HasTable(QStringLiteral("LOC")));
  QStringList select{QStringLiteral("PLAIN")};
  // PLAIN is present and not added again. LOCHEAD.NAME goes to the end, although it comes first
  // among the result fields.
  r->AddToSelectList(select);
  EXPECT_EQ(select, (QStringList{QStringLiteral("PLAIN"), QStringLiteral("LOCHEAD.NAME")}));
  EXPECT_EQ(r->GetUserClassName(), QStringLiteral("Result fields (Export)"));

  TQuarloPtr<TGClass_GQVisuals> v = TGClass_GQVisuals::CreateRoot();
  v->AddVisual(QStringLiteral("T.A"));
  EXPECT_TRUE(v->HasTable(QStringLiteral("t")));
  EXPECT_FALSE(v->HasTable(QString()));
}

TEST_F(QueryParts, NewTemplateDefaults) {
  TQuarloPtr<TGClass_GQTemplateDef> t = TGClass_GQTemplateDef::CreateRoot();
  TGClass_GQTemplateDestFields* dest = t->TemplateDestFields();
  EXPECT_EQ(dest->DestXCOORDField(), QStringLiteral("XCOORD"));
  EXPECT_EQ(dest->DestYCOORDField(), QStringLiteral("YCOORD"));
  EXPECT_EQ(dest->DestOIDField(), QStringLiteral("INVID"));
  EXPECT_EQ(dest->DestEPSGField(), QStringLiteral("EPSG"));
  EXPECT_TRUE(dest->DestWKTField().isEmpty());
  EXPECT_TRUE(t->QOMDistinct());
  EXPECT_FALSE(t->IgnoreSQLError());
  EXPECT_FALSE(t->IsInGraphic());
  // The default "INVID" belongs to DestOIDField and does not count as a defined destination.
  EXPECT_FALSE(t->Dest_Fields_Defined());
  // Either PRJID and LOCID together or INVID alone is enough. PRJID by itself is not, so the
  // answer turns true only with LOCID below.
  dest->SetDestPRJIDField(QStringLiteral("PRJ_ID"));
  EXPECT_FALSE(t->Dest_Fields_Defined());
  dest->SetDestLOCIDField(QStringLiteral("LOC_ID"));
  EXPECT_TRUE(t->Dest_PRJIDLOCID_Defined());
  dest->SetDestPRJIDField(QString());
  // PRJID has just been cleared, so LOCID is alone and the pair is broken. INVID now fulfils the
  // condition by itself.
  dest->SetDestINVIDField(QStringLiteral("INVID"));
  EXPECT_TRUE(t->Dest_Fields_Defined());
  EXPECT_FALSE(t->Dest_PRJIDLOCID_Defined());

  // Defaults are for new objects only: a stored empty value stays empty.
  dest->SetDestXCOORDField(QString());
  // The new template starts with XCOORD as its default, so an empty field after loading shows that
  // the stored value replaced it.
  TQuarloPtr<TGClass_GQTemplateDef> loaded = TGClass_GQTemplateDef::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(t->SaveQuarloClassToBytes()));
  EXPECT_TRUE(loaded->TemplateDestFields()->DestXCOORDField().isEmpty());
  EXPECT_EQ(loaded->TemplateDestFields()->DestYCOORDField(), QStringLiteral("YCOORD"));

  TQuarloPtr<TGClass_GQUserSQL> sql = TGClass_GQUserSQL::CreateRoot();
  EXPECT_EQ(sql->GetUserClassName(), QStringLiteral("Alternative SQL-Command"));
  ASSERT_NE(sql->UserSQLFieldMapping(), nullptr);
  EXPECT_EQ(t->GetClassChangeMsg(), 306);
}

// In the object tree a template shows its join and destination fields; the where fields only
// outside a graphic.
TEST_F(QueryParts, TemplateTreeShowsWhereFieldsOnlyOutsideAGraphic) {
  static const QList<TQuarloClassRow> rows{{TGClass_GQFrameQueries::StaticClass()}};
  RegisterQuarloClassTable(rows);
  // Returns the objects shown directly below the template. Without exactly one root the list stays
  // empty and the comparison fails.
  const auto shown = [](TGClass_GQTemplateDef* ATemplate) {
    FakeTreeHandler tree;
    ATemplate->TreeViewUI_AddRootClassTree(&tree);
    QList<TG_Quarlo*> out;
    if (tree.Roots.size() == 1)
      for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) out << n->Data;
    // The tree is local to this lambda, so the template is disconnected from it, children first,
    // while it still exists.
    ATemplate->TreeViewUI_ClearChildsConnection();
    ATemplate->TreeViewUI_ClearConnection();
    return out;
  };
  TQuarloPtr<TGClass_GQTemplateDef> alone = TGClass_GQTemplateDef::CreateRoot();
  // Pointers are compared, so both the identity of the parts and their order count.
  EXPECT_EQ(shown(alone.get()), (QList<TG_Quarlo*>{alone->TemplateJoin(), alone->TemplateDestFields(),
                                                   alone->TemplateWhereFields()}));
  TQuarloPtr<TGClass_GQFrameQueries> frame = TGClass_GQFrameQueries::CreateRoot();
  TGClass_GQTemplateDef* inGraphic = frame->Template();
  // Without this the shorter list below would say nothing about graphics.
  ASSERT_TRUE(inGraphic->IsInGraphic());
  EXPECT_EQ(shown(inGraphic), (QList<TG_Quarlo*>{inGraphic->TemplateJoin(), inGraphic->TemplateDestFields()}));
}
