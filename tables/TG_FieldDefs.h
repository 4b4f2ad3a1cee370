#pragma once
// Field (column) definitions of a table and their ordered list.

#include <QString>
#include <QStringList>
#include <type_traits>
#include <vector>

#include "base/Quarlo.SQLText.h"  // TQuarloFieldType
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldValidate.h"

class TGClass_IDList;
class TStringList;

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
constexpr quint32 IsMesParamOffset = 1u << 2;  // also the primary-sign bit
constexpr quint32 IsRequired = 1u << 5;
constexpr quint32 MesParamNegativeAllowed = 1u << 12;
constexpr quint32 IsReadOnly = 1u << 14;
constexpr quint32 IsLastFixedCol = 1u << 20;
constexpr quint32 EditExponent = 1u << 22;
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

// How AppendFields copies (bits of a byte).
enum TAppendFieldsOption : quint8 { appfo_WithoutDuplicates = 0 };
using TAppendFieldsOptions = quint8;
constexpr TAppendFieldsOptions AppfoBit(TAppendFieldsOption O) { return TAppendFieldsOptions(1u << O); }

// A field name or table name that goes into SQL text: letters A to Z (either case), digits
// and "_", not starting with a digit, at most 63 characters. CheckFieldSQLName raises
// EQuarloError 30041 naming it otherwise.
bool IsFieldSQLName(const QString& AName);
void CheckFieldSQLName(const QString& AName);

// Reserved words a field name must not equal (compared ignoring A to Z case).
const QStringList& ReservedFieldNames();
bool IsReservedFieldName(const QString& AName);

// What the database layer reads and sets of one field definition.
class IQuarloFieldDef {
 public:
  static constexpr const char* IID = "{1794E697-78DE-4159-8AED-892F9CA98B53}";
  virtual ~IQuarloFieldDef() = default;
  virtual QString GetFieldName() const = 0;
  virtual qint32 GetPhysicalIndex() const = 0;
  virtual void SetPhysicalIndex(qint32 AValue) = 0;
  virtual qint32 GetPhysicalDataType() const = 0;
  virtual void SetPhysicalDataType(qint32 AValue) = 0;
  virtual TQuarloFieldType GetFieldTypeType() const = 0;
  virtual quint8 GetFieldLen() const = 0;
  virtual void SetFieldLen(qint64 AValue) = 0;
  virtual bool IsUnlimitedMemo() const = 0;
};

class TGClass_FieldDef : public TG_Quarlo, public IQuarloFieldDef {
  QUARLO_CLASS(TGClass_FieldDef, TG_Quarlo)
  // Child 20 (the display units) is declared by InitProperties: its class belongs to the unit
  // system above this folder.
  QUARLO_PROPERTY_DECLS((String, 1, Field_Name),
                        (String, 2, Field_Type),
                        (GetOnly(Byte), 3, Field_Len),
                        (GetOnly(Byte), 4, Field_Dec),
                        (GetOnly(Word16), 5, Field_Cnt),
                        (Word32, 6, Field_Opt),
                        (Plain(String), 7, Field_Long),
                        (String, 8, Field_Dic),
                        (String, 9, Field_Grp),
                        (String, 10, Field_Unit),
                        (String, 11, Field_Fmt),
                        (String, 12, Field_Def),
                        (Int32, 13, Param_ID),
                        // Laboratory defaults: text, method, laboratories (","-separated), comment.
                        (String, 14, Field_Dtl),
                        (String, 15, Field_Met),
                        (String, 16, Field_Lab),
                        (String, 17, Field_Com),
                        (String, 18, Field_Prp),
                        (Child, 19, Field_LongLocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 327;

  void SetField_Len(qint64 V) { SetPVByte(3, CheckedFieldByte(V)); }
  void SetField_Dec(qint64 V) { SetPVByte(4, CheckedFieldByte(V)); }
  void SetField_Cnt(qint64 V) { SetPVWord16(5, CheckedFieldWord(V)); }
  bool HasOption(quint32 ABit) const { return (Field_Opt() & ABit) != 0; }
  void SetOption(quint32 ABit, bool AOn) { SetField_Opt(AOn ? (Field_Opt() | ABit) : (Field_Opt() & ~ABit)); }
  // Property 7, the long name as older files store it.
  QString Field_LongPlain() const { return GetPVString(7); }
  void SetField_LongPlain(const QString& V) { SetPVString(7, V); }
  // Child 20, the display units per unit system. Its class belongs to the unit system and
  // is found by name in the class registry; nullptr when that class is not attached and no
  // stored views were loaded.
  TG_Quarlo* Field_ParameterViews() const { return GetChildObject(20); }

  // Long name in the user-interface language (the plain long name when no text is set).
  QString Field_Long() const;
  // Sets the long-name text of the automatic language.
  void SetField_Long(const QString& V);

  TQuarloFieldType FieldType() const { return DeriveFieldType(Field_Type(), Field_Len(), Field_Dec()); }
  bool IsNumericField() const { return FieldType() == quardft_Int || FieldType() == quardft_Double; }
  // Letter, default length and decimals; then the default format of a double field.
  void SetFieldTypeType(TQuarloFieldType AType);
  void SetDefaultDoubleFormat();
  bool HasReservedNameObject() const { return IsReservedFieldName(Field_Name()); }
  bool IsField(const QString& AName) const;
  // "DEPTH" or "GDEPTH", also after a prefix ending in ":".
  bool IsDEPTHField() const;
  bool IsUGLStyleSheetField() const;
  bool IsReadOnlyField() const { return HasOption(FieldOpt::IsReadOnly); }
  // A double field with a unit symbol.
  bool HasUnit() const { return FieldType() == quardft_Double && !Field_Unit().isEmpty(); }
  // The value of a name=value line of Field_Prp (names fold A to Z); empty when none.
  QString GetProperty(const QString& AName) const;
  bool HasProperty(const QString& AName) const { return !GetProperty(AName).isEmpty(); }
  // Decimals in the database unit: a double field's format after its first "." (0 when the
  // format has none), without a format Field_Dec; 0 for other types.
  qint32 GetDatabaseUnitDisplayDecimals() const;
  // A caption "name [unit]" with exactly one "[" and one "]" becomes unit, trimmed name
  // and long name.
  void DetectImportUnit();

  // IQuarloFieldDef
  QString GetFieldName() const override { return Field_Name(); }
  qint32 GetPhysicalIndex() const override { return PhysicalIndex; }
  void SetPhysicalIndex(qint32 AValue) override { PhysicalIndex = AValue; }
  qint32 GetPhysicalDataType() const override { return PhysicalDataType; }
  void SetPhysicalDataType(qint32 AValue) override { PhysicalDataType = AValue; }
  TQuarloFieldType GetFieldTypeType() const override { return FieldType(); }
  quint8 GetFieldLen() const override { return Field_Len(); }
  void SetFieldLen(qint64 AValue) override { SetField_Len(AValue); }
  bool IsUnlimitedMemo() const override { return FieldType() == quardft_Memo && Field_Len() == 0; }

  // Run-time members.
  qint32 PhysicalDataType = 0;  // the database layer's field data type; 0 is its empty type
  qint32 PhysicalIndex = -1;
  qint32 ValueCount = -1;       // values found in loaded data; -1: not counted
  TQuarloPtr<TGClass_FieldValidate> ValidateOptions;  // none until prepared

  void InitProperties() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void FreeRuntime() override;
  QString GetUserClassName() override;

 protected:
  TGClass_FieldDef() = default;

 private:
  void InitParameterViews();
};

// One column of a field list as the tree form of the name lists offers it.
struct TFieldListItem {
  QString Text;
  QString Descriptor;
  QString Unit;
  qint32 ImageIndex = 0;
  TGClass_FieldDef* Field = nullptr;
};

// What the physical table exchange reads of the database layer's table definition: a list
// with Clear(), Count(), Items(i) and Add(entry), whose entries carry FldName, FldType,
// FldLen, FldOpt, FldBDETyp and PhysIndex.
template <class TTabDef>
concept QuarloPhysicalTabDef = requires(TTabDef& t) {
  t.Clear();
  t.Count();
  t.Items(0)->FldName;
  t.Items(0)->FldBDETyp;
  t.Items(0)->PhysIndex;
};

// The field list seen by the database layer.
class IQuarloFieldDefs {
 public:
  static constexpr const char* IID = "{873E07FF-678E-44A1-AB9B-2040B36EF379}";
  virtual ~IQuarloFieldDefs() = default;
  virtual int Count() const = 0;
  virtual bool HasField(const QString& FieldName) const = 0;
  // std::out_of_range for an index outside the list.
  virtual IQuarloFieldDef* FieldDefByIndex(int AIndex) const = 0;
  virtual IQuarloFieldDef* AppendFieldDef(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                          qint32 APhysicalDataType, qint32 APhysicalIndex) = 0;
};

class TGClass_FieldDefs : public TG_Quarlo, public IQuarloFieldDefs {
  QUARLO_CLASS(TGClass_FieldDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_FieldDef))
 public:
  static constexpr quint16 ClassID = 328;

  int Count() const override { return TG_Quarlo::Count(); }
  TGClass_FieldDef* Field(int Index) const;  // nullptr outside the list

  // Lookups (names compared ignoring A to Z case; first match wins).
  int FindFieldIndex(const QString& FieldName) const;
  bool FindFieldIndex(const QString& AFieldName, int& Index) const;
  TGClass_FieldDef* FindFieldDef(const QString& FieldName) const;
  TGClass_FieldDef* FindFieldDef(const QString& FieldName, int& FldIndex) const;
  int FindTableFieldIndex(const QString& FieldName) const;
  int FindAnyFieldIndex(const QString& FieldName) const;
  TGClass_FieldDef* FindFieldDefByParamId(qint32 AParamId) const;
  // By the plain long name (property 7).
  TGClass_FieldDef* FindFieldDefLong(const QString& FieldLong) const;
  // By the long name in the current language, also with another unit in brackets.
  TGClass_FieldDef* FindFieldLongDynUnits(const QString& FieldLong) const;
  bool HasField(const QString& FieldName) const override { return FindFieldIndex(FieldName) >= 0; }
  bool HasField(const QStringList& Fields) const;
  bool HasField(TQuarloFieldType AFieldType) const;
  QString GetFieldName(int FieldIndex) const;
  QString GetFieldLongName(int FieldIndex) const;
  QString GetFieldDictionaryDesc(const QString& FieldName) const;
  QString GetFieldDictionaryDesc(int FieldIndex) const;
  bool HasDictionaryDesc(const QString& Descriptor) const;
  int GetFirstPrimarySignField() const;
  int GetLastFixedCol() const;
  void RemoveFixedColFlags();
  QString GetOffsetFieldName() const;
  TGClass_FieldDef* FindDepthField() const;
  int FindDepthFieldIndex() const;
  int SAMPLES_GetBestZEndField(bool HasOffsets) const;
  bool HasSameFields(const TGClass_FieldDefs& CompareFields) const;
  bool HasExtendPrMgr_BraskE() const { return HasField(QStringLiteral("PRJ_GEOPOS")); }

  // Adding fields: appended, the new field returned. Lengths and decimals outside a byte
  // and column numbers outside 16 bits raise 1639 before anything is added.
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec, qint64 Cnt,
                             quint32 Opt, const QString& Long, const QString& Dic, const QString& Grp,
                             const QString& Unit, const QString& Fmt, const QString& Def, qint32 APhysicalDataType);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec,
                             qint64 Cnt, quint32 Opt, const QString& Long);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec, qint64 Cnt,
                             quint32 Opt, quint16 Field_LongResID);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec, const QString& Long);
  TGClass_FieldDef* AddTextFieldDef(const QString& Name, qint64 Len, const QString& Long = {});
  TGClass_FieldDef* AddMemoFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddIntFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddDoubleFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddDateFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddTimeStampFieldDef(const QString& Name, const QString& Long = {});
  void AddStringFields();
  void AddFieldPrjID();
  void ExtendPrMgr_BraskE();
  void AppendFields(const TGClass_FieldDefs& SourceFields, int AFrom, int ATo, TAppendFieldsOptions AppendOptions,
                    const QString& AppendFieldNamePrefix = {});
  void AppendFields(const TGClass_FieldDefs& SourceFields, TAppendFieldsOptions AppendOptions = 0,
                    const QString& AppendFieldNamePrefix = {});
  void PrepareForHistory(const TGClass_FieldDefs& Source);
  void Split(const TStringList& ASelected, TGClass_FieldDefs& ANotSelected) const;

  // Removing fields.
  void RemoveFieldPrjID();
  void RemoveField(const QString& FieldName);
  void RemoveUniqueIndexes();
  void DeleteByMissingProperty(const QString& AProperty);
  void DeleteByNotInFieldDefs(const TGClass_FieldDefs& FieldDefs);
  void DeleteByNotInFieldList(const TStringList& FieldList);
  void DeleteByNotInIDList(const TGClass_IDList& AIDList);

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
  // The names joined by ","; each name (and the table name) must be an SQL name (30041).
  QString GetSQLFieldList(const QString& OptionalTabName = {}) const;
  void GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields) const;

  // Exchange with the database layer's physical table definition.
  template <QuarloPhysicalTabDef TTabDef>
  void AssignToDFTabDef(TTabDef& Destination) const;
  // The entry at each field's index must exist (std::out_of_range otherwise; the fields
  // before it keep what they took).
  template <QuarloPhysicalTabDef TTabDef>
  void GetPhysDataTypesFromDFTabDef(const TTabDef& DFTabDef);
  template <QuarloPhysicalTabDef TTabDef>
  void AppendFieldsFromDFTabDef(const TTabDef& DFTabDef);

  // IQuarloFieldDefs
  IQuarloFieldDef* FieldDefByIndex(int AIndex) const override;
  IQuarloFieldDef* AppendFieldDef(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                  qint32 APhysicalDataType, qint32 APhysicalIndex) override;

  // Field name lists (string form; AStartField/AEndField -1: first/last field).
  void GetFieldNamesExt(QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                        const QString& ATabDescPrefix = {}, int AStartField = -1, int AEndField = -1) const;
  // The tree form as plain items.
  std::vector<TFieldListItem> GetFieldNameItems(TLTO_BuildFieldListOptions AOptions, const QString& ATabDescPrefix,
                                                int AStartField, int AEndField, qint32 AImageIndex) const;
  // The tree form into a tree-item list (any list with AddFieldItem(text, descriptor, unit,
  // image index, field)).
  template <class TTreeNodeDatas>
    requires requires(TTreeNodeDatas& l) { l.AddFieldItem(QString(), QString(), QString(), 0, nullptr); }
  void GetFieldNamesExt(TTreeNodeDatas& AList, TLTO_BuildFieldListOptions AOptions, const QString& ATabDescPrefix,
                        int AStartField, int AEndField, qint32 AImageIndex) const {
    for (const TFieldListItem& item : GetFieldNameItems(AOptions, ATabDescPrefix, AStartField, AEndField, AImageIndex))
      AList.AddFieldItem(item.Text, item.Descriptor, item.Unit, item.ImageIndex, item.Field);
  }
  // All fields as tree items (image 110), sorted ascending, under AParentNode of ATree.
  template <class TTreeNodeDatas, class TTree, class TTreeNode>
  void AddFieldNamesToTree(TTree* ATree, TTreeNode* AParentNode, TLTO_BuildFieldListOptions AOptions,
                           const QString& APrefix) const {
    auto items = TTreeNodeDatas::CreateRoot();
    GetFieldNamesExt(*items, AOptions, APrefix, -1, -1, 110);
    items->SortUp(true);
    items->AddToTree(ATree, AParentNode);
  }
  void GetDescriptorList(QStringList& AList) const;
  void GetNameDescriptorList(QStringList& AList) const;
  // The number of fields with a dictionary; each descriptor once into List when given.
  int GetDictionaryList(TStringList* List) const;
  void GetTableNames(QStringList& AList) const;
  void GetSameFieldNames(const TGClass_FieldDefs& ACompareFieldDefs, QStringList& AList,
                         const QStringList* AExcludeFields) const;
  void GetFieldNamesByProperty(QStringList& List, const QString& AProperty) const;
  void RenameDotFieldNames();
  void AddFieldNamePrefix(const QString& Prefix);
  void RenameField(const QString& FieldName, const QString& NewFieldName);
  void SetFldLongFromFldName();

  // Units, display decimals (2 without a field at the index) and parameter fields.
  qint32 GetNumericDisplayDecimals(int FieldIndex, qint32 AFieldUnitType, const QString& AUnitSystem) const;
  qint32 GetDatabaseUnitDisplayDecimals(int FieldIndex) const;
  qint32 GetLayoutUnitSystemDisplayDecimals(int FieldIndex) const { return GetDatabaseUnitDisplayDecimals(FieldIndex); }
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  bool HasUnitSystem(const QString& aguid) const;
  void RemoveUnitSystem(const QString& aguid);
  bool HasFieldUnitConvert() const;
  void DetectImportUnits();
  int DetectUnknownUnitSymbols(QStringList& AProtokoll) const;
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  void SYSTEM_Update(const TGClass_FieldDefs& ASourceFieldDefs);
  void PARAMID_ClearAll();
  qint32 PARAMID_GetHighest() const;
  void PARAMID_Actualize(qint32& ParamID);
  void MES_ResetValueCount();
  bool MES_WithoutValueCount(const TGClass_FieldDefs* OptionalParameters) const;
  int MES_ParamCount() const { return Count(); }
  void MES_ChangeSMPDateField(bool ChangeToTimeStamp);
  void MES_RemoveUnselected();
  void SetIsNegativeAllowedFlag(bool Value);
  bool HasRecodeDictionaries() const;
  void AssignDefaultValues(const TGClass_FieldDefs& SourceFields);
  void ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc);
  void SetDisplayLen(const QString& FieldName, qint32 DisplayLen);
  void SetDateFieldDefToString();
  void PrepareSABISValidateImmediateChange();
  void PrepareForDBCompare();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void TreeViewUI_CreateChildNodes() override;

 private:
  TGClass_FieldDef* AppendNew();
  TGClass_FieldDef* AddTyped(const QString& Name, const QString& Long, TQuarloFieldType AType);
  TGClass_FieldDef* AppendCopy(const TGClass_FieldDef* Source);
  TGClass_FieldDef* AppendPhysical(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                   qint32 APhysicalDataType, qint32 APhysicalIndex);
  // Frees every field for which ADrop answers true.
  template <class TPred>
  void FreeFieldsWhere(TPred ADrop) {
    for (int i = Count() - 1; i >= 0; --i)
      if (ADrop(i, Field(i))) FreeI(Field(i));
  }

 protected:
  TGClass_FieldDefs() = default;
};

template <QuarloPhysicalTabDef TTabDef>
void TGClass_FieldDefs::AssignToDFTabDef(TTabDef& Destination) const {
  using TEntry = std::remove_cvref_t<decltype(*Destination.Items(0))>;
  Destination.Clear();
  for (int i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* f = Field(i);
    TEntry entry;
    entry.FldName = f->Field_Name();
    entry.FldType = f->FieldType();
    entry.FldLen = f->Field_Len();
    entry.FldOpt = decltype(entry.FldOpt)(f->Field_Opt());
    entry.FldBDETyp = decltype(entry.FldBDETyp)(f->PhysicalDataType);
    entry.PhysIndex = f->PhysicalIndex;
    Destination.Add(entry);
  }
}

template <QuarloPhysicalTabDef TTabDef>
void TGClass_FieldDefs::GetPhysDataTypesFromDFTabDef(const TTabDef& DFTabDef) {
  for (int i = 0; i < Count(); ++i) {
    if (i >= DFTabDef.Count()) throw std::out_of_range("physical table definition index out of range");
    const auto* entry = DFTabDef.Items(i);
    TGClass_FieldDef* f = Field(i);
    f->PhysicalDataType = qint32(entry->FldBDETyp);
    f->PhysicalIndex = entry->PhysIndex;
    // The byte length keeps 254 at most for a text column (a 255-wide column fits no text field).
    if (f->Field_Type() == QStringLiteral("C")) f->SetField_Len(entry->FldLen == 255 ? 254 : entry->FldLen);
  }
}

template <QuarloPhysicalTabDef TTabDef>
void TGClass_FieldDefs::AppendFieldsFromDFTabDef(const TTabDef& DFTabDef) {
  for (int i = Count(); i < DFTabDef.Count(); ++i) {
    const auto* entry = DFTabDef.Items(i);
    TGClass_FieldDef* f = AppendPhysical(entry->FldName, entry->FldType, entry->FldLen, qint32(entry->FldBDETyp),
                                         entry->PhysIndex);
    f->SetField_Long(f->Field_Name());
    f->SetField_Cnt(i + 1);
  }
}

// Registers the classes of the tables folder (tables/Quarlo.TableClasses.h).
void RegisterTableClasses();
