// The system parameter-groups frame on the groups of a data type of a measurement
// description: the tree of data type, groups and parameters; a search shows the matching
// parameters with their groups, expanded, and allows no dragging; new parameter identifiers
// (0 gives 50001, 49999 gives 50000, 60000 gives 60001); deleting a group with parameters
// asks, an empty one not; a group and a parameter selected together disable Delete and Edit;
// a drop onto a parameter of another group moves the parameter after it with its group's
// short name; without the edit right the menu is empty. Every change posts.
#include "SystemDataTestSupport.h"
#include "frames/queries/DLG_AddParameterGroup.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/FRM_MeasurementParameterGroupsSYS.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace framestest;

namespace {

// Drives the system frame over the groups of a water type that holds FLD with two parameters, ION
// with CA and MG, and an empty NTS. The tests build a frame on Groups, pick tree nodes through
// Select, call the frame's handlers directly and read the result back from the object model, the
// tree and the posted codes. Description owns the whole object tree; Type and Groups only point
// into it and end with it. Group positions matter, because the tests address FLD, ION and NTS as
// 0, 1 and 2.
class ParameterGroupsFrame : public SystemDataTest {
 protected:
  void SetUp() override {
    SystemDataTest::SetUp();
    Description = TGClass_MeasurementDescription::CreateRoot();
    TGClass_MeasurementDataType* t = AddWaterType(*Description);
    TGClass_MeasurementParameterGroup* ions = AddGroup(*t, QStringLiteral("ION"), QStringLiteral("Ions"));
    AddParameter(*ions, QStringLiteral("CA"), QStringLiteral("Calcium"), QStringLiteral("mg/l"));
    AddParameter(*ions, QStringLiteral("MG"), QStringLiteral("Magnesium"), QStringLiteral("mg/l"));
    // NTS stays without parameters so that its deletion can be told apart from that of ION.
    AddGroup(*t, QStringLiteral("NTS"), QStringLiteral("Notes"));
    Type = t;
    Groups = t->MeasurementParameterGroups();
    // Clearing comes after the groups are filled, so that no parameter of any data type keeps an
    // identifier. A leftover one could be higher than the value a test sets and would then decide
    // the next number.
    for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(Description->DataTypes()))
      d->MeasurementParameterGroups()->PARAMID_ClearAll();
  }
  void TearDown() override {
    // The description goes while the base fixture's environment still stands; Type and Groups
    // dangle from here on.
    Description.reset();
    SystemDataTest::TearDown();
  }
  // Looks in the second column, which holds the short names such as "ION" or "CA", with case
  // respected. The result is null when no node has the name, which the deletion test uses.
  QTreeWidgetItem* Node(TGFRM_MeasurementParameterGroupsSYS& AFrame, const QString& AColumn1) {
    return AFrame.TreeParameters->FindNode(AColumn1, 1, stst_CaseSensitive);
  }
  // Replaces the previous selection. Every name must be in the tree, because the found node is
  // used directly.
  void Select(TGFRM_MeasurementParameterGroupsSYS& AFrame, const QStringList& ANames) {
    AFrame.TreeParameters->clearSelection();
    for (const QString& n : ANames) Node(AFrame, n)->setSelected(true);
  }
  TQuarloPtr<TGClass_MeasurementDescription> Description;
  TGClass_MeasurementDataType* Type = nullptr;
  TGClass_MeasurementParameterGroups* Groups = nullptr;
};

TEST_F(ParameterGroupsFrame, TheTreeAndTheSearch) {
  auto frame = FilledWithoutWrites<TGFRM_MeasurementParameterGroupsSYS>(*Description, Groups,
                                                                        "TGFRM_MeasurementParameterGroupsSYS");
  ASSERT_TRUE(frame);
  QTreeWidgetItem* root = frame->TreeParameters->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), QStringLiteral("Water quality"));
  EXPECT_EQ(root->childCount(), 3);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_FALSE(root->child(0)->isExpanded());
  // The lower-case text has to find "Magnesium". FLD and NTS have no match and hide; ION stays for
  // the sake of MG, while its other parameter CA hides.
  frame->EDSearch->setText(QStringLiteral("magn"));
  // The root is fetched again because a pointer from before the search would not survive a rebuild
  // of the tree.
  root = frame->TreeParameters->topLevelItem(0);
  EXPECT_TRUE(root->child(0)->isHidden());
  EXPECT_FALSE(root->child(1)->isHidden());
  EXPECT_TRUE(root->child(1)->isExpanded());
  EXPECT_TRUE(root->child(1)->child(0)->isHidden());
  EXPECT_FALSE(root->child(1)->child(1)->isHidden());
  EXPECT_TRUE(root->child(2)->isHidden());
  Select(*frame, {QStringLiteral("MG")});
  EXPECT_FALSE(frame->CanBeginDrag());
  frame->EDSearch->clear();
  Select(*frame, {QStringLiteral("MG")});
  EXPECT_TRUE(frame->CanBeginDrag());
  SaveTestPicture(*frame, QStringLiteral("measurement-parameter-groups-frame"));
}

// The next identifier is the highest plus one, except that 0 starts at 50001. The case 49999 is
// the telling one: a lower bound of 50000 before the addition would give 50001 instead of 50000.
TEST_F(ParameterGroupsFrame, NewParameterIdentifiers) {
  struct TCase {
    qint32 Highest;
    qint32 Expected;
  };
  for (const TCase& c : {TCase{0, 50001}, TCase{49999, 50000}, TCase{60000, 60001}}) {
    SCOPED_TRACE(c.Highest);
    Groups->Group(0)->Param(0)->SetParam_ID(c.Highest);
    // Holds only because SetUp cleared all other identifiers, so the one parameter just set is the
    // highest.
    ASSERT_EQ(Description->COMPLEX_PARAMID_GetLast(), c.Highest);
    auto frame = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
    Select(*frame, {QStringLiteral("FLD")});
    qint32 id = -1;
    QString group;
    // Accepts the dialog at once, so the new parameter keeps the values the frame proposed.
    SetQuarloModalRunner([&](QDialog&) { return int(QDialog::Accepted); });
    frame->btn_AddClick();
    TGClass_MeasurementParameterGroup* fld = Groups->Group(0);
    ASSERT_EQ(fld->ParamCount(), 3);
    id = fld->Param(2)->Param_ID();
    group = fld->Param(2)->Field_Grp();
    EXPECT_EQ(id, c.Expected);
    EXPECT_EQ(group, QStringLiteral("FLD"));
    EXPECT_EQ(fld->Param(2)->Field_Opt(), 768u);
    EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
    // Takes the new parameter out again. Otherwise the 50001 of the first round would exceed the
    // 49999 of the second, and FLD would no longer start with two parameters.
    fld->ParamDefs()->AtFree(2);
  }
}

TEST_F(ParameterGroupsFrame, DeletingAGroupWithParametersAsks) {
  auto frame = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
  Select(*frame, {QStringLiteral("ION")});
  Dialogs.Answer = mrNo;
  frame->btn_DelClick();
  EXPECT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Groups->GroupCount(), 3);
  EXPECT_NE(Node(*frame, QStringLiteral("ION")), nullptr);
  // Emptied so that the next check sees only questions asked for NTS.
  Dialogs.Texts.clear();
  Select(*frame, {QStringLiteral("NTS")});
  frame->btn_DelClick();
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  EXPECT_EQ(Groups->GroupCount(), 2);
  EXPECT_EQ(Node(*frame, QStringLiteral("NTS")), nullptr);
  // One code for two clicks: the refused deletion of ION posted nothing.
  EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
}

TEST_F(ParameterGroupsFrame, MixedSelectionsDisableDeleteAndEdit) {
  auto frame = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
  Select(*frame, {QStringLiteral("ION"), QStringLiteral("PH")});
  EXPECT_FALSE(frame->btn_Del->isEnabled());
  EXPECT_FALSE(frame->btn_Edit->isEnabled());
  EXPECT_FALSE(frame->btn_Add->isEnabled());
  // Two parameters may be deleted or edited together even though they lie in different groups, ION
  // and FLD.
  Select(*frame, {QStringLiteral("CA"), QStringLiteral("PH")});
  EXPECT_TRUE(frame->btn_Del->isEnabled());
  EXPECT_TRUE(frame->btn_Edit->isEnabled());
  Select(*frame, {QStringLiteral("PH")});
  EXPECT_TRUE(frame->btn_Copy->isEnabled());
  EXPECT_FALSE(frame->btn_Up->isEnabled());
  EXPECT_TRUE(frame->btn_Down->isEnabled());
  // PH is the first of two in FLD, so Down swaps it with its neighbour and it lands at position 1.
  frame->btn_DownClick();
  EXPECT_EQ(Groups->Group(0)->Param(1)->Field_Name(), QStringLiteral("PH"));
}

TEST_F(ParameterGroupsFrame, ADropOntoAParameterOfAnotherGroupMovesItThere) {
  auto frame = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
  Select(*frame, {QStringLiteral("WTEMP")});
  QTreeWidgetItem* target = Node(*frame, QStringLiteral("CA"));
  EXPECT_TRUE(frame->AcceptsDrop(target));
  // A parameter cannot be dropped on a group node, only on another parameter.
  EXPECT_FALSE(frame->AcceptsDrop(Node(*frame, QStringLiteral("ION"))));
  frame->OnMoveTo(target);
  TGClass_MeasurementParameterGroup* ions = Groups->Group(1);
  // ION goes from CA, MG to CA, WTEMP, MG, and FLD shrinks from two parameters to one.
  ASSERT_EQ(ions->ParamCount(), 3);
  EXPECT_EQ(ions->Param(0)->Field_Name(), QStringLiteral("CA"));
  EXPECT_EQ(ions->Param(1)->Field_Name(), QStringLiteral("WTEMP"));
  EXPECT_EQ(ions->Param(1)->Field_Grp(), QStringLiteral("ION"));
  EXPECT_EQ(Groups->Group(0)->ParamCount(), 1);
  EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
  // Groups land directly after the target group.
  Select(*frame, {QStringLiteral("FLD")});
  // FLD, ION, NTS becomes ION, NTS, FLD, so the moved group is now at position 2.
  frame->OnMoveTo(Node(*frame, QStringLiteral("NTS")));
  EXPECT_EQ(Groups->Group(2)->Descriptor(), QStringLiteral("FLD"));
}

TEST_F(ParameterGroupsFrame, WithoutTheEditRightTheMenuIsEmpty) {
  SetSystemEdit(false);
  auto frame = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
  // isHidden reads the widget's own flag, so the check does not depend on the frame's window being
  // on screen.
  EXPECT_FALSE(frame->pan_NoSystemRights->isHidden());
  EXPECT_TRUE(frame->btn_Add->isHidden());
  frame->PopUpTreePopup(Node(*frame, QStringLiteral("ION")));
  for (QAction* a : frame->PopUpTree->actions()) EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
  // Read-only, the groups open expanded; with the edit right they start collapsed.
  EXPECT_TRUE(frame->TreeParameters->topLevelItem(0)->child(0)->isExpanded());
  SaveTestPicture(*frame, QStringLiteral("measurement-parameter-groups-frame-read-only"));
  Select(*frame, {QStringLiteral("PH")});
  EXPECT_FALSE(frame->CanBeginDrag());
  // Calls the handler past the hidden button: it has to check the right itself, and FLD keeps both
  // parameters.
  frame->btn_DelClick();
  EXPECT_EQ(Groups->Group(0)->ParamCount(), 2);
  SetSystemEdit(true);
  auto editable = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
  // On a group node the menu offers what fits a group, deleting it or adding a parameter to it,
  // but not deleting a parameter.
  editable->PopUpTreePopup(Node(*editable, QStringLiteral("ION")));
  EXPECT_TRUE(editable->GroupDel->isVisible());
  EXPECT_TRUE(editable->ParamAdd->isVisible());
  EXPECT_FALSE(editable->ParamDel->isVisible());
}

}  // namespace

namespace {

TEST_F(ParameterGroupsFrame, HelpDemonstrationWritesNothing) {
  // Taken before the frame exists, so the comparison covers filling the frame as well as switching
  // to the demonstration.
  const QByteArray before = Description->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_MeasurementParameterGroupsSYS>(Groups);
  frame->SetHelpCtrlClassMode(true);
  QTreeWidgetItem* root = frame->TreeParameters->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  // The demonstration shows resource texts in place of "Water quality" and a single group in place
  // of the three real ones.
  EXPECT_EQ(root->text(0), ResStr(6420));
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->child(0)->child(0)->text(4), ResStr(7787));
  EXPECT_TRUE(root->child(0)->isExpanded());
  EXPECT_EQ(Description->SaveQuarloClassToBytes(), before);
  SaveTestPicture(*frame, QStringLiteral("measurement-parameter-groups-frame-help"));
}

}  // namespace
