#pragma once
// The four steps of the digitising assistant, which makes a new database object from a
// geometry drawn on a map: the object type and its project, the mapping of map attributes to
// general-data fields, the geometry drawn with the geometry editor, and the general-data
// mask (the object is created when that step begins and its geometry stored at Finish).
//
// The geometry step drives the geometry editor of the user interface through
// IDigitisingGeometryEditor; the user-interface library installs the editor's maker
// (SetDigitisingEditorFactory). Without a maker the step has no editor.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "gis/editor/EGIS_DigitisingSession.h"
#include "gis/editor/EGIS_GeometryEditorModel.h"
#include "gis/editor/TG_Assistent.h"
#include "gis/editor/TG_GeoEditorDisplay.h"

class TGClass_FieldDef;
class TGClass_Mask;

// The geometry editor as the geometry step uses it.
class IDigitisingGeometryEditor {
 public:
  virtual ~IDigitisingGeometryEditor() = default;
  virtual void SetEditMode(TEditMode Value) = 0;
  virtual TGeometryMode GeometryMode() const = 0;
  virtual void SetGeometryMode(TGeometryMode Value) = 0;
  // Empties the working layers and the vertex list.
  virtual void ClearLayer() = 0;
  virtual QString GetWKTString() = 0;
  virtual void SetShapeProperties(IEditorProperties* aEditorBehavior) = 0;
  virtual void SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer) = 0;
  virtual void GISMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y) = 0;
  virtual void GISMouseMove(Qt::MouseButtons Shift, qint32 X, qint32 Y) = 0;
  virtual void GISMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y) = 0;
  // Called with the new geometry text after every edit.
  virtual void SetOnChangeGeometry(std::function<void(const QString& AWKTString)> AHandler) = 0;
};

// Makes the editor on the map's viewer window (AParentGIS), without layers of its own.
using TDigitisingEditorFactory = std::function<std::unique_ptr<IDigitisingGeometryEditor>(QObject* AParentGIS)>;
void SetDigitisingEditorFactory(TDigitisingEditorFactory AFactory);

// The working layers of the geometry editor added to the map's viewer (those it lacks), in
// the viewer's coordinate system, under the viewer's lock; nothing without map or viewer.
void CreateRuntimeEditorLayer(TGClass_EGIS_Map* AMap);

// "Step %d of %d: %s"
inline constexpr quint16 QX_AssistentStepCaption = 11005;

class TGClass_EGIS_AssistentStep_SelectObjectType : public TGClass_AssistentStepElementar {
  QUARLO_CLASS(TGClass_EGIS_AssistentStep_SelectObjectType, TGClass_AssistentStepElementar)
  QUARLO_PROPERTIES((Plain(String), 2, Descriptor), (Plain(Enum), 3, ProjectAssignment, TProjectAssignment, pa_Manuel),
                    (Plain(String), 4, AssignedPRJID), (Plain(String), 5, PRJIDFieldInMap))
 public:
  QString GetFrameMainCaption() override;
  // The last choices from the registry ("Step1"): read into a new step and taken over only
  // when the whole value reads; a damaged value leaves the step as it was and its error
  // text in Messages.
  void BeforeStep() override;
  // The step into the registry, then the session's object type from Descriptor.
  void AfterStep() override;
  bool StepValid() override;

  // Each setter also passes the value on to the owning assistant's session.
  QString Descriptor() const { return GetPVString(2); }
  void SetDescriptor(const QString& Value);
  TProjectAssignment ProjectAssignment() const { return TProjectAssignment(GetPVByte(3)); }
  void SetProjectAssignment(TProjectAssignment Value);
  QString AssignedPRJID() const { return GetPVString(4); }
  void SetAssignedPRJID(const QString& Value);
  QString PRJIDFieldInMap() const { return GetPVString(5); }
  void SetPRJIDFieldInMap(const QString& Value);

  // The session's descriptor and the geometry (type 34) and general-data (type 1) structures.
  void UpdateSessionObjectType();

 protected:
  TGClass_EGIS_AssistentStep_SelectObjectType() = default;
};

class TGClass_EGIS_AssistentStep_FieldMapping : public TGClass_AssistentStepElementar {
  QUARLO_CLASS(TGClass_EGIS_AssistentStep_FieldMapping, TGClass_AssistentStepElementar)
 public:
  QString GetFrameMainCaption() override;
  bool StepValid() override;
  // The general-data fields that are no identifier fields, as "<caption> [<FIELD>] ".
  void GetFieldNames(QStringList& AList) const;
  TGClass_FieldDef* GetQuarloFieldDef(const QString& ADescriptor) const;
  void SaveCurrentMappingToSession(const QStringList& AList);

 protected:
  TGClass_EGIS_AssistentStep_FieldMapping() = default;
};

class TGClass_EGIS_AssistentStep_Geometrie : public TGClass_AssistentStepElementar {
  QUARLO_CLASS(TGClass_EGIS_AssistentStep_Geometrie, TGClass_AssistentStepElementar)
  QUARLO_PROPERTIES((Plain(Enum), 2, LastUsedGeometryType, TGeometryMode, gmPoint), (String, 3, SnapLayer))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetFrameMainCaption() override;
  bool StepValid() override;
  // The mapped values and, with pa_FromMap, the project id read from the layers under the
  // geometry.
  void AfterStep() override;

  TGeometryMode LastUsedGeometryType() const { return TGeometryMode(GetPVByte(2)); }
  void SetLastUsedGeometryType(TGeometryMode Value);

  void SetupComponents();
  void GISMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y);
  void GISMouseMove(Qt::MouseButtons Shift, qint32 X, qint32 Y);
  void GISMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y);
  void SetEditMode(TEditMode aEditMode);
  void ClearLayerAndSetNewMode(bool aItemIsChecked, TGeometryMode aGeometryMode);
  void ClearLayer();
  void SetShapeProperties();
  void SetSnapping(bool aSnappingEnable, const QString& aLayerName);
  // The project id values of the shapes of the project layer under the geometry, joined by
  // ";"; empty unless the session's assignment is pa_FromMap.
  QString GetProjectIDFromMap() const;

  IDigitisingGeometryEditor* GeometryEditor() const { return FGeometryEditor.get(); }
  TGClass_GeoEditor_Behavior* EditorBehavior() const { return FEditorBehavior.get(); }
  QPointer<QObject> ParentGIS;

 protected:
  TGClass_EGIS_AssistentStep_Geometrie() = default;

 private:
  std::unique_ptr<IDigitisingGeometryEditor> FGeometryEditor;
  TQuarloPtr<TGClass_GeoEditor_Behavior> FEditorBehavior;
};

class TGClass_EGIS_AssistentStep_MainDataMask : public TGClass_AssistentStepElementar {
  QUARLO_CLASS(TGClass_EGIS_AssistentStep_MainDataMask, TGClass_AssistentStepElementar)
 public:
  QString GetFrameMainCaption() override;
  // Creates the object with the mapped values (the serializer's PrepareGeneralData).
  void BeforeStep() override;
  // At Finish: OnFinalGetMaskData, then the geometry saved.
  void DoStep() override;
  bool StepValid() override;
  // The general-data mask of the session's object type for the maps module; nullptr when
  // none is registered (the mask registration keeps it).
  TGClass_Mask* Mask();

  std::function<void(TGClass_EGIS_AssistentStep_MainDataMask* Sender)> OnFinalGetMaskData;

 protected:
  TGClass_EGIS_AssistentStep_MainDataMask() = default;
};

// Where the geometry step keeps the editor's display options.
inline const QString GeoEditorRegistrySection = QStringLiteral("ChildWindows\\GeometryEditor");
inline const QString GeoEditorRegistryValue = QStringLiteral("UserSettings\\");
