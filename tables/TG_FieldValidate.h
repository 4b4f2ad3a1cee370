#pragma once
// Input rules of one field as the editors apply them, and the caption node of input forms.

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
  qint32 ValidateMaxLength() const { return GetPVInt32(10); }
  void SetValidateMaxLength(qint32 V) { SetPVInt32(10, V); }
  QString ValidatePicture() const { return GetPVString(14); }
  void SetValidatePicture(const QString& V) { SetPVString(14, V); }
  TMaskItem_Edit_CharCase InputCharCase() const { return TMaskItem_Edit_CharCase(GetPVByte(18)); }
  void SetInputCharCase(TMaskItem_Edit_CharCase V) { SetPVByte(18, V); }
  // Bytes 4-7 (float digit counts) and Booleans 8, 9, 11-13, 15-17 by number.
  quint8 ByteSetting(int No) const { return GetPVByte(No); }
  void SetByteSetting(int No, quint8 V) { SetPVByte(No, V); }

  void ResetSettings() { ResetProperties(); }
  bool IsCxDateValidation() const {
    const TVAL_VType t = ValidateType();
    return t == VPxDate || t == VPxDateTime || t == VPxTime;
  }
  void InitProperties() override;

 protected:
  TGClass_FieldValidate() = default;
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
