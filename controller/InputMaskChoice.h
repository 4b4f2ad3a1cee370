#pragma once
// The mask choice of the input mask registration: the dialog of ui/ behind the registration's
// OnSelectInputMask. The registration's library sees no widgets, so the choice is installed
// from here as its hook.
#include <QString>

#include "objecttypes/TG_Mask.h"

class TGClass_InputMaskRegistration;
class TStringList;

// Shows the mask lines of ARegistration's choice (caption: the name of the mask kind, the
// mask last used of that kind selected) and loads the chosen mask through the registration
// (TryLoadQuarloMask). Nullptr after Cancel, or when the chosen mask cannot be loaded (the
// failure is shown to the user).
TGClass_Mask* ChooseInputMask(TGClass_InputMaskRegistration* ARegistration, const TStringList& AMaskList,
                              TQuarloMaskType AMaskType, const QString& AInputCategoryName);

// Installs ChooseInputMask as the hook every system registration takes as OnSelectInputMask;
// called at program start.
void InstallInputMaskChoice();
