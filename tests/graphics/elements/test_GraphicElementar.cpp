// The element base: style bits, selection colour, frame classes, run-time state, and the
// answers it gives outside a graphic and through the graphic, group and frame it finds above
// it.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// An element kind as the kinds will be: child 1 is its basic parameters.
class TGClass_TestElement : public TGClass_GraphicElementar {
  // The macro ties the class to its direct base, and the numbered Child entry below lets
  // GetBasic() hand out the position parameters that the tests write to.
  QUARLO_CLASS(TGClass_TestElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // Counts the notifications instead of checking anything, so a test can tell that a style change
  // reached this hook and how often.
  void CheckStyle() override { ++StyleChecks; }
  // The fixed text takes the place of a translated class name. CollectionCompareItemID is expected
  // to return it as the item's ID.
  QString GetUserClassName() override { return QStringLiteral("Testelement"); }
  int StyleChecks = 0;

 protected:
  // The constructor is protected, so the tests get their instances from CreateRoot or AddItemOf.
  TGClass_TestElement() = default;
};

// A group: its members get its position editor and ask it for scale, pages and extent.
class TGClass_TestGroup : public TGClass_TestElement, public IQuarloGraphicGroup {
  QUARLO_CLASS(TGClass_TestGroup, TGClass_TestElement)
 public:
  // Differs from the base answer, TGFrame_BasicRectPos, so a test can see whether the position
  // parameters asked the group or fell back to the default.
  TG_QuarloClass GetPositionFrameClass() override { return TGFrame_SimpeGroupPos::StaticClass(); }
  // The four different numbers make a passed-on answer recognisable: a member that receives 1, 2,
  // 3, 4 can only have got them from here.
  bool INFO_ExtRectangle(TIntRect& ARectangle) override {
    ARectangle = TIntRect{1, 2, 3, 4};
    return true;
  }
  // Hands out a plain pointer; the group keeps ownership through Scale, so the pointer is good
  // only as long as the group holds that object.
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  // Gives the address of the group's own field, so a page count a test writes into Pages is seen
  // by the members at once.
  TFlexPages* CALC_GetFlexPages() override { return &Pages; }
  // Keeps just the latest notification; a second one would overwrite the first.
  void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TQL_PUType AUpdateType) override {
    Updated = AChild;
    UpdateType = AUpdateType;
  }
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars*) override { Calls << QStringLiteral("group"); }
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  TFlexPages Pages;
  TGClass_GraphicElementar* Updated = nullptr;
  // Starts with a value other than the QLPU_Move the test sends, so a notification that never
  // arrives cannot pass unnoticed.
  TQL_PUType UpdateType = QLPU_Delete;
  QStringList Calls;

 protected:
  TGClass_TestGroup() = default;
};

// The graphic document as the elements see it: layer 5 "Profil" is visible and a site-plan
// layer, the page is 4200 x 2970 on page 2 of 3.
class TGClass_TestGraphic : public TG_Quarlo, public IQuarloGraphic {
  // Deriving from IQuarloGraphic as well is what lets the elements added below this object find it
  // as their graphic.
  QUARLO_CLASS(TGClass_TestGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return QStringLiteral("/daten/layouts/bohrung.qlo"); }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool GetIsLayout() override { return true; }
  QString GetUnitSystemName() override { return QStringLiteral("{UNITS}"); }
  QString LAYER_GetName(qint32 ALayer) override { return ALayer == 5 ? QStringLiteral("Profil") : QString(); }
  // An unknown name gives -1, the same number an element answers when there is no graphic above
  // it.
  qint32 LAYER_NumberByName(const QString& AName) override { return AName == u"Profil" ? 5 : -1; }
  bool LAYER_IsVisible(qint32 ALayer) override { return ALayer == 5; }
  bool LAYER_IsSitePlanLayer(qint32 ALayer) override { return ALayer == 5; }
  // The destination matters too: layer 5 appears on the printer but not on the screen, although
  // LAYER_IsVisible accepts it.
  bool LAYER_IsVisibleOnOutput(qint32 ALayer, TQL_DestType ADestination) override {
    return ALayer == 5 && ADestination == QLDT_Printer;
  }
  // Returns null until a test assigns Page. The test with the group leaves it empty, as it asks
  // for nothing that depends on the page.
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  void SetGraphicChanged() override { ++Changed; }
  void GetPageMacroValues(TLTO_CalculatedLocTypeVars*) override { Calls << QStringLiteral("graphic"); }
  // Replaces the earlier text rather than adding to it, so Messages shows the last list received.
  void AddExceptionMessages(const TStringList& AList) override { Messages = AList.Text(); }
  TQuarloPtr<TGClass_GraphicPage> Page;
  int Changed = 0;
  QString Messages;
  QStringList Calls;

 protected:
  TGClass_TestGraphic() = default;
};

class GraphicElementar : public ::testing::Test {
 protected:
  void SetUp() override {
    // The classes are registered and the texts loaded before the first element is created. SetUp
    // runs before each test, so these calls repeat when several tests run in one process.
    RegisterGraphicElementClasses();
    RegisterQuarloClassTable({{TGClass_TestElement::StaticClass(), QuarloNoForms, 60101},
                              {TGClass_TestGroup::StaticClass(), QuarloNoForms, 60102},
                              {TGClass_TestGraphic::StaticClass(), QuarloNoForms, 60103}});
    LoadAllStringResources();
    element = TGClass_TestElement::CreateRoot();
  }
  // The pointer belongs to the current element; fetch it again after replacing the element.
  TGClass_GraphicBasic* Basic() const { return element->GetBasic(); }
  TQuarloPtr<TGClass_TestElement> element;
};

TEST_F(GraphicElementar, OutsideAGraphicEveryContextOperationAnswersNeutrally) {
  // Layer 5 is the one the test graphic reports as visible, so the negative answers below come
  // from the absent graphic and not from the choice of layer.
  Basic()->SetLayer(5);
  EXPECT_EQ(element->GetGraphicPage(), nullptr);
  EXPECT_EQ(element->GetGraphActPage(), 1);
  EXPECT_EQ(element->GetGraphMaxPage(), 1);
  EXPECT_EQ(element->GetGraphPageFX(), 2100);
  EXPECT_EQ(element->GetGraphPageFY(), 2970);
  // The layer number comes back through the argument even if no name can be found: it starts at 0
  // and must end at 5 while the name stays empty.
  qint32 layer = 0;
  EXPECT_EQ(element->GetLayerName(layer), QString());
  EXPECT_EQ(layer, 5);
  EXPECT_EQ(element->GetGraphLayerNumber(QStringLiteral("Profil")), -1);
  EXPECT_EQ(element->INFO_UnitSystem(), QString());
  EXPECT_FALSE(element->ElementInVisibleLayer());
  EXPECT_FALSE(element->ElementInSectionObjectLayer());
  EXPECT_FALSE(element->ElementInSitePlanLayer());
  EXPECT_FALSE(element->ElementInEmbeddedLayoutLayer());
  EXPECT_FALSE(element->ElementInUserLayer());
  EXPECT_FALSE(element->ElementInWorkLayer());
  EXPECT_FALSE(element->ElementLayerOnOutput(QLDT_Printer));
  EXPECT_FALSE(element->AllLayerEnabled());
  EXPECT_FALSE(element->IsInLayout());
  EXPECT_FALSE(element->PortalEnabled());
  EXPECT_FALSE(element->InPrimaryCalc());
  EXPECT_EQ(element->GetGraphFullFileName(), QString());
  EXPECT_EQ(element->GetGraphSourceFolder(), QString());
  EXPECT_EQ(element->INFO_GetPictureLayoutList(), nullptr);
  EXPECT_FALSE(element->INFO_IsPartOfSFrame());
  EXPECT_FALSE(element->INFO_IsPartOfMFrame());
  TIntRect rect{9, 9, 9, 9};
  EXPECT_FALSE(element->GroupINFO_ExtRectangle(rect));
  EXPECT_EQ(element->GroupFIND_ElementByIdent(QLOT_DrawText, QString()), nullptr);
  EXPECT_EQ(element->INFO_GetScaleParams(), nullptr);
  EXPECT_EQ(element->CALC_GetFlexPages(), nullptr);
  EXPECT_EQ(element->CALC_GetPageCount(), 1);
  TPageInformation info;
  // A marker value: the failed query must return false and also leave the caller's structure as it
  // was.
  info.PageCount = 99;
  EXPECT_FALSE(element->PORTAL_GetGraphicPageInfo(info));
  EXPECT_EQ(info.PageCount, 99);
  // These three calls return nothing that could be checked. The test is that they come back
  // normally with no graphic to receive them, the last one even with a null argument.
  element->SetGraphBad();
  element->INFO_AddGraphicException(EQuarloError::CreateStr(QStringLiteral("kaputt")));
  element->INFO_AppendMacroParameters(nullptr);
  // Starts as a non-null pointer that is never dereferenced, to show that a failed lookup
  // overwrites the argument with null instead of leaving it alone.
  IQuarloGraphic* graphic = reinterpret_cast<IQuarloGraphic*>(1);
  EXPECT_FALSE(element->GetGraphicInterface(graphic));
  EXPECT_EQ(graphic, nullptr);
}

TEST_F(GraphicElementar, InsideAGraphicTheDocumentAnswersForTheElementsLayerAndPage) {
  auto graphic = TGClass_TestGraphic::CreateRoot();
  graphic->Page = TGClass_GraphicPage::CreateRoot();
  // 4200 differs from the 2100 answered without a graphic, so the width proves that the page was
  // asked. The height stays at 2970, which is also the answer without a page.
  graphic->Page->GetPageParams()->SetPageSizeX(4200);
  graphic->Page->PageInformation.CurrentPage = 2;
  graphic->Page->PageInformation.PageCount = 3;
  auto* inner = AddItemOf<TGClass_TestElement>(graphic.get());
  inner->GetBasic()->SetLayer(5);
  EXPECT_EQ(inner->GetGraphicPage(), graphic->Page.get());
  EXPECT_EQ(inner->GetGraphActPage(), 2);
  EXPECT_EQ(inner->GetGraphMaxPage(), 3);
  EXPECT_EQ(inner->GetGraphPageFX(), 4200);
  EXPECT_EQ(inner->GetGraphPageFY(), 2970);
  qint32 layer = 0;
  EXPECT_EQ(inner->GetLayerName(layer), QStringLiteral("Profil"));
  EXPECT_EQ(inner->GetGraphLayerNumber(QStringLiteral("Profil")), 5);
  EXPECT_TRUE(inner->ElementInVisibleLayer());
  EXPECT_TRUE(inner->ElementInSitePlanLayer());
  EXPECT_FALSE(inner->ElementInSectionObjectLayer());
  EXPECT_TRUE(inner->ElementLayerOnOutput(QLDT_Printer));
  EXPECT_FALSE(inner->ElementLayerOnOutput(QLDT_Screen));
  EXPECT_TRUE(inner->IsInLayout());
  EXPECT_EQ(inner->INFO_UnitSystem(), QStringLiteral("{UNITS}"));
  EXPECT_EQ(inner->GetGraphFullFileName(), QStringLiteral("/daten/layouts/bohrung.qlo"));
  // The folder is the file name cut after its last slash, and the slash itself stays.
  EXPECT_EQ(inner->GetGraphSourceFolder(), QStringLiteral("/daten/layouts/"));
  TPageInformation info;
  EXPECT_TRUE(inner->PORTAL_GetGraphicPageInfo(info));
  EXPECT_EQ(info.CurrentPage, 2);
  inner->SetGraphBad();
  EXPECT_EQ(graphic->Changed, 1);
  inner->INFO_AddGraphicException(EQuarloError::CreateStr(QStringLiteral("kaputt")));
  EXPECT_TRUE(graphic->Messages.contains(QStringLiteral("kaputt")));
  // On another layer the layer tests follow that layer.
  inner->ChangeLayer(6, false);
  // The element was not selected, yet it moved to layer 6, because false as the second argument
  // drops the condition on selection.
  EXPECT_FALSE(inner->ElementInVisibleLayer());
  EXPECT_EQ(inner->GetLayerName(layer), QString());
  EXPECT_EQ(layer, 6);
}

TEST_F(GraphicElementar, StyleBitsAndTheFixedDirections) {
  Basic()->SetStyle(255);
  element->RemoveStyle(gs_Fixed);
  // Removing the style takes 32 away: 255 - 32 = 223.
  EXPECT_EQ(Basic()->Style(), 223);
  // The high byte goes with every removal.
  Basic()->SetStyle(0x1FF);
  element->RemoveStyle(gs_Fixed);
  // 0x1FF is 511, and clearing the one bit alone would leave 479; 223 shows that the result is
  // also cut to eight bits.
  EXPECT_EQ(Basic()->Style(), 223);
  EXPECT_FALSE(element->CanSelect());  // 223 holds bit 64
  Basic()->SetStyle(31);
  EXPECT_TRUE(element->CanSelect());
  element->AddStyle(gs_NoSelect);
  // 31 + 64 = 95: the added bit is the one that blocks selection, and the five low bits stay as
  // they were.
  EXPECT_EQ(Basic()->Style(), 95);
  EXPECT_FALSE(element->CanSelect());

  struct Case {
    bool Vertical;
    bool Fixed;
    quint16 Before, After;
  };
  // Fixing a direction clears two bits and freeing it sets them again. Vertical uses 4 and 16, so
  // 30 becomes 10 and 10 becomes 30; horizontal uses 2 and 8, so 30 becomes 20. The last row has
  // neither vertical bit to begin with, so 1 stays 1.
  const Case cases[] = {
      {true, true, 30, 10}, {true, false, 10, 30}, {false, true, 30, 20}, {false, false, 20, 30}, {true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Vertical << c.Fixed << c.Before);
    Basic()->SetStyle(c.Before);
    // All rows share one element, so the counter has to start again at zero for each.
    element->StyleChecks = 0;
    if (c.Vertical)
      element->SetFixedVertical(c.Fixed);
    else
      element->SetFixedHorizontal(c.Fixed);
    EXPECT_EQ(Basic()->Style(), c.After);
    // One notification per call, also in the last row, where the style does not change.
    EXPECT_EQ(element->StyleChecks, 1);
    EXPECT_EQ(c.Vertical ? element->GetFixedVertical() : element->GetFixedHorizontal(), c.Fixed);
  }
  Basic()->SetStyle(31);
  EXPECT_TRUE(element->CanDeleteInGroup() && element->CanMoveH() && element->CanMoveV() && element->CanScaleH() &&
              element->CanScaleV());
  EXPECT_FALSE(element->IsFixed());
  // Takes position, size and layer, and also makes the element fixed. ExtR holds corners instead
  // of sizes: 10 + 30 = 40 and 20 + 40 = 60.
  element->SetBasicProperties(10, 20, 30, 40, 7);
  EXPECT_TRUE(element->IsFixed());
  EXPECT_EQ(Basic()->Layer(), 7);
  EXPECT_EQ(element->ExtR, (TIntRect{10, 20, 40, 60}));
}

TEST_F(GraphicElementar, FixedElementsSubstituteTheSelectionColours) {
  const TGraphicOptions& options = GraphicOptions();
  EXPECT_EQ(element->FSelectionColor, options.DefaultSelectionColor);
  EXPECT_EQ(element->SelectionColor(), options.DefaultSelectionColor);
  element->AddStyle(gs_Fixed);
  // No colour was set since the last check; adding the style alone changes the answer.
  EXPECT_EQ(element->SelectionColor(), options.FixedSelectionColor);
  element->SetSelectionColor(options.SelectionColor2);
  EXPECT_EQ(element->SelectionColor(), options.SelectionColor3);
  element->SetSelectionColor(0x123456);
  // A colour that has no substitute is returned unchanged even for a fixed element.
  EXPECT_EQ(element->SelectionColor(), 0x123456u);
  element->RemoveStyle(gs_Fixed);
  element->SetSelectionColor(options.SelectionColor2);
  EXPECT_EQ(element->SelectionColor(), options.SelectionColor2);
}

TEST_F(GraphicElementar, FrameClassesOfTheElementAndOfItsPosition) {
  EXPECT_EQ(element->GetFrameClass(element.get()), TGClass_GraphicElementar::StaticClass());
  // The answer depends on which object is asked: the element gives a hint class for its position
  // parameters, while the parameters asked directly give the position editor.
  EXPECT_EQ(element->GetFrameClass(Basic()), TGHint_DblClickSelect::StaticClass());
  EXPECT_EQ(Basic()->GetFrameClass(Basic()), TGFrame_BasicRectPos::StaticClass());
  auto group = TGClass_TestGroup::CreateRoot();
  // The question goes from the parameters up to their element and ends in the group's
  // GetPositionFrameClass.
  EXPECT_EQ(group->GetBasic()->GetFrameClass(group->GetBasic()), TGFrame_SimpeGroupPos::StaticClass());
  // Elements below find the element above them by its class identifier.
  auto* member = AddItemOf<TGClass_TestElement>(group.get());
  // From the parameters the nearest element is the member that holds them; from the member the
  // search begins above it and finds the group.
  EXPECT_EQ(member->GetBasic()->GetParentGraphicElementar(), member);
  EXPECT_EQ(member->GetParentGraphicElementar(), group.get());
}

TEST_F(GraphicElementar, AMemberAsksItsGroupAndTheGraphicAboveIt) {
  auto graphic = TGClass_TestGraphic::CreateRoot();
  auto* group = AddItemOf<TGClass_TestGroup>(graphic.get());
  auto* member = AddItemOf<TGClass_TestElement>(group);
  TIntRect rect;
  EXPECT_TRUE(member->GroupINFO_ExtRectangle(rect));
  EXPECT_EQ(rect, (TIntRect{1, 2, 3, 4}));
  EXPECT_EQ(member->INFO_GetScaleParams(), group->Scale.get());
  group->Pages.PageCount = 4;
  // Without a group the count is 1, so 4 must have been read from the group's Pages.
  EXPECT_EQ(member->CALC_GetPageCount(), 4);
  // Called on the member, but it arrives in the group's CALC_ChildUpdated with the same child and
  // update type.
  member->FrameCALC_ChildUpdated(member, QLPU_Move);
  EXPECT_EQ(group->Updated, member);
  EXPECT_EQ(group->UpdateType, QLPU_Move);
  member->INFO_AppendMacroParameters(nullptr);
  // One entry in each list shows that a single call reaches both the group and the graphic, and
  // neither of them twice.
  EXPECT_EQ(group->Calls, QStringList{"group"});
  EXPECT_EQ(graphic->Calls, QStringList{"graphic"});
  // A group has visible children once one of its members lies in a visible layer.
  EXPECT_FALSE(group->ElementHasVisibleChilds());
  member->ChangeLayer(5, false);
  EXPECT_TRUE(group->ElementHasVisibleChilds());
  // The member is in the visible layer itself but has nothing below it, and its own layer does not
  // count.
  EXPECT_FALSE(member->ElementHasVisibleChilds());
}

TEST_F(GraphicElementar, RunTimeStateAndTheBaseAnswers) {
  element->SetElementRectangle(TIntRect{100, 200, 50, -20});
  // The corners are plain sums, 100 + 50 = 150 and 200 - 20 = 180. A negative height is not turned
  // round, so the last value may be smaller than the second.
  EXPECT_EQ(element->ExtR, (TIntRect{100, 200, 150, 180}));
  EXPECT_EQ(element->CalculateScreenRefreshRectangle(), element->ExtR);
  EXPECT_EQ(element->CalcError, 0);
  EXPECT_FALSE(element->CalcOK);
  element->CalcOK = true;
  // New parameters make an earlier calculation invalid, so the flag set by hand just before must
  // be gone.
  element->SetParams();
  EXPECT_FALSE(element->CalcOK);

  // The extent is valid right after a load.
  auto loaded = TGClass_TestElement::CreateRoot();
  loaded->LoadQuarloClassFromBytes(element->SaveQuarloClassToBytes());
  // No rectangle was set on this object, so loading must have derived ExtR from the stored
  // position and size.
  EXPECT_EQ(loaded->ExtR, (TIntRect{100, 200, 150, 180}));

  EXPECT_EQ(element->GetGraphicParamUIName(QString()), QString());
  // A name without a translation comes back in square brackets, while an empty name stays empty.
  EXPECT_EQ(element->GetGraphicParamUIName(QStringLiteral("Temp")), QStringLiteral("[Temp]"));
  TStringList names;
  // The old entry shows that the base clears the list it is given, although it has no names to
  // add.
  names.Add(QStringLiteral("alt"));
  element->GetDataTypeFieldNames(QStringLiteral("GW"), nullptr, names, true);
  EXPECT_EQ(names.Count(), 0);
  TQL_ProblemInfo problem;
  // Filled beforehand to show that the call resets the text as well as setting the message
  // numbers.
  problem.ProblemText = QStringLiteral("x");
  element->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1180);
  EXPECT_EQ(problem.SolutionMsg, 0);
  EXPECT_EQ(problem.ProblemText, QString());
  qint32 minX = 0, minY = 0, yBeg = 5, yEnd = 5;
  element->GetMinXY(minX, minY);
  EXPECT_EQ(minX, -1);
  EXPECT_EQ(minY, -1);
  // Even with false as the result both arguments are overwritten, from 5 to 0.
  EXPECT_FALSE(element->GetMinElWide(yBeg, yEnd));
  EXPECT_EQ(yBeg, 0);
  EXPECT_EQ(yEnd, 0);
  TQL_RightInfo right;
  right.RightIParam = 3;
  element->GetRightInfo(nullptr, QPoint(), right);
  // The preset 3 must be replaced by -1, so the base resets the structure instead of leaving it to
  // the caller.
  EXPECT_EQ(right.RightIParam, -1);
  EXPECT_EQ(element->INFO_GetDepthUnitSymbol(), QStringLiteral("m"));
  EXPECT_TRUE(element->BeforeUserDelete());
  EXPECT_TRUE(element->KeepInSectionBreakOff());
  EXPECT_EQ(element->GetPositionFrameClass(), TGFrame_BasicRectPos::StaticClass());
  EXPECT_EQ(element->GraphicProperties(), nullptr);
  QString id;
  EXPECT_TRUE(element->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("Testelement"));

  // Only a selected element changes its layer when asked for selected ones.
  element->ChangeLayer(4, true);
  EXPECT_EQ(Basic()->Layer(), 0);
  Basic()->SetSelected(true);
  element->ChangeLayer(4, true);
  EXPECT_EQ(Basic()->Layer(), 4);
}

}  // namespace
