/*
 * Keeps the flag for a fixed choice of unit systems, the list of allowed GUIDs and the default
 * GUID in step with one another. Fixing the choice puts the default into the list, and while it
 * stays fixed, unchecking the default is refused; unfixing empties the list.
 */
#include "graphics/pages/TG_GraphicUnitSystems.h"

#include "objectmodel/TG_StringResources.h"

void TGClass_GraphicUnitSystems::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  QVCDefaultUnitSystemChanged = false;
}

QString TGClass_GraphicUnitSystems::GetUserClassName() { return ResStr(8385); }
void TGClass_GraphicUnitSystems::InitHelp() { SetHelpClassID(11025); }

void TGClass_GraphicUnitSystems::SetUnitSystemFixed(bool AValue) {
  // UnitSystemFixed is declared read-only, so its stored value (property 1) is written here,
  // together with the list that depends on it.
  SetPVBoolean(1, AValue);
  TGClass_StringList* list = GetUnitSystemGUIDs();
  if (AValue) {
    if (!list->HasString(DefaultUnitSystem(), false)) list->AddString(DefaultUnitSystem());
  } else {
    list->SetText(QString());
  }
}

bool TGClass_GraphicUnitSystems::IsUnitSystemChecked(const QString& AGUID) const {
  return GetUnitSystemGUIDs()->HasString(AGUID, false);
}

bool TGClass_GraphicUnitSystems::SetUnitSystemChecked(const QString& AGUID, bool AChecked) {
  TGClass_StringList* list = GetUnitSystemGUIDs();
  if (AChecked) {
    if (!list->HasString(AGUID, false)) list->AddString(AGUID);
    return true;
  }
  if (UnitSystemFixed() && AGUID == DefaultUnitSystem()) return false;
  list->DeleteString(AGUID, false);
  return true;
}
