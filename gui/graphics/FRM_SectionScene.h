#pragma once
// The property frames of a cross-section's scenes: one scene (name, visibility, size, offset
// and which objects show it) and the objects that show a scene chosen per object, with each
// object's offset in it.
//
// Change codes posted to the hosting window: 293 name, 227 the scene's use, 228 layout.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TGClass_Section;
class TGClass_SectionObject;
class TGClass_SectionScene;
class TGClass_SectionScenes;
class TGFRM_Collection;
class TQuarloButton;
class TQuarloCheckBox;
class TQuarloLabel;
class TQuarloPanel;
class TQuarloRadioButton;
class TQuarloSpeedButton;
class TQuarloSpinEdit;

// The kinds of scene the frames treat apart (by the scene's element kind).
bool SectionSceneIsReport(const TGClass_SectionScene* AScene);
bool SectionSceneIsChart(const TGClass_SectionScene* AScene);
bool SectionSceneIsSymbol(const TGClass_SectionScene* AScene);
bool SectionSceneIsObjectInfo(const TGClass_SectionScene* AScene);
bool SectionSceneIsVarText(const TGClass_SectionScene* AScene);
bool SectionSceneIsGroundLevel(const TGClass_SectionScene* AScene);

// The frames of scene files (a section's, a site plan's): the load and save buttons with
// their line above the collection of the scenes; the three take the frame's size.
class TSceneFileFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The demonstration: the collection adds, duplicates, deletes and moves up and down.
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  virtual void BtLoadClick() = 0;
  virtual void BTSaveClick() = 0;

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNTop;
  TQuarloButton* BtLoad;
  TQuarloButton* BTSave;
  QFrame* BV;
  TQuarloPanel* PNColl;
  TGFRM_Collection* CollectionFrame;

 protected:
  explicit TSceneFileFrame(QWidget* AOwner);
  // The collection of scenes the frame edits; nullptr when its object is none.
  virtual TG_Quarlo* SceneCollection() const = 0;
  // The collection as a class stream, into the file the user names (AFilter: the message
  // number of the file filter; ARecentFolder: the name the last folder is kept under).
  void SaveSceneFile(quint16 AFilter, const QString& ARecentFolder);
  void resizeEvent(QResizeEvent* AEvent) override;
};

// The scenes of a section: the collection of scenes, loaded from and saved to a scene file.
class TGFRM_SectionScenes : public TSceneFileFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionScenes(QWidget* AOwner);
  TGClass_SectionScenes* Scenes() const;

  // Load: only below a section; a file without scenes changes nothing. Save: the
  // collection as a class stream.
  void BtLoadClick() override;
  void BTSaveClick() override;

 protected:
  TG_Quarlo* SceneCollection() const override;
};

class TGFRM_SectionScene : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionScene(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SectionScene* Scene() const;

  void NameChange();
  void VisibleClick();
  void WideTypeClick();
  void WideChange();
  void HeightChange();
  void OffsetChange(bool AY);
  void ObjectsTypeClick();

  TQuarloPanel* FramePanel;
  QGroupBox* GBName;
  QLineEdit* EDName;
  TQuarloCheckBox* CBVisible;
  QGroupBox* GBWide;
  TQuarloLabel* LBWide;
  TQuarloRadioButton* RBWideAuto;
  TQuarloRadioButton* RBWideUser;
  TQuarloSpinEdit* EDWideUser;
  TQuarloLabel* LBm;
  TQuarloLabel* LBHeight;
  TQuarloSpinEdit* EDHeightUser;
  TQuarloLabel* LBM1;
  QGroupBox* GBOffset;
  TQuarloSpinEdit* EdOX;
  TQuarloSpinEdit* EdOY;
  QGroupBox* GBObjects;
  TQuarloRadioButton* RBObjectsUser;
  TQuarloRadioButton* RBObjectsLeft;
  TQuarloRadioButton* RBObjectsRight;

 private:
  void EnableControls();
  int FFullHeight = 0;
};

class TGFRM_SectionSceneObjects : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionSceneObjects(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  TGClass_Section* Section = nullptr;
  TGClass_SectionScene* SectionScene = nullptr;

  void ItemChanged(QListWidgetItem* AItem);
  void AddAllClick();
  void DeleteAllClick();
  void OffsetChange(bool AY);
  // The object of the selected item; nullptr without one.
  TGClass_SectionObject* SelectedObject() const;

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNPositions;
  QGroupBox* GBPos;
  TQuarloLabel* LBX;
  TQuarloSpinEdit* EdOX;
  TQuarloLabel* LBXmm;
  TQuarloLabel* LBY;
  TQuarloSpinEdit* EdOY;
  TQuarloLabel* LBYmm;
  TQuarloPanel* LVPanel;
  TQuarloSpeedButton* SB_Add;
  TQuarloSpeedButton* SB_Delete;
  QListWidget* ObjectsView;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void ShowPosition();
  void SetAll(bool AChecked);
};
