#pragma once
// The unit systems of a graphic or layout document: its default unit system, the fixed list
// of unit systems that may be chosen for it, and whether a reader may switch the unit system
// in the quick view. Unit systems are named by their GUID texts.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_GraphicUnitSystems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicUnitSystems, TG_Quarlo)
  QUARLO_PROPERTIES((GetOnly(Bool), 1, UnitSystemFixed),
                    (Child, 2, UnitSystemGUIDs, TGClass_StringList),
                    (String, 3, DefaultUnitSystem),
                    (Bool, 4, AllowQuickConfig))
 public:
  // Clears QVCDefaultUnitSystemChanged (after creation and every load).
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 509; }
  void InitHelp() override;

  TGClass_StringList* GetUnitSystemGUIDs() const { return UnitSystemGUIDs(); }
  // Switching on adds the default's GUID to the list when it is not there (also an empty
  // default); switching off empties the list.
  void SetUnitSystemFixed(bool AValue);
  // Checking adds the GUID once; unchecking removes it, except the default's while the list
  // is fixed (answers false then).
  bool SetUnitSystemChecked(const QString& AGUID, bool AChecked);
  bool IsUnitSystemChecked(const QString& AGUID) const;

  bool QVCDefaultUnitSystemChanged = false;

 protected:
  TGClass_GraphicUnitSystems() = default;
};
