#pragma once
// Input rules of one field as the editors apply them, and the caption node of input forms.

#include <memory>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

enum TVAL_VType : quint8 {
  VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime, VPxTime, VLinkV, VUserBtn
};
enum TMaskItem_Edit_CharCase : quint8 { miechc_Normal = 0, miechc_Lowercase = 1, miechc_Uppercase = 2 };

class TGClass_FieldValidate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldValidate, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ValidateType, TVAL_VType),
                    (Int32, 2, ValidateRangeMin),
                    (Int32, 3, ValidateRangeMax),
                    (Byte, 4, ValidateFloatMinPre),
                    (Byte, 5, ValidateFloatMaxPre),
                    (Byte, 6, ValidateFloatMinDec),
                    (Byte, 7, ValidateFloatMaxDec),
                    (Bool, 8, ValidateFloatSigned),
                    (Bool, 9, ValidateFloatExponent),
                    (Int32, 10, ValidateMaxLength),
                    (Bool, 11, ValidateFieldIsReadOnly),
                    (Bool, 12, ValidateAllowLookupEdit),
                    (Bool, 13, ValidateJoinedMemoInput),
                    (String, 14, ValidatePicture),
                    (Bool, 15, ValidateImmediateChangeEvent),
                    (Bool, 16, ValidateDictionaryMissing),
                    (Bool, 17, DisableMouseWheel),
                    (Enum, 18, InputCharCase, TMaskItem_Edit_CharCase))
 public:
  static constexpr quint16 ClassID = 1074;
  // Bytes 4-7 (float digit counts) and Booleans 8, 9, 11-13, 15-17 by number.
  quint8 ByteSetting(int No) const { return GetPVByte(No); }
  void SetByteSetting(int No, quint8 V) { SetPVByte(No, V); }

  void ResetSettings();
  bool IsCxDateValidation() const {
    const TVAL_VType t = ValidateType();
    return t == VPxDate || t == VPxDateTime || t == VPxTime;
  }
  // The picture before its first ";" (the edit mask without its further options).
  QString ValidateMask() const;

  // Long texts of dictionary entries: sorted, repeated lines dropped, compared exactly; each
  // line's object is the entry (not owned), normally a dictionary code with its code as
  // property 1.
  const TStringList& DictionaryLongItems() const { return *FDictionaryLongItems; }
  void SetDictionaryLongItems(const TStringList& Items);
  QString GetDictionaryCodeString(const QString& LongString) const;
  QString GetDictionaryLongString(const QString& CodeString) const;

  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_FieldValidate() = default;

 private:
  std::unique_ptr<TStringList> FDictionaryLongItems;
};

class TGClass_InputMasksRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputMasksRef, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1261;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 477; }

 protected:
  TGClass_InputMasksRef() = default;
};
