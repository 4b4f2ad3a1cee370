/*
 * Lets the user pick an input mask in a dialog and loads it through the registration that asked.
 * Cancel, a null registration and a failed load all end in nullptr, but only the failed load shows
 * a message.
 */
#include "controller/InputMaskChoice.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "ui/DLG_SelectInputMask.h"

TGClass_Mask* ChooseInputMask(TGClass_InputMaskRegistration* ARegistration, const TStringList& AMaskList,
                              TQuarloMaskType AMaskType, const QString& AInputCategoryName) {
  if (!ARegistration) return nullptr;
  TStringList names;
  GetMaskTypeNamesAsList(names);
  const int kind = int(AMaskType);
  // The mask kind indexes two lists of independent length, so each access has its own bound; a
  // kind beyond either one gives an empty text instead of an invalid access.
  const QString caption = kind < names.Count() ? names[kind] : QString();
  const QString current = kind < MaskTypeCount ? ARegistration->LastUsedMasks[kind] : QString();
  QString descriptor;
  if (!ExecuteSelectInputMaskDialog(AMaskList, caption, AInputCategoryName, current, descriptor)) return nullptr;
  try {
    return ARegistration->TryLoadQuarloMask(AMaskType, descriptor);
  } catch (const EQuarloError& e) {
    ShowMessageText(e.Message(), caption, mtError);
    return nullptr;
  }
}

void InstallInputMaskChoice() { SetSelectInputMaskHook(ChooseInputMask); }
