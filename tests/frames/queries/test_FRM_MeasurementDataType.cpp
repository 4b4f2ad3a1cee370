// The measurement data type frame and its load options frame, on a measurement description
// read back from its class stream: filling writes nothing and posts nothing, a new data type
// records a timestamp, the shortcut lists round-trip, the sort list holds each field once
// under the sort entry, the option tree's enabling rules, the laboratory item, a sub data
// type without inventory types and shortcut, a new descriptor dropping the old links, the
// edit right; the load options' enabling; every write posts a change.
#include <QKeyEvent>
#include <QSpinBox>

#include "SystemDataTestSupport.h"
#include "config/TG_QuarloConfigSections.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/FRM_MeasurementDataType.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "objectmodel/TG_ValueLists.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/Dlg_Properties.h"
#include "ui/QuarloModalRun.h"
#include "ui/KeyTyping.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace framestest;

namespace {

class DataTypeFrames : public SystemDataTest {
 protected:
  void SetUp() override {
    SystemDataTest::SetUp();
    auto made = TGClass_MeasurementDescription::CreateRoot();
    AddWaterType(*made);
    for (auto [desc, name, reg] : {std::tuple{"BRG", "Borehole", mprt_LocReg}, std::tuple{"FIL", "Filter", mprt_FilReg},
                                   std::tuple{"PRB", "Sample", mprt_PrbReg}})
      made->GetInvTypes()->AddInvType(QLatin1String(desc), reg)->SetInvTypeName(QLatin1String(name));
    made->GetInvTypes()->FindInvType(QStringLiteral("BRG"))->AddDataType(QStringLiteral("WQS"));
    made->GetInvTypes()->FindInvType(QStringLiteral("FIL"))->AddDataType(QStringLiteral("WQS"));
    Description = ReadBack(*made);
    Type = Description->DataTypes()->DataType(0);
    ASSERT_NE(Type, nullptr);
  }
  void TearDown() override {
    Description.reset();
    SystemDataTest::TearDown();
  }
  static QStringList Items(const QComboBox& ABox) {
    QStringList out;
    for (int i = 0; i < ABox.count(); ++i) out << ABox.itemText(i);
    return out;
  }
  static QStringList Checked(const TQuarloCxTreeList& AList) {
    QStringList out;
    for (int i = 0; i < AList.topLevelItemCount(); ++i)
      if (AList.topLevelItem(i)->checkState(0) == Qt::Checked) out << AList.topLevelItem(i)->text(0);
    return out;
  }
  void SetOption(TGFRM_MeasurementDataType& AFrame, int ABit, bool AOn) {
    AFrame.OptionNode(ABit)->setCheckState(0, AOn ? Qt::Checked : Qt::Unchecked);
    quarlo_test::RunPosted();
  }

  TQuarloPtr<TGClass_MeasurementDescription> Description;
  TGClass_MeasurementDataType* Type = nullptr;
};

TEST_F(DataTypeFrames, FillingWritesNothingAndEveryEditPosts) {
  auto frame = FilledWithoutWrites<TGFRM_MeasurementDataType>(*Description, Type, "TGFRM_MeasurementDataType");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->tbx_Name->text(), QStringLiteral("Water quality"));
  EXPECT_EQ(frame->tbx_Descriptor->text(), QStringLiteral("WQS"));
  EXPECT_TRUE(frame->rbt_SDM->isChecked());
  EXPECT_EQ(Checked(*frame->InvTypesList), (QStringList{QStringLiteral("BRG"), QStringLiteral("FIL")}));
  EXPECT_TRUE(frame->pan_Top->isHidden());
  frame->tbx_Name->setText(QStringLiteral(" Water "));
  EXPECT_EQ(Type->GetDisplayNameCLDefault(), QStringLiteral("Water"));
  EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataNameEdit});
  frame->rbt_LDM->click();
  EXPECT_TRUE(Type->GetItemOption(3, 2));
  frame->CBx_SortDown->click();
  EXPECT_TRUE(Type->SortFieldDown());
  // The inventory type "PRB" joins by its check box.
  frame->InvTypesList->topLevelItem(2)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(Description->GetInvTypes()->FindInvType(QStringLiteral("PRB"))->HasDataType(QStringLiteral("WQS")));
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_SystemDataEdit, PCC_SystemDataEdit, PCC_SystemDataEdit}));
  SaveTestPicture(*frame, QStringLiteral("measurement-data-type-frame"));
}

TEST_F(DataTypeFrames, ANewDataTypeRecordsATimestampBeforeFilling) {
  TGClass_MeasurementDataType* fresh = Description->DataTypes()->AddDataType(QString());
  ASSERT_FALSE(fresh->GetItemOption(3, 18));
  auto frame = FrameFor<TGFRM_MeasurementDataType>(fresh);
  EXPECT_TRUE(fresh->GetItemOption(3, 18));
  EXPECT_EQ(frame->OptionNode(18)->checkState(0), Qt::Checked);
}

TEST_F(DataTypeFrames, TheShortcutListsRoundTrip) {
  Type->GetShortCut()->SetCtrl(true);
  Type->GetShortCut()->SetShift(true);
  Type->GetShortCut()->SetLetter(QStringLiteral("W"));
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  EXPECT_EQ(frame->CmB_CTRL->currentText(), QStringLiteral("CTRL+SHIFT"));
  EXPECT_EQ(frame->CmB_Char->currentText(), QStringLiteral("W"));
  frame->CmB_CTRL->setCurrentIndex(2);
  EXPECT_TRUE(Type->GetShortCut()->Alt());
  EXPECT_TRUE(Type->GetShortCut()->Shift());
  EXPECT_FALSE(Type->GetShortCut()->Ctrl());
  frame->SetupEdits();
  EXPECT_EQ(frame->CmB_CTRL->currentText(), QStringLiteral("ALT+SHIFT"));
  frame->CmB_CTRL->setCurrentIndex(0);
  EXPECT_FALSE(Type->GetShortCut()->Shift() || Type->GetShortCut()->Alt() || Type->GetShortCut()->Ctrl());
}

TEST_F(DataTypeFrames, TheSortListHoldsEachFieldOnceUnderTheSortEntry) {
  Type->SetSortField(QStringLiteral("WTEMP"));
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  frame->SetupEdits();
  const QStringList items = Items(*frame->CmB_SortField);
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items.first(), frame->SortEntryText);
  EXPECT_EQ(frame->SortEntryText, QStringLiteral("Sample date [SMPDATE] + Sample time [SMPTIME]"));
  // Each line carries its field name in the last brackets.
  EXPECT_EQ(items.count(QStringLiteral("Water temperature[WTEMP]")), 1);
  EXPECT_EQ(items.count(QStringLiteral("pH value[PH]")), 1);
  EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), items.size());
  // The list is sorted as read, letter case ignored: "pH value" before "Water temperature".
  EXPECT_LT(items.indexOf(QStringLiteral("pH value[PH]")), items.indexOf(QStringLiteral("Water temperature[WTEMP]")));
  EXPECT_EQ(frame->CmB_SortField->currentText(), QStringLiteral("Water temperature[WTEMP]"));
  // The chosen line is stored whole, as the loader of the records reads it (the field name in
  // the last brackets); it selects its line again, as does a bare field name stored earlier.
  frame->CmB_SortField->setCurrentIndex(int(items.indexOf(QStringLiteral("pH value[PH]"))));
  EXPECT_EQ(Type->SortField(), QStringLiteral("pH value[PH]"));
  for (const char* stored : {"pH value[PH]", "PH"}) {
    Type->SetSortField(QLatin1String(stored));
    frame->SetupEdits();
    EXPECT_EQ(frame->CmB_SortField->currentText(), QStringLiteral("pH value[PH]")) << stored;
  }
  frame->CmB_SortField->setCurrentIndex(0);
  EXPECT_TRUE(Type->SortField().isEmpty());
  // A sort field that names no field selects the sort entry.
  Type->SetSortField(QStringLiteral("NOSUCH"));
  frame->SetupEdits();
  EXPECT_EQ(frame->CmB_SortField->currentIndex(), 0);
}

TEST_F(DataTypeFrames, TheOptionTreeFollowsBitsFiveAndTen) {
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  auto enabled = [&](int ABit) { return frame->OptionsList->NodeEnabled(frame->OptionNode(ABit)); };
  EXPECT_TRUE(enabled(10));
  EXPECT_TRUE(enabled(18));
  EXPECT_FALSE(enabled(12));
  EXPECT_FALSE(enabled(9));
  SetOption(*frame, 5, true);
  EXPECT_TRUE(Type->GetItemOption(3, 5));
  EXPECT_FALSE(enabled(10));
  EXPECT_FALSE(enabled(18));
  SetOption(*frame, 5, false);
  EXPECT_TRUE(enabled(10));
  EXPECT_TRUE(enabled(18));
  SetOption(*frame, 10, true);
  EXPECT_TRUE(enabled(10));
  EXPECT_FALSE(enabled(18));
  // Without the laboratory function the structure group holds two items.
  QTreeWidgetItem* structure = frame->OptionsList->topLevelItem(1);
  EXPECT_EQ(structure->childCount(), 2);
  QuarloConfig()->ConfigSpecialFunctions()->LaborSolution = true;
  frame->SetupEdits();
  EXPECT_EQ(frame->OptionsList->topLevelItem(1)->childCount(), 3);
  QuarloConfig()->ConfigSpecialFunctions()->LaborSolution = false;
}

TEST_F(DataTypeFrames, ASubDataTypeHidesInventoryTypesAndShortcut) {
  TGClass_MeasurementDataTypeGroup* g = Type->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("Details"));
  TGClass_MeasurementDataType* sub = g->MeasurementDataTypes()->AddDataType(QStringLiteral("WQD"));
  ASSERT_TRUE(sub->INFO_IsSubDatType());
  auto frame = FrameFor<TGFRM_MeasurementDataType>(sub);
  EXPECT_TRUE(frame->pan_InvTypes->isHidden());
  EXPECT_TRUE(frame->CmB_CTRL->isHidden());
  EXPECT_TRUE(frame->CmB_Char->isHidden());
  auto root = FrameFor<TGFRM_MeasurementDataType>(Type);
  EXPECT_FALSE(root->pan_InvTypes->isHidden());
}

TEST_F(DataTypeFrames, ANewDescriptorDropsTheOldLinks) {
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  frame->tbx_Descriptor->setText(QStringLiteral("wqx"));
  EXPECT_EQ(Type->Descriptor(), QStringLiteral("WQX"));
  for (TGClass_MeasurementInvType* inv : ItemsOf<TGClass_MeasurementInvType>(Description->GetInvTypes()))
    EXPECT_FALSE(inv->HasDataType(QStringLiteral("WQS")) || inv->HasDataType(QStringLiteral("WQX")))
        << inv->Descriptor().toStdString();
  EXPECT_TRUE(Checked(*frame->InvTypesList).isEmpty());
}

// Typed into the descriptor and left with the mouse: fewer than three characters (blanks are
// no characters) are refused with message 7049 and the edit keeps the focus; three pass. The
// frame's own validity is the data type's check, which names the same message.
TEST_F(DataTypeFrames, AShortDescriptorIsRefusedWhenLeft) {
  struct TCase {
    const char* Typed;
    bool Refused;
  };
  for (const TCase& c : {TCase{"AB", true}, TCase{"ab", true}, TCase{"A B", true}, TCase{"", true},
                         TCase{"x1z", false}}) {
    SCOPED_TRACE(c.Typed);
    auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
    frame->show();
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    frame->tbx_Descriptor->setFocus(Qt::MouseFocusReason);
    frame->tbx_Descriptor->selectAll();
    PressKey(frame->tbx_Descriptor, Qt::Key_Delete);
    TypeKeys(frame->tbx_Descriptor, QLatin1String(c.Typed));
    Dialogs.Texts.clear();
    frame->tbx_Name->setFocus(Qt::MouseFocusReason);
    quarlo_test::RunPosted();
    EXPECT_EQ(Dialogs.Texts, c.Refused ? QStringList{ResStr(7049)} : QStringList());
    EXPECT_EQ(QApplication::focusWidget(), c.Refused ? static_cast<QWidget*>(frame->tbx_Descriptor)
                                                     : static_cast<QWidget*>(frame->tbx_Name));
    Dialogs.Texts.clear();
    EXPECT_EQ(frame->CheckFrameValid(true), !c.Refused && Description->INVTYPES_HasDataType(Type->Descriptor()));
    if (c.Refused) {
      EXPECT_EQ(Dialogs.Texts, QStringList{ResStr(7049)});
    } else {
      EXPECT_EQ(Type->Descriptor(), QStringLiteral("X1Z"));
    }
    frame->hide();
    Posted();
  }
}

TEST_F(DataTypeFrames, WithoutTheEditRightNothingIsWritten) {
  SetSystemEdit(false);
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  EXPECT_FALSE(frame->pan_Top->isHidden());
  EXPECT_FALSE(frame->tbx_Descriptor->isEnabled());
  EXPECT_FALSE(frame->OptionsList->isEnabled());
  frame->tbx_Descriptor->setText(QStringLiteral("ABC"));
  frame->CmB_CTRL->setCurrentIndex(1);
  EXPECT_EQ(Type->Descriptor(), QStringLiteral("WQS"));
  EXPECT_FALSE(Type->GetShortCut()->Ctrl());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(DataTypeFrames, TheLoadOptionsDisableTheirEditsWithoutTheRuler) {
  TGClass_MeasurementDataTypeLoadOptions* o = Type->LoadOptions();
  auto frame = FilledWithoutWrites<TGFRM_MeasurementDataTypeLoadOptions>(*Description, o,
                                                                         "TGFRM_MeasurementDataTypeLoadOptions");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDInitRecCount->value(), 5000);
  EXPECT_TRUE(frame->EDInitRecCount->isEnabled());
  frame->CBUseTimeLineRuler->click();
  EXPECT_FALSE(o->UseTimeLineRuler());
  EXPECT_FALSE(frame->EDInitRecCount->isEnabled());
  EXPECT_FALSE(frame->CBBuildMesFrequency->isEnabled());
  EXPECT_EQ(o->InitiallyRecordCount(), 5000);
  EXPECT_TRUE(o->BuildMesFrequency());
  frame->CBUseTimeLineRuler->click();
  frame->EDInitRecCount->setValue(7000);
  EXPECT_EQ(o->InitiallyRecordCount(), 7000);
  EXPECT_EQ(Posted().size(), 3);
  SaveTestPicture(*frame, QStringLiteral("measurement-data-type-load-options-frame"));
}

// F2 and a double-click rename one selected inventory type in the translations dialog;
// with two selected nothing opens.
TEST_F(DataTypeFrames, RenamingAnInventoryType) {
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  int opened = 0;
  SetLocalizeStringsEditor([&](const QString&, TGClass_LocalizeStrings* AStrings, QPoint) {
    ++opened;
    AStrings->SetUIString(QStringLiteral("Well"));
    return true;
  });
  frame->InvTypesList->topLevelItem(0)->setSelected(true);
  frame->InvTypesList->topLevelItem(1)->setSelected(true);
  frame->OnNodeDblClick();
  EXPECT_EQ(opened, 0);
  frame->InvTypesList->topLevelItem(1)->setSelected(false);
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QCoreApplication::sendEvent(frame->InvTypesList, &f2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(frame->InvTypesList->topLevelItem(0)->text(1), QStringLiteral("Well"));
  EXPECT_EQ(Description->GetInvTypes()->FindInvType(QStringLiteral("BRG"))->DisplayNameCLDefault(), QStringLiteral("Well"));
  SetLocalizeStringsEditor(nullptr);
}

TEST_F(DataTypeFrames, HelpPictures) {
  auto frame = FrameFor<TGFRM_MeasurementDataType>(Type);
  frame->SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame->InvTypesList->topLevelItemCount(), 3);
  EXPECT_EQ(Checked(*frame->InvTypesList), QStringList{QStringLiteral("PRB")});
  EXPECT_EQ(Type->Descriptor(), QStringLiteral("WQS"));
  SaveTestPicture(*frame, QStringLiteral("measurement-data-type-frame-help"));
}

// OK in the data type's property dialog, by its button: without a reserved field name it ends
// the dialog at once and asks nothing; with one the warning names the field, Yes goes back to
// editing and No ends the dialog with OK.
TEST_F(DataTypeFrames, ThePropertyDialogsOKWarnsOfReservedFieldNamesOnly) {
  struct TCase {
    const char* Name;
    bool Reserved;
    QList<int> Answers;  // one per click on OK
  };
  for (const TCase& c : {TCase{"plain names", false, {mrNone}}, TCase{"a reserved name", true, {mrYes, mrNo}}}) {
    SCOPED_TRACE(c.Name);
    if (c.Reserved) AddParameter(*AddGroup(*Type, QStringLiteral("RSV"), QStringLiteral("Reserved")),
                                 QStringLiteral("ORDER"), QStringLiteral("Order number"), QStringLiteral("-"));
    Dialogs.Texts.clear();
    QList<int> stillOpen;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_TGProp&>(d);
      dialog.setResult(-1);
      for (int answer : c.Answers) {
        Dialogs.Answer = answer;
        dialog.ButtonOK->click();
        stillOpen << (dialog.result() == -1);
      }
      return dialog.result();
    });
    const bool ok = EditInPropertyDialog(Type, QString(), nullptr, QPoint(50, 50), ewpt_TopLeft, 0, -1, -1, 200);
    SetQuarloModalRunner(nullptr);
    Dialogs.Answer = mrNone;
    EXPECT_TRUE(ok) << "the dialog did not end with OK";
    if (!c.Reserved) {
      EXPECT_EQ(Dialogs.Texts, QStringList()) << "a question without a warning";
      EXPECT_EQ(stillOpen, QList<int>{false});
      continue;
    }
    ASSERT_EQ(Dialogs.Texts.size(), 2);
    EXPECT_TRUE(Dialogs.Texts[0].contains(QStringLiteral("Order number :   ORDER"))) << Dialogs.Texts[0].toStdString();
    EXPECT_TRUE(Dialogs.Texts[0].contains(ResStr(5226)));
    EXPECT_EQ(stillOpen, (QList<int>{true, false})) << "Yes goes back to editing, No ends the dialog";
  }
}

}  // namespace
