// The report type, layout and data source frames on a report loaded from its saved form: the
// calculated reports offered inside and outside a multi-object frame, the cell padding in
// tenths of a millimetre held at the field's limits, the measurement-point selection and its
// typed field names, the query options and the data source key.
#include <gtest/gtest.h>

#include "../../objects/ObjectFixture.h"
#include "base/FormatSettings.h"
#include "ReportFrameTestSupport.h"
#include "frames/pages/FRM_ReportType.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "objects/TG_QuarloObject.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.ContainerControls.h"

#include <QApplication>
#include <QMouseEvent>

using namespace report_frames_test;

namespace {

// A left click released on W.
void ClickOn(QWidget* W) {
  // The release alone is sent, without a press before it. The held buttons are given as none,
  // since at a release the left button is no longer down.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), W->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the event before it returns, so a caller can check the model on the next
  // line.
  QApplication::sendEvent(W, &release);
}

class ReportTypeFrames : public ReportFrameTest {};

TEST_F(ReportTypeFrames, TenCalculatedReportsSixInsideAMultiObjectFrameEachOnceAfterASecondSetup) {
  auto mframe = TGClass_MObjectFrame::CreateRoot();
  auto* inner = AddItemOf<TGClass_ReportTestElement>(mframe->GroupObjects());
  ASSERT_NE(inner->Report(), nullptr);
  struct TCase {
    TGClass_Report* Report;
    int Rows;
  };
  // The row count also tells the two places apart: 6 stands for the report inside the multi-object
  // frame, and the checks on InMFrame and on the last entry's text rely on that.
  for (const TCase& c : {TCase{Report(), 10}, TCase{inner->Report(), 6}}) {
    SCOPED_TRACE(c.Rows);
    auto frame = MakeReportFrame<TGFRM_ReportType>(c.Report, "TGFRM_ReportType", Host);
    ASSERT_TRUE(frame);
    // MakeReportFrame has already filled the list once. This second filling must replace the
    // entries, or the counts would be 20 and 12 instead of 10 and 6.
    frame->SetupEdits();
    EXPECT_EQ(frame->CBCalcReport->count(), c.Rows);
    EXPECT_EQ(frame->InMFrame, c.Rows == 6);
    EXPECT_EQ(frame->CBCalcReport->itemText(0), ResStr(3343));
    EXPECT_EQ(frame->CBCalcReport->itemText(c.Rows - 1), ResStr(c.Rows == 6 ? 5767 : 5695));
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The hint under "calculated reports" is a whole sentence in English and German: its bracket
// closed and its full stop at the end, every line of it in sight; with a picture of each.
TEST_F(ReportTypeFrames, TheCalculationHintEndsItsBracketAndItsSentence) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    // Set before the frame is made, so that the hint is taken from the texts of that language.
    UserLanguage = language;
    auto frame = MakeReportFrame<TGFRM_ReportType>(Report(), "TGFRM_ReportType", Host);
    ASSERT_TRUE(frame);
    const QString hint = frame->LB2->text();
    EXPECT_EQ(hint, ResStr(3226));
    EXPECT_TRUE(hint.endsWith(QStringLiteral(")."))) << hint.toStdString();
    EXPECT_EQ(hint.count(u'('), hint.count(u')')) << hint.toStdString();
    // heightForWidth gives the height the wrapped text needs at the label's present width. A lower
    // label would cut off the last line, which may happen in one language and not in the other.
    EXPECT_GE(frame->LB2->height(), frame->LB2->heightForWidth(frame->LB2->width())) << "every line shown";
    // The language is part of the picture's name, so the German pass does not overwrite the
    // English picture.
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_ReportType_") + QLatin1String(suffix)).isEmpty());
  }
  UserLanguage = gstr_english;
}

TEST_F(ReportTypeFrames, OriginalDataDisablesTheListAndKeepsTheCalculatedKind) {
  Report()->SetReportType(grfrp_calculated);
  Report()->SetCalcReportType(grfcrp_Labor);
  auto frame = MakeReportFrame<TGFRM_ReportType>(Report(), "TGFRM_ReportType", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBDBMesswerte->isChecked());
  EXPECT_EQ(frame->CBCalcReport->currentIndex(), 4);
  EXPECT_TRUE(frame->CBCalcReport->isEnabled());
  // Original data turns the list off but keeps the calculated kind in the model, so changing over
  // and back does not lose the user's choice.
  frame->RBDBLocation->click();
  EXPECT_EQ(Report()->ReportType(), grfrp_basic);
  EXPECT_EQ(Report()->CalcReportType(), grfcrp_Labor);
  EXPECT_FALSE(frame->CBCalcReport->isEnabled());
  frame->RBDBMesswerte->click();
  EXPECT_TRUE(frame->CBCalcReport->isEnabled());
  frame->CBCalcReport->setCurrentIndex(2);
  // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it by
  // hand. The three codes at the end are those of the two radio buttons and this choice;
  // setCurrentIndex must add none.
  emit frame->CBCalcReport->activated(2);
  EXPECT_EQ(Report()->CalcReportType(), grfcrp_Statistic);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

// Inside a multi-object frame the shorter list has no entry for grfcrp_GrainA. The frame falls
// back to index 0 for display only; writing that back would lose the stored kind as soon as the
// frame is opened.
TEST_F(ReportTypeFrames, AStoredKindTheListLacksShowsNotChosenAndWritesNothing) {
  auto mframe = TGClass_MObjectFrame::CreateRoot();
  auto* inner = AddItemOf<TGClass_ReportTestElement>(mframe->GroupObjects());
  inner->Report()->SetReportType(grfrp_calculated);
  inner->Report()->SetCalcReportType(grfcrp_GrainA);
  auto frame = MakeReportFrame<TGFRM_ReportType>(inner->Report(), "TGFRM_ReportType", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CBCalcReport->currentIndex(), 0);
  EXPECT_EQ(inner->Report()->CalcReportType(), grfcrp_GrainA);
}

TEST_F(ReportTypeFrames, PaddingShownInMillimetresStoredInTenthsHeldAtTheSpinsAndTheFieldsLimits) {
  TGClass_ReportLayout* layout = Report()->ReportLayout();
  // Seven tenths, which the edit must show as 0.7 mm. The value is checked again at the end to
  // show that typing the left and bottom margins leaves the top one alone.
  layout->SetTopMargin(7);
  auto frame = MakeReportFrame<TGFRM_ReportLayout>(layout, "TGFRM_ReportLayout", Host);
  ASSERT_TRUE(frame);
  EXPECT_DOUBLE_EQ(frame->EDTop->Value(), 0.7);
  struct TCase {
    const char* Typed;
    quint16 Stored;
  };
  // Halves to even; beyond the spin's 0 to 50 mm the bound, never a wrapped number.
  for (const TCase& c : {TCase{"2.5", 25}, TCase{"0.25", 2}, TCase{"0.35", 4}, TCase{"99999", 500},
                         TCase{"-3", 0}, TCase{"50", 500}}) {
    SCOPED_TRACE(c.Typed);
    // 0.25 mm is 2.5 tenths and goes down to 2, while 0.35 mm is 3.5 tenths and goes up to 4.
    // 99999 is held at 50 mm and stored as 500. Each row stores a value different from the row
    // before, so each is a real change with one code.
    Type(frame->EDLeft, Localized(c.Typed));
    EXPECT_EQ(layout->LeftMargin(), c.Stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
    Host.Clear();
  }
  Type(frame->EDBottom, QStringLiteral("3"));
  EXPECT_EQ(layout->BottomMargin(), 30);
  EXPECT_EQ(layout->TopMargin(), 7);
  const bool was = layout->SinglePageContinue();
  frame->CBSPageCont->click();
  EXPECT_EQ(layout->SinglePageContinue(), !was);
  // The loop cleared its codes, so these two belong to the bottom margin (202) and to the page
  // continuation (201), in the order of the edits.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 201}));
}

// A spin edit without limits: the field's type holds the value at its bound.
TEST(ReportTenths, AValueBeyondTheFieldStoresItsLimitNeverAWrappedNumber) {
  TQuarloSpinEdit edit;
  // With 0 for both limits the edit does not hold the value back, so the bound has to come from
  // StoredTenths and the type it is asked for.
  SetupMillimetreSpin(&edit, 0, 0);
  struct TCase {
    const char* Shown;
    quint16 Stored;
  };
  for (const TCase& c : {TCase{"7000", 65535}, TCase{"6553.5", 65535}, TCase{"6553.4", 65534}, TCase{"-1", 0},
                         TCase{"12.25", 122}, TCase{"12.75", 128}}) {
    SCOPED_TRACE(c.Shown);
    edit.setText(Localized(c.Shown));
    // 7000 mm is 70000 tenths, which cut to 16 bits would become 4464; the limit 65535 is stored
    // instead. 6553.5 meets the limit exactly and 6553.4 stays one below it. 12.25 gives 122.5 and
    // goes to the even 122, 12.75 gives 127.5 and goes to 128.
    EXPECT_EQ(StoredTenths<quint16>(&edit), c.Stored);
  }
  edit.setText(QStringLiteral("4000"));
  // 40000 tenths would fit the unsigned field but not the signed one, so the limit follows the
  // type given as the template argument.
  EXPECT_EQ(StoredTenths<qint16>(&edit), 32767);
}

// SetUp builds Location but does not attach it. Tests that need its tables assign Element->Object
// before they call Frame(), since the frame fills its field list from the shown object; the others
// run without that step.
class ReportDataSourceFrame : public ReportFrameTest {
 protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    Location = objectfixture::MakeObject(
        QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}},
                              {"SAMPLES", 9, {"LOCID", "RECID", "INVID", "KIND", "DEPTH:N", "TYPE", "NOTE", "LAB"},
                               "PRB"}});
    Location->TABLES_FindDataStructure(QStringLiteral("SAMPLES"))->FieldDefs()->Field(3)->SetIsMesParamOffset(true);
    Source()->SetDataSource(QStringLiteral("->SMPREP"));
    // A stored object-ID query would disable the point selection, so the tests start without one.
    Source()->SetObjectIDQuery(QString());
  }
  TGClass_ReportDataSource* Source() const { return Report()->ReportDataSource(); }
  std::unique_ptr<TGFRM_ReportDataSource> Frame() {
    return MakeReportFrame<TGFRM_ReportDataSource>(Source(), "TGFRM_ReportDataSource", Host);
  }
  TQuarloPtr<TGClass_QuarloObject> Location;
};

TEST_F(ReportDataSourceFrame, TheDefaultFieldInAnyCaseStoresEmpty) {
  Element->Object = Location.get();
  // An empty stored name stands for the default field, which is why the combo box shows
  // DefSignField although nothing is stored.
  Source()->SetINVArtenField(QString());
  auto frame = Frame();
  ASSERT_TRUE(frame);
  ASSERT_GT(frame->CBFields->count(), 1);
  ASSERT_FALSE(frame->DefSignField.isEmpty());
  EXPECT_EQ(frame->ActTabType, 9);
  EXPECT_EQ(frame->CBFields->currentText(), frame->DefSignField);
  EXPECT_TRUE(frame->CBFields->isEnabled());
  QString other;
  // Takes the first entry that is not the default. Storing it before each return to the default
  // makes sure that the empty value found afterwards was written by that return.
  for (int i = 0; i < frame->CBFields->count() && other.isEmpty(); ++i)
    if (frame->CBFields->itemText(i) != frame->DefSignField) other = frame->CBFields->itemText(i);
  frame->CBFields->setCurrentText(other);
  EXPECT_EQ(Source()->INVArtenField(), other);
  // The default is recognised in lower case too and stored as empty, not as the text typed.
  frame->CBFields->setCurrentText(frame->DefSignField.toLower());
  EXPECT_TRUE(Source()->INVArtenField().isEmpty());
  frame->CBFields->setCurrentText(other);
  frame->CBFields->setCurrentText(frame->DefSignField);
  EXPECT_TRUE(Source()->INVArtenField().isEmpty());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
}

// A typed point-selection field reaches the query builder: one the offered list lacks is
// shown refused and kept out of the definition. The additional sort field is only looked up
// by name in the summary table (a field of it outside the list, or any name while no object
// is shown): every text is stored, with change code 203, and shows no refusal.
TEST_F(ReportDataSourceFrame, TypedFieldNamesNotOfferedAreRefusedWithAPicture) {
  Element->Object = Location.get();
  Source()->SetINVArtenField(QString());
  Source()->SetAdditionalSortField(QString());
  auto frame = Frame();
  ASSERT_TRUE(frame);
  ASSERT_GT(frame->CBFields->count(), 0);
  const QString offered = frame->CBFields->itemText(frame->CBFields->count() - 1);
  struct TCase {
    QString Typed;
    bool Stored;
  };
  // Refused and accepted texts alternate at the start, so the picture must appear, go away and
  // appear again. The third row runs after an accepted one and shows that a refusal keeps the
  // earlier definition. An empty text counts as accepted.
  for (const TCase& c : {TCase{QStringLiteral("KIND; DROP TABLE X"), false}, TCase{offered, true},
                         TCase{QStringLiteral("NOPE"), false}, TCase{offered.toLower(), true},
                         TCase{QString(), true}}) {
    SCOPED_TRACE(c.Typed.toStdString());
    const QString fieldBefore = Source()->INVArtenField();
    frame->CBFields->setCurrentText(c.Typed);
    const int image = c.Stored ? -1 : kFieldRefusedImage;
    EXPECT_EQ(frame->FieldsNotify->ImageIndex(), image);
    // An accepted row checks that picture and hint are gone, not the stored text, because the
    // default field is stored as empty and not under its name.
    if (c.Stored) {
      EXPECT_EQ(frame->FieldsNotify->Hint(), QString());
    } else {
      EXPECT_EQ(Source()->INVArtenField(), fieldBefore);
      EXPECT_EQ(frame->FieldsNotify->Hint(), ResStr(kFieldRefusedMessage));
    }
    Host.Clear();
  }
}

TEST_F(ReportDataSourceFrame, AnyTypedSortFieldIsStored) {
  // Differs from the first typed text, so that text is a real change.
  Source()->SetAdditionalSortField(QStringLiteral("OLD"));
  for (TGClass_QuarloObject* shown : {static_cast<TGClass_QuarloObject*>(Location.get()),
                                      static_cast<TGClass_QuarloObject*>(nullptr)}) {
    SCOPED_TRACE(shown ? "an object shown" : "no object shown");
    Element->Object = shown;
    auto frame = Frame();
    ASSERT_TRUE(frame);
    for (const QString& typed : {QStringLiteral("MESSWERT"), QStringLiteral("NOPE"), QString()}) {
      SCOPED_TRACE(typed.toStdString());
      Host.Clear();
      frame->tbx_AdditionalSortField->setText(typed);
      EXPECT_EQ(Source()->AdditionalSortField(), typed);
      EXPECT_EQ(frame->tbx_AdditionalSortField->Notify()->ImageIndex(), -1);
      // value() gives 0 for an index outside the list, so if no code was posted the comparison
      // fails instead of reading past the list.
      EXPECT_EQ(Host.Codes().value(Host.Codes().size() - 1), 203);
    }
  }
}

TEST_F(ReportDataSourceFrame, AnObjectIdQueryDisablesThePointSelectionWhichComesBackForTheListTypes) {
  Element->Object = Location.get();
  // Object-ID queries are offered for original data only, so the kind is set before the frame
  // reads it. The end of the test switches to calculated and expects the field disabled.
  Report()->SetReportType(grfrp_basic);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->EDIdQuery->isEnabled());
  EXPECT_TRUE(frame->CBFields->isEnabled());
  frame->EDIdQuery->setText(QStringLiteral("  Q1 "));
  EXPECT_EQ(Source()->ObjectIDQuery(), QStringLiteral("Q1"));
  for (QWidget* w : {static_cast<QWidget*>(frame->CBFields), static_cast<QWidget*>(frame->EDArten),
                     static_cast<QWidget*>(frame->RBInc), static_cast<QWidget*>(frame->RBEx)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (qint32 type : {1, 8, 9, 31, 0, 2, 30}) {
    SCOPED_TRACE(type);
    // The table type is set on the frame by hand, which saves an object for each type. Nothing is
    // recalculated until the query text changes, so the query is set and then emptied: types 1, 8,
    // 9 and 31 get the selection back, 0, 2 and 30 do not.
    frame->ActTabType = type;
    frame->EDIdQuery->setText(QStringLiteral("Q1"));
    EXPECT_FALSE(frame->CBFields->isEnabled());
    frame->EDIdQuery->setText(QString());
    const bool listed = type == 1 || type == 8 || type == 9 || type == 31;
    EXPECT_EQ(frame->CBFields->isEnabled(), listed);
    EXPECT_EQ(frame->LBSed->isEnabled(), listed);
  }
  Report()->SetReportType(grfrp_calculated);
  // The report type was changed in the model behind the frame's back, so the frame has to be told
  // to work out its enabled states again.
  frame->SetStatus();
  EXPECT_FALSE(frame->EDIdQuery->isEnabled()) << "object-ID queries serve original-data reports only";
}

TEST_F(ReportDataSourceFrame, AQueryKeyShowsTheQueryOptionsAndTheKeyIsTakenFromTheLastBrackets) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  struct TCase {
    const char* Shown;
    const char* Key;
    bool Query;
  };
  // The closing bracket is matched with its own opening one, so "Nested [a [b] c]" gives "a [b] c"
  // and not "b". Without a complete pair at the end the key is empty. The blank inside "-> Q17" is
  // kept, and the key still counts as a query.
  for (const TCase& c : {TCase{"Samples [->SMPREP]", "->SMPREP", false}, TCase{"Query [->UTQREP]", "->UTQREP", true},
                         TCase{"A [x] [-> Q17]", "-> Q17", true}, TCase{"Nested [a [b] c]", "a [b] c", false},
                         TCase{"No brackets", "", false}, TCase{"Open [->UTQREP", "", false}}) {
    SCOPED_TRACE(c.Shown);
    frame->EDTable->setText(QString::fromUtf8(c.Shown));
    EXPECT_EQ(Source()->FullDataSource(), QString::fromUtf8(c.Key));
    // The frame need not be on screen here, and isVisible would be false for a child of a hidden
    // window. isVisibleTo asks whether the panel would show together with the frame.
    EXPECT_EQ(frame->PNQueryOptions->isVisibleTo(frame.get()), c.Query);
    EXPECT_EQ(frame->PNInvSel->isVisibleTo(frame.get()), !c.Query);
    // The last two rows both store an empty key, so a code is expected even where the key stays
    // the same.
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    Host.Clear();
  }
}

TEST_F(ReportDataSourceFrame, OptionsAndClickableLabelsStoreTheirProperties) {
  Element->Object = Location.get();
  // This value and the next are the opposites of what the clicks on RBEx and rbt_Descending store,
  // so those clicks must change them. The two label options are read first and compared with their
  // negation.
  Source()->SetINVArtenExcl(false);
  Source()->SetAdditionalSortFieldSortUp(true);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  const bool distinct = Source()->UseDistinctInQuery();
  ClickOn(frame->LBDistinct);
  EXPECT_EQ(Source()->UseDistinctInQuery(), !distinct);
  const bool sequence = Source()->UseSequenceObjectIDs();
  ClickOn(frame->LBSequence);
  EXPECT_EQ(Source()->UseSequenceObjectIDs(), !sequence);
  Type(frame->EDIndex, QStringLiteral("70000"));
  // 70000 is held at the field's upper limit of 65000.
  EXPECT_EQ(Source()->MFrameObjIndex(), 65000);
  frame->rbt_Descending->click();
  EXPECT_FALSE(Source()->AdditionalSortFieldSortUp());
  frame->RBEx->click();
  EXPECT_TRUE(Source()->INVArtenExcl());
  frame->EDArten->setText(QStringLiteral("KB;GW"));
  EXPECT_EQ(Source()->INVArten(), QStringLiteral("KB;GW"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 203, 203}));
}

}  // namespace
