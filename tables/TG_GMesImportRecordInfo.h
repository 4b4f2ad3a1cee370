/*
 * Models the import preview as one record info owning a collection of value infos, each tied to a
 * field by its index. The record state says whether and why the record is imported or left out;
 * the value infos carry validity and update state independently of each other. Callers fill the
 * collection through its Add methods, then ask the record info for texts and colours and a value
 * info for its hint.
 */
#pragma once
// The state of a record in the preview of a measurement import, attached to the record as
// its class data: what happens to the whole record and, field by field, whether the
// imported value is valid and what happens to it; with the texts and cell colours the
// preview shows.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "platform/DeviceContext.h"

// gmirs_NewImport and gmirs_UpdateImport are the states for which GMesImportStateImport returns
// true; the others name a reason for leaving the record out.
enum TGMesImportRecordState : quint8 {
  gmirs_WithoutMesParamLink = 0,
  gmirs_WithoutMesPointLink = 1,
  gmirs_WithoutData = 2,
  gmirs_UpdateIgnore = 3,
  gmirs_NewIgnore = 4,
  gmirs_NotPlausible = 5,
  gmirs_NewImport = 6,
  gmirs_UpdateImport = 7,
  gmirs_WithoutSampleData = 8,
  gmirs_ErrorInSampleData = 9,
  gmirs_ExistingSampleData = 10,
};
// The two invalid states are handled differently: they have their own colours, and
// ClearInvalidValues acts on gmivs_IsInValid alone.
enum TGMesImportValueValidState : quint8 { gmivs_IsValid = 0, gmivs_IsInValid = 1, gmivs_IsInValidEmpty = 2 };
// Zero is gmius_WithoutParameter, yet the UpdateState property defaults to gmius_New. An entry
// made just to hold a validity state therefore reads as a new value.
enum TGMesImportValueUpdateState : quint8 {
  gmius_WithoutParameter = 0,
  gmius_New = 1,
  gmius_Keep = 2,
  gmius_Update = 3,
  gmius_NoUpdate = 4,
  gmius_Calculate = 5,
};

// The system's grey-text colour (a system colour constant, resolved when drawn).
inline constexpr TColorRef clGrayText = 0x80000000u + 17;

class TGClass_GMesImportRecordValueInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportRecordValueInfo, TG_Quarlo)
  QUARLO_PROPERTIES((Int16, 1, FieldIndex),
                    (Enum, 2, ValidState, TGMesImportValueValidState, gmivs_IsValid),
                    (String, 3, ValidMessage),
                    (Enum, 4, UpdateState, TGMesImportValueUpdateState, gmius_New),
                    (String, 5, OldValue))
 public:
  static constexpr quint16 ClassID = 1160;
  // Empty when there is nothing to explain.
  QString GetCellHint() const;

 protected:
  TGClass_GMesImportRecordValueInfo() = default;
};

class TGClass_GMesImportRecordValueInfos : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportRecordValueInfos, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GMesImportRecordValueInfo))
 public:
  static constexpr quint16 ClassID = 1161;

  TGClass_GMesImportRecordValueInfo* Info(int Index) const;
  // Returns nullptr if the field has no entry, which is normal and not an error.
  TGClass_GMesImportRecordValueInfo* FindValueInfo(int FieldIndex) const;
  TGClass_GMesImportRecordValueInfo* AddValidInfo(int FieldIndex, TGMesImportValueValidState ValidState,
                                                  const QString& ValidMessage);
  TGClass_GMesImportRecordValueInfo* AddUpdateInfo(int FieldIndex, TGMesImportValueUpdateState UpdateState);
  bool HasValidState(TGMesImportValueValidState ValidState) const;
  bool HasUpdateState(TGMesImportValueUpdateState UpdateState) const;
  // Sets both output parameters on every path, so their previous contents do not matter.
  void GetFieldStates(int FieldIndex, bool FieldHasLink, TGMesImportValueValidState& ValidState,
                      TGMesImportValueUpdateState& UpdateState) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GMesImportRecordValueInfos() = default;

 private:
  // Private so that entries are created through the Add methods, which set a state at once.
  TGClass_GMesImportRecordValueInfo* InfoNeeded(int FieldIndex);
};

// RecordState starts as gmirs_WithoutMesPointLink, so a fresh info does not count as an import
// until a state is set.
class TGClass_GMesImportRecordInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportRecordInfo, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, RecordState, TGMesImportRecordState, gmirs_WithoutMesPointLink),
                    (Child, 2, ValueInfos, TGClass_GMesImportRecordValueInfos),
                    (String, 3, PlausiMessage),
                    (Bool, 4, NeedINVZBEG, false),
                    (Bool, 5, NeedINVZEND, false),
                    (Bool, 6, NeedINVZNAME, false))
 public:
  static constexpr quint16 ClassID = 1159;

  // Lines joined by CR LF.
  QString GetRecordStateText(bool UpdateRecordsOption, bool ImportGenData) const;
  void GetCellDrawInfo(int FieldIndex, bool FieldHasLink, TColorRef& BackGroundColor, TColorRef& TextColor) const;

 protected:
  TGClass_GMesImportRecordInfo() = default;
};
