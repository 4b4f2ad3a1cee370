// Field validation settings: the stored form, the reset and the date kinds.
#include <gtest/gtest.h>

#include <utility>

#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldValidate.h"

// Two settings are read back one by one, and the byte comparison covers the rest, such as byte
// setting 17 and the picture, which have no check of their own.
TEST(FieldValidate, StoredFormResetAndDateKinds) {
  RegisterTableClasses();
  auto v = TGClass_FieldValidate::CreateRoot();
  v->SetValidateType(VRangeV);
  v->SetValidateRangeMin(-5);
  // 70000 does not fit in 16 bits and the minimum is negative, so a stored form with a narrower or
  // unsigned range would fail here.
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
  // Comparing with a fresh object catches a setting that the reset forgets, even one not named in
  // this test.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), TGClass_FieldValidate::CreateRoot()->SaveQuarloClassToBytes());
  // One object runs through the kinds, so the answer must follow the current type and not an
  // earlier one.
  for (TVAL_VType t : {VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime,
                       VPxTime, VLinkV, VUserBtn}) {
    loaded->SetValidateType(t);
    EXPECT_EQ(loaded->IsCxDateValidation(), t == VPxDate || t == VPxDateTime || t == VPxTime) << int(t);
  }
}

TEST(FieldValidate, MaskAndDictionaryLongTexts) {
  RegisterTableClasses();
  auto v = TGClass_FieldValidate::CreateRoot();
  // The mask is the part of the picture before the first semicolon. Without a semicolon it is the
  // whole picture, and ";x" gives an empty mask.
  for (const auto& [picture, mask] : {std::pair{"00.00.0000;1;_", "00.00.0000"}, std::pair{"99.99", "99.99"},
                                      std::pair{";x", ""}}) {
    v->SetValidatePicture(QString::fromLatin1(picture));
    EXPECT_EQ(v->ValidateMask(), QString::fromLatin1(mask)) << picture;
  }
  // Entries that are no dictionary codes give the text back unchanged.
  auto plain = TGClass_FieldValidate::CreateRoot();
  TStringList items;
  // The attached object is a validation object and no dictionary code, so the lookup has to check
  // what it finds. The list gets a bare pointer; plain stays the owner and must outlive the
  // lookups.
  items.AddObject(QStringLiteral("Sand"), plain.get());
  items.AddObject(QStringLiteral("Clay"), nullptr);
  items.AddObject(QStringLiteral("Sand"), nullptr);
  v->SetDictionaryLongItems(items);
  // The items come back sorted and without the second "Sand".
  EXPECT_EQ(v->DictionaryLongItems().ToStringList(), (QStringList{"Clay", "Sand"}));
  EXPECT_EQ(v->GetDictionaryCodeString(QStringLiteral("Sand")), QStringLiteral("Sand"));
  // "Gravel" is not in the list at all, and ends up the same way as a listed text without a code.
  EXPECT_EQ(v->GetDictionaryCodeString(QStringLiteral("Gravel")), QStringLiteral("Gravel"));
  EXPECT_EQ(v->GetDictionaryLongString(QStringLiteral("S")), QStringLiteral("S"));
  v->SetValidateFloatSigned(true);
  v->SetValidateImmediateChangeEvent(true);
  EXPECT_TRUE(v->ValidateImmediateChangeEvent());
  v->ResetSettings();
  EXPECT_EQ(v->DictionaryLongItems().Count(), 0);
  EXPECT_FALSE(v->ValidateFloatSigned());
  EXPECT_EQ(v->InputCharCase(), miechc_Normal);
}
