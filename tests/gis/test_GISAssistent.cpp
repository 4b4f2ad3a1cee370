// The digitising assistant without windows: the walk through the steps and its events, the
// session's general-data values and its stored field mapping, and the checks and map readings
// of the four steps (the object creation runs against a project database in
// tests/gui/gis/test_DigitisingAssistant.cpp).
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "gis/GISClasses.h"
#include "gis/editor/EGIS_DigitisingSession.h"
#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/editor/TG_Assistent.h"
#include "gis/editor/TG_EGIS_AssistentSteps.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "tests/gis/GISTestShapes.h"

namespace {

// A step whose validity the test sets and whose DoStep it counts.
class TGClass_AssistTestStep : public TGClass_AssistentStepElementar {
  QUARLO_CLASS(TGClass_AssistTestStep, TGClass_AssistentStepElementar)
 public:
  bool Valid = true;
  int Done = 0;
  // The base check runs first and still counts; Valid can only turn a valid step into an invalid
  // one.
  bool StepValid() override { return TGClass_AssistentStepElementar::StepValid() && Valid; }
  void DoStep() override { ++Done; }

 protected:
  TGClass_AssistTestStep() = default;
};

// RegisterStep finds the step class by this number. The next one, 60951, must stay without a
// class, because WithoutStepsNothingMoves uses it as the unknown identifier.
constexpr quint16 kTestStepID = 60950;

// One call of OnStepEvent. The defaulted comparison lets whole lists of events be compared at
// once.
struct TStepEvent {
  qint32 Old, New;
  TStepDirection Direction;
  bool operator==(const TStepEvent&) const = default;
};

// Runs before every test. English is set because the tests compare captions and messages word for
// word, and the step class must be in the class table before RegisterStep can create it.
void Register() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGISClasses();
  RegisterQuarloClassTable({{TGClass_AssistTestStep::StaticClass(), QuarloNoForms, kTestStepID}});
}

class GISAssistent : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    A = TGClass_Assistent::CreateRoot();
    // Both handlers capture the fixture, which owns the assistant and so outlives it.
    A->OnStepEvent = [this](qint32 o, qint32 n, TStepDirection d) { Events.append({o, n, d}); };
    A->OnFinish = [this](TGClass_Assistent* sender) {
      EXPECT_EQ(sender, A.get());
      ++Finished;
    };
  }
  // The cast is unchecked: use it only for steps that FourSteps registered, and with an index that
  // exists.
  TGClass_AssistTestStep* Step(int i) const {
    return static_cast<TGClass_AssistTestStep*>(A->AssistentSteps()->CollectionItemClass(i));
  }
  // A failed ASSERT in here ends only this helper, not the test that called it.
  void FourSteps() {
    for (int i = 0; i < 4; ++i) ASSERT_NE(A->RegisterStep(kTestStepID), nullptr);
  }
  TQuarloPtr<TGClass_Assistent> A;
  QList<TStepEvent> Events;
  int Finished = 0;
};

TEST_F(GISAssistent, WithoutStepsNothingMoves) {
  EXPECT_EQ(A->StepIndex(), -1);
  EXPECT_EQ(A->RegisterStep(60951), nullptr) << "an identifier without a class adds nothing";
  EXPECT_EQ(A->StepCount(), 0);
  // Index 0 does not exist without steps, so Start reports no event.
  A->Start(0);
  EXPECT_TRUE(Events.isEmpty());
  EXPECT_FALSE(A->CanStepNext());
  EXPECT_FALSE(A->IsLastStep());
  EXPECT_FALSE(A->CanStepPrev());
  EXPECT_THROW(A->CurrentStep(), std::out_of_range);
  // With no steps the walk neither moves nor finishes: an empty list does not count as standing on
  // the last step.
  A->DoStep(tsd_next);
  EXPECT_TRUE(Events.isEmpty());
  EXPECT_EQ(Finished, 0);
  EXPECT_NE(A->EditorSession(), nullptr);
}

TEST_F(GISAssistent, FourStepsForwardBackAndFinish) {
  FourSteps();
  EXPECT_EQ(Step(2)->OwningAssistent(), A.get());
  EXPECT_EQ(Step(2)->EditorSession(), A->EditorSession());
  A->Start(0);
  // Start reports -1 as the old index and always the forward direction here.
  EXPECT_EQ(Events, (QList<TStepEvent>{{-1, 0, tsd_next}}));
  EXPECT_FALSE(A->CanStepPrev());
  A->DoStep(tsd_prev);
  EXPECT_EQ(A->StepIndex(), 0) << "no step before the first";
  // Moving forward runs DoStep of the step being left, here step 0, before step 1 is current.
  A->DoStep(tsd_next);
  EXPECT_EQ(Step(0)->Done, 1);
  EXPECT_EQ(A->StepIndex(), 1);
  EXPECT_TRUE(A->CanStepPrev());

  Events.clear();
  A->Start(2);
  // The walk stood on step 1, yet the old index is -1: Start begins anew and does not report a
  // move from 1 to 2.
  EXPECT_EQ(Events, (QList<TStepEvent>{{-1, 2, tsd_next}}));
  A->DoStep(tsd_prev);
  EXPECT_EQ(Events.last(), (TStepEvent{2, 1, tsd_prev}));
  EXPECT_EQ(Step(2)->Done, 0) << "going back runs no DoStep";

  // An invalid step holds the walk and runs nothing.
  Events.clear();
  // Step 1 is the current one after the move back from 2, so this blocks the next move forward.
  Step(1)->Valid = false;
  A->DoStep(tsd_next);
  EXPECT_EQ(A->StepIndex(), 1);
  EXPECT_EQ(Step(1)->Done, 0);
  EXPECT_TRUE(Events.isEmpty());

  // The last step: its DoStep, then OnFinish; no move, no step event.
  A->Start(3);
  // Start(3) has added its own event; clearing it lets the check below show that finishing adds
  // none.
  Events.clear();
  EXPECT_TRUE(A->IsLastStep());
  A->DoStep(tsd_next);
  EXPECT_EQ(Step(3)->Done, 1);
  EXPECT_EQ(Finished, 1);
  EXPECT_TRUE(Events.isEmpty());
  EXPECT_EQ(A->StepIndex(), 3);

  // Indices outside the list answer no and read no step.
  for (qint32 index : {-1, -5, 4}) {
    // With four steps the valid indices are 0 to 3, so 4 is the first one past the end.
    A->Start(index);
    EXPECT_FALSE(A->CanStepNext()) << index;
    EXPECT_THROW(A->CurrentStep(), std::out_of_range) << index;
  }
}

// --- the session ---------------------------------------------------------------------------

class GISDigitisingSession : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    // A fresh store in memory keeps the tests away from the user's real settings and from what an
    // earlier test stored.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    Map = TGClass_EGIS_Map::CreateRoot();
    // This system comes back as "EPSG=25832" in the replace list and as the EPSG of the editor's
    // layers. The view shows 1000 by 1000 units in as many pixels, so one unit is one pixel.
    Viewer.SetEPSG(25832);
    Viewer.SetViewSize(1000, 1000, 96);
    Viewer.SetVisibleExtent({0, 0, 1000, 1000});
    Map->SetGISView(&Viewer);
    A = TGClass_Assistent::CreateRoot();
    S = A->EditorSession();
    // The viewer is joined to the map and the map to the session here, before the derived fixture
    // registers its steps: the geometry step needs them to make its layers.
    S->SetQuarloMap(Map.get());
  }
  void TearDown() override { SetUserRegistry(std::make_unique<TMemRegistryStore>()); }
  // Members are destroyed in reverse order: the assistant goes first, then the map, and last the
  // viewer the map points to. Keep this order.
  TGISViewer Viewer;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TQuarloPtr<TGClass_Assistent> A;
  // Borrowed from the assistant A and valid only as long as A lives.
  TGeometryEditorSessionVariables* S = nullptr;
};

TEST_F(GISDigitisingSession, ReplaceListLeavesOutEmptyAndJoinedValues) {
  // Each line reads "label [FIELD] =value", and the last pair of brackets names the field.
  // LONGNAME is first Well 7, DEPTH is left out for its semicolon, REMARK for being empty, and the
  // last line turns LONGNAME into Well 8.
  S->FieldValues = {"Name [LONGNAME] =Well 7", "Depth [DEPTH] =12;14", "Remark [REMARK] =",
                    "Long [[nested] name] [LONGNAME] =Well 8"};
  QStringList list{"SHORTNAME=B1"};
  S->GetReplaceList(list);
  // The entry already in the list stays in front, and the map's EPSG is added at the end.
  EXPECT_EQ(list, (QStringList{"SHORTNAME=B1", "LONGNAME=Well 8", "EPSG=25832"}))
      << "a later line of the same field replaces the earlier value";
  S->FieldValues = {"Name [LONGNAME] =Well 7", "Depth [DEPTH] =12;14"};
  list.clear();
  S->GetReplaceList(list);
  EXPECT_EQ(list, (QStringList{"LONGNAME=Well 7", "EPSG=25832"}));
}

TEST_F(GISDigitisingSession, StoredMappingKeepsAtMost255LinesAndRefusesDamage) {
  QStringList lines;
  for (int i = 0; i < 300; ++i) lines << QStringLiteral("Field %1 [F%1] =layer.attr%1").arg(i);
  S->SaveFieldMappings(lines);
  // The limit applies only to the stored copy: the session itself keeps all 300 lines.
  EXPECT_EQ(S->FieldMappings, lines);
  // Emptied so that the lines compared next can only come from the registry.
  S->FieldMappings.clear();
  S->InitFieldMappingsFromRegistry();
  EXPECT_EQ(S->FieldMappings, lines.mid(0, 255));
  // A shorter mapping replaces the whole stored one.
  S->SaveFieldMappings({"Name [LONGNAME] =roads.NAME"});
  S->InitFieldMappingsFromRegistry();
  EXPECT_EQ(S->FieldMappings, QStringList{"Name [LONGNAME] =roads.NAME"});

  // Damaged lines: refused with a message, the mapping in use kept.
  for (const QString& damaged : {QStringLiteral("no equals sign"), QStringLiteral("no field name =roads.NAME")}) {
    RegWriteString(DigiRegistryKey, DigiFieldMappingSection, QStringLiteral("FLD1"), damaged);
    try {
      S->InitFieldMappingsFromRegistry();
      ADD_FAILURE() << damaged.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_FieldMappingDamaged);
      EXPECT_EQ(e.Message(), QStringLiteral("The stored field mapping is damaged (line 1) and was not used."));
    }
    EXPECT_EQ(S->FieldMappings, QStringList{"Name [LONGNAME] =roads.NAME"});
  }
}

// --- the steps -----------------------------------------------------------------------------

class GISDigitisingSteps : public GISDigitisingSession {
 protected:
  void SetUp() override {
    // The base creates the assistant and joins its session to the map, so it has to run before any
    // step is registered.
    GISDigitisingSession::SetUp();
    // The order of registration is the order of the walk, not the order of the numbers: 1553 comes
    // second, as the captions "Step 1 of 4" to "Step 4 of 4" confirm. Each cast relies on the
    // number belonging to that class.
    Select = static_cast<TGClass_EGIS_AssistentStep_SelectObjectType*>(A->RegisterStep(1550));
    Mapping = static_cast<TGClass_EGIS_AssistentStep_FieldMapping*>(A->RegisterStep(1553));
    Geometry = static_cast<TGClass_EGIS_AssistentStep_Geometrie*>(A->RegisterStep(1551));
    Mask = static_cast<TGClass_EGIS_AssistentStep_MainDataMask*>(A->RegisterStep(1552));
    ASSERT_TRUE(Select && Mapping && Geometry && Mask);
    // Two project areas side by side and a layer of names over both.
    AddTestLayer<TGClass_EGIS_LayerElementarVector>(
        *Map, "projects", {{"PRJ"}}, {TestBox(1, 0, 0, 100, 100, {"P1"}), TestBox(2, 100, 0, 200, 100, {"P2"})});
    // The names meet at x = 150 and the project areas at x = 100, so a geometry can lie in two
    // projects, under two names, or both.
    AddTestLayer<TGClass_EGIS_LayerElementarVector>(
        *Map, "names", {{"NAME"}, {"DEPTH"}},
        {TestBox(1, 0, 0, 150, 100, {"North", "12"}), TestBox(2, 150, 0, 300, 100, {"South", "14"})});
  }
  TGClass_EGIS_AssistentStep_SelectObjectType* Select = nullptr;
  TGClass_EGIS_AssistentStep_FieldMapping* Mapping = nullptr;
  TGClass_EGIS_AssistentStep_Geometrie* Geometry = nullptr;
  TGClass_EGIS_AssistentStep_MainDataMask* Mask = nullptr;
};

TEST_F(GISDigitisingSteps, CaptionsAndTheWorkingLayers) {
  EXPECT_EQ(Select->FrameMainCaption(), "Step 1 of 4: Choose object type and destination project");
  EXPECT_EQ(Mapping->FrameMainCaption(), "Step 2 of 4: Map contents to Quarlo data fields");
  EXPECT_EQ(Geometry->FrameMainCaption(), "Step 3 of 4: Create geometry in the map window");
  EXPECT_EQ(Mask->FrameMainCaption(), "Step 4 of 4: Input general data");
  // The geometry step made the editor's layers in the map's viewer, in its system.
  for (const QString& name : {GKLayerAuxiliary, GKLayerKnotPoints, GKLayerMiddlePoints, GKLayerLine}) {
    auto layer = std::dynamic_pointer_cast<TGISLayerVector>(Viewer.Get(name));
    ASSERT_NE(layer, nullptr) << name.toStdString();
    EXPECT_EQ(layer->EPSG, 25832);
  }
  // Whatever locked the viewer while the layers were made has released it again.
  EXPECT_EQ(Viewer.LockCount(), 0);
  ASSERT_NE(Geometry->EditorBehavior(), nullptr);
  EXPECT_EQ(Geometry->EditorBehavior()->GeoEditor_Marker()->GeoEditor_DisplaySet()->Size(), 8);
  EXPECT_EQ(Geometry->GeometryEditor(), nullptr) << "no editor without the user interface's maker";
  Geometry->ClearLayerAndSetNewMode(false, gmPolygon);  // without an editor: nothing
  EXPECT_TRUE(Mask->StepValid()) << "the general data are valid before any input";
  EXPECT_TRUE(Mask->Messages.isEmpty());
}

TEST_F(GISDigitisingSteps, SelectObjectTypeChecksAndPassesOn) {
  Select->SetProjectAssignment(pa_FromMap);
  // Both faults are reported in one pass, not just the first.
  EXPECT_FALSE(Select->StepValid());
  EXPECT_EQ(Select->Messages,
            (QStringList{"Please choose a project assignment.", "First select the type of object to be created."}));
  Select->SetPRJIDFieldInMap("projects.PRJ");
  Select->SetDescriptor("BOHRUNG");
  Select->SetAssignedPRJID("AB0001");
  EXPECT_TRUE(Select->StepValid());
  EXPECT_TRUE(Select->Messages.isEmpty());
  EXPECT_EQ(S->ProjectAssignment, pa_FromMap);
  EXPECT_EQ(S->PRJIDFieldInMap, "projects.PRJ");
  EXPECT_EQ(S->OTDescriptor(), "BOHRUNG");
  EXPECT_EQ(S->QuarloObjectSerialize()->AssignedPRJID, "AB0001");
  // Each kind of assignment checks its own source: the map field is still set, but a manual
  // assignment needs a project id, and that is now empty.
  Select->SetProjectAssignment(pa_Manuel);
  Select->SetAssignedPRJID("");
  EXPECT_FALSE(Select->StepValid());
  EXPECT_EQ(Select->Messages, QStringList{"Please choose a project assignment."});
}

TEST_F(GISDigitisingSteps, StoredChoicesAreReadIntoANewStepFirst) {
  Select->SetDescriptor("BOHRUNG");
  Select->SetProjectAssignment(pa_FromMap);
  Select->SetPRJIDFieldInMap("projects.PRJ");
  // Leaving the step writes its choices to the registry; the setters before it are not enough for
  // a later session.
  Select->AfterStep();
  QByteArray stored;
  ASSERT_GT(RegReadBinaryStream(DigiRegistryKey, "DigiToolSettings", "Step1", stored), 0);

  // Hands back the assistant together with the step, because the assistant owns it: if it were
  // dropped here, the step pointer would dangle. BeforeStep is what loads the stored choices.
  auto fresh = [&] {
    TQuarloPtr<TGClass_Assistent> other = TGClass_Assistent::CreateRoot();
    auto* step = static_cast<TGClass_EGIS_AssistentStep_SelectObjectType*>(other->RegisterStep(1550));
    step->BeforeStep();
    return std::pair{std::move(other), step};
  };
  {
    auto [other, step] = fresh();
    EXPECT_EQ(step->Descriptor(), "BOHRUNG");
    EXPECT_EQ(step->ProjectAssignment(), pa_FromMap);
    EXPECT_EQ(step->PRJIDFieldInMap(), "projects.PRJ");
    EXPECT_TRUE(step->Messages.isEmpty());
    EXPECT_EQ(other->EditorSession()->ProjectAssignment, pa_Manuel) << "a load is not passed on";
    EXPECT_TRUE(other->EditorSession()->PRJIDFieldInMap.isEmpty());
  }
  // A damaged value (cut short, or a project assignment the step does not know) leaves the
  // defaults and says why.
  for (const QByteArray& damaged : {stored.left(stored.size() / 2), stored.left(7), QByteArray("garbage!")}) {
    // Half the stream, its first 7 bytes and plain text are stored in turn; every one must end in
    // the defaults with a message.
    RegWriteBinaryStream(DigiRegistryKey, "DigiToolSettings", "Step1", damaged);
    auto [other, step] = fresh();
    EXPECT_TRUE(step->Descriptor().isEmpty());
    EXPECT_EQ(step->ProjectAssignment(), pa_Manuel);
    EXPECT_FALSE(step->Messages.isEmpty()) << damaged.size();
  }
  // A whole stream with a project assignment the step does not know.
  TQuarloPtr<TGClass_EGIS_AssistentStep_SelectObjectType> probe = TGClass_EGIS_AssistentStep_SelectObjectType::CreateRoot();
  probe->SetDescriptor("BOHRUNG");
  // Writes the value 7 directly as property 3, the project assignment, so that the stream is whole
  // and only its content is unknown.
  probe->SetPVByte(3, 7);
  probe->SetPRJIDFieldInMap("projects.PRJ");
  RegWriteBinaryStream(DigiRegistryKey, "DigiToolSettings", "Step1", probe->SaveQuarloClassToBytes());
  auto [other, step] = fresh();
  // The descriptor in the stream was readable, but one unknown value discards the whole load and
  // not just that property.
  EXPECT_TRUE(step->Descriptor().isEmpty());
  EXPECT_EQ(step->Messages.join('|'),
            "The stored choices of the digitising assistant hold an unknown project assignment (7).");
}

TEST_F(GISDigitisingSteps, FieldMappingIsAlwaysValid) {
  S->FieldMappings = {"Name [LONGNAME] ="};
  EXPECT_TRUE(Mapping->StepValid());
  // An unmapped field only brings up this hint; the step stays valid, and the hint goes once a
  // field is mapped.
  EXPECT_EQ(Mapping->Messages, QStringList{"Now you can assign content from the map to Quarlo data fields."});
  S->FieldMappings = {"Name [LONGNAME] =names.NAME"};
  EXPECT_TRUE(Mapping->StepValid());
  EXPECT_TRUE(Mapping->Messages.isEmpty());
  // The old entry shows that the list is emptied even when there are no names to add.
  QStringList names{"stale"};
  Mapping->GetFieldNames(names);
  EXPECT_TRUE(names.isEmpty()) << "no general-data structure, no names";
  EXPECT_EQ(Mapping->GetQuarloFieldDef("LONGNAME"), nullptr);
}

TEST_F(GISDigitisingSteps, GeometryChecksAndReadsTheMap) {
  EXPECT_FALSE(Geometry->StepValid());
  EXPECT_EQ(Geometry->Messages, QStringList{"Now create a geometry directly in the map window."});
  // A geometry over both project areas: both ids, which name no project.
  S->WKTString = "POLYGON((50 10,150 10,150 90,50 10))";
  S->ProjectAssignment = pa_FromMap;
  S->PRJIDFieldInMap = "projects.PRJ";
  // P1 covers x from 0 to 100 and P2 from 100 to 200. The polygon runs from 50 to 150, so it meets
  // both, and the ids are joined with a semicolon.
  EXPECT_EQ(Geometry->GetProjectIDFromMap(), "P1;P2");
  EXPECT_FALSE(Geometry->StepValid());
  EXPECT_EQ(Geometry->Messages, QStringList{"The project P1;P2 could not be found."});
  // A manual assignment does not read the map, so the same geometry now passes.
  S->ProjectAssignment = pa_Manuel;
  EXPECT_EQ(Geometry->GetProjectIDFromMap(), QString());
  EXPECT_TRUE(Geometry->StepValid());

  // Leaving the step reads the mapped values under the geometry: a value from one shape, a
  // value from two joined (and left out of the new object's values).
  S->WKTString = "POINT(20 50)";
  S->ProjectAssignment = pa_FromMap;
  S->FieldMappings = {"Name [LONGNAME] =names.NAME", "Depth [DEPTH] =names.DEPTH", "Remark [REMARK] ="};
  Geometry->AfterStep();
  // The point lies in P1 and under North. A mapped line comes back with a second blank before the
  // equals sign, while the unmapped Remark line is kept unchanged; the texts here depend on that
  // blank.
  EXPECT_EQ(S->FieldValues,
            (QStringList{"Name [LONGNAME]  =North", "Depth [DEPTH]  =12", "Remark [REMARK] ="}));
  EXPECT_EQ(S->QuarloObjectSerialize()->AssignedPRJID, "P1");
  // The line starts on the border at x = 100, so it only touches P1 but still counts as meeting
  // it. It crosses x = 150, which gives North and South.
  S->WKTString = "LINESTRING(100 50,200 50)";
  Geometry->AfterStep();
  EXPECT_EQ(S->FieldValues.value(0), "Name [LONGNAME]  =North;South");
  EXPECT_EQ(S->QuarloObjectSerialize()->AssignedPRJID, "P1;P2");
  QStringList values;
  S->GetReplaceList(values);
  // Name and Depth both hold joined values now and Remark is empty, so only the EPSG is left.
  EXPECT_EQ(values, QStringList{"EPSG=25832"});
  EXPECT_EQ(Viewer.LockCount(), 0);

  // A layer missing from the map stops the reading: that line and the later ones keep their
  // mapping text, and the project id is not read.
  S->QuarloObjectSerialize()->AssignedPRJID = "AB0001";
  S->FieldMappings = {"Name [LONGNAME] =names.NAME", "X [X] =gone.X", "Depth [DEPTH] =names.DEPTH"};
  Geometry->AfterStep();
  // The geometry is still the line, so the first field reads North;South as before. The reading
  // stops at gone.X, and Depth keeps its mapping text although its layer exists.
  EXPECT_EQ(S->FieldValues, (QStringList{"Name [LONGNAME]  =North;South", "X [X] =gone.X", "Depth [DEPTH] =names.DEPTH"}));
  // The id set just above is still there, which shows that the stopped reading did not replace it
  // with P1;P2.
  EXPECT_EQ(S->QuarloObjectSerialize()->AssignedPRJID, "AB0001");
}

}  // namespace
