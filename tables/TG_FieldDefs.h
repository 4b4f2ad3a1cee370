#pragma once
// Field (column) definitions of a table and their ordered list.

#include <QString>
#include <QStringList>

#include "objectmodel/TG_OBJ.h"

class TGClass_LocalizeStrings;

// The field type derived from type letter, length and decimals.
enum TQuarloFieldType : quint8 {
  quardft_Text = 0,
  quardft_Int = 1,
  quardft_Double = 2,
  quardft_Date = 3,
  quardft_TimeStamp = 4,
  quardft_Blob = 5,
  quardft_Memo = 6,
  quardft_Unknown = 7,
};

// Letter, default length and default decimals of a field type.
struct TQuarloFieldTypeInfo {
  QChar Letter;
  quint8 DefaultLen;
  quint8 MaxLen;
  quint8 DefaultDec;
};
const TQuarloFieldTypeInfo& FieldTypeInfo(TQuarloFieldType AType);
TQuarloFieldType DeriveFieldType(const QString& ALetter, int ALen, int ADec);

// Checked narrowing for the 8- and 16-bit items: a value outside the range raises
// EQuarloError 1639 with the range instead of wrapping.
quint8 CheckedFieldByte(qint64 AValue);
quint16 CheckedFieldWord(qint64 AValue);

// Option bits of Field_Opt.
namespace FieldOpt {
constexpr quint32 HasIndex = 1u << 0;
constexpr quint32 HasUniqueIndex = 1u << 1;
constexpr quint32 IsMesParamOffset = 1u << 2;
constexpr quint32 MesParamNegativeAllowed = 1u << 12;
constexpr quint32 IsLastFixedCol = 1u << 20;
}  // namespace FieldOpt

// Options of the field name lists (bits of a 32-bit set).
enum TLTO_BuildFieldListOption : quint8 {
  lbtvo_NumberFieldsOnly = 20,
  lbtvo_TextFieldsOnly = 21,
  lbtvo_DictionaryFieldsOnly = 22,
  lbtvo_PrefixDelCharDD = 23,
  lbtvo_PrefixDelCharNone = 24,
  lbtvo_RemoveUGLStyleSheetFields = 25,
  lbtvo_FieldNames = 26,
  lbtvo_FieldNamesDollar = 27,
  lbtvo_FieldLongOnly = 28,
  lbtvo_WithoutReadOnlyField = 30,
};
using TLTO_BuildFieldListOptions = quint32;
constexpr TLTO_BuildFieldListOptions LtoBit(TLTO_BuildFieldListOption O) { return 1u << O; }

// Reserved words a field name must not equal (compared ignoring A to Z case).
const QStringList& ReservedFieldNames();
bool IsReservedFieldName(const QString& AName);

class TGClass_FieldDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldDef, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 327;

  QString Field_Name() const { return GetPVString(1); }
  void SetField_Name(const QString& V) { SetPVString(1, V); }
  QString Field_Type() const { return GetPVString(2); }
  void SetField_Type(const QString& V) { SetPVString(2, V); }
  quint8 Field_Len() const { return GetPVByte(3); }
  void SetField_Len(qint64 V) { SetPVByte(3, CheckedFieldByte(V)); }
  quint8 Field_Dec() const { return GetPVByte(4); }
  void SetField_Dec(qint64 V) { SetPVByte(4, CheckedFieldByte(V)); }
  quint16 Field_Cnt() const { return GetPVWord16(5); }
  void SetField_Cnt(qint64 V) { SetPVWord16(5, CheckedFieldWord(V)); }
  quint32 Field_Opt() const { return GetPVWord32(6); }
  void SetField_Opt(quint32 V) { SetPVWord32(6, V); }
  bool HasOption(quint32 ABit) const { return (Field_Opt() & ABit) != 0; }
  void SetOption(quint32 ABit, bool AOn) { SetField_Opt(AOn ? (Field_Opt() | ABit) : (Field_Opt() & ~ABit)); }
  QString Field_LongPlain() const { return GetPVString(7); }
  void SetField_LongPlain(const QString& V) { SetPVString(7, V); }
  QString Field_Dic() const { return GetPVString(8); }
  void SetField_Dic(const QString& V) { SetPVString(8, V); }
  QString Field_Grp() const { return GetPVString(9); }
  void SetField_Grp(const QString& V) { SetPVString(9, V); }
  QString Field_Unit() const { return GetPVString(10); }
  void SetField_Unit(const QString& V) { SetPVString(10, V); }
  QString Field_Fmt() const { return GetPVString(11); }
  void SetField_Fmt(const QString& V) { SetPVString(11, V); }
  QString Field_Def() const { return GetPVString(12); }
  void SetField_Def(const QString& V) { SetPVString(12, V); }
  qint32 Param_ID() const { return GetPVInt32(13); }
  void SetParam_ID(qint32 V) { SetPVInt32(13, V); }
  QString Field_Prp() const { return GetPVString(18); }
  void SetField_Prp(const QString& V) { SetPVString(18, V); }
  TGClass_LocalizeStrings* Field_LongLocalizeStrings() const;

  // Long name in the user-interface language (the plain long name when no text is set).
  QString Field_Long() const;
  // Sets the long-name text of the automatic language.
  void SetField_Long(const QString& V);

  TQuarloFieldType FieldType() const { return DeriveFieldType(Field_Type(), Field_Len(), Field_Dec()); }
  // Letter, default length and decimals; then the default format of a double field.
  void SetFieldTypeType(TQuarloFieldType AType);
  void SetDefaultDoubleFormat();
  bool HasReservedNameObject() const { return IsReservedFieldName(Field_Name()); }

  // Run-time members.
  qint32 PhysicalDataType = 0;
  qint32 PhysicalIndex = -1;

  void InitProperties() override;
  QString GetUserClassName() override;

 protected:
  TGClass_FieldDef() = default;
};

class TGClass_FieldDefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldDefs, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 328;

  TGClass_FieldDef* Field(int Index) const;  // nullptr outside the list

  // Lookups (names compared ignoring A to Z case; first match wins).
  int FindFieldIndex(const QString& FieldName) const;
  TGClass_FieldDef* FindFieldDef(const QString& FieldName) const;
  int FindTableFieldIndex(const QString& FieldName) const;
  int FindAnyFieldIndex(const QString& FieldName) const;
  TGClass_FieldDef* FindFieldDefByParamId(qint32 AParamId) const;
  bool HasField(const QString& FieldName) const { return FindFieldIndex(FieldName) >= 0; }
  bool HasField(TQuarloFieldType AFieldType) const;
  QString GetFieldName(int FieldIndex) const;
  int GetLastFixedCol() const;
  QString GetOffsetFieldName() const;
  bool HasSameFields(const TGClass_FieldDefs& CompareFields) const;

  // Adding fields: appended, the new field returned.
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec,
                             qint64 Cnt, quint32 Opt, const QString& Long);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec);
  TGClass_FieldDef* AddTextFieldDef(const QString& Name, qint64 Len, const QString& Long = {});
  TGClass_FieldDef* AddMemoFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddIntFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddDoubleFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddDateFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddTimeStampFieldDef(const QString& Name, const QString& Long = {});
  void AddStringFields();
  void AddFieldPrjID();
  void RemoveFieldPrjID();
  void RemoveField(const QString& FieldName);
  void RemoveUniqueIndexes();
  void PrepareForHistory(const TGClass_FieldDefs& Source);

  // Column numbers.
  void RenumberFieldCnt();
  void SetFieldCnt() { RenumberFieldCnt(); }
  bool FldCntOK() const;
  int GetHighestFieldCnt() const;
  void RenumberFldCntStructureGroups();
  int CheckMaxField(int AMaxField) const;
  int JoinedMemoLength(const QString& FieldName) const;

  // Raises EQuarloError 1887, 1888, 1916 or 1917 when this list does not hold the first
  // BisFeld columns of CompFieldDefs (BisFeld below 1: all of them).
  void CompareFieldDefs(const TGClass_FieldDefs& CompFieldDefs, int BisFeld) const;
  QString GetSQLFieldList(const QString& OptionalTabName = {}) const;
  void GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields) const;

  // Field name lists (string form; AStartField/AEndField -1: first/last field).
  void GetFieldNamesExt(QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                        const QString& ATabDescPrefix = {}, int AStartField = -1, int AEndField = -1) const;
  void GetDescriptorList(QStringList& AList) const;
  void GetTableNames(QStringList& AList) const;
  void RenameDotFieldNames();
  void AddFieldNamePrefix(const QString& Prefix);
  void RenameField(const QString& FieldName, const QString& NewFieldName);
  void SetFldLongFromFldName();

  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }

 private:
  TGClass_FieldDef* AppendNew();
  TGClass_FieldDef* AddTyped(const QString& Name, const QString& Long, TQuarloFieldType AType);
  TGClass_FieldDef* AppendCopy(const TGClass_FieldDef* Source);

 protected:
  TGClass_FieldDefs() = default;
};

// Attaches the classes of the tables folder.
void RegisterTableClasses();
