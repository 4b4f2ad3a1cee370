// The measurement program frames: the registry finds them, filling posts nothing, the name
// alone posts 208, "use as standard" clears every other program's flag, the buttons follow
// the selection and the edit right, Delete takes the first selected entry only, Up and Down
// move the entry and stay off at the ends, the parameter choice keeps the remaining order and
// appends new names; without system editing nothing is written; the programs' import names a
// second "[A]" "A (2)" and refuses a field line before a program line with 7255, leaving the
// programs as they were.
#include <QFile>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/FRM_MesPrograms.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.EditControls.h"
#include "support/DialogButtons.h"

using namespace framestest;

namespace {

// Exercises the frame of one measurement program and the frame of the program collection on a
// water type with two programs: Field with PH, TEMP and COND, and Ions with CA. The tests set a
// control or a selection, call the matching handler, then compare the rows on screen, read by
// Entries, with the stored names, read by Fields. A frame that changes one without the other is
// caught this way. Type owns both programs, and A and B point into it. Reading Posted also empties
// it, so each check covers what happened since the last one.
class MesProgramFrames : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Type = NewWaterDataType();
    A = Type->MesPrograms()->AddProgram(QStringLiteral("Field"));
    // The order counts: the tests move and delete by row, with PH at 0, TEMP at 1 and COND at 2.
    for (const char* f : {"PH", "TEMP", "COND"}) A->FieldList()->AddString(QLatin1String(f));
    B = Type->MesPrograms()->AddProgram(QStringLiteral("Ions"));
    // The flag starts on the other program, so setting it on Field has something to clear.
    B->SetStandard(true);
    B->FieldList()->AddString(QStringLiteral("CA"));
  }
  // Reads the first column row by row, so the result is in the order shown.
  static QStringList Entries(const TGFRM_MesProgram& AFrame) {
    QStringList out;
    for (int i = 0; i < AFrame.LVFields->Count(); ++i) out << AFrame.LVFields->Item(i)->text(0);
    return out;
  }
  // Replaces the selection; the rows count from 0 and must exist in the list.
  static void Select(TGFRM_MesProgram& AFrame, const QList<int>& ARows) {
    AFrame.LVFields->clearSelection();
    for (int r : ARows) AFrame.LVFields->Item(r)->setSelected(true);
  }
  QStringList Fields(const TGClass_MesProgram& AProgram) const {
    QStringList names;
    AProgram.GetFields(names);
    return names;
  }
  // Opening for writing truncates, so a name can be used again for the next case. The file is
  // closed when the function returns, before the caller hands the path to an import. Without text
  // mode the "\r\n" line ends reach the file unchanged.
  QString WriteFile(const QString& AName, const QByteArray& AText) {
    const QString file = Dir.filePath(AName);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
    return file;
  }
  QStringList ProgramNames() const {
    QStringList names;
    Type->MESPROGRAMS_GetList(names);
    return names;
  }

  // Owns the programs, so it has to outlive every use of the two pointers below.
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TGClass_MesProgram* A = nullptr;
  TGClass_MesProgram* B = nullptr;
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(MesProgramFrames, FillingShowsTheProgramAndPostsNothing) {
  auto frame = FrameFor<TGFRM_MesProgram>(A);
  ASSERT_TRUE(frame);
  // The registry must give the same class for the name as the type itself does.
  EXPECT_EQ(DataTypeFrameClassByName(QStringLiteral("TGFRM_MesProgram")), FrameClassOf<TGFRM_MesProgram>());
  EXPECT_EQ(frame->tbx_MesProgNameBtn->text(), QStringLiteral("Field"));
  EXPECT_EQ(frame->lbl_MesProgName->text(), QStringLiteral("Name:"));
  EXPECT_EQ(frame->cbx_Standard->text(), QStringLiteral("use as standard"));
  EXPECT_FALSE(frame->cbx_Standard->isChecked());
  EXPECT_EQ(Entries(*frame), Fields(*A));
  EXPECT_TRUE(Posted().isEmpty());
  // Only the name posts a code.
  frame->tbx_MesProgNameBtn->setText(QStringLiteral("Field values"));
  // The handler is called directly, as the edit would do on a change by the user.
  frame->tbx_MesProgNameBtnChange();
  EXPECT_EQ(A->Name(), QStringLiteral("Field values"));
  EXPECT_EQ(Posted(), QList<qint64>{PCC_MesProgramNameChange});
  // Setting the flag on Field takes it from Ions, although no frame shows Ions, and posts no code.
  frame->cbx_Standard->click();
  EXPECT_TRUE(A->Standard());
  EXPECT_FALSE(B->Standard());
  EXPECT_TRUE(Posted().isEmpty());
}

// Delete needs a selection, Up also a row above and Down a row below. With three entries, row 1 is
// therefore the only one that enables all of them, while the choice button does not depend on the
// selection.
TEST_F(MesProgramFrames, ButtonsFollowTheSelection) {
  auto frame = FrameFor<TGFRM_MesProgram>(A);
  struct TCase {
    const char* Name;
    QList<int> Rows;
    bool Delete, Up, Down;
  };
  const TCase cases[] = {
      {"nothing selected", {}, false, false, false},
      {"the first", {0}, true, false, true},
      {"the middle", {1}, true, true, true},
      {"the last", {2}, true, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Select(*frame, c.Rows);
    EXPECT_TRUE(frame->Btn_Work->isEnabled());
    EXPECT_EQ(frame->Btn_Delete->isEnabled(), c.Delete);
    EXPECT_EQ(frame->Btn_Up->isEnabled(), c.Up);
    EXPECT_EQ(frame->Btn_Down->isEnabled(), c.Down);
  }
  // Up on the first and Down on the last change nothing.
  Select(*frame, {0});
  // Calls the handlers although their buttons are off: each has to stop at its end of the list by
  // itself.
  frame->Btn_UpClick();
  Select(*frame, {2});
  frame->Btn_DownClick();
  EXPECT_EQ(Fields(*A), (QStringList{QStringLiteral("PH"), QStringLiteral("TEMP"), QStringLiteral("COND")}));
  Select(*frame, {1});
  frame->Btn_UpClick();
  EXPECT_EQ(Fields(*A), (QStringList{QStringLiteral("TEMP"), QStringLiteral("PH"), QStringLiteral("COND")}));
  // The selection moves with the entry. The next two clicks depend on it: TEMP goes from row 0 to
  // 1 and then to 2, which gives PH, COND, TEMP.
  EXPECT_EQ(frame->LVFields->GetFirstSelectedIndex(), 0);
  frame->Btn_DownClick();
  frame->Btn_DownClick();
  EXPECT_EQ(Fields(*A), (QStringList{QStringLiteral("PH"), QStringLiteral("COND"), QStringLiteral("TEMP")}));
  // Delete takes only the first of the selected entries.
  Select(*frame, {0, 2});
  // Rows 0 and 2 are PH and TEMP; PH goes and TEMP stays although it was selected too.
  frame->Btn_DeleteClick();
  EXPECT_EQ(Fields(*A), (QStringList{QStringLiteral("COND"), QStringLiteral("TEMP")}));
  EXPECT_EQ(Entries(*frame), Fields(*A));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(MesProgramFrames, TheChoiceKeepsTheOrderAndAppendsNewNames) {
  auto frame = FrameFor<TGFRM_MesProgram>(A);
  QStringList shown;
  // Runs in place of the modal loop and plays the user. The cast holds because the choice button
  // opens just this dialog.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TDlgSelectParameters&>(ADialog);
    d.show();
    for (QTreeWidgetItem* node : d.ParameterNodes()) {
      // Notes the name before its check mark is changed, so the list shows what the dialog had
      // ticked when it opened.
      if (node->checkState(0) == Qt::Checked) shown << node->text(1);
      const QString name = node->text(1);
      // Drops TEMP, keeps PH and COND, and adds CA and FE.
      node->setCheckState(0, name == "COND" || name == "PH" || name == "FE" || name == "CA" ? Qt::Checked
                                                                                          : Qt::Unchecked);
    }
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Field"));
    ClickOK(d);
    return d.result();
  });
  frame->Btn_WorkClick();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("PH"), QStringLiteral("TEMP"), QStringLiteral("COND")}));
  // PH and COND keep their order from the program and the new names follow. The order in the
  // condition above plays no part.
  EXPECT_EQ(Fields(*A), (QStringList{QStringLiteral("PH"), QStringLiteral("COND"), QStringLiteral("CA"),
                                     QStringLiteral("FE")}));
  EXPECT_EQ(Entries(*frame), Fields(*A));
}

TEST_F(MesProgramFrames, WithoutSystemEditingNothingIsWritten) {
  SetSystemEdit(false);
  auto frame = FrameFor<TGFRM_MesProgram>(A);
  EXPECT_TRUE(frame->tbx_MesProgNameBtn->isReadOnly());
  EXPECT_FALSE(frame->cbx_Standard->isEnabled());
  EXPECT_FALSE(frame->Btn_Work->isEnabled());
  // The handlers run anyway (a host calling them) write nothing.
  bool dialogOpened = false;
  // Records an opened dialog and rejects it, so an unwanted one shows up in the flag and does not
  // block the test.
  SetQuarloModalRunner([&](QDialog&) {
    dialogOpened = true;
    return int(QDialog::Rejected);
  });
  frame->tbx_MesProgNameBtn->setText(QStringLiteral("X"));
  frame->tbx_MesProgNameBtnChange();
  frame->cbx_Standard->setChecked(true);
  frame->cbx_StandardClick();
  Select(*frame, {1});
  frame->Btn_DeleteClick();
  frame->Btn_UpClick();
  frame->Btn_WorkClick();
  EXPECT_FALSE(dialogOpened);
  EXPECT_EQ(A->Name(), QStringLiteral("Field"));
  EXPECT_FALSE(A->Standard());
  // The standard flag must not leave Ions either, since setting it on one program clears the
  // others.
  EXPECT_TRUE(B->Standard());
  EXPECT_EQ(Fields(*A), (QStringList{QStringLiteral("PH"), QStringLiteral("TEMP"), QStringLiteral("COND")}));
  EXPECT_TRUE(Posted().isEmpty());

  auto programs = FrameFor<TGFRM_MesPrograms>(Type->MesPrograms());
  ASSERT_TRUE(programs);
  EXPECT_FALSE(programs->btn_Import->isEnabled());
  EXPECT_FALSE(programs->btn_Export->isEnabled());
  // The file has the right header and a program before its field, so only the lacking edit right
  // can keep "New" out.
  Dialogs.FileAnswer = WriteFile(QStringLiteral("p.txt"), "[FIELDLISTS]\r\n[New]\r\nPH\r\n");
  // Called directly because the button is off; the handler has to refuse by itself.
  programs->btn_ImportClick();
  EXPECT_EQ(ProgramNames(), (QStringList{QStringLiteral("Field"), QStringLiteral("Ions")}));
}

TEST_F(MesProgramFrames, ImportAndExportThroughTheProgramsFrame) {
  auto frame = FrameFor<TGFRM_MesPrograms>(Type->MesPrograms());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CollectionFrame->objectName(), QStringLiteral("CollectionFrame"));
  // The embedded collection frame works on the same collection object, not on one of its own.
  EXPECT_EQ(frame->CollectionFrame->GetPropertyClassObject(), Type->MesPrograms());
  EXPECT_TRUE(frame->btn_Import->isEnabled());
  // Export, then import the same file: a program of a name that exists becomes "name (n)".
  Dialogs.FileAnswer = Dir.filePath(QStringLiteral("programs.txt"));
  // Both handlers get the same file answer, so the import reads exactly what the export wrote.
  frame->btn_ExportClick();
  EXPECT_EQ(Dialogs.Filters.value(0), QStringLiteral("exported measurement program (*.txt)|*.txt"));
  frame->btn_ImportClick();
  EXPECT_EQ(ProgramNames(), (QStringList{QStringLiteral("Field"), QStringLiteral("Ions"), QStringLiteral("Field (2)"),
                                         QStringLiteral("Ions (2)")}));
  // The renamed copy must also carry the fields, in the same order as the original.
  EXPECT_EQ(Fields(*Type->MESPROGRAM_Get(QStringLiteral("Field (2)"))), Fields(*A));
  // A cancelled file dialog imports nothing.
  Dialogs.FileAnswer.clear();
  frame->btn_ImportClick();
  EXPECT_EQ(ProgramNames().size(), 4);
}

// A wrong file either raises or is passed over silently, and in both cases the two programs stay
// alone.
TEST_F(MesProgramFrames, AFailedImportLeavesTheProgramsAsTheyWere) {
  struct TCase {
    const char* Name;
    QByteArray Text;
    bool Raises;
  };
  const TCase cases[] = {
      {"a field line before a program line", "[FIELDLISTS]\r\nPH\r\n[A]\r\nCA\r\n", true},
      {"another first line", "[OTHER]\r\n[A]\r\nPH\r\n", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = WriteFile(QStringLiteral("bad.txt"), c.Text);
    if (c.Raises) {
      try {
        Type->MESPROGRAMS_Import(file);
        // Reached only when the import returned without an exception.
        ADD_FAILURE() << "no error";
      } catch (const EQuarloError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("This is not a valid measurement program file!")));
      }
    } else {
      // With another first line the import returns without an error and takes nothing, although a
      // program [A] with a field follows.
      Type->MESPROGRAMS_Import(file);
    }
    // In the raising case this also shows that the [A] after the wrong line was not added.
    EXPECT_EQ(ProgramNames(), (QStringList{QStringLiteral("Field"), QStringLiteral("Ions")}));
  }
}

TEST_F(MesProgramFrames, Pictures) {
  auto program = FrameFor<TGFRM_MesProgram>(A);
  program->resize(300, 320);
  // The middle row enables Delete, Up and Down together, so the picture shows them all active.
  Select(*program, {1});
  EXPECT_FALSE(SaveTestPicture(*program, QStringLiteral("GFRM_MesProgram")).isEmpty());
  auto programs = FrameFor<TGFRM_MesPrograms>(Type->MesPrograms());
  programs->resize(420, 300);
  EXPECT_FALSE(SaveTestPicture(*programs, QStringLiteral("GFRM_MesPrograms")).isEmpty());
}
