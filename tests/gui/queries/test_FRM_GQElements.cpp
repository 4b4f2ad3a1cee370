// The frames of a sub-query's parts on a query read from its file: sort field, result field,
// display field, the display field list with the owner's macros and the sub-queries of a
// graphic frame. Filling writes and posts nothing; each edit reaches its property with 306.
#include <gtest/gtest.h>

#include "graphics/documents/TG_ObjectFrames.h"
#include "gui/queries/FRM_GQElements.h"
#include "tests/gui/queries/QueryFrameTestSupport.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {
using quarlo_test::QueryFrameTest;
// Turns enum values and flags into the text that the cases compare; true reads as 1.
QString Num(int V) { return QString::number(V); }
}  // namespace

TEST_F(QueryFrameTest, OrderFrame) {
  // The saved query has exactly one sort field. Taking the first item needs a list that is not
  // empty.
  TGClass_GQOrder* o = *ItemsOf<TGClass_GQOrder>(Single->Orders()).begin();
  auto f = MakeFrame<TGFRM_GQOrder>(o, "TGFRM_GQOrder");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDFieldName->text(), QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
  // The saved query gave only the field name, so these three checks show the defaults of a sort
  // field: ascending and used in both places.
  EXPECT_TRUE(f->RBAsc->isChecked());
  EXPECT_TRUE(f->CBQOM->isChecked());
  EXPECT_TRUE(f->CBDB->isChecked());
  // Descending comes first because ascending is already chosen, and clicking a chosen radio button
  // changes nothing. Each case starts from what the one before it left.
  RunCases({
      {"descending", [&] { f->RBDesc->click(); }, [&] { return Num(o->SortType()); }, QStringLiteral("1"), {306}},
      {"ascending", [&] { f->RBAsc->click(); }, [&] { return Num(o->SortType()); }, QStringLiteral("0"), {306}},
      {"object manager", [&] { f->CBQOM->click(); }, [&] { return Num(o->UseQOM()); }, QStringLiteral("0"), {306}},
      {"data", [&] { f->CBDB->click(); }, [&] { return Num(o->UseDB()); }, QStringLiteral("0"), {306}},
      {"field name trimmed", [&] { f->EDFieldName->setText(QStringLiteral("  L.X \t")); },
       [&] { return o->FieldName(); }, QStringLiteral("L.X"), {306}},
  });
  // Any other stored value than 0 is a descending sort.
  o->SetSortType(TGQ_OrderSort(7));
  // A second frame is needed to see how a stored value is shown. MakeFrame also checks that
  // filling does not turn the 7 into a 1.
  auto other = MakeFrame<TGFRM_GQOrder>(o, "TGFRM_GQOrder");
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->RBDesc->isChecked());
  EXPECT_EQ(other->RBDesc->text(), QStringLiteral("Sort decreasing"));
  EXPECT_FALSE(SaveTestPicture(*other, QStringLiteral("FRM_GQOrder")).isEmpty());
}

TEST_F(QueryFrameTest, ResultFieldFrame) {
  TGClass_GQResultField* r = *ItemsOf<TGClass_GQResultField>(Single->ResultFields()).begin();
  auto f = MakeFrame<TGFRM_GQResultField>(r, "TGFRM_GQResultField");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDFieldName->text(), QStringLiteral("QUARLO_LOC_LOCREG.XCOORD"));
  // The blanks are cut on the way into the property, as for the other field names.
  RunCases({{"trimmed", [&] { f->EDFieldName->setText(QStringLiteral(" L.Y ")); }, [&] { return r->FieldName(); },
             QStringLiteral("L.Y"), {306}}});
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQResultField")).isEmpty());
}

TEST_F(QueryFrameTest, VisualFrame) {
  TGClass_GQVisual* v = *ItemsOf<TGClass_GQVisual>(Single->Visuals()).begin();
  auto f = MakeFrame<TGFRM_GQVisual>(v, "TGFRM_GQVisual");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDFieldName->text(), QStringLiteral("QUARLO_LOC_LOCREG.LOCNAME"));
  // The leading blank belongs to the text and has to survive the file, and the frame shows it as
  // it is.
  EXPECT_EQ(f->EDExtendText->text(), QStringLiteral(" m"));
  EXPECT_TRUE(f->RBAsc->isChecked());
  // The numbers differ from those of the sort field frame: here 0 is unsorted, 1 ascending and 2
  // descending, while there 0 is ascending and 1 descending.
  RunCases({
      {"descending", [&] { f->RBDesc->click(); }, [&] { return Num(v->SortType()); }, QStringLiteral("2"), {306}},
      {"unsorted", [&] { f->RBUn->click(); }, [&] { return Num(v->SortType()); }, QStringLiteral("0"), {306}},
      {"ascending", [&] { f->RBAsc->click(); }, [&] { return Num(v->SortType()); }, QStringLiteral("1"), {306}},
      {"additional text keeps its blanks", [&] { f->EDExtendText->setText(QStringLiteral("  mm  ")); },
       [&] { return v->ExtendText(); }, QStringLiteral("  mm  "), {306}},
      {"field name loses them", [&] { f->EDFieldName->setText(QStringLiteral("  L.Z  ")); },
       [&] { return v->FieldName(); }, QStringLiteral("L.Z"), {306}},
  });
  // The first value past the known ones and one far beyond. Both are shown as unsorted, whereas
  // the sort field frame shows its unknown values as descending.
  for (int outside : {3, 200}) {
    v->SetSortType(TGQ_VisualSort(outside));
    auto other = MakeFrame<TGFRM_GQVisual>(v, "TGFRM_GQVisual");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->RBUn->isChecked()) << outside;
  }
  // Filled without a display field: help mode sets a sample in which ascending is chosen, which
  // the saved query does not supply.
  TGFRM_GQVisual help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDFieldName->text(), QStringLiteral("QUARLO_LOC_LOCREG.ZCOORDE"));
  EXPECT_EQ(help.EDExtendText->text(), QStringLiteral("m"));
  EXPECT_TRUE(help.RBAsc->isChecked());
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("FRM_GQVisual_Help")).isEmpty());
}

TEST_F(QueryFrameTest, VisualsFrameEditsTheMacrosOfItsSubQuery) {
  // Only the display field list is handed over. The frame finds the sub-query that owns it by
  // itself and reads both macros from there, while the inner collection frame works on the list.
  auto f = MakeFrame<TGFRM_GQVisuals>(Single->Visuals(), "TGFRM_GQVisuals");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ParentGQSingleQuery, Single);
  EXPECT_EQ(f->CollectionFrame->GetPropertyClassObject(), Single->Visuals());
  EXPECT_EQ(f->MemoMacro->toPlainText(), QStringLiteral("$LOCNAME$"));
  EXPECT_EQ(f->MemoMacroUpdate->toPlainText(), QStringLiteral("$LOCNAME$ (new)"));
  EXPECT_EQ(f->LBMacro->text(), QStringLiteral("Text macro - Query:"));
  EXPECT_EQ(f->LBMacroUpdate->text(), QStringLiteral("Text macro - Update:"));
  // Only the end of a macro is cut, blanks and tabs alike: "  $A$  " is stored as "  $A$" with its
  // leading blanks.
  RunCases({
      {"macro", [&] { f->MemoMacro->setPlainText(QStringLiteral("  $A$  ")); },
       [&] { return Single->VisualMacro(); }, QStringLiteral("  $A$"), {306}},
      {"update macro", [&] { f->MemoMacroUpdate->setPlainText(QStringLiteral("$B$ \t")); },
       [&] { return Single->VisualUpdateMacro(); }, QStringLiteral("$B$"), {306}},
  });
  f->resize(420, 500);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQVisuals")).isEmpty());
}

TEST_F(QueryFrameTest, VisualsFrameWithoutSubQueryStoresNoMacro) {
  // A list created as a root has no sub-query above it, so there is no place for a macro.
  auto visuals = TGClass_GQVisuals::CreateRoot();
  visuals->AddVisual(QStringLiteral("A.B"));
  auto f = MakeFrame<TGFRM_GQVisuals>(visuals.get(), "TGFRM_GQVisuals");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ParentGQSingleQuery, nullptr);
  EXPECT_TRUE(f->MemoMacro->toPlainText().isEmpty());
  EXPECT_TRUE(f->MemoMacroUpdate->toPlainText().isEmpty());
  // Taken after filling and before typing, for the list and for the loaded query, so a macro
  // stored in either of them would show up.
  const QByteArray before = visuals->SaveQuarloClassToBytes();
  const QByteArray query = Query->SaveQuarloClassToBytes();
  f->MemoMacro->setPlainText(QStringLiteral("$X$"));
  f->MemoMacroUpdate->setPlainText(QStringLiteral("$Y$"));
  EXPECT_EQ(visuals->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(Query->SaveQuarloClassToBytes(), query);
  // Each edit still posts its code, although nothing was stored.
  EXPECT_EQ(TakeCodes(), QList<qint64>({306, 306}));
}

TEST_F(QueryFrameTest, FrameQueriesRefreshPosts292AndWritesNothing) {
  // Stands alone, outside the loaded query, so its own bytes are compared below.
  auto fq = TGClass_GQFrameQueries::CreateRoot();
  fq->Queries()->AddQuery()->SetQueryName(QStringLiteral("Layers"));
  auto f = MakeFrame<TGFRM_GQFrameQueries>(fq.get(), "TGFRM_GQFrameQueries");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->CollectionFrame->GetPropertyClassObject(), fq->Queries());
  // The list starts right under the part with the button, and panel and frame end where the list
  // ends. A gap or a hidden strip would break one of these three sums.
  EXPECT_EQ(f->CollectionFrame->y(), f->BV->y() + f->BV->height());
  EXPECT_EQ(f->FramePanel->height(), f->CollectionFrame->y() + f->CollectionFrame->height());
  EXPECT_EQ(f->height(), f->FramePanel->height());
  const QByteArray before = fq->SaveQuarloClassToBytes();
  f->BTRefresh->click();
  EXPECT_EQ(fq->SaveQuarloClassToBytes(), before);
  // The button itself changes nothing in the object; its message is all that leaves the frame.
  EXPECT_EQ(TakeCodes(), QList<qint64>({GQRefreshFrameQueriesMsg}));
  // The comparison above would hold for any value of the constant, so the number itself is fixed
  // here.
  EXPECT_EQ(GQRefreshFrameQueriesMsg, 292);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQFrameQueries")).isEmpty());
}
