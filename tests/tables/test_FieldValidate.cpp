// Field validation settings: the stored form, the reset and the date kinds.
#include <gtest/gtest.h>

#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldValidate.h"

TEST(FieldValidate, StoredFormResetAndDateKinds) {
  RegisterTableClasses();
  auto v = TGClass_FieldValidate::CreateRoot();
  v->SetValidateType(VRangeV);
  v->SetValidateRangeMin(-5);
  v->SetValidateRangeMax(70000);
  v->SetByteSetting(5, 12);
  v->SetByteSetting(17, 1);
  v->SetValidatePicture(QStringLiteral("99.99"));
  v->SetInputCharCase(miechc_Uppercase);
  const QByteArray bytes = v->SaveQuarloClassToBytes();
  auto loaded = TGClass_FieldValidate::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(loaded->ValidateRangeMin(), -5);
  EXPECT_EQ(loaded->ValidateRangeMax(), 70000);
  EXPECT_EQ(loaded->ByteSetting(5), 12);
  EXPECT_EQ(loaded->InputCharCase(), miechc_Uppercase);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  loaded->ResetSettings();
  EXPECT_EQ(loaded->ValidateType(), VNoV);
  EXPECT_EQ(loaded->ValidateRangeMax(), 0);
  EXPECT_TRUE(loaded->ValidatePicture().isEmpty());
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), TGClass_FieldValidate::CreateRoot()->SaveQuarloClassToBytes());
  for (TVAL_VType t : {VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime,
                       VPxTime, VLinkV, VUserBtn}) {
    loaded->SetValidateType(t);
    EXPECT_EQ(loaded->IsCxDateValidation(), t == VPxDate || t == VPxDateTime || t == VPxTime) << int(t);
  }
}
