#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "objectmodel/LoadedRecords.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_QuarloCxViews.h"
#include "support/TestSupport.h"

namespace {

using loadedtest::AddLoaded;
using loadedtest::AddLoadedValue;
using loadedtest::Messages;

class QuarloCxViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    SetResStrLookup(Messages);
    RegisterObjectModelClasses();
  }
  void TearDown() override {
    SetResStrLookup(nullptr);
    ResetProcessState();
  }
};

}  // namespace

// --- grid views ------------------------------------------------------------------------

TEST_F(QuarloCxViewsTest, ColumnDefaultsAndLoadedOrder) {
  auto column = TGClass_QuarloCxColumn::CreateRoot();
  EXPECT_TRUE(column->Visible());
  EXPECT_EQ(column->Width(), -1);
  EXPECT_EQ(column->GroupIndex(), -1);
  EXPECT_EQ(column->SortIndex(), -1);
  EXPECT_EQ(column->SortOrder(), gcx_soNone);
  EXPECT_EQ(column->FooterSummaryKind(), gcx_skNone);
  column->SetSortOrder(gcx_soDescending);
  EXPECT_EQ(column->GetPVByte(6), 2);

  auto loaded = TG_QuarloLoaded::CreateRoot();
  for (qint32 colIndex : {3, 1, 2}) {
    TG_QuarloLoaded* c = AddLoaded(loaded.get(), 0);
    c->LoadedQuarloClassID = 1081;
    AddLoadedValue<TG_PropertyInt32>(c, 2, colIndex);
    AddLoadedValue<TG_PropertyString>(c, 1, QStringLiteral("F%1").arg(colIndex));
    // A stored column keeps its own values, defaults only where nothing was stored.
    AddLoadedValue<TG_PropertyByte>(c, 3, quint8(0));
  }
  auto columns = TGClass_QuarloCxColumns::CreateLoaded(loaded.get(), nullptr);
  ASSERT_EQ(columns->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(columns->Column(i)->ColIndex(), i + 1);
    EXPECT_EQ(columns->Column(i)->FieldName(), QStringLiteral("F%1").arg(i + 1));
    EXPECT_FALSE(columns->Column(i)->Visible());
    EXPECT_EQ(columns->Column(i)->Width(), -1);
    EXPECT_EQ(columns->Column(i)->SortID, i + 1);
  }
}

TEST_F(QuarloCxViewsTest, AnItemStoredUnderAnotherClassIsLeftOut) {
  auto loaded = TG_QuarloLoaded::CreateRoot();
  AddLoaded(loaded.get(), 0)->LoadedQuarloClassID = 1081;
  AddLoaded(loaded.get(), 0)->LoadedQuarloClassID = 1084;  // a filter among the columns
  AddLoaded(loaded.get(), 0)->LoadedQuarloClassID = 1081;
  TQuarloPtr<TGClass_QuarloCxColumns> columns;
  EXPECT_NO_THROW(columns = TGClass_QuarloCxColumns::CreateLoaded(loaded.get(), nullptr));
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->Count(), 2) << "the filter is not taken as a column";
}

TEST_F(QuarloCxViewsTest, UserViewFindsAndCreatesViews) {
  auto user = TGClass_QuarloCxUserView::CreateRoot();
  TGClass_QuarloCxView* automatic = user->ViewNeeded();
  EXPECT_EQ(user->Views()->Count(), 1);
  EXPECT_TRUE(automatic->IsAutoSaveUserView());
  EXPECT_EQ(automatic->GUIViewName(), QStringLiteral("<User defined view>"));
  EXPECT_EQ(user->ViewNeeded(), automatic);
  EXPECT_EQ(user->Views()->Count(), 1);

  TStringList names;
  user->Views()->GetViewNames(names, false);
  EXPECT_EQ(names.Count(), 0);

  TGClass_QuarloCxView* depth = user->ViewNeeded("Depth");
  EXPECT_EQ(user->ViewNeeded("Depth"), depth);
  EXPECT_EQ(user->FindView("dEPTH"), depth);
  EXPECT_EQ(user->Views()->Count(), 2);
  user->SetLastView("DEPTH");
  EXPECT_EQ(user->ViewNeeded(), depth);
  user->SetLastView("gone");
  EXPECT_EQ(user->ViewNeeded(), automatic);
  EXPECT_EQ(user->ViewNeeded(""), automatic);

  user->Views()->GetViewNames(names, true);
  EXPECT_EQ(names.ToStringList(), (QStringList{"<User defined view>", "Depth"}));
  EXPECT_EQ(names.Objects(1), depth);

  user->DeleteView("depth");
  EXPECT_EQ(user->FindView("Depth"), nullptr);
  EXPECT_EQ(user->Views()->Count(), 1);
  EXPECT_EQ(automatic->SortID, 1);
  user->DeleteView("none");

  qint16 old = -1;
  const TSTMIdf idf = user->GetStmIdf(old);
  EXPECT_EQ(idf.STM_ID, QStringLiteral("Quarlo-QuarloCxUserView"));
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(idf.STM_SVLo, 0);
  EXPECT_EQ(old, 0);
}

TEST_F(QuarloCxViewsTest, ViewResetKeepsNameAndHeaderOptions) {
  auto user = TGClass_QuarloCxUserView::CreateRoot();
  TGClass_QuarloCxView* view = user->ViewNeeded("V");
  EXPECT_TRUE(view->FieldUnitsInHeader());
  view->SetFieldUnitsInHeader(false);
  view->SetShortNamesInHeader(true);
  view->SetFooterVisible(true);
  view->SetFilterActive(true);
  view->Columns()->AddColumn();
  view->MRUFilters()->AddFilter()->SetFilterText("x");
  view->Filter()->SetFilterText("y");
  EXPECT_EQ(view->HeaderNamesMenuCaption(), QStringLiteral("Long field name"));
  EXPECT_EQ(view->HeaderUnitsMenuCaption(), QStringLiteral("#5290"));

  view->Reset();
  EXPECT_EQ(view->ViewName(), QStringLiteral("V"));
  EXPECT_FALSE(view->FieldUnitsInHeader());
  EXPECT_TRUE(view->ShortNamesInHeader());
  EXPECT_FALSE(view->FooterVisible());
  EXPECT_FALSE(view->FilterActive());
  EXPECT_EQ(view->Columns()->Count(), 0);
  EXPECT_EQ(view->MRUFilters()->Count(), 0);
  EXPECT_TRUE(view->Filter()->FilterText().isEmpty());
}


// The stored form: views, columns and filters come back from the class stream in order.
TEST_F(QuarloCxViewsTest, UserViewStreamRoundTrip) {
  auto user = TGClass_QuarloCxUserView::CreateRoot();
  user->SetRelationName(QStringLiteral("Boreholes"));
  user->ViewNeeded();
  TGClass_QuarloCxView* named = user->ViewNeeded(QStringLiteral("Depths"));
  for (qint32 colIndex : {2, 0, 1}) {
    TGClass_QuarloCxColumn* c = named->Columns()->AddColumn();
    c->SetColIndex(colIndex);
    c->SetFieldName(QStringLiteral("F%1").arg(colIndex));
  }
  named->MRUFilters()->AddFilter()->SetFilterText(QStringLiteral("depth > 3"));
  user->SetLastView(QStringLiteral("Depths"));
  const QByteArray bytes = user->SaveQuarloClassToBytes();

  auto back = TGClass_QuarloCxUserView::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(back->Views()->Count(), 2);
  TGClass_QuarloCxView* view = back->ViewNeeded();
  EXPECT_EQ(view->ViewName(), QStringLiteral("Depths"));
  ASSERT_EQ(view->Columns()->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(view->Columns()->Column(i)->FieldName(), QStringLiteral("F%1").arg(i));
  ASSERT_EQ(view->MRUFilters()->Count(), 1);
  EXPECT_EQ(view->MRUFilters()->Filter(0)->FilterText(), QStringLiteral("depth > 3"));
  EXPECT_EQ(back->Views()->Count(), 2);  // nothing added by the look-ups
}
