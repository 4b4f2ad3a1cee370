#pragma once
// The message tables and a language for the help tests.
#include "objectmodel/TG_StringResources.h"

// Loads the message tables (once per test: the process state is reset between tests) and
// sets the user-interface language.
inline void UseHelpMessages(TResourceLanguage Language) {
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = Language;
}
