#pragma once
// The system folder of the object manager's tests: a configuration in a folder of the test's
// own, the system object types and measurement description, and the dictionaries' registration
// root, with the window made by the test and freed before the system data.

#include <memory>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "queries/TG_GQSystemQueries.h"

class SystemFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterNavigationClasses();
    QuarloUIBridge().Reset();
    InitQuarloConfig(IncludeTrailingPathDelimiter(FFolder.path()));
    CreateSystemObjectTypeDefinitions();
    CreateSystemMeasurementDescription();
    FRegistration = CreateDictionaryRegistrationRoot();
  }
  void TearDown() override {
    FWindow.reset();
    FreeGlobalSystemQueries();
    FreeDictionaryRegistrationRoot();
    FreeSystemMeasurementDescription();
    FreeSystemObjectTypeDefinitions();
    DoneQuarloConfig();
    QuarloUIBridge().Reset();
  }
  QTemporaryDir FFolder;
  TGClass_DictionaryRegistration* FRegistration = nullptr;
  std::unique_ptr<TQuarloObjectManager> FWindow;
};
