#pragma once
// The unit systems of a graphic: the default unit system in which it shows values, whether
// the choice is limited to a fixed list, the unit systems of that list, and whether the
// quick settings offer the choice. In a quick layout the frame is a one-line chooser whose
// choice lasts while the frame is open: closing it puts the stored default back and tells the
// graphic whether the choice differed.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TGClass_Graphic;
class TGClass_GraphicUnitSystems;
class TQuarloCBDropDownList;
class TQuarloCxTreeList;

class TGFRM_GraphicUnitSystems : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GraphicUnitSystems(QWidget* AOwner);
  ~TGFRM_GraphicUnitSystems() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_GraphicUnitSystems* UnitSystems() const;
  TGClass_Graphic* Graphic() const;

  // The entry of the default list whose unit system has exactly this GUID, else 0.
  int IndexOfUnitSystem(const QString& AGUID) const;
  // The GUID of an entry; false for the "unknown" entry, which names no unit system.
  bool EntryGUID(int Index, QString& AGUID) const;
  void BuildUnitSystemTree();
  void UpdateSystemsPanel();
  void AddDefaultToFixedList();
  void RemoveUnknownEntry();

  void ddl_DefaultChange();
  void cbx_FixedClick();
  void cbx_AllowQuickConfigClick();
  void TreeNodeCheckChanged(QTreeWidgetItem* Node);

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_Default;
  TQuarloCBDropDownList* ddl_Default;
  TQuarloCheckBox *cbx_AllowQuickConfig, *cbx_Fixed;
  TQuarloPanel* pan_Systems;
  TQuarloCxTreeList* FTree;
  bool FInBuildTree = false;
  QString FSaveUnitSystem;
  bool FIsQuickLayout = false;
};
