#pragma once
#include <functional>
// The window of the digitising assistant: it shows the four steps (object type and project,
// field mapping, geometry drawn in the map window, general data) one page at a time with the
// step's caption and the texts of its last check, offers Back, Next or Finish as the
// assistant allows, and forwards the map window's mouse to the geometry step while that step
// is current. Closing the window before Finish frees the assistant, which removes an object
// created on the way.
#include <QPointer>
#include <QWidget>

#include "objectmodel/TG_OBJ.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TGClass_Assistent;
class TGClass_EGIS_Map;
class TGClass_EGIS_AssistentStep_SelectObjectType;
class TGClass_EGIS_AssistentStep_FieldMapping;
class TGClass_EGIS_AssistentStep_Geometrie;
class TGClass_EGIS_AssistentStep_MainDataMask;
class TQuarlo_GisViewerWnd;

class TGClass_Mask;
class TGClass_Record;
class TGClass_TableStructure;

class TQuarlo_DigitisingAssistant : public QWidget {
  Q_OBJECT
 public:
  // Makes the input mask's panel inside AOwner over the general-data record (edits go
  // straight into the record). The host that can show input masks sets it; without it, or
  // without a mask for the object type, the last step shows one line edit per field.
  using TMaskPanelFactory =
      std::function<QWidget*(QWidget* AOwner, TGClass_TableStructure* AStructure, TGClass_Record* ARecord, TGClass_Mask* AMask)>;
  void SetMaskPanelFactory(TMaskPanelFactory AFactory) { FMaskPanelFactory = std::move(AFactory); }
  bool HasMaskPanelFactory() const { return bool(FMaskPanelFactory); }
  // The input mask's panel of the last step (nullptr: the line edits are shown).
  QWidget* MaskPanel() const { return FMaskPanel; }

  // The map and the window that shows it (neither owned); the geometry is drawn there.
  TQuarlo_DigitisingAssistant(TGClass_EGIS_Map* AMap, TQuarlo_GisViewerWnd* AMapWindow, QWidget* AOwner = nullptr);
  ~TQuarlo_DigitisingAssistant() override;

  TGClass_Assistent* Assistent() const { return FAssistent.get(); }
  TGClass_EGIS_AssistentStep_SelectObjectType* SelectStep() const { return FSelect; }
  TGClass_EGIS_AssistentStep_FieldMapping* MappingStep() const { return FMapping; }
  TGClass_EGIS_AssistentStep_Geometrie* GeometryStep() const { return FGeometry; }
  TGClass_EGIS_AssistentStep_MainDataMask* MaskStep() const { return FMask; }

  // The buttons' actions.
  void Next();
  void Back();
  // Frees the assistant (an object created before Finish is removed) and closes the window.
  void Cancel();
  bool Finished() const { return FFinished; }

  // The controls of the pages (for the host and the tests).
  QComboBox* ObjectTypeBox() const { return FObjectType; }
  QButtonGroup* AssignmentGroup() const { return FAssignment; }
  QLineEdit* ProjectEdit() const { return FProject; }
  QComboBox* ProjectFieldBox() const { return FProjectField; }
  QTableWidget* MappingGrid() const { return FMappingGrid; }
  QButtonGroup* EditModeGroup() const { return FEditMode; }
  QButtonGroup* GeometryModeGroup() const { return FGeometryMode; }
  QCheckBox* SnapBox() const { return FSnap; }
  QComboBox* SnapLayerBox() const { return FSnapLayer; }
  QLineEdit* GeneralDataEdit(const QString& AFieldName) const;
  QLabel* CaptionLabel() const { return FCaption; }
  QLabel* MessagesLabel() const { return FMessages; }
  QPushButton* NextButton() const { return FNext; }
  QPushButton* BackButton() const { return FBack; }

 private:
  void BuildPages();
  void OnStep(qint32 AOld, qint32 ANew, quint8 ADirection);
  // The page of the current step from its step, and the page's input into its step.
  void ShowStep();
  void ApplyPage();
  void ShowMessages(const QStringList& ALines);
  void UpdateButtons();
  void FillMappingGrid();
  void FillGeneralData();
  QStringList LayerFieldChoices() const;

  TGClass_EGIS_Map* FMap;
  QPointer<TQuarlo_GisViewerWnd> FMapWindow;
  TQuarloPtr<TGClass_Assistent> FAssistent;
  TGClass_EGIS_AssistentStep_SelectObjectType* FSelect = nullptr;
  TGClass_EGIS_AssistentStep_FieldMapping* FMapping = nullptr;
  TGClass_EGIS_AssistentStep_Geometrie* FGeometry = nullptr;
  TGClass_EGIS_AssistentStep_MainDataMask* FMask = nullptr;
  bool FFinished = false;
  bool FInApply = false;

  QLabel* FCaption = nullptr;
  QStackedWidget* FPages = nullptr;
  QLabel* FMessages = nullptr;
  QPushButton* FBack = nullptr;
  QPushButton* FNext = nullptr;
  QPushButton* FCancel = nullptr;
  QComboBox* FObjectType = nullptr;
  QButtonGroup* FAssignment = nullptr;
  QLineEdit* FProject = nullptr;
  QComboBox* FProjectField = nullptr;
  QTableWidget* FMappingGrid = nullptr;
  QButtonGroup* FEditMode = nullptr;
  QButtonGroup* FGeometryMode = nullptr;
  QCheckBox* FSnap = nullptr;
  QComboBox* FSnapLayer = nullptr;
  QLabel* FWKT = nullptr;
  QFormLayout* FGeneralForm = nullptr;
  QWidget* FGeneralPage = nullptr;
  QList<QPair<int, QLineEdit*>> FGeneralEdits;
  TMaskPanelFactory FMaskPanelFactory;
  QWidget* FMaskPanel = nullptr;
  // The record's values when the mask panel was made, to tell at Finish what it changed.
  QStringList FMaskValues;
};
