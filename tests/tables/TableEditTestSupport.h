#pragma once
// What the validation and editing tests of the in-memory table share: the record fixture
// with the process-wide format settings given back after each test.
#include "RecordTestSupport.h"
#include "base/FormatSettings.h"
#include "base/StoredDates.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"

struct TFormatCase {
  const char* Name;
  TFormatSettings Settings;
};
inline const TFormatCase kFormatCases[] = {{"English", TFormatSettings::English()},
                                           {"German", TFormatSettings::German()}};

class TableEditTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    FBefore = FormatSettings();
  }
  void TearDown() override {
    SetFormatSettings(FBefore);
    InitLocaleDateOrder();
    TGClass_Table::SuppressRequiredCheck = false;
  }
  static void UseFormat(const TFormatSettings& AFormat) {
    SetFormatSettings(AFormat);
    InitLocaleDateOrder();
  }
  // The field's validation options as the structure prepares them.
  TGClass_FieldValidate& Options(TGClass_FieldDef* AField) {
    Table->TableStructure()->PrepareFieldValidationOptions(AField);
    return *AField->ValidateOptions;
  }
  void Prepare(TTG_ValidInfo& AInfo, int AFieldIndex) {
    AInfo.Clear();
    Table->TableStructure()->PrepareValidationInfo(AFieldIndex, AInfo);
  }

 private:
  TFormatSettings FBefore;
};
