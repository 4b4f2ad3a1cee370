/*
 * Owns the single root of the object type definitions and loads it from the library folder.
 * Loading fills a fresh root, then checks and completes it in a fixed order.
 */
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"

#include <QFileInfo>

#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {

TQuarloPtr<TGClass_ObjectTypeDefinitions>& Root() {
  static TQuarloPtr<TGClass_ObjectTypeDefinitions> root;
  return root;
}

const bool kReset = RegisterProcessStateReset("objecttypes/Quarlo.SystemObjectTypeDefinitions", [] { Root().reset(); });

}  // namespace

TGClass_ObjectTypeDefinitions* SystemObjectTypeDefinitions() { return Root().get(); }

TGClass_ObjectTypeDefinitions* CreateSystemObjectTypeDefinitions() {
  // The assignment lets go of the previous definitions, so pointers fetched earlier must be
  // fetched again.
  Root() = TGClass_ObjectTypeDefinitions::CreateRoot();
  return Root().get();
}

void LoadSystemObjectTypeDefinitions(const QString& ASyslibFolder) {
  const QString folder = IncludeTrailingPathDelimiter(ASyslibFolder);
  // The new root is installed before the file is read, so SystemObjectTypeDefinitions() already
  // returns it during the steps below.
  TGClass_ObjectTypeDefinitions* definitions = CreateSystemObjectTypeDefinitions();
  const QString file = folder + QLatin1String(ObjectTypeDefinitionsFileName);
  definitions->LoadQuarloClassFromFile(file, true);
  definitions->CheckObjectTypeStructures();
  definitions->InitalizeInputCategories();
  definitions->LoadDataSequenceTypes(folder);
  definitions->ConvertDynamicUnitToUCSSystem();
}

void FreeSystemObjectTypeDefinitions() { Root().reset(); }
