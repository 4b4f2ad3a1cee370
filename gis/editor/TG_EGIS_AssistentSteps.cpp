/*
 * Carries a digitised object from the choice of its type to its saving, in four steps that pass
 * their results on through the shared editor session. The first step sets the object type, its
 * table structures and the project assignment; the second stores which map fields feed which data
 * fields. The third receives the drawn geometry as WKT and reads the mapped values from the map
 * layers at that shape. The last hands values and geometry to the session's serializer. The order
 * matters, since each later step reads what the earlier ones left in the session.
 */
#include "gis/editor/TG_EGIS_AssistentSteps.h"

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/kit/GISViewerLock.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {

inline constexpr quint16 QX_ProjectNotFound = 2466;
inline constexpr quint16 QX_ChooseObjectType = 11000;
inline constexpr quint16 QX_ChooseProjectAssignment = 11001;
inline constexpr quint16 QX_CreateGeometry = 11002;
inline constexpr quint16 QX_AssignMapContents = 11004;
// "The stored choices of the digitising assistant hold an unknown project assignment (%d)."
inline constexpr quint16 QX_StoredProjectAssignment = 20731;

const QString DigiToolSection = QStringLiteral("DigiToolSettings");
const QString DigiStep1Value = QStringLiteral("Step1");

// Held in a function so that it exists from the first call on, even when
// SetDigitisingEditorFactory is called during static initialisation.
TDigitisingEditorFactory& EditorFactory() {
  static TDigitisingEditorFactory factory;
  return factory;
}

// The second argument is the number of steps, so the field mapping is captioned as step 2 of 4. It
// has to follow when a step is added.
QString StepCaption(qint32 APosition, quint16 ATitle) {
  return ResStrFmt(QX_AssistentStepCaption, {APosition, qint32(4), ResStr(ATitle)});
}

// The vector layer of exactly that name in the map's layer collection; nullptr otherwise.
TGClass_EGIS_LayerElementarVector* ExactVectorLayer(const TGClass_EGIS_Map* AMap, const QString& AName) {
  if (!AMap) return nullptr;
  auto* layer = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(AMap->GetQuarloLayer(AName));
  return layer && layer->IsVectorLayer() ? layer : nullptr;
}

}  // namespace

void SetDigitisingEditorFactory(TDigitisingEditorFactory AFactory) { EditorFactory() = std::move(AFactory); }

void CreateRuntimeEditorLayer(TGClass_EGIS_Map* AMap) {
  TGISViewer* viewer = AMap ? AMap->GISView() : nullptr;
  if (!viewer) return;
  // The lock lives until the function returns and so covers the creation of the work layers.
  const TViewerLock lock(viewer);
  GKCreateWorkLayers(viewer, viewer->EPSG());
}

// --- select object type --------------------------------------------------------------------

QString TGClass_EGIS_AssistentStep_SelectObjectType::GetFrameMainCaption() { return StepCaption(1, 11006); }

void TGClass_EGIS_AssistentStep_SelectObjectType::SetDescriptor(const QString& Value) {
  // Stored first, because UpdateSessionObjectType reads the descriptor back from this step.
  SetPVString(2, Value);
  UpdateSessionObjectType();
}

void TGClass_EGIS_AssistentStep_SelectObjectType::SetProjectAssignment(TProjectAssignment Value) {
  SetPVByte(3, quint8(Value));
  // A step made on its own, such as the one BeforeStep loads into, has no session; the value is
  // then just stored.
  if (TGeometryEditorSessionVariables* s = EditorSession()) s->ProjectAssignment = Value;
}

void TGClass_EGIS_AssistentStep_SelectObjectType::SetAssignedPRJID(const QString& Value) {
  SetPVString(4, Value);
  if (TGeometryEditorSessionVariables* s = EditorSession()) s->QuarloObjectSerialize()->AssignedPRJID = Value;
}

void TGClass_EGIS_AssistentStep_SelectObjectType::SetPRJIDFieldInMap(const QString& Value) {
  SetPVString(5, Value);
  if (TGeometryEditorSessionVariables* s = EditorSession()) s->PRJIDFieldInMap = Value;
}

void TGClass_EGIS_AssistentStep_SelectObjectType::UpdateSessionObjectType() {
  TGeometryEditorSessionVariables* s = EditorSession();
  if (!s) return;
  s->SetOTDescriptor(Descriptor());
  const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (!defs) return;
  // Each structure is passed on only when the lookup finds one; otherwise this method makes no
  // call to replace the one in the session.
  if (TGClass_TableStructure* g = defs->FindObjectTypeDataStructure(Descriptor(), 34, false, -1))
    s->SetGeometryTableStructure(g);
  if (TGClass_TableStructure* g = defs->FindObjectTypeDataStructure(Descriptor(), 1, false, -1))
    s->SetGeneralDataTableStructure(g);
}

void TGClass_EGIS_AssistentStep_SelectObjectType::BeforeStep() {
  try {
    QByteArray bytes;
    // A missing or empty value ends the restore and leaves the step as it is.
    if (RegReadBinaryStream(DigiRegistryKey, DigiToolSection, DigiStep1Value, bytes) <= 0) return;
    // Read into a step of its own: a damaged value never reaches this one.
    TQuarloPtr<TGClass_EGIS_AssistentStep_SelectObjectType> loaded =
        TGClass_EGIS_AssistentStep_SelectObjectType::CreateRoot();
    loaded->LoadQuarloClassFromBytes(bytes);
    const quint8 assignment = loaded->GetPVByte(3);
    // The raw byte is checked before any value is taken over, so a bad assignment leaves this
    // step's choices unchanged. The exception does not leave the method: the handler below turns
    // it into lines in Messages, which stay until the next StepValid clears them.
    if (assignment > pa_FromMap) throw EQuarloError::CreateResFmt(QX_StoredProjectAssignment, {qint32(assignment)});
    // Taken over as stored values: a load is not passed on to the session.
    SetPVString(2, loaded->Descriptor());
    SetPVByte(3, assignment);
    SetPVString(4, loaded->AssignedPRJID());
    SetPVString(5, loaded->PRJIDFieldInMap());
  } catch (const std::exception& e) {
    // The last choices are a convenience: the step goes on with what it has.
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    Messages << lines;
  }
}

void TGClass_EGIS_AssistentStep_SelectObjectType::AfterStep() {
  // Writes the whole step under the value that BeforeStep reads, so the choices return on the next
  // run.
  SaveQuarloClassToStreamRegistry(DigiRegistryKey, DigiToolSection, DigiStep1Value);
  // Needed even when the user changed nothing: a descriptor restored by BeforeStep bypassed the
  // setter and reaches the session here.
  UpdateSessionObjectType();
}

bool TGClass_EGIS_AssistentStep_SelectObjectType::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  // The assignment must have the value that belongs to it: with pa_Manuel an empty project ID
  // fails, even if a map field is filled in. Both messages can appear together, so the user sees
  // everything that is missing at once.
  const bool project = (ProjectAssignment() == pa_Manuel && !AssignedPRJID().isEmpty()) ||
                       (ProjectAssignment() == pa_FromMap && !PRJIDFieldInMap().isEmpty());
  if (!project) Messages << ResStr(QX_ChooseProjectAssignment);
  if (Descriptor().isEmpty()) Messages << ResStr(QX_ChooseObjectType);
  return project && !Descriptor().isEmpty();
}

// --- field mapping -------------------------------------------------------------------------

QString TGClass_EGIS_AssistentStep_FieldMapping::GetFrameMainCaption() { return StepCaption(2, 11007); }

void TGClass_EGIS_AssistentStep_FieldMapping::GetFieldNames(QStringList& AList) const {
  // Cleared first, so without a session or a general data structure the caller gets an empty list
  // and not the names of an earlier type.
  AList.clear();
  TGeometryEditorSessionVariables* s = EditorSession();
  TGClass_TableStructure* structure = s ? s->GeneralDataTableStructure() : nullptr;
  if (!structure) return;
  TGClass_FieldDefs* fields = structure->FieldDefs();
  // ID fields are left out and so are not offered for mapping.
  for (int i = 0; i < fields->Count(); ++i)
    if (TGClass_FieldDef* f = fields->Field(i); f && !f->IsIDField()) AList << f->GetUserClassName();
}

TGClass_FieldDef* TGClass_EGIS_AssistentStep_FieldMapping::GetQuarloFieldDef(const QString& ADescriptor) const {
  TGeometryEditorSessionVariables* s = EditorSession();
  TGClass_TableStructure* structure = s ? s->GeneralDataTableStructure() : nullptr;
  return structure ? structure->FieldDefs()->FindFieldDef(ADescriptor) : nullptr;
}

void TGClass_EGIS_AssistentStep_FieldMapping::SaveCurrentMappingToSession(const QStringList& AList) {
  if (TGeometryEditorSessionVariables* s = EditorSession()) s->SaveFieldMappings(AList);
}

bool TGClass_EGIS_AssistentStep_FieldMapping::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  bool mapped = false;
  if (TGeometryEditorSessionVariables* s = EditorSession())
    for (const QString& line : s->FieldMappings) {
      QString name, value;
      DigiSplitLine(line, name, value);
      // One line with a value is enough to count as mapped.
      mapped = mapped || !value.isEmpty();
    }
  if (!mapped) Messages << ResStr(QX_AssignMapContents);
  // The missing mapping is a hint and does not hold the user back: Messages is filled, yet the
  // step counts as valid.
  return true;
}

// --- geometry ------------------------------------------------------------------------------

void TGClass_EGIS_AssistentStep_Geometrie::InitRuntime() {
  TGClass_AssistentStepElementar::InitRuntime();
  const bool inAssistent = OwningAssistent() != nullptr;
  // The map is reached through the owning assistant, so the work layers are made only for a step
  // that belongs to one.
  if (inAssistent) CreateRuntimeEditorLayer(QuarloMap());
  FEditorBehavior = TGClass_GeoEditor_Behavior::CreateRoot();
  // The user's options belong to a run of the assistant, not to a step made on its own.
  if (inAssistent) LoadFromUserRegistry(*FEditorBehavior, GeoEditorRegistrySection, GeoEditorRegistryValue);
}

void TGClass_EGIS_AssistentStep_Geometrie::FreeRuntime() {
  if (FEditorBehavior) {
    // Saved before the object is released, and under the same condition as the loading in
    // InitRuntime, so a step on its own does not overwrite the user's options.
    if (OwningAssistent()) SaveToUserRegistry(*FEditorBehavior, GeoEditorRegistrySection, GeoEditorRegistryValue);
    FEditorBehavior.reset();
  }
  if (FGeometryEditor) {
    // The drawing is removed from the work layer before the editor goes. The editor's callback
    // holds a pointer to this step, so the step gives up its editor here, before its own runtime
    // ends.
    FGeometryEditor->ClearLayer();
    FGeometryEditor.reset();
  }
  TGClass_AssistentStepElementar::FreeRuntime();
}

QString TGClass_EGIS_AssistentStep_Geometrie::GetFrameMainCaption() { return StepCaption(3, 11008); }

void TGClass_EGIS_AssistentStep_Geometrie::SetLastUsedGeometryType(TGeometryMode Value) {
  SetPVByte(2, quint8(Value));
  if (FGeometryEditor) FGeometryEditor->SetGeometryMode(Value);
}

void TGClass_EGIS_AssistentStep_Geometrie::SetupComponents() {
  const TDigitisingEditorFactory& factory = EditorFactory();
  // Without a factory, or when the factory returns nothing, the step stays without an editor, and
  // the mouse and mode methods below do nothing.
  if (!factory) return;
  FGeometryEditor = factory(ParentGIS.data());
  if (!FGeometryEditor) return;
  // This is how the geometry reaches the session: the editor reports its text, and StepValid and
  // AfterStep read WKTString from there. The session is looked up at each call, so no pointer to
  // it is kept.
  FGeometryEditor->SetOnChangeGeometry([this](const QString& AWKTString) {
    if (TGeometryEditorSessionVariables* s = EditorSession()) s->WKTString = AWKTString;
  });
  FGeometryEditor->SetGeometryMode(gmPoint);
  FGeometryEditor->SetShapeProperties(FEditorBehavior.get());
}

void TGClass_EGIS_AssistentStep_Geometrie::GISMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X,
                                                        qint32 Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseDown(Button, Shift, X, Y);
}

void TGClass_EGIS_AssistentStep_Geometrie::GISMouseMove(Qt::MouseButtons Shift, qint32 X, qint32 Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseMove(Shift, X, Y);
}

void TGClass_EGIS_AssistentStep_Geometrie::GISMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X,
                                                      qint32 Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseUp(Button, Shift, X, Y);
}

void TGClass_EGIS_AssistentStep_Geometrie::SetEditMode(TEditMode aEditMode) {
  if (FGeometryEditor) FGeometryEditor->SetEditMode(aEditMode);
}

void TGClass_EGIS_AssistentStep_Geometrie::ClearLayerAndSetNewMode(bool aItemIsChecked, TGeometryMode aGeometryMode) {
  if (!FGeometryEditor) return;
  // When the item was already checked the drawing is kept. Otherwise it is cleared before the mode
  // changes, so shapes of the old mode do not remain under the new one.
  if (!aItemIsChecked) {
    FGeometryEditor->ClearLayer();
    // Read back from the editor after clearing, so the session does not keep the text of the
    // removed drawing.
    if (TGeometryEditorSessionVariables* s = EditorSession()) s->WKTString = FGeometryEditor->GetWKTString();
  }
  FGeometryEditor->SetGeometryMode(aGeometryMode);
}

void TGClass_EGIS_AssistentStep_Geometrie::ClearLayer() {
  if (!FGeometryEditor) return;
  FGeometryEditor->ClearLayer();
  if (TGeometryEditorSessionVariables* s = EditorSession()) s->WKTString = FGeometryEditor->GetWKTString();
}

void TGClass_EGIS_AssistentStep_Geometrie::SetShapeProperties() {
  if (FGeometryEditor) FGeometryEditor->SetShapeProperties(FEditorBehavior.get());
}

void TGClass_EGIS_AssistentStep_Geometrie::SetSnapping(bool aSnappingEnable, const QString& aLayerName) {
  if (FGeometryEditor) FGeometryEditor->SnappingOnOff(aSnappingEnable, aLayerName);
}

// Reads the project ID from the layer and field chosen in the first step, at the place of the
// drawn shape. The result is empty when the assignment is not pa_FromMap, the text gives no shape,
// or the map has no vector layer of that name.
QString TGClass_EGIS_AssistentStep_Geometrie::GetProjectIDFromMap() const {
  TGeometryEditorSessionVariables* s = EditorSession();
  if (!s || s->ProjectAssignment != pa_FromMap) return QString();
  const std::optional<TGISShape> shape = GKShapeFromText(s->WKTString);
  if (!shape) return QString();
  QString layerName, field;
  DigiSplitLayerField(s->PRJIDFieldInMap, layerName, field);
  const TGClass_EGIS_LayerElementarVector* layer = ExactVectorLayer(s->QuarloMap(), layerName);
  return layer ? layer->GetFieldValuesByMatchingShape(*shape, field) : QString();
}

bool TGClass_EGIS_AssistentStep_Geometrie::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  TGeometryEditorSessionVariables* s = EditorSession();
  const bool geometry = s && !s->WKTString.isEmpty();
  if (!geometry) Messages << ResStr(QX_CreateGeometry);
  // A project ID entered by hand was checked for presence in the first step, so the geometry alone
  // decides here. Without a session the result is false.
  if (!s || s->ProjectAssignment == pa_Manuel) return geometry;
  const QString id = GetProjectIDFromMap();
  TGClass_Database* db = s->QuarloMap() ? s->QuarloMap()->Database() : nullptr;
  // An ID read from the map must belong to a project in the map's database; without a map or
  // database the step cannot become valid.
  const bool exists = db && db->PRJMAN_PrjIdExists(id);
  if (!exists) Messages << ResStrFmt(QX_ProjectNotFound, {id});
  return geometry && exists;
}

void TGClass_EGIS_AssistentStep_Geometrie::AfterStep() {
  TGeometryEditorSessionVariables* s = EditorSession();
  if (!s || s->WKTString.isEmpty()) return;
  // Starts from the mappings each time, so going back and drawing another shape reads new values.
  // FieldMappings itself stays unchanged, because the loop overwrites the lines of the copy.
  s->FieldValues = s->FieldMappings;
  TGClass_EGIS_Map* map = s->QuarloMap();
  const TViewerLock lock(map ? map->GISView() : nullptr);
  const std::optional<TGISShape> shape = GKShapeFromText(s->WKTString);
  if (!shape) return;
  bool complete = true;
  for (QString& line : s->FieldValues) {
    QString name, value;
    DigiSplitLine(line, name, value);
    // A field without a mapping keeps its line and does not stop the reading.
    if (value.isEmpty()) continue;
    QString layerName, field;
    DigiSplitLayerField(value, layerName, field);
    const TGClass_EGIS_LayerElementarVector* layer = ExactVectorLayer(map, layerName);
    // A layer missing from the map stops the reading: this line and the later ones keep
    // their mapping text.
    if (!layer) {
      complete = false;
      break;
    }
    // The mapping in the line is replaced by the value found at the shape: for the name Depth and
    // the value 12 the line becomes "Depth =12". A mapping that names a layer but no field keeps
    // its text.
    if (!field.isEmpty()) line = name + QStringLiteral(" =") + layer->GetFieldValuesByMatchingShape(*shape, field);
  }
  // Skipped after a missing layer, so the serializer keeps the project ID it had.
  if (complete && s->ProjectAssignment == pa_FromMap) s->QuarloObjectSerialize()->AssignedPRJID = GetProjectIDFromMap();
}

// --- main data mask ------------------------------------------------------------------------

QString TGClass_EGIS_AssistentStep_MainDataMask::GetFrameMainCaption() { return StepCaption(4, 11009); }

void TGClass_EGIS_AssistentStep_MainDataMask::BeforeStep() {
  TGeometryEditorSessionVariables* s = EditorSession();
  if (!s) return;
  QStringList values;
  s->GetReplaceList(values);
  TQuarloObjectSerialize* serialize = s->QuarloObjectSerialize();
  // The serializer gets a pointer to a local list, so it must be taken back before this method
  // ends. The guard is declared after the list and is therefore destroyed first, also when
  // PrepareGeneralData throws; the pointer thus never outlives the list.
  serialize->ValueReplaceList = &values;
  struct TForget {
    TQuarloObjectSerialize* S;
    ~TForget() { S->ValueReplaceList = nullptr; }
  } forget{serialize};
  serialize->PrepareGeneralData();
}

void TGClass_EGIS_AssistentStep_MainDataMask::DoStep() {
  // The handler runs before the save, so that it can still bring the contents of the mask into the
  // object.
  if (OnFinalGetMaskData) OnFinalGetMaskData(this);
  TGeometryEditorSessionVariables* s = EditorSession();
  // Saves the object together with the geometry text. Without a session or a prepared object
  // nothing is written.
  if (s && s->QuarloObjectSerialize()->QuarloObject()) s->QuarloObjectSerialize()->SaveFinal(s->WKTString);
}

bool TGClass_EGIS_AssistentStep_MainDataMask::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  return true;
}

TGClass_Mask* TGClass_EGIS_AssistentStep_MainDataMask::Mask() {
  TGeometryEditorSessionVariables* s = EditorSession();
  TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
  if (!s || !registration) return nullptr;
  // The mask follows the object type in the session, so the first step must have passed its
  // descriptor on before this is called.
  return registration->PrepareSpecificMask(s->OTDescriptor(), gmaskt_GeneralData, QString(),
                                           MaskOptionBit(smo_MapsModule));
}
