// The frames of the object frames and the multiple selection: the common elevation, the
// object list and the object link of a multi-object frame, the multiple selection with its
// group operations and anchors, the named collection, and the single-object frame's settings with the
// project's locations offered through a stand-in of the navigation tree.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFocusEvent>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>

#include "../../objects/ObjectFixture.h"
#include "FramesTestSupport.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_MObjectFrame.h"
#include "frames/queries/FRM_MultiSelection.h"
#include "frames/queries/FRM_NamedCollection.h"
#include "frames/queries/FRM_SObjectFrame.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_ProjectLocations.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "objects/TG_QuarloObject.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "support/TestPictures.h"
#include "tables/TG_CompList.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "support/DialogButtons.h"

namespace {

using framestest::FramesTest;

// A node of the navigation tree dropped onto a frame: its kind, its project (and database)
// and the objects it adds.
class TGClass_FrameParamTestNode : public TG_Quarlo, public IQuarloFrameDataNode {
  QUARLO_CLASS(TGClass_FrameParamTestNode, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_ProjectParams))
 public:
  TFrameDataNodeKind FrameNodeKind() override { return fdn_Object; }
  // Records the destination it was asked about before it answers, so a test can check which target
  // the frame named. The answer is the Droppable switch, which lets one node play both the
  // accepted and the refused drag.
  bool CanDragDrop(TQOMDragDropDest ADest) override {
    AskedDest = ADest;
    return Droppable;
  }
  bool Droppable = true;
  // Starts at -1 and is overwritten by CanDragDrop, so a later match with tqomdd_MultiFrame shows
  // that the frame has asked the node.
  int AskedDest = -1;
  TGClass_ProjectParams* FrameNodeProjectParams() override { return Params(); }
  qint32 FrameNodeLocationID() override { return 0; }
  QString FrameNodeINVID() override { return {}; }
  TG_Quarlo* FrameNodeParentSingleQuery() override { return nullptr; }
  bool FrameNodeAddObjectsToQueryResult(TGClass_GQResult* AResult, bool AAppend) override {
    if (!AAppend) AResult->Clear();
    for (const QString& id : ObjectIDs) AResult->Objects()->AddLocationObject(id, id.left(10));
    return !ObjectIDs.isEmpty();
  }
  QStringList ObjectIDs;

 protected:
  TGClass_FrameParamTestNode() = default;
};

// The items of a named collection whose options may hide the name input.
class TGClass_FrameParamTestItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FrameParamTestItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ProjectParams))
 public:
  // The base class fills the options first and this class then overwrites what it needs; in the
  // other order the base call could undo the collection class. The frame option is touched only
  // when HideName is set, otherwise the value from the base call stays.
  void GetCollectionClassInfo(TCollectionOptions& Options) override {
    TG_Quarlo::GetCollectionClassInfo(Options);
    Options.CollectionClass = TGClass_ProjectParams::StaticClass();
    if (HideName) Options.CollectionFrameOption = tcfb_HideNameInput;
  }
  bool HideName = false;

 protected:
  TGClass_FrameParamTestItems() = default;
};

// A named object for the named collection frame: its user name is stored in Title, so a name typed
// in the frame can be read back there, and Entries is the collection shown below the name.
class TGClass_FrameParamTestNamed : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FrameParamTestNamed, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Title), (Child, 2, Entries, TGClass_FrameParamTestItems))
 public:
  QString GetUserClassName() override { return Title(); }
  void SetUserClassName(const QString& AName) override { SetTitle(AName); }
  // With WithItems off this returns null although Entries still exists, which gives the frame an
  // object that has a name but no items to show.
  TG_Quarlo* NamedCollectionItems() override { return WithItems ? Entries() : nullptr; }
  bool WithItems = true;

 protected:
  TGClass_FrameParamTestNamed() = default;
};

// The navigation tree's answer: the location query of one project when it is open.
struct TLocationsDouble : IQuarloProjectLocations {
  // The double registers itself as the source of project locations while it lives and the
  // destructor clears that again. There is one source at a time, so a test creates one double, and
  // creates it before the frames that ask for locations.
  TLocationsDouble() { SetProjectLocationsSource(this); }
  ~TLocationsDouble() override { SetProjectLocationsSource(nullptr); }
  // A copy would clear the registered source in its destructor while the first object still lives,
  // so copying is ruled out.
  TLocationsDouble(const TLocationsDouble&) = delete;
  // Returns null, meaning no locations to offer, when the tree is closed, the parameters are null,
  // the database name differs, or the project is neither P00001 nor P00002. Both projects get the
  // same Query, so a frame linked to P00001 is offered the locations of P00002 as well.
  TGClass_GQQuery* ProjectLocationQuery(TGClass_ProjectParams* AParams) override {
    ++Asked;
    if (!Open || !AParams || AParams->PrjDatabaseName() != Database) return nullptr;
    return AParams->PrjID() == QLatin1String("P00001") || AParams->PrjID() == QLatin1String("P00002") ? Query.get()
                                                                                                       : nullptr;
  }
  QString Database = QStringLiteral("Wells");
  bool Open = true;
  int Asked = 0;
  // Owned by the double and without locations until FillLocations puts projects and objects into
  // its result.
  TQuarloPtr<TGClass_GQQuery> Query = TGClass_GQQuery::CreateRoot();
};

// Common ground of the tests below. Posted() hands out the codes announced since its last call and
// empties the list, so an expectation on it covers just the steps since the previous one. A bare
// Posted() call throws codes away on purpose.
class GraphicFrameParamFrames : public FramesTest {
 protected:
  // The classes, the three test classes included, are registered before the first object is
  // created. SetUp runs before each test, so the registration has to bear being repeated within
  // one process.
  void SetUp() override {
    FramesTest::SetUp();
    RegisterGraphicDocumentClasses();
    RegisterQuarloClassTable({{TGClass_FrameParamTestNode::StaticClass(), QuarloNoForms, 61300},
                              {TGClass_FrameParamTestItems::StaticClass(), QuarloNoForms, 61301},
                              {TGClass_FrameParamTestNamed::StaticClass(), QuarloNoForms, 61302}});
    Graphic = TGClass_Graphic::CreateRoot();
  }
  // The frame the library registers for the object, checked against the frame of that name.
  template <class TFrame>
  std::unique_ptr<TFrame> Frame(TG_Quarlo* AObject, const char* AName) {
    // A function that returns a value cannot use the ASSERT macros, so a wrong registration is
    // recorded here and the frame is requested all the same. Callers check the returned pointer
    // themselves before they use it.
    EXPECT_EQ(DataTypeFrameClassByName(QLatin1String(AName)), FrameClassOf<TFrame>()) << AName;
    return FrameFor<TFrame>(AObject);
  }
  TGClass_MObjectFrame* AddMFrame(TGClass_GraphicObjects* AObjects) {
    auto* f = AddItemOf<TGClass_MObjectFrame>(AObjects);
    f->SetElementPosition(100, 100, 1000, 1000);
    return f;
  }
  static void AddObjects(TGClass_MObjectFrame* AFrame, int ACount) {
    AddItemOf<TGClass_ProjectParams>(AFrame->FrameElements()->Projects())->SetPrjID(QStringLiteral("P00001"));
    for (int i = 1; i <= ACount; ++i)
      AFrame->FrameElements()->Objects()->AddLocationObject(QStringLiteral("P0000100%1???000").arg(i, 2, 10, QLatin1Char('0')),
                                                            QStringLiteral("B 0%1").arg(i));
  }
  static QStringList ListedNames(TQuarloListView* AView) {
    QStringList names;
    for (int i = 0; i < AView->Count(); ++i) names << AView->Item(i)->text(0);
    return names;
  }
  // The ids come in the order the frame stores its objects, so an index into this list tells where
  // an object stands after a move. ListedNames gives the same view of what the list control shows.
  static QStringList ObjectIdents(TGClass_MObjectFrame* AFrame) {
    QStringList ids;
    for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(AFrame->FrameElements()->Objects()))
      ids << o->ObjectIdent();
    return ids;
  }
  // The root that owns the elements a test adds. Selections and frames hold plain pointers into
  // it, and as a fixture member it outlives the locals of a test body.
  TQuarloPtr<TGClass_Graphic> Graphic;
};

// Runs every modal dialog through AAnswer while it lives.
struct TModalAnswer {
  // The runner is global, and the answers used here capture locals by reference. Declare a
  // TModalAnswer after the variables it captures: it is then destroyed before them and the runner
  // never points at dead locals.
  explicit TModalAnswer(TQuarloModalRunner AAnswer) { SetQuarloModalRunner(std::move(AAnswer)); }
  ~TModalAnswer() { SetQuarloModalRunner(nullptr); }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The registry

TEST_F(GraphicFrameParamFrames, EveryFrameIsFoundForItsClassAndByItsName) {
  // A table of its own is filled here, so the lookup by class does not depend on what other tests
  // have registered.
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  qsizetype count = 0;
  const TDataTypeFrameRow* rows = GraphicFrameParamFrameRows(count);
  // Guards the loop below: with an empty table the loop would check nothing and the test would
  // pass. A row added to or removed from the table has to be counted here too.
  ASSERT_EQ(count, 8);
  for (qsizetype i = 0; i < count; ++i) {
    EXPECT_EQ(DataTypeFrameClassByName(QLatin1String(rows[i].Name)), rows[i].FrameClass()) << rows[i].Name;
    // KeyClass is called on the next line, so a null one has to end the test here instead of
    // crashing it.
    ASSERT_NE(rows[i].KeyClass, nullptr) << rows[i].Name;
    EXPECT_EQ(classes.FindClassType(rows[i].KeyClass()), rows[i].FrameClass()) << rows[i].Name;
  }
  // The comparison-list group has a named collection as well.
  EXPECT_EQ(classes.FindClassType(TGClass_CompListGroup::StaticClass()), FrameClassOf<TGFRM_NamedCollection>());
  // The two group classes of a multiple selection each lead to a frame of their own, not to the
  // frame of the selection itself.
  EXPECT_EQ(classes.FindClassType(TGClass_MultiObjectsGrp::StaticClass()), FrameClassOf<TGFRM_MultiSelectionGroup>());
  EXPECT_EQ(classes.FindClassType(TGClass_MultiAnchorsGrp::StaticClass()),
            FrameClassOf<TGFRM_MultiSelectionAnchors>());
}

// ---------------------------------------------------------------------------------------
// The common elevation

TEST_F(GraphicFrameParamFrames, ElevationControlsFollowTheAlignmentAndTheStartElevationIsAskedFor) {
  // The test walks through one session on a single frame: filling, switching the alignment on,
  // choosing a user elevation, entering it in the dialog and switching off again. Each step starts
  // from the state the previous one left.
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  TGClass_MObjectFrameElevation* e = mframe->FrameElevation();
  // Set while the alignment is still off. The value has to survive the switching below, because
  // the dialog later has to open with 25.5.
  e->SetStartElevation(25.5);
  // The saved bytes are taken before the frame exists. Comparing them after filling catches a
  // write to any saved property, not just to those the frame shows.
  const QByteArray before = e->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_MObjectFrameElevation>(e, "TGFRM_MObjectFrameElevation");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Posted().isEmpty()) << "filling posts nothing";
  EXPECT_EQ(e->SaveQuarloClassToBytes(), before) << "filling writes nothing";
  EXPECT_FALSE(frame->CBAlignElevation->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{frame->RBAuto, frame->RBUser, frame->EDStart, frame->LNM})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(frame->RBAuto->isChecked());

  // click() runs the control's own signal path as a user's click does, so the wiring between
  // control and object is tested as well, not just the handler.
  frame->CBAlignElevation->click();
  EXPECT_TRUE(e->AlignElevation());
  EXPECT_EQ(Posted(), QList<qint64>{276});
  EXPECT_TRUE(frame->RBAuto->isEnabled());
  EXPECT_TRUE(frame->RBUser->isEnabled());
  // Two conditions have to hold for the start elevation to be enabled: the alignment is on and the
  // user elevation is chosen. Here only the first one holds.
  EXPECT_FALSE(frame->EDStart->isEnabled()) << "automatic start elevation";
  frame->RBUser->click();
  EXPECT_TRUE(e->UserStartElevation());
  EXPECT_EQ(Posted(), QList<qint64>{276});
  EXPECT_TRUE(frame->EDStart->isEnabled());
  EXPECT_TRUE(frame->LNM->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MObjectFrameElevation")).isEmpty());

  // The spin edit is never typed into: entering it asks in the real-value dialog.
  QStringList labels;
  double shownValue = 0;
  // Read by reference inside the answer below, so changing it later turns the same answer from
  // Cancel into OK.
  bool accept = false;
  // The cast is unchecked: it relies on the real-value dialog being the one modal dialog that
  // opens while this answer lives. Another dialog would be read as the wrong type.
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGRF_EditReal&>(d);
    labels << dlg.LB1->text() << dlg.LB2->text();
    shownValue = dlg.EDReal->Value();
    EXPECT_EQ(dlg.EDReal->MinValue(), -100000.0);
    EXPECT_EQ(dlg.EDReal->MaxValue(), 100000.0);
    if (!accept) {
      // Cancelled after a number was typed.
      dlg.EDReal->SetValue(70.5);
      // Cancel is pressed with 70.5 already in the input. That value differs from the stored 25.5,
      // so the checks after the dialog would notice if the typed number were taken over.
      ClickCancel(dlg);
      return d.result();
    }
    dlg.EDReal->SetValue(-12.25);
    ClickOK(dlg);
    return d.result();
  });
  // Focus coming back from a closed dialog or window, or moved by the program, opens none.
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason}) {
    QFocusEvent back(QEvent::FocusIn, reason);
    // sendEvent delivers the event at once, while processEvents runs what the frame may have put
    // off until later. The labels are checked after both, so a delayed dialog would be caught too.
    QCoreApplication::sendEvent(frame->EDStart, &back);
    QCoreApplication::processEvents();
    EXPECT_TRUE(labels.isEmpty()) << int(reason);
  }
  // The dialog is opened from the event loop, not from within the focus event: after sendEvent the
  // labels are still empty, and processEvents then brings the dialog up. Opening it directly would
  // run a modal dialog inside Qt's focus handling.
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(frame->EDStart, &in);
  EXPECT_TRUE(labels.isEmpty()) << "not inside the focus event";
  QCoreApplication::processEvents();
  // The answer adds two labels per dialog, so a list of exactly two entries also shows that the
  // dialog came up once.
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Start elevation:"), QStringLiteral("[m] :")}));
  EXPECT_EQ(shownValue, 25.5);
  EXPECT_EQ(e->StartElevation(), 25.5) << "cancelled: nothing changes";
  EXPECT_EQ(frame->EDStart->Value(), 25.5);
  EXPECT_TRUE(Posted().isEmpty());
  // The same answer now types -12.25 and presses OK. Focus by the Tab key has to open the dialog
  // just as the mouse did.
  accept = true;
  QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(frame->EDStart, &tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(e->StartElevation(), -12.25);
  EXPECT_EQ(frame->EDStart->Value(), -12.25);
  EXPECT_EQ(Posted(), QList<qint64>{276});

  // Switched off again, the radios and the start elevation go grey.
  frame->LBAlignClick();
  // Clicking the label has the effect of the check box: the alignment goes from on to off and is
  // announced once. RBUser is greyed too, although the user elevation was chosen before.
  EXPECT_FALSE(e->AlignElevation());
  EXPECT_FALSE(frame->EDStart->isEnabled());
  EXPECT_FALSE(frame->RBUser->isEnabled());
  EXPECT_EQ(Posted(), QList<qint64>{276});
}

// ---------------------------------------------------------------------------------------
// The object link

TEST_F(GraphicFrameParamFrames, TheObjectNumberIsOnlyOfferedInsideAMultiObjectFrame) {
  // A rectangle directly in the graphic has no multi-object frame around it, so there is no list
  // its object number could refer to.
  auto* outside = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
  outside->SetBasicProperties(0, 0, 100, 100, 1);
  TQuarloPtr<TGClass_GraphicObjectLink> loose = TGClass_GraphicObjectLink::CreateRuntime(outside);
  // The link still carries a number, 4. The frame must neither offer it for editing nor show it.
  loose->SetMFrameObjIndex(4);
  {
    auto frame = Frame<TGFRM_MObjectFrameLink>(loose.get(), "TGFRM_MObjectFrameLink");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GraphicElementar, outside);
    for (QWidget* w : std::initializer_list<QWidget*>{frame->GBMultiFrame, frame->LBIndex, frame->EDIndex})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_NE(frame->EDIndex->IntValue(), 4) << "outside a frame the number is not shown";
    EXPECT_TRUE(frame->EDQuery->isEnabled()) << "the query can still be chosen";
    EXPECT_TRUE(Posted().isEmpty());
  }
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  // Three objects make 1 to 3 meaningful numbers; the link starts with 2 and is later changed to
  // 3.
  AddObjects(mframe, 3);
  // The rectangle is added to the frame's own group objects, and this membership is what enables
  // the number input.
  auto* member = AddItemOf<TGClass_DrawRectangle>(mframe->GroupObjects());
  member->SetBasicProperties(110, 110, 100, 100, 1);
  TQuarloPtr<TGClass_GraphicObjectLink> link = TGClass_GraphicObjectLink::CreateRuntime(member);
  link->SetMFrameObjIndex(2);
  const QByteArray before = link->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_MObjectFrameLink>(link.get(), "TGFRM_MObjectFrameLink");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(link->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(frame->GBMultiFrame->isEnabled());
  EXPECT_TRUE(frame->EDIndex->isEnabled());
  EXPECT_EQ(frame->EDIndex->IntValue(), 2);
  // The expected hint is asked from the element for the same number, 2, so the test does not
  // depend on how the hint is worded.
  EXPECT_EQ(frame->EDIndex->toolTip(), member->DATA_GetFrameObjectNameHint(2));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MObjectFrameLink")).isEmpty());

  // Typing is imitated in two parts: the text is set, then the signal that reports a change by the
  // user is sent by hand. EDQuery further down needs only setText to store its entry.
  frame->EDIndex->setText(QStringLiteral("3"));
  emit frame->EDIndex->UserChanged();
  EXPECT_EQ(link->MFrameObjIndex(), 3);
  EXPECT_EQ(Posted(), QList<qint64>{203});

  // The part of an entry inside the outer brackets is stored as the query name. "Layers [Q [2]]"
  // gives "Q [2]", so inner brackets are kept. Without a complete pair, as in "open [only", the
  // stored name is empty.
  const struct {
    const char* Entry;
    const char* Stored;
  } entries[] = {{"Wells [->UTQREP]", "->UTQREP"}, {"Layers [Q [2]]", "Q [2]"}, {"no brackets", ""}, {"open [only", ""}};
  for (const auto& r : entries) {
    frame->EDQuery->setText(QString::fromUtf8(r.Entry));
    EXPECT_EQ(link->QueryName(), QString::fromUtf8(r.Stored)) << r.Entry;
    // The code is posted for each entry set, even when the stored name stays the same: "no
    // brackets" already leaves it empty, and "open [only" leaves it empty again but still posts
    // 203.
    EXPECT_EQ(Posted(), QList<qint64>{203}) << r.Entry;
  }
}

// ---------------------------------------------------------------------------------------
// The object list

TEST_F(GraphicFrameParamFrames, TheListOfALoadedFrameWithFourObjects) {
  AddObjects(AddMFrame(Graphic->GetGraphicObjects()), 4);
  TQuarloPtr<TGClass_Graphic> loaded = TGClass_Graphic::CreateRoot();
  // The graphic goes through its saved form, so the frame is tested on objects built by loading.
  // They are new objects, which is why the multi-object frame is looked up by its type in the
  // loaded graphic.
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(Graphic->SaveQuarloClassToBytes()));
  auto* mframe = QuarloDynCast<TGClass_MObjectFrame>(loaded->Q4_GetFirstGroupByType({QLOT_MObjectFrame}));
  ASSERT_NE(mframe, nullptr);
  TGClass_MObjectFrameParams* p = mframe->FrameParams();
  const QByteArray before = p->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_MObjectFrameParams>(p, "TGFRM_MObjectFrameParams");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(p->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(ListedNames(frame->ObjectsView),
            (QStringList{QStringLiteral("B 01"), QStringLiteral("B 02"), QStringLiteral("B 03"), QStringLiteral("B 04")}));
  EXPECT_EQ(frame->LBHint->text(),
            QStringLiteral("Select objects for the list by drag and drop from the object manager. Hold the Ctrl-button "
                           "down to add objects to the list - otherwise the list contents will be replaced."));
  EXPECT_FALSE(frame->SB_Delete->isEnabled()) << "nothing selected";
  EXPECT_FALSE(frame->SB_Up->isEnabled());
  EXPECT_TRUE(frame->SB_Work->isEnabled());
  EXPECT_TRUE(frame->SB_Refresh->isEnabled());
  frame->resize(360, 300);
  // Items count from 0, so item 1 is "B 02", whose id ends up in CurrentSelectedObjectINVID.
  // Saving the picture in between must post nothing, since exactly one 278 is expected after it.
  frame->ObjectsView->Item(1)->setSelected(true);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MObjectFrameParams")).isEmpty());
  EXPECT_EQ(p->CurrentSelectedObjectINVID, QStringLiteral("P000010002???000"));
  EXPECT_EQ(Posted(), QList<qint64>{278});
  EXPECT_TRUE(frame->SB_Delete->isEnabled());
  EXPECT_TRUE(frame->SB_Down->isEnabled());

  // Down and up move the selected object and report the change.
  frame->SB_DownClick();
  // The object was at index 1 and one step down puts it at index 2. The check reads the frame's
  // object list, not the control, so it proves that the stored order changed.
  EXPECT_EQ(ObjectIdents(mframe).value(2), QStringLiteral("P000010002???000"));
  // Only the first code is fixed; others may follow. value(0) gives 0 for an empty list, so a
  // missing code fails the comparison instead of crashing.
  EXPECT_EQ(Posted().value(0), 276);
  frame->ObjectsView->clearSelection();
  Posted();
  // The row is searched by its text because the object has just moved. The Posted() calls around
  // the search discard the codes of deselecting and selecting, so the next check sees what the up
  // button posts.
  for (int i = 0; i < frame->ObjectsView->Count(); ++i)
    if (frame->ObjectsView->Item(i)->text(0) == QLatin1String("B 02")) frame->ObjectsView->Item(i)->setSelected(true);
  Posted();
  frame->SB_UpClick();
  // One step up brings the object back from index 2 to index 1, its place before the two moves.
  EXPECT_EQ(ObjectIdents(mframe).value(1), QStringLiteral("P000010002???000"));
  EXPECT_EQ(Posted().value(0), 276);

  // Delete asks first; No keeps the objects, Yes takes the selected one out.
  Dialogs.Answer = mrNo;
  frame->SB_DeleteClick();
  // The answer No must leave all four objects in place and post nothing. The question text is
  // checked as well, so the count cannot pass merely because no question was asked.
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 4);
  EXPECT_EQ(Dialogs.Texts.value(0), QStringLiteral("Delete?"));
  EXPECT_TRUE(Posted().isEmpty());
  Dialogs.Answer = mrYes;
  frame->SB_DeleteClick();
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 3);
  EXPECT_FALSE(ObjectIdents(mframe).contains(QStringLiteral("P000010002???000")));
  // contains() is used since removing the selected object may announce further codes; the order
  // and number of them are left open here.
  EXPECT_TRUE(Posted().contains(276));
}

// With one object there is nothing to reorder, so up, down and the collection dialog are off,
// while delete and refresh stay available.
TEST_F(GraphicFrameParamFrames, OneObjectRefreshAndTheSelectionCode) {
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  AddObjects(mframe, 1);
  TGClass_MObjectFrameParams* p = mframe->FrameParams();
  auto frame = Frame<TGFRM_MObjectFrameParams>(p, "TGFRM_MObjectFrameParams");
  ASSERT_TRUE(frame);
  frame->ObjectsView->Item(0)->setSelected(true);
  EXPECT_EQ(Posted(), QList<qint64>{278});
  EXPECT_TRUE(frame->SB_Delete->isEnabled());
  EXPECT_FALSE(frame->SB_Up->isEnabled()) << "one object";
  EXPECT_FALSE(frame->SB_Down->isEnabled());
  EXPECT_FALSE(frame->SB_Work->isEnabled());
  EXPECT_TRUE(frame->SB_Refresh->isEnabled());
  // A click on the same object changes no selection: no second 278.
  frame->ObjectsViewChange();
  EXPECT_TRUE(Posted().isEmpty());
  const QByteArray before = p->SaveQuarloClassToBytes();
  // Refresh is a request only: it posts 277 and leaves the saved parameters byte for byte as they
  // were.
  frame->SB_Refresh->click();
  EXPECT_EQ(Posted(), QList<qint64>{277});
  EXPECT_EQ(p->SaveQuarloClassToBytes(), before) << "refresh changes nothing";
  frame->ObjectsView->clearSelection();
  // Losing the selection counts as a change too: the remembered id is emptied and 278 is posted,
  // just as for selecting.
  EXPECT_TRUE(p->CurrentSelectedObjectINVID.isEmpty());
  EXPECT_EQ(Posted(), QList<qint64>{278});
  // Without objects nothing can be refreshed.
  mframe->FrameElements()->Objects()->Clear();
  // The objects were removed behind the frame's back, so the frame has to be told to read its
  // object again before the buttons can follow.
  frame->SetupEdits();
  EXPECT_FALSE(frame->SB_Refresh->isEnabled());
}

// The frame's drag and drop handlers are called directly with the source control and the held
// keys. Ctrl means add, no key means replace.
TEST_F(GraphicFrameParamFrames, DropsFromTheTreeReplaceOrAddAndALayoutListRefusesThem) {
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  AddObjects(mframe, 2);
  TGClass_MObjectFrameParams* p = mframe->FrameParams();
  auto frame = Frame<TGFRM_MObjectFrameParams>(p, "TGFRM_MObjectFrameParams");
  ASSERT_TRUE(frame);
  TQuarloPtr<TGClass_FrameParamTestNode> node = TGClass_FrameParamTestNode::CreateRoot();
  // An id of project 2 that AddObjects never produces, so it can be told apart from the objects
  // already in the frame.
  node->ObjectIDs = {QStringLiteral("P000020007???000")};
  TQuarloTreeView tree;
  node->TreeViewUI_AddRootClassNode(tree.TreeViewHandler());
  // The next line takes the first top-level item, which would be null in an empty tree.
  ASSERT_GT(tree.topLevelItemCount(), 0);
  // The drag calls below are given just the tree, with no item, so the node to be dropped has to
  // be the current one.
  tree.setCurrentItem(tree.topLevelItem(0));
  QListWidget other;
  EXPECT_FALSE(frame->ObjectsViewDragOver(&other, {})) << "neither the list nor a tree";
  EXPECT_TRUE(frame->ObjectsViewDragOver(frame->ObjectsView, {}));
  EXPECT_TRUE(frame->ObjectsViewDragOver(&tree, {}));
  EXPECT_EQ(node->AskedDest, int(tqomdd_MultiFrame));
  // A node that may not be dropped onto a multi-object frame is refused, and its drop
  // changes nothing.
  node->Droppable = false;
  EXPECT_FALSE(frame->ObjectsViewDragOver(&tree, {}));
  // The drop is sent although the drag over was refused. The drop handler has to ask again on its
  // own and must not rely on the earlier answer.
  frame->ObjectsViewDragDrop(&tree, QPoint(), {});
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 2);
  EXPECT_TRUE(Posted().isEmpty());
  node->Droppable = true;
  // Add mode takes only objects of the frame's database (none here).
  node->Params()->SetPrjDatabaseName(QStringLiteral("Other"));
  // The node's project now names a database that the frame's objects do not belong to. Adding
  // would mix the two and is refused, while replacing leaves only the new objects and is allowed.
  EXPECT_FALSE(frame->ObjectsViewDragOver(&tree, Qt::ControlModifier));
  EXPECT_TRUE(frame->ObjectsViewDragOver(&tree, {})) << "replacing is allowed";
  frame->ObjectsViewDragDrop(&tree, QPoint(), Qt::ControlModifier);
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 2) << "a refused drop changes nothing";
  EXPECT_TRUE(Posted().isEmpty());
  node->Params()->SetPrjDatabaseName(QString());
  // With the database name set back, the same Ctrl drop that was refused above is accepted. The
  // new object goes behind the two existing ones, to index 2, which makes three.
  frame->ObjectsViewDragDrop(&tree, QPoint(), Qt::ControlModifier);
  EXPECT_EQ(ObjectIdents(mframe).value(2), QStringLiteral("P000020007???000"));
  EXPECT_EQ(frame->ObjectsView->Count(), 3);
  EXPECT_EQ(Posted(), QList<qint64>{276});
  // The same node is dropped without Ctrl: the three objects are cleared and one remains, again
  // with a single 276.
  frame->ObjectsViewDragDrop(&tree, QPoint(), {});
  EXPECT_EQ(ObjectIdents(mframe), QStringList{QStringLiteral("P000020007???000")}) << "without Ctrl: replaced";
  EXPECT_EQ(Posted(), QList<qint64>{276});

  // In a layout of a layout list the list is not edited and the tree's drops are refused.
  TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
  // Setting the parent by hand is enough to make the graphic a layout of the list; the frame reads
  // this when SetupEdits runs, so it has to be called again.
  Graphic->ParentQuarlo = list.get();
  // One object was left by the replacing drop, and two more make three. The count of 3 checked
  // below therefore shows that the refused drop neither added nor replaced.
  AddObjects(mframe, 2);
  frame->SetupEdits();
  EXPECT_TRUE(frame->InLayoutList);
  EXPECT_EQ(frame->LBHint->text().left(40), QStringLiteral("The display in a layout from the layout "));
  frame->ObjectsView->Item(0)->setSelected(true);
  EXPECT_FALSE(frame->SB_Delete->isEnabled());
  EXPECT_FALSE(frame->SB_Up->isEnabled());
  EXPECT_FALSE(frame->SB_Work->isEnabled());
  // Refresh changes no object, so it stays available even where the list may not be edited.
  EXPECT_TRUE(frame->SB_Refresh->isEnabled());
  EXPECT_FALSE(frame->ObjectsViewDragOver(&tree, {}));
  frame->ObjectsViewDragDrop(&tree, QPoint(), {});
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 3);
  // The list is a local that dies at the end of the test, while Graphic belongs to the fixture and
  // lives on. Without this line Graphic would keep a pointer to a destroyed parent.
  Graphic->ParentQuarlo = nullptr;

  // Parameters outside a multi-object frame take no drops from the tree.
  TQuarloPtr<TGClass_MObjectFrameParams> loose = TGClass_MObjectFrameParams::CreateRoot();
  auto looseFrame = Frame<TGFRM_MObjectFrameParams>(loose.get(), "TGFRM_MObjectFrameParams");
  EXPECT_FALSE(looseFrame->ObjectsViewDragOver(&tree, {}));
}

// The same change is made in the dialog twice, once left with Cancel and once with OK, so the two
// outcomes differ only in the button.
TEST_F(GraphicFrameParamFrames, TheCollectionDialogEditsACopyAndOnlyOKWritesItBack) {
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  AddObjects(mframe, 3);
  auto frame = Frame<TGFRM_MObjectFrameParams>(mframe->FrameParams(), "TGFRM_MObjectFrameParams");
  ASSERT_TRUE(frame);
  int shown = 0;
  bool ok = false;
  TModalAnswer answer([&](QDialog& d) {
    ++shown;
    auto& dlg = static_cast<TGRF_ManCollection&>(d);
    // The answer replaces the normal run of the dialog, so it calls Prepare itself, before it
    // looks at TheCollection and before a button is pressed.
    dlg.Prepare();
    // The copy loses its first object in the dialog.
    if (TG_Quarlo* copy = dlg.TheCollection) copy->AtFree(0);
    // The flag is captured by reference; setting it to true after the first run makes the second
    // run press OK.
    ok ? ClickOK(d) : ClickCancel(d);
    return d.result();
  });
  frame->SB_WorkClick();
  // Shows that the dialog really came up. Without this check an unchanged count of 3 could also
  // mean that nothing had happened at all.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 3) << "cancelled";
  EXPECT_TRUE(Posted().isEmpty());
  ok = true;
  frame->SB_WorkClick();
  // The second run starts again from three objects, because the copy of the cancelled run was
  // thrown away; one is removed and two are written back.
  EXPECT_EQ(mframe->GetDATA_ObjectCount(), 2);
  EXPECT_EQ(frame->ObjectsView->Count(), 2);
  EXPECT_EQ(Posted(), QList<qint64>{276});
}

TEST_F(GraphicFrameParamFrames, TheHelpPictureOfTheObjectList) {
  TQuarloPtr<TGClass_MObjectFrameParams> p = TGClass_MObjectFrameParams::CreateRoot();
  TGFRM_MObjectFrameParams frame(nullptr);
  // Help mode fills the list with demonstration entries although the frame was given no object, so
  // this path must not depend on one.
  frame.SetHelpCtrlClassMode(true);
  EXPECT_EQ(ListedNames(frame.ObjectsView),
            (QStringList{QStringLiteral("B 01"), QStringLiteral("B 02"), QStringLiteral("B 03"), QStringLiteral("B 04")}));
  EXPECT_TRUE(frame.LBHint->text().endsWith(QStringLiteral("will be replaced.")));
}

// ---------------------------------------------------------------------------------------
// The multiple selection

TEST_F(GraphicFrameParamFrames, TheSelectionFrameHandsTheSelectionToItsLayerAndOrderFrames) {
  auto* a = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
  a->SetBasicProperties(0, 0, 100, 100, 1);
  auto* b = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
  b->SetBasicProperties(200, 0, 100, 100, 1);
  TQuarloPtr<TGClass_MultiSelectedObjects> multi = TGClass_MultiSelectedObjects::CreateRoot();
  // The selection refers to elements that the graphic owns; it is a list of plain pointers and
  // takes nothing over.
  multi->SelectedObjects = {a, b};
  auto frame = Frame<TGFRM_MultiSelection>(multi.get(), "TGFRM_MultiSelection");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(frame->OtherLayerFrame->objectName(), QStringLiteral("SubFrameLayer"));
  EXPECT_EQ(frame->ZReiheFrame->objectName(), QStringLiteral("SubFrameZReihe"));
  // Both inner frames receive the selection object itself, not one of its elements, so what they
  // change applies to the whole selection.
  EXPECT_EQ(frame->OtherLayerFrame->GetPropertyClassObject(), multi.get());
  EXPECT_EQ(frame->ZReiheFrame->GetPropertyClassObject(), multi.get());
  qint32 layer = 0;
  EXPECT_EQ(frame->OtherLayerFrame->LBAuf->text(), multi->GetMultiSelectedLayerName(layer));
  // The comparison above would also hold for two empty texts, so the layer name has to be shown to
  // be non-empty.
  EXPECT_FALSE(frame->OtherLayerFrame->LBAuf->text().isEmpty());
  EXPECT_GE(frame->ZReiheFrame->y(), frame->BV1->y() + 2);
  // The panel has to end exactly where the lower of the two inner frames ends; otherwise the order
  // frame would be cut off or leave a gap.
  EXPECT_EQ(frame->FramePanel->height(), frame->ZReiheFrame->BottomEnd());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MultiSelection")).isEmpty());
}

TEST_F(GraphicFrameParamFrames, TheGroupOperationsShowWhatTheSelectionAllows) {
  auto rect = [&](TGClass_GraphicObjects* AObjects, int X) {
    auto* r = AddItemOf<TGClass_DrawRectangle>(AObjects);
    r->SetBasicProperties(X, 0, 100, 100, 1);
    return r;
  };
  // Each group gets one member, placed 10 units to the right of the group's own position, so the
  // test also has an element that lies inside a group.
  auto group = [&](int X) {
    auto* g = AddItemOf<TGClass_GraphicGroup>(Graphic->GetGraphicObjects());
    g->SetBasicProperties(X, 0, 500, 500, 1);
    rect(g->GroupObjects(), X + 10);
    return g;
  };
  TGClass_DrawRectangle* single = rect(Graphic->GetGraphicObjects(), 0);
  TGClass_GraphicGroup* g1 = group(1000);
  TGClass_GraphicGroup* g2 = group(2000);
  auto* sframe = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
  sframe->SetElementPosition(3000, 0, 500, 500);
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  TQuarloPtr<TGClass_MultiSelectedObjects> multi = TGClass_MultiSelectedObjects::CreateRoot();
  struct TCase {
    const char* Name;
    QList<TGClass_GraphicElementar*> Selected;
    bool Group, Ungroup, Lock, Unlock, Merge;
    const char *GroupText, *UngroupText, *MergeText;
  };
  // The flags follow the order group, ungroup, lock, unlock, merge. For merging, a single-object
  // frame counts like a group, so a group plus such a frame gives "2 groups selected."; for
  // ungrouping the same frame is indivisible and blocks it. A multi-object frame in the selection
  // rules merging out. Lock needs an element inside a group in these cases, unlock a group or
  // object frame.
  const TCase cases[] = {
      {"one element", {single}, false, false, false, false, false, "Selction cannot be grouped", "No group selected",
       "Selection cannot be merged"},
      {"two groups", {g1, g2}, false, true, false, true, true, "Selction cannot be grouped", "2 groups selected.",
       "2 groups selected."},
      {"element inside a group", {single, g1->Members().first()}, false, false, true, false, false,
       "Selction cannot be grouped", "No group selected", "Selection cannot be merged"},
      {"single and multi-object frame", {sframe, mframe}, false, false, false, true, false,
       "Selction cannot be grouped", "No group selected", "Selection cannot be merged"},
      {"group and single-object frame", {g1, sframe}, false, false, false, true, true, "Selction cannot be grouped",
       "Selection contains indivisible elements", "2 groups selected."},
  };
  for (const TCase& c : cases) {
    multi->SelectedObjects = c.Selected;
    // A new frame is made for each case, since it reads the selection while it is being filled.
    auto frame = Frame<TGFRM_MultiSelectionGroup>(multi->GroupFunctions(), "TGFRM_MultiSelectionGroup");
    ASSERT_TRUE(frame) << c.Name;
    EXPECT_TRUE(Posted().isEmpty()) << c.Name;
    EXPECT_EQ(frame->btn_Group->isEnabled(), c.Group) << c.Name;
    EXPECT_EQ(frame->LB1->isEnabled(), c.Group) << c.Name;
    EXPECT_EQ(frame->LBGroup->isEnabled(), c.Group) << c.Name;
    EXPECT_EQ(frame->btn_DGroup->isEnabled(), c.Ungroup) << c.Name;
    EXPECT_EQ(frame->btn_Sperre->isEnabled(), c.Lock) << c.Name;
    EXPECT_EQ(frame->btn_EntSperre->isEnabled(), c.Unlock) << c.Name;
    EXPECT_EQ(frame->btn_Join->isEnabled(), c.Merge) << c.Name;
    EXPECT_EQ(frame->LBGroup->text(), QString::fromUtf8(c.GroupText)) << c.Name;
    EXPECT_EQ(frame->LBDGroup->text(), QString::fromUtf8(c.UngroupText)) << c.Name;
    EXPECT_EQ(frame->LBJoin->text(), QString::fromUtf8(c.MergeText)) << c.Name;
    // The picture is saved for one case only; the name is fixed, so further cases would be stored
    // under the same name.
    if (QLatin1String(c.Name) == QLatin1String("two groups")) {
      EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MultiSelectionGroup")).isEmpty());
    }
  }
  // Two plain elements can be grouped: the count stands in the status.
  multi->SelectedObjects = {single, rect(Graphic->GetGraphicObjects(), 500)};
  auto frame = Frame<TGFRM_MultiSelectionGroup>(multi->GroupFunctions(), "TGFRM_MultiSelectionGroup");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->btn_Group->isEnabled());
  EXPECT_EQ(frame->LBGroup->text(), QStringLiteral("2 elements selected."));
  // The buttons only announce the operation.
  const QByteArray before = Graphic->SaveQuarloClassToBytes();
  // The elements and the selection list are both remembered. The buttons post their codes and
  // leave the operation to whoever receives them, so neither may change here.
  const QList<TGClass_GraphicElementar*> selected = multi->SelectedObjects;
  for (TQuarloSpeedButton* b :
       {frame->btn_Group, frame->btn_DGroup, frame->btn_Sperre, frame->btn_EntSperre, frame->btn_Join}) {
    // Qt ignores click() on a disabled button. The buttons are enabled by force so that all five
    // announce their codes, whatever this selection allows.
    b->setEnabled(true);
    b->click();
  }
  // The codes stand in the order of the clicks, so 262 for merging comes last, after the lock and
  // unlock codes.
  EXPECT_EQ(Posted(), (QList<qint64>{260, 261, 264, 265, 262}));
  EXPECT_EQ(Graphic->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(multi->SelectedObjects, selected);
}

// The anchor frame shows the first selected element's anchors and gives every selected
// element, a group's member too, the anchor type of the clicked button and the dynamic box's
// state; each change is announced once (code 268), filling announces nothing.
TEST_F(GraphicFrameParamFrames, TheAnchorFrameSetsTheAnchorsOfEverySelectedElement) {
  auto* loose = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
  loose->SetBasicProperties(0, 0, 100, 100, 1);
  auto* group = AddItemOf<TGClass_GraphicGroup>(Graphic->GetGraphicObjects());
  group->SetBasicProperties(1000, 0, 500, 500, 1);
  auto* member = AddItemOf<TGClass_DrawRectangle>(group->GroupObjects());
  member->SetBasicProperties(1010, 0, 100, 100, 1);
  auto* other = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
  other->SetBasicProperties(3000, 0, 100, 100, 1);
  // The two selected elements start with different anchors: the loose one bottom and static, the
  // group member left and dynamic. Whatever the frame shows after filling therefore tells which
  // element it was read from.
  loose->GetBasic()->SetAnchorType(at_Bottom);
  member->GetBasic()->SetAnchorType(at_Left);
  member->GetBasic()->SetAnchorDynamic(true);
  const QByteArray otherBefore = other->SaveQuarloClassToBytes();
  TQuarloPtr<TGClass_MultiSelectedObjects> multi = TGClass_MultiSelectedObjects::CreateRoot();
  // The order matters: the frame shows the values of the first element, so the bottom button is
  // expected to be down and the dynamic box off.
  multi->SelectedObjects = {loose, member};
  auto frame = Frame<TGFRM_MultiSelectionAnchors>(multi->GroupAnchors(), "TGFRM_MultiSelectionAnchors");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Posted().isEmpty()) << "filling posts nothing";
  EXPECT_TRUE(frame->SB_Anchor[at_Bottom]->isChecked()) << "the first element's anchor type is not shown";
  EXPECT_FALSE(frame->cbx_dynamic->isChecked());
  EXPECT_EQ(member->GetBasic()->AnchorType(), at_Left) << "filling changed an element";
  struct TClick {
    const char* Name;
    // The control is fetched through a function at the time of the click. Both kinds of control,
    // the anchor buttons and the check box, are returned as QAbstractButton, so one loop can click
    // them all.
    std::function<QAbstractButton*()> Control;
    TGraphicAnchorType Type;
    bool Dynamic;
  };
  // The rows build on one another, and each holds the state expected after all clicks so far.
  // "dynamic on" keeps the right bottom anchor of the row before it, and "centre" keeps the
  // dynamic state set there.
  const TClick clicks[] = {
      {"right bottom", [&]() -> QAbstractButton* { return frame->SB_Anchor[at_RightBottom]; }, at_RightBottom, false},
      {"dynamic on", [&]() -> QAbstractButton* { return frame->cbx_dynamic; }, at_RightBottom, true},
      {"centre", [&]() -> QAbstractButton* { return frame->SB_Anchor[at_Center]; }, at_Center, true},
      {"dynamic off", [&]() -> QAbstractButton* { return frame->cbx_dynamic; }, at_Center, false},
  };
  for (const TClick& c : clicks) {
    c.Control()->click();
    // Two elements are changed by a click, but the change is announced once for the selection and
    // not once per element.
    EXPECT_EQ(Posted(), QList<qint64>{268}) << c.Name;
    for (TGClass_GraphicElementar* e : {static_cast<TGClass_GraphicElementar*>(loose),
                                        static_cast<TGClass_GraphicElementar*>(member)}) {
      EXPECT_EQ(e->GetBasic()->AnchorType(), c.Type) << c.Name << " " << e->GetBasic()->XPos();
      // The first click also makes the member static, although it began as dynamic: choosing an
      // anchor type writes the state of the dynamic box to the selected elements along with the
      // type. The position in the message, 0 or 1010, tells which of the two failed.
      EXPECT_EQ(e->GetBasic()->AnchorDynamic(), c.Dynamic) << c.Name << " " << e->GetBasic()->XPos();
    }
    if (QLatin1String(c.Name) == QLatin1String("dynamic on")) {
      EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MultiSelectionAnchors")).isEmpty());
    }
  }
  EXPECT_EQ(other->SaveQuarloClassToBytes(), otherBefore) << "an element outside the selection changed";
}

// ---------------------------------------------------------------------------------------
// The named collection

TEST_F(GraphicFrameParamFrames, TheNamedCollectionShowsTheNameAboveItsItems) {
  TQuarloPtr<TGClass_FrameParamTestNamed> named = TGClass_FrameParamTestNamed::CreateRoot();
  named->SetTitle(QStringLiteral("Wells"));
  auto* entry = AddItemOf<TGClass_ProjectParams>(named->Entries());
  entry->SetPrjID(QStringLiteral("P00001"));
  entry->SetPrjName(QStringLiteral("North"));
  // Each call builds a fresh frame on the same object, so the switches changed between the calls
  // take effect when the new frame is filled.
  auto make = [&] {
    auto frame = std::make_unique<TGFRM_NamedCollection>(nullptr);
    EXPECT_EQ(DataTypeFrameClassByName(QStringLiteral("TGFRM_NamedCollection")), FrameClassOf<TGFRM_NamedCollection>());
    frame->SetPropertyClassObject(named.get(), &Handler);
    frame->SetupEdits();
    return frame;
  };
  {
    auto frame = make();
    EXPECT_TRUE(Posted().isEmpty());
    EXPECT_FALSE(frame->pan_Top->isHidden());
    EXPECT_EQ(frame->EDName->text(), QStringLiteral("Wells"));
    // The inner frame is given the collection, while the outer one keeps the object that carries
    // the name.
    EXPECT_EQ(frame->CollectionFrame->GetPropertyClassObject(), named->Entries());
    EXPECT_EQ(frame->CollectionFrame->SeriesView->Count(), 1);
    frame->resize(360, 260);
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_NamedCollection")).isEmpty());
    frame->EDName->setText(QStringLiteral("  Deep wells  "));
    // Trailing blanks are cut off before the name is stored and leading ones are kept: "  Deep
    // wells  " becomes "  Deep wells".
    EXPECT_EQ(named->Title(), QStringLiteral("  Deep wells"));
    EXPECT_EQ(Posted(), QList<qint64>{208});
  }
  named->Entries()->HideName = true;
  EXPECT_TRUE(make()->pan_Top->isHidden()) << "the options hide the name input";
  named->WithItems = false;
  auto frame = make();
  // HideName is still set, but with WithItems off NamedCollectionItems returns null. There are no
  // options to read then, so the name input stays visible and the inner frame has no object.
  EXPECT_FALSE(frame->pan_Top->isHidden());
  EXPECT_EQ(frame->CollectionFrame->GetPropertyClassObject(), nullptr);
  // The data-type group is found for its class and fills the same way.
  TQuarloPtr<TGClass_MeasurementDataTypeGroup> types = TGClass_MeasurementDataTypeGroup::CreateRoot();
  types->SetName(QStringLiteral("Water"));
  auto typesFrame = Frame<TGFRM_NamedCollection>(types.get(), "TGFRM_NamedCollection");
  ASSERT_TRUE(typesFrame);
  // The expected text is asked from the group itself, so the frame is held to the user name,
  // whatever the class makes of the stored name.
  EXPECT_EQ(typesFrame->EDName->text(), types->GetUserClassName());
  EXPECT_TRUE(Posted().isEmpty());
}

// ---------------------------------------------------------------------------------------
// The single-object frame

namespace {
// The location query of the stand-in tree: two wells of project 1 and one of project 2.
void FillLocations(TLocationsDouble& ATree) {
  // The database name "Wells" has to equal the one the double compares with. The order of the
  // objects fixes the rows the tests rely on: "B 01" is row 0, "B 02" row 1 and "S 07" row 2.
  TGClass_GQResult* r = ATree.Query->QueryResult();
  auto* p1 = AddItemOf<TGClass_ProjectParams>(r->Projects());
  p1->SetPrjID(QStringLiteral("P00001"));
  p1->SetPrjName(QStringLiteral("North"));
  p1->SetPrjDatabaseName(QStringLiteral("Wells"));
  auto* p2 = AddItemOf<TGClass_ProjectParams>(r->Projects());
  p2->SetPrjID(QStringLiteral("P00002"));
  p2->SetPrjName(QStringLiteral("South"));
  p2->SetPrjDatabaseName(QStringLiteral("Wells"));
  r->Objects()->AddLocationObject(QStringLiteral("P00001"), 1, QStringLiteral("B 01"));
  r->Objects()->AddLocationObject(QStringLiteral("P00001"), 2, QStringLiteral("B 02"));
  r->Objects()->AddLocationObject(QStringLiteral("P00002"), 7, QStringLiteral("S 07"));
}

QStringList Lines(const QListWidget* AList) {
  QStringList lines;
  for (int i = 0; i < AList->count(); ++i) lines << AList->item(i)->text();
  return lines;
}
}  // namespace

TEST_F(GraphicFrameParamFrames, ALinkedFrameOffersItsProjectsLocationsOnce) {
  TLocationsDouble tree;
  FillLocations(tree);
  auto* sframe = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
  TGClass_SObjectFrameParams* p = sframe->FrameParams();
  // Link type, project id and database together make the double return its query; with another
  // database or project there would be no list.
  p->SetConnectionType(QLSCon_Link);
  p->GetProjectParams()->SetPrjID(QStringLiteral("P00001"));
  p->GetProjectParams()->SetPrjName(QStringLiteral("North"));
  p->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("Wells"));
  p->SetLocationID(2);
  const QByteArray before = p->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(p->SaveQuarloClassToBytes(), before);
  frame->SetupEdits();
  EXPECT_EQ(Lines(frame->LocList), (QStringList{QStringLiteral("B 01"), QStringLiteral("B 02"), QStringLiteral("S 07")}))
      << "filled twice, each location once";
  // Location 2 of project P00001 is "B 02", which stands in row 1. The row is found from the
  // stored location id, as nothing has been clicked yet.
  EXPECT_EQ(frame->LocList->currentRow(), 1);
  EXPECT_FALSE(frame->PNSelect->isHidden());
  EXPECT_TRUE(frame->PNHint->isHidden());
  EXPECT_TRUE(frame->RBLink->isChecked());
  EXPECT_EQ(frame->LBDBName->text(), QStringLiteral("Wells"));
  EXPECT_EQ(frame->LBPRJName->text(), QStringLiteral("North"));
  EXPECT_EQ(frame->LBLocName->text(), QStringLiteral("?")) << "no object loaded";
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SObjectFrame")).isEmpty());

  // A location of the other project takes that project's parameters.
  frame->LocList->setCurrentRow(2);
  // The handler is called by hand, since setting the current row from the program is not a click
  // by the user.
  frame->LocListClick();
  EXPECT_EQ(p->GetProjectParams()->PrjID(), QStringLiteral("P00002"));
  EXPECT_EQ(p->GetProjectParams()->PrjName(), QStringLiteral("South"));
  // "S 07" belongs to the second project, so project and location have to change together: P00001
  // with location 2 becomes P00002 with location 7, announced by a single 275. A location number
  // on its own would point into the wrong project.
  EXPECT_EQ(p->LocationID(), 7);
  EXPECT_EQ(p->ConnectionType(), QLSCon_Link);
  EXPECT_EQ(frame->LBLocName->text(), QStringLiteral("S 07"));
  EXPECT_EQ(Posted(), QList<qint64>{275});

  // Link and embed change only the connection type.
  const QByteArray linked = p->SaveQuarloClassToBytes();
  frame->RBData->click();
  EXPECT_EQ(p->ConnectionType(), QLSCon_Data);
  EXPECT_EQ(Posted(), QList<qint64>{201});
  frame->RBLink->click();
  EXPECT_EQ(Posted(), QList<qint64>{201});
  // Going to embedded and back to linked gives the same bytes as before, so the switch in between
  // has lost neither the project nor the location.
  EXPECT_EQ(p->SaveQuarloClassToBytes(), linked);
}

// The test goes through the states in which no list can be offered. The frames in inner blocks are
// destroyed before the parameters are changed for the next state.
TEST_F(GraphicFrameParamFrames, WithoutAListTheFrameExplainsHowToDropAnObject) {
  TLocationsDouble tree;
  FillLocations(tree);
  auto* sframe = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
  TGClass_SObjectFrameParams* p = sframe->FrameParams();
  // The full text is compared, not just its beginning, because the states without a list share
  // exactly this hint.
  const QString drop = QStringLiteral("Select the required geo-object in the Quarlo Object Manager and drag  drop it "
                                      "onto the appropriate object frame in the graphic window.");
  {
    auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
    ASSERT_TRUE(frame);
    for (TQuarloLabel* l : {frame->LBDBName, frame->LBPRJName, frame->LBLocName})
      EXPECT_EQ(l->text(), QStringLiteral("-")) << l->objectName().toStdString();
    EXPECT_FALSE(frame->PNHint->isHidden());
    EXPECT_TRUE(frame->PNSelect->isHidden());
    EXPECT_FALSE(frame->AnimDrag->isHidden());
    EXPECT_EQ(frame->PNHintLB->text(), drop);
    // The animation that shows the dragging has three pictures and changes every half second.
    EXPECT_EQ(frame->AnimDrag->FrameCount(), 3);
    EXPECT_EQ(frame->AnimDrag->Timer()->interval(), 500);
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SObjectFrame_Empty")).isEmpty());
    EXPECT_TRUE(Posted().isEmpty());
  }
  // A linked frame whose project is not open in the tree.
  p->SetConnectionType(QLSCon_Link);
  p->GetProjectParams()->SetPrjID(QStringLiteral("P00001"));
  p->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("Wells"));
  // The parameters now name a project the double knows, so closing the tree is the one reason left
  // for getting no list.
  tree.Open = false;
  {
    auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
    EXPECT_FALSE(frame->PNHint->isHidden());
    EXPECT_TRUE(frame->PNSelect->isHidden());
    EXPECT_EQ(frame->PNHintLB->text(), drop);
    EXPECT_EQ(frame->LocList->count(), 0);
  }
  // An embedded frame without its object.
  p->SetConnectionType(QLSCon_Data);
  {
    // The connection type says embedded, but no object was ever put into the frame, so the hint on
    // dropping one has to appear instead of the one on embedded data.
    auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
    EXPECT_TRUE(frame->RBData->isChecked());
    EXPECT_EQ(frame->PNHintLB->text(), drop);
  }
  // A whole project or database: no choice, no connection buttons, no object name.
  tree.Open = true;
  // The tree is open again, so the controls are off because of the connection type and not for
  // want of locations. The database name is still shown for both types.
  for (TQL_SFrameConType type : {QLSCon_Project, QLSCon_Database}) {
    p->SetConnectionType(type);
    auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
    for (QWidget* w : std::initializer_list<QWidget*>{frame->GBCT, frame->RBLink, frame->RBData, frame->LBSelect,
                                                      frame->LocList})
      EXPECT_FALSE(w->isEnabled()) << int(type) << " " << w->objectName().toStdString();
    EXPECT_TRUE(frame->LBLocName->text().isEmpty()) << int(type);
    EXPECT_EQ(frame->LBDBName->text(), QStringLiteral("Wells")) << int(type);
  }
  // In a layout of a layout list the frame shows the layout-list hint without the animation.
  p->SetConnectionType(QLSCon_Link);
  TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
  Graphic->ParentQuarlo = list.get();
  auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
  EXPECT_TRUE(frame->PNHintLB->text().startsWith(QStringLiteral("In a layout from the layoutlist")));
  EXPECT_TRUE(frame->AnimDrag->isHidden());
  EXPECT_TRUE(frame->PNSelect->isHidden());
  // The list dies with this test body while Graphic belongs to the fixture, so the pointer to it
  // has to be taken back first.
  Graphic->ParentQuarlo = nullptr;
}

TEST_F(GraphicFrameParamFrames, TheHelpPictureOfTheSingleObjectFrame) {
  // No object is set, so all texts checked below come from help mode alone.
  TGFRM_SObjectFrame frame(nullptr);
  frame.SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame.LBDBName->text(), QStringLiteral("Quarlo-Database"));
  EXPECT_EQ(frame.LBPRJName->text(), QStringLiteral("Project 1"));
  EXPECT_EQ(Lines(frame.LocList),
            (QStringList{QStringLiteral("B 01"), QStringLiteral("B 02"), QStringLiteral("B 03"), QStringLiteral("B 04")}));
  // The first row is chosen and the location label shows the same name, so the demonstration
  // values agree with each other.
  EXPECT_EQ(frame.LocList->currentRow(), 0);
  EXPECT_EQ(frame.LBLocName->text(), QStringLiteral("B 01"));
  EXPECT_TRUE(frame.RBLink->isChecked());
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_SObjectFrame_Help")).isEmpty());
}

// An embedded object shows its long name; the choice list when its project is open, else the
// hint that the data are embedded.
TEST_F(GraphicFrameParamFrames, AnEmbeddedObjectShowsItsNameAndTheEmbeddedHintWithoutAList) {
  TLocationsDouble tree;
  FillLocations(tree);
  auto* sframe = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
  TGClass_SObjectFrameParams* p = sframe->FrameParams();
  p->SetConnectionType(QLSCon_Data);
  p->GetProjectParams()->SetPrjID(QStringLiteral("P00001"));
  p->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("Wells"));
  p->SetLocationID(1);
  // The columns count from 0, which makes SHORTNAME column 2 and LONGNAME column 4. The row gets
  // "W1" as its short and "Well one" as its long name, so the label shows which of the two is
  // used.
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID:N", "RECID:N", "SHORTNAME", "ZCOORDB", "LONGNAME"}, "LOC"}},
      QStringLiteral("P00001"), 1);
  TGClass_Record* general = objectfixture::AddRow(object->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                                                  {{0, QStringLiteral("1")}, {2, QStringLiteral("W1")}});
  general->SetValue(4, QStringLiteral("Well one"));
  // release() hands the object over to the frame element, which owns it from here on; the local
  // pointer no longer does.
  sframe->SetEmbeddedObject(object.release());
  {
    auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->LBLocName->text(), QStringLiteral("Well one"));
    EXPECT_TRUE(frame->RBData->isChecked());
    EXPECT_FALSE(frame->PNSelect->isHidden());
    // An embedded object is still matched with the list: location 1 is "B 01" in row 0, while the
    // label takes its text from the object and not from that row.
    EXPECT_EQ(frame->LocList->currentRow(), 0);
    EXPECT_TRUE(Posted().isEmpty());
  }
  // Only the tree is closed; the embedded object stays. The frame falls back from the list to the
  // hint, since the name does not depend on the tree.
  tree.Open = false;
  auto frame = Frame<TGFRM_SObjectFrame>(p, "TGFRM_SObjectFrame");
  EXPECT_TRUE(frame->PNSelect->isHidden());
  // The hint on embedded data is put in front of the instructions for dropping an object, and only
  // the beginning is compared, up to where these start.
  EXPECT_TRUE(frame->PNHintLB->text().startsWith(
      QStringLiteral("The data of the current object are embedded in the graphic. To display another object do the "
                     "following:\r\n\r\nSelect the required geo-object")));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SObjectFrame_Embedded")).isEmpty());
}

// The demonstration values of the help pictures write nothing into an object.
TEST_F(GraphicFrameParamFrames, TheHelpValuesOfTheElevationAndLinkFrames) {
  TGClass_MObjectFrame* mframe = AddMFrame(Graphic->GetGraphicObjects());
  TGClass_MObjectFrameElevation* e = mframe->FrameElevation();
  // The object gets values that differ from the demonstration ones: user elevation and 40 against
  // automatic and 0. Any write in either direction would therefore show up.
  e->SetUserStartElevation(true);
  e->SetStartElevation(40);
  TGFRM_MObjectFrameElevation elevation(nullptr);
  // The object is attached before help mode is switched on. This is the critical order, because a
  // control that stores its changes now has an object to store them in.
  elevation.SetPropertyClassObject(e, &Handler);
  elevation.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(elevation.RBAuto->isChecked());
  EXPECT_EQ(elevation.EDStart->Value(), 0);
  EXPECT_TRUE(e->UserStartElevation());
  EXPECT_EQ(e->StartElevation(), 40);
  TQuarloPtr<TGClass_GraphicObjectLink> link = TGClass_GraphicObjectLink::CreateRoot();
  link->SetMFrameObjIndex(9);
  TGFRM_MObjectFrameLink linkFrame(nullptr);
  linkFrame.SetPropertyClassObject(link.get(), &Handler);
  linkFrame.SetHelpCtrlClassMode(true);
  // The input shows the demonstration number 1 while the link keeps its 9, and none of this posts
  // a code.
  EXPECT_EQ(linkFrame.EDIndex->IntValue(), 1);
  EXPECT_EQ(link->MFrameObjIndex(), 9);
  EXPECT_TRUE(Posted().isEmpty());
}
