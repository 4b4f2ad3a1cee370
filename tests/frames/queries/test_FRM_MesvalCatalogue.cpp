// The measured-value catalogue frames: each found by the registry and by name, filling
// posts nothing, a table of edits (control, property, value, code): names and remarks post
// 202, the method's number and standards post nothing; the method number keeps its value
// while its text is no integer and the edit shows the error image; the method's own check
// reports 8008 and 8007.
#include "FramesTestSupport.h"
#include "frames/queries/FRM_MesvalCatalogue.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Every test starts from a fresh catalogue with one laboratory, one matrix and two methods. The
// tests edit through a frame's controls, then read the entry itself and the codes from Posted(),
// so both ends of an edit are checked. The raw pointers refer to entries added to the lists of
// Catalogue, so they are used only while it is held.
class MesvalCatalogue : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Catalogue = TGClass_MesValueExtensions::CreateRoot();
    Labor = AddItemOf<TGClass_MesValueLaboratory>(Catalogue->Laboratories());
    Labor->SetName(QStringLiteral("Lab North"));
    Matrix = AddItemOf<TGClass_MesValueMatrix>(Catalogue->Matrixes());
    Matrix->SetName(QStringLiteral("Soil"));
    Method = Catalogue->Methods()->AddMethod();
    Method->SetName(QStringLiteral("Titration"));
    Method->SetIdent(7);
    // The second method occupies number 8, which TheMethodsOwnCheck needs for its clash of
    // numbers.
    Other = Catalogue->Methods()->AddMethod();
    Other->SetName(QStringLiteral("Photometry"));
    Other->SetIdent(8);
  }
  TQuarloPtr<TGClass_MesValueExtensions> Catalogue;
  TGClass_MesValueLaboratory* Labor = nullptr;
  TGClass_MesValueMatrix* Matrix = nullptr;
  TGClass_MesValueMethod* Method = nullptr;
  TGClass_MesValueMethod* Other = nullptr;
};

// Puts the text into the control as a user's edit does.
void Type(QWidget* AControl, const QString& AText) {
  // Setting a text in code sends the same textChanged signal as typing, and that is how the frame
  // learns of the edit. A control of any other class is left as it is without a failure, so a new
  // kind of control in the table needs its own branch here.
  if (auto* edit = qobject_cast<QLineEdit*>(AControl))
    edit->setText(AText);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl))
    memo->setPlainText(AText);
}

}  // namespace

TEST_F(MesvalCatalogue, EditsReachTheEntryWithTheirCodes) {
  auto labor = FrameFor<TGFRM_MesvalLabor>(Labor);
  auto matrix = FrameFor<TGFRM_MesvalMatrix>(Matrix);
  auto method = FrameFor<TGFRM_MesvalMethod>(Method);
  ASSERT_TRUE(labor && matrix && method);
  EXPECT_EQ(labor->Edt_Name->text(), QStringLiteral("Lab North"));
  EXPECT_EQ(labor->LB1->text(), QStringLiteral("Name:"));
  EXPECT_EQ(method->Edt_MethodNumber->text(), QStringLiteral("7"));
  EXPECT_EQ(method->LB2->text(), QStringLiteral("number:"));
  // Filling sets the controls' texts too, and none of that may count as an edit. The check comes
  // before the first edit, so a code found here could only come from building the frames.
  EXPECT_TRUE(Posted().isEmpty());
  for (const char* name : {"TGFRM_MesvalLabor", "TGFRM_MesvalMatrix", "TGFRM_MesvalMethod"})
    EXPECT_NE(DataTypeFrameClassByName(QLatin1String(name)), nullptr) << name;
  // One edit and its expected outcome. Property is the number handed to GetPVVariant, and Codes is
  // the exact list of codes, where an empty list means that the edit posts nothing.
  struct TCase {
    QWidget* Control;
    TG_Quarlo* Object;
    int Property;
    QString Value;
    std::vector<qint64> Codes;
  };
  const std::vector<qint64> changed{PCC_MesValueCatalogueChange};
  const TCase cases[] = {
      {labor->Edt_Name, Labor, 1, QStringLiteral("Lab South"), changed},
      {labor->Mem_Comment, Labor, 2, QStringLiteral("open on Mondays"), changed},
      {matrix->Edit_FieldNameInput, Matrix, 1, QStringLiteral("Groundwater"), changed},
      {matrix->Mem_Comment, Matrix, 2, QStringLiteral("filtered"), changed},
      {method->Edt_MethodName, Method, 2, QStringLiteral("Titration II"), changed},
      {method->Edt_MethodNumber, Method, 1, QStringLiteral("12"), {}},
      {method->Edt_MethodDIN, Method, 3, QStringLiteral("DIN 38404"), {}},
      {method->Edt_MethodEU, Method, 4, QStringLiteral("EN 1348"), {}},
      {method->Edt_MethodISO, Method, 5, QStringLiteral("ISO 10523"), {}},
      {method->Mem_Comment, Method, 6, QStringLiteral("by hand"), changed},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Control->objectName().toStdString());
    Type(c.Control, c.Value);
    // Reading the property as a string lets one comparison serve all rows: the method number typed
    // as "12" is held as an integer and comes back as "12".
    EXPECT_EQ(c.Object->GetPVVariant(c.Property).AsString(), c.Value);
    // The codes are fetched once per row and kept, since each row expects only its own and the
    // begin and end iterators must belong to the same list.
    const QList<qint64> posted = Posted();
    EXPECT_EQ(std::vector<qint64>(posted.begin(), posted.end()), c.Codes);
  }
}

TEST_F(MesvalCatalogue, ATextThatIsNoMethodNumberKeepsTheNumberAndReportsTheConversionError) {
  auto method = FrameFor<TGFRM_MesvalMethod>(Method);
  TQuarloEditNotify* notify = method->Edt_MethodNumber->Notify();
  // Each text that is no integer keeps the number and reports the conversion error.
  for (const char* text : {"", "1x", "-"}) {
    // Each text differs from the one before it, starting from the filled "7". That matters because
    // a line edit reports a change only when its text really changes.
    SCOPED_TRACE(text);
    // Cleared in each round, so that the count of one below covers this text's report alone.
    Dialogs.Texts.clear();
    method->Edt_MethodNumber->setText(QLatin1String(text));
    // The message quotes the text as typed: "1x" gives '1x' is not a valid integer value, and the
    // empty text gives two quotes with nothing between them.
    const QString error = u'\'' + QLatin1String(text) + QStringLiteral("' is not a valid integer value");
    EXPECT_EQ(Method->Ident(), 7);
    EXPECT_EQ(notify->ImageIndex(), 93);
    EXPECT_EQ(notify->Hint(), error);
    ASSERT_EQ(Dialogs.Texts.size(), 1);
    // The hint must equal the message exactly, while the dialog only has to contain it and may put
    // more text around it.
    EXPECT_TRUE(Dialogs.Texts.value(0).contains(error)) << Dialogs.Texts.value(0).toStdString();
  }
  Dialogs.Texts.clear();
  // A valid number after the bad ones must undo the error state: the number is written, no dialog
  // comes and the image index falls back to -1.
  method->Edt_MethodNumber->setText(QStringLiteral("42"));
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  EXPECT_EQ(Method->Ident(), 42);
  EXPECT_EQ(notify->ImageIndex(), -1);
}

TEST_F(MesvalCatalogue, TheMethodsOwnCheck) {
  auto method = FrameFor<TGFRM_MesvalMethod>(Method);
  EXPECT_TRUE(method->AutoClassValid);
  method->Edt_MethodName->setText(QString());
  EXPECT_FALSE(method->FrameIsValid(true));
  // simplified() turns line breaks and runs of blanks into single blanks, so the wording is
  // compared without the dialog's layout.
  EXPECT_EQ(Dialogs.Texts.value(0).simplified(), QStringLiteral("The method name can not be empty"));
  // The name is put back first, so that the next failure can only come from the number.
  method->Edt_MethodName->setText(QStringLiteral("Titration"));
  method->Edt_MethodNumber->setText(QStringLiteral("8"));
  // value(0) reads the oldest text, which would still be the one about the empty name without
  // this.
  Dialogs.Texts.clear();
  EXPECT_FALSE(method->FrameIsValid(true));
  EXPECT_EQ(Dialogs.Texts.value(0).simplified(), QStringLiteral("The method number 8 is already used from the method Photometry"));
  // No other method has 9. The method under test now holds it itself, and that must not count as a
  // clash.
  method->Edt_MethodNumber->setText(QStringLiteral("9"));
  EXPECT_TRUE(method->FrameIsValid(true));
}

TEST_F(MesvalCatalogue, HelpValuesAndPictures) {
  auto labor = FrameFor<TGFRM_MesvalLabor>(Labor);
  auto matrix = FrameFor<TGFRM_MesvalMatrix>(Matrix);
  auto method = FrameFor<TGFRM_MesvalMethod>(Method);
  // Help mode swaps the shown texts for demonstration values, so the pictures below show those and
  // not the entries from SetUp.
  labor->SetHelpCtrlClassMode(true);
  matrix->SetHelpCtrlClassMode(true);
  method->SetHelpCtrlClassMode(true);
  EXPECT_EQ(labor->Edt_Name->text(), QStringLiteral("Research laboratory 01"));
  EXPECT_EQ(method->Edt_MethodDIN->text(), QStringLiteral("DIN 4711-1"));
  EXPECT_EQ(method->Mem_Comment->toPlainText(), QStringLiteral("Comment"));
  EXPECT_EQ(Method->DIN(), QString());  // demonstration values write nothing
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*labor, QStringLiteral("GFRM_MesvalLabor")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*matrix, QStringLiteral("GFRM_MesvalMatrix")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*method, QStringLiteral("GFRM_MesvalMethod")).isEmpty());
}
