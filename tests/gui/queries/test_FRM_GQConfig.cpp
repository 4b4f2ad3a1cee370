// The configuration frames of a system query read from its file: the required object types,
// the object manager's options with the method lists (read whole before anything is stored),
// and the node kind, conditions and sort position of an executable query. Every edit posts
// 305; filling writes and posts nothing.
#include <gtest/gtest.h>

#include "gui/queries/FRM_GQConfig.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_GQConfig.h"
#include "tests/gui/queries/QueryFrameTestSupport.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {
using quarlo_test::QueryFrameTest;
// The cases compare texts, so numbers, flags and enum values all pass through here; a flag reads
// as 0 or 1.
QString Num(int V) { return QString::number(V); }
// Joined by a bar and not by the comma of the edit field, so the stored list can't be mistaken for
// the typed text: "3, 7,,12" is stored as 3|7|12.
QString IDs(const TGClass_IDList* L) { return L->GetSeparatedIDs(u'|'); }
}  // namespace

TEST_F(QueryFrameTest, ConfigFrameReplacesTheConditionLines) {
  TGClass_GQConfig* c = Query->QueryConfig();
  auto f = MakeFrame<TGFRM_GQConfig>(c, "TGFRM_GQConfig");
  ASSERT_TRUE(f);
  // Only the first two pieces count, because the stored text ends with a line break, which can
  // leave an empty piece behind them.
  EXPECT_EQ(f->EDLocTypes->toPlainText().split(u'\n').mid(0, 2), QStringList({"LOCTYPE=BOR", "LOCTYPE=SCH"}));
  EXPECT_EQ(f->LBLocTypes->text(), QStringLiteral("Required object types / Conditions:"));
  // Each setPlainText replaces the whole list and posts once, however many lines it has. The lines
  // are trimmed and blank ones dropped: "  A=1", "B=2" and an empty line are stored as two lines,
  // each ended by CR LF.
  RunCases({
      {"two lines", [&] { f->EDLocTypes->setPlainText(QStringLiteral("  A=1\nB=2\n\n")); },
       [&] { return c->QueryConditions()->Text(); }, QStringLiteral("A=1\r\nB=2\r\n"), {305}},
      {"blank lines store nothing", [&] { f->EDLocTypes->setPlainText(QStringLiteral("  \n \t\n\n")); },
       [&] { return Num(int(c->QueryConditions()->Count())); }, QStringLiteral("0"), {305}},
  });
  TGFRM_GQConfig help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDLocTypes->toPlainText(), QStringLiteral("LOCTYPE=ENISOBOR"));
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQConfig")).isEmpty());
}

TEST_F(QueryFrameTest, MethodListsAreReadWholeBeforeTheyAreStored) {
  TGClass_GQConfigQOM* c = Query->QueryConfig()->ConfigQOM();
  auto f = MakeFrame<TGFRM_GQConfigQOM>(c, "TGFRM_GQConfigQOM");
  ASSERT_TRUE(f);
  // The numbers 4 and 9 were added before the query was saved, so this also shows that they came
  // through the file.
  EXPECT_EQ(f->EDListQ->text(), QStringLiteral("4,9"));
  EXPECT_TRUE(f->EDListR->text().isEmpty());
  EXPECT_TRUE(f->CBAllowOpenChildNodes->isChecked());
  // The cases build on each other: 3|7|12 from the first is what the two refused inputs must leave
  // in place. "1, x, 2" does not even store its 1, since all pieces are read before the list is
  // touched, and nothing is posted.
  RunCases({
      {"pieces trimmed, empty ones dropped", [&] { f->EDListQ->setText(QStringLiteral("3, 7,,12")); },
       [&] { return IDs(c->MethodListQuery()); }, QStringLiteral("3|7|12"), {305}},
      {"duplicates stay", [&] { f->EDListR->setText(QStringLiteral("5,5")); },
       [&] { return IDs(c->MethodListResultObjects()); }, QStringLiteral("5|5"), {305}},
      {"a piece that is no integer changes nothing", [&] { f->EDListQ->setText(QStringLiteral("1, x, 2")); },
       [&] { return IDs(c->MethodListQuery()); }, QStringLiteral("3|7|12"), {}},
      {"a negative piece neither", [&] { f->EDListQ->setText(QStringLiteral("1,-2")); },
       [&] { return IDs(c->MethodListQuery()); }, QStringLiteral("3|7|12"), {}},
  });
  // The mark is still there from the last case, "1,-2", as no accepted text has followed in this
  // field.
  EXPECT_EQ(f->EDListQ->Notify()->ImageIndex(), GQMethodListInvalidImage);
  EXPECT_EQ(f->EDListQ->Notify()->Hint(),
            QStringLiteral("In this data field only whole numbers without decimal places are allowed."));
  // Empty text is a valid list without numbers. It is stored and posted, unlike a text with a
  // wrong piece.
  RunCases({
      {"empty text empties the list", [&] { f->EDListQ->setText(QString()); },
       [&] { return Num(int(c->MethodListQuery()->Count())); }, QStringLiteral("0"), {305}},
      {"expanding", [&] { f->CBAllowOpenChildNodes->click(); }, [&] { return Num(c->AllowOpenChildNodes()); },
       QStringLiteral("0"), {305}},
      {"details", [&] { f->CBDetailsForChildsNodes->click(); }, [&] { return Num(c->DetailsForChildsNodes()); },
       QStringLiteral("0"), {305}},
  });
  // Accepting the empty text took the mark away again.
  EXPECT_NE(f->EDListQ->Notify()->ImageIndex(), GQMethodListInvalidImage);
  f->EDListQ->setText(QStringLiteral("3, 7,,12"));
  // MakeFrame expects that no codes are waiting. The code of the edit above would otherwise be
  // taken for one posted by filling.
  TakeCodes();
  auto again = MakeFrame<TGFRM_GQConfigQOM>(c, "TGFRM_GQConfigQOM");
  ASSERT_TRUE(again);
  // The new frame shows the list as stored, without the blank and the empty piece typed before.
  EXPECT_EQ(again->EDListQ->text(), QStringLiteral("3,7,12"));
  // A refused text on purpose, so that the picture shows the field with its mark.
  again->EDListR->setText(QStringLiteral("1, x"));
  EXPECT_FALSE(SaveTestPicture(*again, QStringLiteral("FRM_GQConfigQOM")).isEmpty());
}

TEST_F(QueryFrameTest, SysExecuteFrame) {
  TGClass_GQConfigSysExecute* c = Query->QueryConfig()->ConfigSysExecute();
  auto f = MakeFrame<TGFRM_GQConfigSysExecute>(c, "TGFRM_GQConfigSysExecute");
  ASSERT_TRUE(f);
  // The buttons stand for the stored value plus one: RB1 stores 0, RB5 stores 4 and RB6 stores 5.
  // RB4 is the project node set in the saved query.
  EXPECT_TRUE(f->RB4->isChecked());
  EXPECT_EQ(f->EDSortOrder->IntValue(), 12);
  // Sets the text and reports it as the user's edit. A position above the limit is stored as the
  // limit, so 2000000 becomes 1000000 and still posts its code.
  const auto typed = [&](const QString& AText) {
    f->EDSortOrder->setText(AText);
    emit f->EDSortOrder->UserChanged();
  };
  RunCases({
      {"database", [&] { f->RB1->click(); }, [&] { return Num(c->ParentNodeType()); }, QStringLiteral("0"), {305}},
      {"object", [&] { f->RB5->click(); }, [&] { return Num(c->ParentNodeType()); }, QStringLiteral("4"), {305}},
      {"measurement point", [&] { f->RB6->click(); }, [&] { return Num(c->ParentNodeType()); }, QStringLiteral("5"),
       {305}},
      {"only with results", [&] { f->CBResE->click(); }, [&] { return Num(c->OnlyIfResultsExists()); },
       QStringLiteral("1"), {305}},
      {"sort position", [&] { typed(QStringLiteral("250")); }, [&] { return Num(c->OrderID()); },
       QStringLiteral("250"), {305}},
      {"beyond the range", [&] { typed(QStringLiteral("2000000")); }, [&] { return Num(c->OrderID()); },
       QStringLiteral("1000000"), {305}},
      {"conditions", [&] { f->EDCondition->setPlainText(QStringLiteral("LOCTYPE=BOR\n")); },
       [&] { return c->NodeConditions()->Text(); }, QStringLiteral("LOCTYPE=BOR\r\n"), {305}},
      {"blank condition lines", [&] { f->EDCondition->setPlainText(QStringLiteral(" \n\n")); },
       [&] { return Num(int(c->NodeConditions()->Count())); }, QStringLiteral("0"), {305}},
  });
  // A node kind beyond the known ones is shown as the last button. MakeFrame compares the bytes
  // before and after filling, so showing it must not change the stored 9.
  c->SetParentNodeType(TGQ_QueryParentNodeType(9));
  auto other = MakeFrame<TGFRM_GQConfigSysExecute>(c, "TGFRM_GQConfigSysExecute");
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->RB6->isChecked());
  EXPECT_FALSE(SaveTestPicture(*other, QStringLiteral("FRM_GQConfigSysExecute")).isEmpty());
}
