// The parameter selection dialog: the tree of a data type (columns, images, empty groups
// left out), the preselection by list and by data type, the answer in list mode (tree order,
// Cancel keeps the list) and in data-type mode (every group kept), the search, and the
// parameter selection files: saved with their header, loaded back to the same checks, a file
// of another data type unchecking everything, and damaged files refused before any check
// changes. The picture shows the dialog over the water data type of the fixture file.
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "FramesTestSupport.h"
#include "ParameterSelectionTestSupport.h"
#include "support/TestFiles.h"
#include "controller/CaptionFit.h"
#include "base/EXT_EXC.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "support/DialogButtons.h"

using namespace framestest;

namespace {

// Drives the parameter selection dialog without a user. Shown fills a dialog by hand and shows it,
// while the tests of the Execute functions install a modal runner that shows the dialog, sets
// checks, presses a button and hands back the result. Checks are set and read by database field
// name through SetChecked and Checked, so the expectations are lists of field names in tree order.
// SetUp builds the data type anew for each test, and the selection files go to a temporary folder
// owned by the fixture.
const QString kFixture = QStringLiteral("frames/water-three-groups.qps");

class SelectParameters : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Type = NewWaterDataType();
    // A fatal failure here keeps the test body from running, so no test saves to a path that does
    // not exist.
    ASSERT_TRUE(Dir.isValid());
  }
  // A dialog over a copy of the water data type, shown (which builds the tree).
  std::unique_ptr<TDlgSelectParameters> Shown(QStringList* AList = nullptr,
                                              TGClass_MeasurementDataType* APreSelect = nullptr) {
    // The data type, the preselection and WithLoad are set before show, because showing builds the
    // tree from them; set later, they would miss the tree under test.
    auto dialog = std::make_unique<TDlgSelectParameters>();
    dialog->MeasurementDataTypes->AddClassCopyToCollection(Type.get());
    // Plain addresses are handed over, so the caller's list and data type must outlive the dialog.
    // The tests declare them before the dialog, which is therefore destroyed first.
    dialog->PreselectList = AList;
    dialog->PreSelectMeasurementDataType = APreSelect;
    dialog->WithLoad = true;
    dialog->show();
    return dialog;
  }
  QString File(const QString& AName) const { return Dir.filePath(AName); }

  TQuarloPtr<TGClass_MeasurementDataType> Type;
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(SelectParameters, TheTreeShowsTypeGroupsAndParametersAllChecked) {
  auto dialog = Shown();
  TQuarloCxTreeList* tree = dialog->FQuarloCxTree;
  ASSERT_EQ(tree->columnCount(), 3);
  EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Parameter"));
  EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Database field name"));
  EXPECT_EQ(tree->headerItem()->text(2), QStringLiteral("Measurement unit"));
  EXPECT_EQ(tree->columnWidth(0), 300);
  // 100 is the least width; a caption whose size hint is larger widens the column. The first
  // column above is expected at exactly 300.
  EXPECT_EQ(tree->columnWidth(1), qMax(100, tree->header()->sectionSizeHint(1)));
  EXPECT_EQ(dialog->ButtonOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog->ButtonCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(dialog->LBSearch->text(), QStringLiteral("Search:"));
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* typeNode = tree->topLevelItem(0);
  EXPECT_EQ(typeNode->text(0), Type->GetDisplayNameCLDefault());
  // The group without parameters gets no node.
  ASSERT_EQ(typeNode->childCount(), 3);
  // Children stand in group order. The left-out group, NOTES, is the last of the four, so the node
  // indexes 0 to 2 still match the group indexes.
  EXPECT_EQ(typeNode->child(0)->text(1), QStringLiteral("FIELD"));
  EXPECT_EQ(typeNode->child(2)->text(1), QStringLiteral("METALS"));
  QTreeWidgetItem* ph = typeNode->child(0)->child(0);
  EXPECT_EQ(ph->text(0), QStringLiteral("pH value"));
  EXPECT_EQ(ph->text(1), QStringLiteral("PH"));
  EXPECT_EQ(ph->text(2), QStringLiteral("-"));
  // With neither a list nor a data type to preselect from, every parameter starts checked, and the
  // type node is fully checked rather than partially.
  EXPECT_EQ(Checked(*dialog), ParameterNames(*Type));
  EXPECT_EQ(typeNode->checkState(0), Qt::Checked);
}

TEST_F(SelectParameters, PreselectionByListAndByDataType) {
  struct TCase {
    const char* Name;
    QStringList List;
    QStringList Expected;
  };
  // A list that matches nothing is not the same as no list: it leaves every parameter unchecked.
  // The second case gives NA before PH and expects PH before NA, since the tree sets the order.
  const TCase cases[] = {
      {"a list naming no field", {QStringLiteral("XX")}, {}},
      {"two fields", {QStringLiteral("NA"), QStringLiteral("PH")}, {QStringLiteral("PH"), QStringLiteral("NA")}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The dialog takes a pointer to a list it could change, so each run gets its own copy of the
    // constant case.
    QStringList list = c.List;
    auto dialog = Shown(&list);
    EXPECT_EQ(Checked(*dialog), c.Expected);
  }
  // The preselecting data type starts as a full copy and is cut down to two fields. FE is named
  // before TEMP, yet TEMP is expected first, as in the tree.
  auto preselect = TGClass_MeasurementDataType::CreateRoot();
  preselect->AssignClass(Type.get());
  preselect->MESPARAM_DATTYPE_ReduceOnFieldList({QStringLiteral("FE"), QStringLiteral("TEMP")});
  auto dialog = Shown(nullptr, preselect.get());
  EXPECT_EQ(Checked(*dialog), (QStringList{QStringLiteral("TEMP"), QStringLiteral("FE")}));
}

TEST_F(SelectParameters, ListModeAnswersTreeOrderAndCancelKeepsTheList) {
  // Both rounds make the same checks and differ in the button alone, so a difference in the list
  // comes from OK or Cancel.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    SetQuarloModalRunner([ok](QDialog& ADialog) {
      auto& d = static_cast<TDlgSelectParameters&>(ADialog);
      // The runner must show the dialog before SetChecked, as there is no tree to check before
      // that.
      d.show();
      SetChecked(d, {QStringLiteral("MN"), QStringLiteral("CA"), QStringLiteral("PH")});
      if (ok)
        ClickOK(d);
      else
        ClickCancel(d);
      return d.result();
    });
    // SO4 is not among the parameters checked in the runner. After OK it must be gone, which shows
    // that the answer replaces the list instead of adding to it.
    QStringList list{QStringLiteral("SO4")};
    EXPECT_EQ(ExecuteSelectParameterListDialog(QStringLiteral("Program"), QStringLiteral("Choose"), *Type, list, true),
              ok);
    // Checked as MN, CA, PH; answered as PH, CA, MN.
    EXPECT_EQ(list, ok ? (QStringList{QStringLiteral("PH"), QStringLiteral("CA"), QStringLiteral("MN")})
                       : QStringList{QStringLiteral("SO4")});
  }
}

TEST_F(SelectParameters, DataTypeModeKeepsEveryGroup) {
  SetQuarloModalRunner([](QDialog& ADialog) {
    auto& d = static_cast<TDlgSelectParameters&>(ADialog);
    d.show();
    // Tested after show, because isVisible answers false for every child of a dialog that is not
    // shown. The false passed as the last argument below is what leaves the button out.
    EXPECT_FALSE(d.btn_Load->isVisible());
    SetChecked(d, {QStringLiteral("CL"), QStringLiteral("COND")});
    ClickOK(d);
    return d.result();
  });
  // The data type itself is passed and reduced in place, so Type is read again below to see the
  // answer.
  ASSERT_TRUE(ExecuteSelectParametersDialog(QStringLiteral("Export"), QString(), *Type, nullptr, false));
  EXPECT_EQ(ParameterNames(*Type), (QStringList{QStringLiteral("COND"), QStringLiteral("CL")}));
  // Neither COND nor CL lies in group 2, so it ends up empty but keeps its place; NOTES can still
  // be reached at index 3.
  ASSERT_EQ(Type->MeasurementParameterGroups()->GroupCount(), 4);
  EXPECT_EQ(Type->MeasurementParameterGroups()->Group(2)->ParamCount(), 0);
  EXPECT_EQ(Type->MeasurementParameterGroups()->Group(3)->Descriptor(), QStringLiteral("NOTES"));
  // Cancel leaves the data type.
  SetQuarloModalRunner([](QDialog& ADialog) {
    ADialog.show();
    ClickCancel(static_cast<TDlgSelectParameters&>(ADialog));
    return ADialog.result();
  });
  // This runs on the data type already reduced above, so two parameters, not the full set, are
  // what Cancel has to leave.
  EXPECT_FALSE(ExecuteSelectParametersDialog(QStringLiteral("Export"), QString(), *Type, nullptr, false));
  EXPECT_EQ(ParameterNames(*Type).size(), 2);
}

TEST_F(SelectParameters, SearchHidesParametersAndEmptyGroups) {
  auto dialog = Shown();
  // The blanks around the text and its letter case must not matter. The match is on the display
  // name: none of the field names CA, MG and NA contains "ium".
  dialog->EDSearch->setText(QStringLiteral(" iUm "));  // Calcium, Magnesium, Sodium
  QTreeWidgetItem* typeNode = dialog->FQuarloCxTree->topLevelItem(0);
  QStringList visible;
  for (QTreeWidgetItem* node : dialog->ParameterNodes())
    if (!node->isHidden()) visible << node->text(1);
  EXPECT_EQ(visible, (QStringList{QStringLiteral("CA"), QStringLiteral("MG"), QStringLiteral("NA")}));
  // No parameter of the first group matches, so the group itself is hidden; the second holds a
  // match and stays.
  EXPECT_TRUE(typeNode->child(0)->isHidden());
  EXPECT_FALSE(typeNode->child(1)->isHidden());
  // Loading a selection shows every group again; the parameters that do not match stay hidden.
  dialog->SaveSelectionFile(File(QStringLiteral("all.qps")));
  dialog->LoadSelectionFile(File(QStringLiteral("all.qps")));
  EXPECT_FALSE(typeNode->child(0)->isHidden());
  // The pH node keeps its own hidden flag although its group is shown again, so the search still
  // holds after the load.
  EXPECT_TRUE(typeNode->child(0)->child(0)->isHidden());
}

TEST_F(SelectParameters, ASavedSelectionLoadsBackToTheSameChecks) {
  auto dialog = Shown();
  SetChecked(*dialog, {QStringLiteral("TEMP"), QStringLiteral("SO4"), QStringLiteral("FE")});
  // The name already carries its ending. The file is read back below under this very name, so
  // saving must not append a second one.
  const QString file = File(QStringLiteral("sel.QPS"));
  Dialogs.FileAnswer = file;
  dialog->btn_SaveClick();
  EXPECT_EQ(Dialogs.Filters, (QStringList{QStringLiteral("Quarlo parameter selection (*.qps)|*.QPS")}));
  // The header: "Quarlo-MeasurementDataTypes" with the version bytes 1 and 1.
  TQuarloStream stream(ReadFileBytes(file));
  const TSTMVersion version = stream.CheckStream(ParameterSelectionStmIdf());
  EXPECT_EQ(version.VHi, 1);
  EXPECT_EQ(version.VLo, 1);
  // The checks are moved to another parameter before the load, so the old set can come back from
  // the file alone.
  SetChecked(*dialog, {QStringLiteral("PH")});
  dialog->btn_LoadClick();
  EXPECT_EQ(Checked(*dialog), (QStringList{QStringLiteral("TEMP"), QStringLiteral("SO4"), QStringLiteral("FE")}));
  // A cancelled file dialog does nothing.
  Dialogs.FileAnswer.clear();
  // PH differs from what the file holds; a load that went on without a file name would show up as
  // the three saved fields.
  SetChecked(*dialog, {QStringLiteral("PH")});
  dialog->btn_LoadClick();
  EXPECT_EQ(Checked(*dialog), QStringList{QStringLiteral("PH")});
}

TEST_F(SelectParameters, ASelectionOfAnotherDataTypeUnchecksEverything) {
  auto other = TGClass_MeasurementDataTypes::CreateRoot();
  // The copy has the same groups and field names as the dialog's data type and differs in its
  // descriptor alone. That no check remains shows that fields are not matched across data types;
  // the file is still valid and raises nothing.
  TGClass_MeasurementDataType* copy = static_cast<TGClass_MeasurementDataType*>(other->AddClassCopyToCollection(Type.get()));
  copy->SetDescriptor(QStringLiteral("GWS"));
  SaveParameterSelectionFile(*other, File(QStringLiteral("other.qps")));
  auto dialog = Shown();
  dialog->LoadSelectionFile(File(QStringLiteral("other.qps")));
  EXPECT_TRUE(Checked(*dialog).isEmpty());
}

TEST_F(SelectParameters, ADamagedFileRaisesTheLoadErrorAndChangesNoCheck) {
  auto dialog = Shown();
  SetChecked(*dialog, {QStringLiteral("MG")});
  const QString good = File(QStringLiteral("good.qps"));
  dialog->SaveSelectionFile(good);
  const QByteArray bytes = ReadFileBytes(good);
  // This makes 33 bytes: the text starts at offset 4 and the version bytes stand at 31 and 32. The
  // damage below is placed by these offsets.
  const int header = 2 + 2 + 27 + 2;  // old class id, identifier length and text, version
  // The count overwritten below takes bytes 37 to 40, so the file must be longer than 41 bytes for
  // the replacement to fall inside it.
  ASSERT_GT(bytes.size(), header + 8);
  // Confirms the offsets before they are used; with another header layout the cases would damage
  // other bytes than their names say.
  ASSERT_EQ(bytes.mid(4, 27), QByteArray("Quarlo-MeasurementDataTypes"));
  QByteArray otherHeader = bytes;
  // Six bytes replace six, so the stored length stays right and the text alone is wrong.
  otherHeader.replace(4, 6, "Quarlx");
  QByteArray newer = bytes;
  // Offset 31, the first of the two version bytes, goes from 1 to 2.
  newer[header - 2] = char(2);
  QByteArray hugeCount = bytes;
  // Read low byte first, these four bytes make 2147483647, the largest signed 32-bit number. The
  // reader has to refuse it rather than try to read that many entries.
  hugeCount.replace(header + 4, 4, QByteArray("\xff\xff\xff\x7f", 4));
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  // Twelve bytes end inside the identifier, after 8 of its 27 characters, while the half file
  // breaks off at half its length.
  const TCase cases[] = {
      {"cut", bytes.left(bytes.size() / 2)},
      {"cut in the header", bytes.left(12)},
      {"another header", otherHeader},
      {"a newer version", newer},
      {"an absurd count", hugeCount},
      {"empty", QByteArray()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = File(QString::fromLatin1(c.Name) + QStringLiteral(".qps"));
    WriteFileBytes(file, c.Bytes);
    // The checks are set anew for each case and differ from the MG saved in the file, so even a
    // partly applied load would be noticed.
    SetChecked(*dialog, {QStringLiteral("PH"), QStringLiteral("CA")});
    EXPECT_THROW(dialog->LoadSelectionFile(file), EQuarloError);
    EXPECT_EQ(Checked(*dialog), (QStringList{QStringLiteral("PH"), QStringLiteral("CA")}));
  }
  EXPECT_THROW(dialog->LoadSelectionFile(File(QStringLiteral("missing.qps"))), EQuarloError);
}

TEST_F(SelectParameters, EachColumnKeepsItsWidthOrGrowsToItsCaption) {
  struct TCase {
    TResourceLanguage Language;
    const char* Picture;
  };
  for (const TCase& c : {TCase{gstr_english, nullptr}, TCase{gstr_german, "TDlgSelectParameters-de"}}) {
    SCOPED_TRACE(int(c.Language));
    // The language is set before the dialog is made, so that its captions and their size hints
    // come in that language.
    UserLanguage = c.Language;
    auto dialog = Shown();
    TQuarloCxTreeList* tree = dialog->FQuarloCxTree;
    const int widths[] = {300, 100, 80};
    // The loop stops before the third column, which may be wider than its caption needs and is
    // checked below for a lower bound.
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(tree->headerItem()->text(i).toStdString());
      EXPECT_EQ(tree->columnWidth(i), qMax(widths[i], tree->header()->sectionSizeHint(i)));
    }
    EXPECT_EQ(tree->columnWidth(0), 300);  // "Parameter" fits its width
    EXPECT_GE(tree->columnWidth(2), qMax(80, tree->header()->sectionSizeHint(2)));
    ExpectNoCaptionCutOff(*dialog);
    if (c.Picture) {
      EXPECT_FALSE(SaveTestPicture(*dialog, QLatin1String(c.Picture)).isEmpty());
    }
  }
}

TEST_F(SelectParameters, TheFixtureHoldsTheWaterDataType) {
  const QString fixture = QuarloFixturesFolder() + u'/' + kFixture;
  TQuarloPtr<TGClass_MeasurementDataTypes> loaded = LoadParameterSelectionFile(fixture);
  ASSERT_EQ(loaded->Count(), 1);
  // Ties the stored file to the data type built in code: if the parameters of one change without
  // the other, this comparison fails.
  EXPECT_EQ(ParameterNames(*loaded->DataType(0)), ParameterNames(*Type));
}

TEST_F(SelectParameters, Picture) {
  TQuarloPtr<TGClass_MeasurementDataTypes> loaded =
      LoadParameterSelectionFile(QuarloFixturesFolder() + u'/' + kFixture);
  ASSERT_EQ(loaded->Count(), 1);
  TDlgSelectParameters dialog;
  dialog.setWindowTitle(QStringLiteral("Water quality"));
  dialog.Lbl->setText(QStringLiteral("Choose the parameters to export. The choice can be saved and loaded."));
  // The dialog gets a copy of the loaded type, and gets it before show, as in Shown.
  dialog.MeasurementDataTypes->AddClassCopyToCollection(loaded->DataType(0));
  dialog.WithLoad = true;
  dialog.resize(560, 520);
  dialog.show();
  SetChecked(dialog, {QStringLiteral("PH"), QStringLiteral("TEMP"), QStringLiteral("CA"), QStringLiteral("MG"),
                      QStringLiteral("NA"), QStringLiteral("CL"), QStringLiteral("FE")});
  ExpectNoCaptionCutOff(dialog);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("TDlgSelectParameters")).isEmpty());
}
