#pragma once
// Input rules of one field as the editors apply them, and the caption node of input forms.

#include <memory>

#include "base/StringList.h"
#include "objectmodel/TG_OBJ.h"

enum TVAL_VType : quint8 {
  VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime, VPxTime, VLinkV, VUserBtn
};
enum TMaskItem_Edit_CharCase : quint8 { miechc_Normal = 0, miechc_Lowercase = 1, miechc_Uppercase = 2 };

class TGClass_FieldValidate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldValidate, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1074;
  TVAL_VType ValidateType() const { return TVAL_VType(GetPVByte(1)); }
  void SetValidateType(TVAL_VType V) { SetPVByte(1, V); }
  qint32 ValidateRangeMin() const { return GetPVInt32(2); }
  void SetValidateRangeMin(qint32 V) { SetPVInt32(2, V); }
  qint32 ValidateRangeMax() const { return GetPVInt32(3); }
  void SetValidateRangeMax(qint32 V) { SetPVInt32(3, V); }
  quint8 ValidateFloatMinPre() const { return GetPVByte(4); }
  void SetValidateFloatMinPre(quint8 V) { SetPVByte(4, V); }
  quint8 ValidateFloatMaxPre() const { return GetPVByte(5); }
  void SetValidateFloatMaxPre(quint8 V) { SetPVByte(5, V); }
  quint8 ValidateFloatMinDec() const { return GetPVByte(6); }
  void SetValidateFloatMinDec(quint8 V) { SetPVByte(6, V); }
  quint8 ValidateFloatMaxDec() const { return GetPVByte(7); }
  void SetValidateFloatMaxDec(quint8 V) { SetPVByte(7, V); }
  bool ValidateFloatSigned() const { return GetPVBoolean(8); }
  void SetValidateFloatSigned(bool V) { SetPVBoolean(8, V); }
  bool ValidateFloatExponent() const { return GetPVBoolean(9); }
  void SetValidateFloatExponent(bool V) { SetPVBoolean(9, V); }
  qint32 ValidateMaxLength() const { return GetPVInt32(10); }
  void SetValidateMaxLength(qint32 V) { SetPVInt32(10, V); }
  bool ValidateFieldIsReadOnly() const { return GetPVBoolean(11); }
  void SetValidateFieldIsReadOnly(bool V) { SetPVBoolean(11, V); }
  bool ValidateAllowLookupEdit() const { return GetPVBoolean(12); }
  void SetValidateAllowLookupEdit(bool V) { SetPVBoolean(12, V); }
  bool ValidateJoinedMemoInput() const { return GetPVBoolean(13); }
  void SetValidateJoinedMemoInput(bool V) { SetPVBoolean(13, V); }
  QString ValidatePicture() const { return GetPVString(14); }
  void SetValidatePicture(const QString& V) { SetPVString(14, V); }
  bool ValidateImmediateChangeEvent() const { return GetPVBoolean(15); }
  void SetValidateImmediateChangeEvent(bool V) { SetPVBoolean(15, V); }
  bool ValidateDictionaryMissing() const { return GetPVBoolean(16); }
  void SetValidateDictionaryMissing(bool V) { SetPVBoolean(16, V); }
  bool DisableMouseWheel() const { return GetPVBoolean(17); }
  void SetDisableMouseWheel(bool V) { SetPVBoolean(17, V); }
  TMaskItem_Edit_CharCase InputCharCase() const { return TMaskItem_Edit_CharCase(GetPVByte(18)); }
  void SetInputCharCase(TMaskItem_Edit_CharCase V) { SetPVByte(18, V); }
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

  void InitProperties() override;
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
