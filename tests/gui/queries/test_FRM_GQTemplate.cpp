// The template frames on a query read from its file: the options, the FROM part (one line),
// the where fields and the destination grid (a name reaches SQL later: a hostile one is not
// stored and its validation image says why), and the alternative SQL command checked as it
// is typed. Filling writes and posts nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "graphics/documents/TG_ObjectFrames.h"
#include "gui/queries/FRM_GQTemplate.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_QueryParts.h"
#include "tests/gui/queries/QueryFrameTestSupport.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloValueListEditor.h"

namespace {
using quarlo_test::QueryFrameTest;
// Booleans convert to int here, so a flag reads as "0" or "1" and two of them can be joined into
// one expected text such as "00".
QString Num(int V) { return QString::number(V); }

// Sends a left press to widgets that are not buttons and have no click(), such as a label or a
// delete image. sendEvent delivers it at once and does not take ownership, so the event can live
// on the stack. No release follows: the handlers under test have to react to the press alone.
void Press(QWidget* AWidget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), AWidget->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &press);
}

// Each name breaks the rule in one way: a quote, a semicolon, a comment mark, a blank, and three
// parts joined by dots. Two parts such as "L.LOCID" are accepted.
const char* const kHostile[] = {"A'B", "A;DROP", "A--B", "A B", "X.Y.Z"};
}  // namespace

// The two options post different codes: 306 for DISTINCT and 305 for ignoring errors.
TEST_F(QueryFrameTest, TemplateDefFrame) {
  TGClass_GQTemplateDef* d = Single->TemplateDef();
  auto f = MakeFrame<TGFRM_GQTemplateDef>(d, "TGFRM_GQTemplateDef");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->CBDistinct->isChecked());
  EXPECT_FALSE(f->CBIgnoreSQLE->isChecked());
  RunCases({
      {"distinct off", [&] { f->CBDistinct->click(); }, [&] { return Num(d->QOMDistinct()); }, QStringLiteral("0"),
       {306}},
      {"a click on the label writes the box as it is",
       [&] {
         // The property is changed behind the frame's back while the box is still unticked from
         // the row before. Pressing the label writes the box's state, so the property returns to 0
         // and the pair reads "00"; a label that toggled the box would give "11".
         d->SetQOMDistinct(true);
         Press(f->LB1);
       },
       [&] { return Num(d->QOMDistinct()) + Num(f->CBDistinct->isChecked()); }, QStringLiteral("00"), {306}},
      {"ignore error", [&] { f->CBIgnoreSQLE->click(); }, [&] { return Num(d->IgnoreSQLError()); },
       QStringLiteral("1"), {305}},
  });
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQTemplateDef")).isEmpty());
}

TEST_F(QueryFrameTest, TemplateJoinFrameStoresOneLine) {
  TGClass_GQTemplateJoin* j = Single->TemplateDef()->TemplateJoin();
  auto f = MakeFrame<TGFRM_GQTemplateJoin>(j, "TGFRM_GQTemplateJoin");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDFrom->toPlainText(), QStringLiteral("QUARLO_LOC_LOCREG"));
  RunCases({{"three lines", [&] { f->EDFrom->setPlainText(QStringLiteral("  A\nJOIN B\nON A.X=B.X  ")); },
             [&] { return j->From(); }, QStringLiteral("A JOIN B ON A.X=B.X"), {306}}});
  // A frame without a property object shows sample text in help mode, which here equals the loaded
  // value.
  TGFRM_GQTemplateJoin help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDFrom->toPlainText(), QStringLiteral("QUARLO_LOC_LOCREG"));
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQTemplateJoin")).isEmpty());
}

TEST_F(QueryFrameTest, WhereFieldsPassTheSQLNameCheckBeforeTheyAreStored) {
  TGClass_GQTemplateWhereFields* w = Single->TemplateDef()->TemplateWhereFields();
  auto f = MakeFrame<TGFRM_GQTemplateWhereFields>(w, "TGFRM_GQTemplateWhereFields");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDProjectIDField->text(), QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
  EXPECT_EQ(f->LBInvIDField->text(), QStringLiteral("Database field name INVID:"));
  // Surrounding blanks are trimmed before the check, and a field of blanks alone is stored as
  // empty: an empty name is valid and still posts its code. The second row leaves "L.LOCID" in the
  // property, which the loop below expects to survive.
  RunCases({
      {"project, trimmed", [&] { f->EDProjectIDField->setText(QStringLiteral(" L.PRJ ")); },
       [&] { return w->WherePRJIDField(); }, QStringLiteral("L.PRJ"), {306}},
      {"object", [&] { f->EDLocationIDField->setText(QStringLiteral("L.LOCID")); },
       [&] { return w->WhereLOCIDField(); }, QStringLiteral("L.LOCID"), {306}},
      {"key, only blanks", [&] { f->EDInvIDField->setText(QStringLiteral("  ")); }, [&] { return w->WhereINVIDField(); },
       QString(), {306}},
  });
  // A refused name has three effects, checked for each sample: the property keeps its last valid
  // value, no code is posted, and the edit's own image and hint explain the refusal.
  for (const char* hostile : kHostile) {
    f->EDLocationIDField->setText(QString::fromLatin1(hostile));
    EXPECT_EQ(w->WhereLOCIDField(), QStringLiteral("L.LOCID")) << hostile;
    EXPECT_TRUE(TakeCodes().isEmpty()) << hostile;
    EXPECT_EQ(f->EDLocationIDField->Notify()->ImageIndex(), GQTemplateInvalidImage) << hostile;
    EXPECT_TRUE(f->EDLocationIDField->Notify()->Hint().contains(QStringLiteral("is not a valid SQL name"))) << hostile;
  }
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQTemplateWhereFields")).isEmpty());
  // A valid name takes the image away again; -1 stands for no image.
  f->EDLocationIDField->setText(QStringLiteral("L.OK"));
  EXPECT_EQ(f->EDLocationIDField->Notify()->ImageIndex(), -1);
  TGFRM_GQTemplateWhereFields help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDInvIDField->text(), QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
}

TEST_F(QueryFrameTest, DestinationGridWritesAllEightFieldsOnce) {
  TGClass_GQTemplateDestFields* d = Single->TemplateDef()->TemplateDestFields();
  auto f = MakeFrame<TGFRM_GQTemplateDestFields>(d, "TGFRM_GQTemplateDestFields");
  ASSERT_TRUE(f);
  // Row 0 is the heading, so eight fields make nine rows and the keys are read from row 1. The
  // check is a lambda because it runs again after the second filling, when rows or images that
  // were added instead of replaced would raise the counts.
  const auto rowsAndImages = [&] {
    EXPECT_EQ(f->FVLEditor->RowCount(), 9);
    EXPECT_EQ(f->FVLEditor->DeleteImages().size(), 8);
    QStringList keys;
    for (int r = 1; r < f->FVLEditor->RowCount(); ++r) keys << f->FVLEditor->Keys(r);
    EXPECT_EQ(keys, TGFRM_GQTemplateDestFields::RowKeys());
  };
  rowsAndImages();
  EXPECT_EQ(f->FVLEditor->Value(QStringLiteral("OID")), QStringLiteral("INVID"));
  EXPECT_EQ(f->FVLEditor->Value(QStringLiteral("PRJ_ID")), QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
  EXPECT_TRUE(f->FVLEditor->Buttons().isEmpty());
  // One edit writes all eight (the grid's values into each property).
  for (int p = 1; p <= 8; ++p) SetPropertyVariant(d, p, TVariant(QStringLiteral("stale")));
  // All eight properties held "stale" before this edit of one cell. Afterwards each property
  // checked here holds what the grid shows, and the INVID field, empty in the grid, is empty too.
  // The eight writes post one code together.
  f->FVLEditor->SetValue(QStringLiteral("GEOWKT"), QStringLiteral("  L.WKT "));
  EXPECT_EQ(TakeCodes(), QList<qint64>({306}));
  EXPECT_EQ(d->DestWKTField(), QStringLiteral("L.WKT"));
  EXPECT_EQ(d->DestPRJIDField(), QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
  EXPECT_EQ(d->DestOIDField(), QStringLiteral("INVID"));
  EXPECT_EQ(d->DestEPSGField(), QStringLiteral("EPSG"));
  EXPECT_EQ(d->DestXCOORDField(), QStringLiteral("XCOORD"));
  EXPECT_TRUE(d->DestINVIDField().isEmpty());
  // The delete image of "EPSG" empties its field.
  Press(f->FVLEditor->DeleteImages()[7]);
  EXPECT_TRUE(d->DestEPSGField().isEmpty());
  EXPECT_EQ(TakeCodes(), QList<qint64>({306}));
  // A hostile name is not stored; its image and message show.
  for (const char* hostile : kHostile) {
    // The property still holds "XCOORD" from the earlier write, so an unchanged value proves the
    // refusal. In this grid the image and the message belong to the frame and not to the single
    // cell.
    f->FVLEditor->SetValue(QStringLiteral("XCOORD"), QString::fromLatin1(hostile));
    EXPECT_EQ(d->DestXCOORDField(), QStringLiteral("XCOORD")) << hostile;
    // isHidden() reports the label's own state, while isVisible() would also be false whenever the
    // window around it is not shown.
    EXPECT_FALSE(f->LBInvalid->isHidden()) << hostile;
    EXPECT_TRUE(f->LBInvalid->text().contains(QStringLiteral("is not a valid SQL name"))) << hostile;
    EXPECT_EQ(f->IMGInvalid->ImageIndex(), GQTemplateInvalidImage);
  }
  // Drops whatever codes the refused edits left, which this test does not examine, so that the
  // check for an empty list after the second filling counts only that filling.
  TakeCodes();
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQTemplateDestFields")).isEmpty());
  f->FVLEditor->SetValue(QStringLiteral("XCOORD"), QStringLiteral("L.X"));
  EXPECT_EQ(d->DestXCOORDField(), QStringLiteral("L.X"));
  EXPECT_TRUE(f->LBInvalid->isHidden());
  TakeCodes();
  // Filling again replaces the rows and images.
  const QByteArray before = d->SaveQuarloClassToBytes();
  // A second filling must neither change the stored bytes nor post a code, even though it sets
  // every cell of the grid again.
  f->SetupEdits();
  rowsAndImages();
  EXPECT_EQ(d->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(TakeCodes().isEmpty());
  // In help mode the grid shows sample values but has no delete images, as there is no field to
  // empty.
  TGFRM_GQTemplateDestFields help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.FVLEditor->Value(QStringLiteral("OID")), QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
  EXPECT_TRUE(help.FVLEditor->Value(QStringLiteral("GEOWKT")).isEmpty());
  EXPECT_TRUE(help.FVLEditor->DeleteImages().isEmpty());
}

// A single query of a graphic's frame query list: its template and its destination fields
// get the template frames through their graphic keys; the destination grid edits X, Y, EPSG,
// WKT and the identifiers there too.
TEST_F(QueryFrameTest, TheTemplateOfAFrameQueryHasItsFrames) {
  // The root is held by a smart pointer and owns the tree; the sub-query, template and destination
  // fields below are plain pointers into it and are valid only as long as it lives.
  TQuarloPtr<TGClass_GQFrameQueries> lists = TGClass_GQFrameQueries::CreateRoot();
  auto* single = AddItemOf<TGClass_GQSingleQuery>(lists->GetQueries());
  TGClass_GQTemplateDef* def = single->TemplateDef();
  // Being inside a graphic gives the template another key class than under a normal query. The
  // registry must lead that key to the same frame class, which accounts for the two additional
  // entries counted in the registration test.
  ASSERT_TRUE(def->IsInGraphic());
  ASSERT_EQ(def->GetFrameClass(nullptr), TGFrame_GQTemplateDefGraphic::StaticClass());
  EXPECT_EQ(Classes.FindClass(def, nullptr), FrameClassOf<TGFRM_GQTemplateDef>());
  TGClass_GQTemplateDestFields* dest = def->TemplateDestFields();
  TQ3PropertyFrameClass cls = Classes.FindClass(dest, nullptr);
  ASSERT_EQ(cls, FrameClassOf<TGFRM_GQTemplateDestFields>());
  std::unique_ptr<TQ3PropertyFrame> made(cls->Create(nullptr));
  // The cast is sound because the assertion above has fixed the class that created the frame.
  auto* f = static_cast<TGFRM_GQTemplateDestFields*>(made.get());
  // The frame gets its object before it is filled. Posted events are then run and the codes taken,
  // so that the loop below starts with an empty list.
  f->SetPropertyClassObject(dest, &Handler);
  f->SetupEdits();
  quarlo_test::RunPosted();
  TakeCodes();
  // Pairs each grid key with the property it must reach, as the names can differ: GEOWKT belongs
  // to the WKT field. The values are made from the key, "L.XCOORD" for example, so a value landing
  // in the wrong property is noticed.
  const std::pair<const char*, std::function<QString()>> cases[] = {
      {"XCOORD", [&] { return dest->DestXCOORDField(); }}, {"YCOORD", [&] { return dest->DestYCOORDField(); }},
      {"EPSG", [&] { return dest->DestEPSGField(); }},     {"GEOWKT", [&] { return dest->DestWKTField(); }},
      {"PRJ_ID", [&] { return dest->DestPRJIDField(); }},  {"LOCID", [&] { return dest->DestLOCIDField(); }},
      {"INVID", [&] { return dest->DestINVIDField(); }}};
  for (const auto& [key, read] : cases) {
    const QString value = QStringLiteral("L.") + QLatin1String(key);
    f->FVLEditor->SetValue(QLatin1String(key), value);
    EXPECT_EQ(read(), value) << key;
    EXPECT_EQ(TakeCodes(), QList<qint64>({306})) << key;
  }
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQTemplateDestFields-framequery")).isEmpty());
}

// Unlike the field names, a refused command is still stored, trimmed, and only marked by the image
// and its hint. The test for SELECT ignores case, so "select A from B" passes.
TEST_F(QueryFrameTest, UserSQLIsCheckedAsItIsTyped) {
  TGClass_GQUserSQL* u = Single->UserSQL();
  auto f = MakeFrame<TGFRM_GQUserSQL>(u, "TGFRM_GQUserSQL");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDSQL->toPlainText(), QStringLiteral("SELECT PRJ_ID, LOCID FROM QUARLO_LOC_LOCREG"));
  EXPECT_EQ(f->CheckImageIndex(), -1);
  const QString refusal =
      QStringLiteral("The alternative SQL command does not begin with a SELECT-statement and will not be executed.");
  // The property and the hint are joined with a bar so that one text checks both: a refused
  // command has the message behind the bar, an accepted one has nothing there.
  RunCases({
      {"refused, stored all the same", [&] { f->EDSQL->setPlainText(QStringLiteral("  DELETE FROM X  ")); },
       [&] { return u->SQL() + u'|' + f->CheckHint(); }, QStringLiteral("DELETE FROM X|") + refusal, {306}},
      {"a select passes", [&] { f->EDSQL->setPlainText(QStringLiteral("select A from B\n")); },
       [&] { return u->SQL() + u'|' + f->CheckHint(); }, QStringLiteral("select A from B|"), {306}},
  });
  // The last row left an accepted command, so a refused one is typed again to bring the image back
  // for the checks and the picture.
  f->EDSQL->setPlainText(QStringLiteral("UPDATE X SET A=1"));
  EXPECT_EQ(f->CheckImageIndex(), GQTemplateInvalidImage);
  EXPECT_EQ(f->IMGCheck->toolTip(), refusal);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQUserSQL")).isEmpty());
  TGFRM_GQUserSQL help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDSQL->toPlainText(), QStringLiteral("SELECT COUNT(xxx) AS XCOUNT FROM yyy"));
}
