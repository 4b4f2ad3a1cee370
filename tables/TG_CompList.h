#pragma once
// Comparison lists: limit values of measured parameters. A list group holds an ordered series
// of lists (from the strictest to the weakest class); each list holds one limit per parameter
// field with its unit. A record is classified by a group through its table
// (TGClass_Table::LISTCOMPARE_ClassificateRecord).

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_FieldDefs.h"

// What the measurement data type that owns comparison lists answers about its parameters.
class IQuarloCompListParameters {
 public:
  static constexpr const char* IID = "{6F1D2E9A-3C47-4B8E-9D15-2A7C8E4B6F30}";
  virtual ~IQuarloCompListParameters() = default;
  // The long name of the parameter field; empty when the type has no such field.
  virtual QString GetParameterLongName(const QString& AFieldName) = 0;
};

class TGClass_CompListField : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompListField, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Field_Unused, TGClass_FieldDef),
                    (Real, 2, Value),
                    (Int32, 6, Decimals, -1),
                    (String, 7, FieldName),
                    (String, 8, FieldUnitSymbol))
 public:
  static constexpr quint16 ClassID = 833;
  // The long name of FieldName from the nearest owner that answers for parameters.
  QString FieldLong() const;
  // Older streams kept a field definition: it fills name, unit and decimals once.
  void AfterInitClass() override;
  // Row values: 0 FieldLong, 1 FieldName, 2 Value, 3 FieldUnitSymbol, 5 Decimals.
  void CollectionItemToRecord(TG_Quarlo* DestinationRecord) override;
  void CollectionItemFromRecord(TG_Quarlo* SourceRecord) override;
  QString GetUserClassName() override { return FieldName(); }

 protected:
  TGClass_CompListField() = default;
};

class TGClass_CompListFields : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompListFields, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CompListField))
 public:
  static constexpr quint16 ClassID = 834;
  TGClass_CompListField* Field(int AIndex) const;
  TGClass_CompListField* AddField(const QString& AFieldName, double AValue, const QString& AUnitSymbol);
  TGClass_CompListField* FIELD_Get(const QString& AFieldName) const;
  void FIELD_GetNameList(QStringList& AList) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_CompListFields() = default;
};

class TGClass_CompList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompList, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ListName),
                    (String, 2, Short),
                    (String, 3, Stand),
                    (Child, 4, CompListFields, TGClass_CompListFields),
                    (Word32, 6, Options))
 public:
  static constexpr quint16 ClassID = 835;
  TGClass_CompListField* FIELD_Get(const QString& AFieldName) const { return CompListFields()->FIELD_Get(AFieldName); }
  bool HasField(const QString& AFieldName) const { return FIELD_Get(AFieldName) != nullptr; }
  // Short, or ListName when Short is empty.
  QString ShortOrName() const { return Short().isEmpty() ? ListName() : Short(); }

  void InitHelp() override { SetHelpClassID(8081); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 145; }
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  bool GetDisplayCompareFrame() override;

 protected:
  TGClass_CompList() = default;
};

class TGClass_CompLists : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompLists, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CompList))
 public:
  static constexpr quint16 ClassID = 836;
  TGClass_CompList* List(int AIndex) const;
  TGClass_CompList* AddList(const QString& AListName, const QString& AShort);
  TGClass_CompList* COMPLIST_Get(const QString& AListName) const;

  void InitHelp() override { SetHelpClassID(8081); }
  QString GetUserClassName() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_CompLists() = default;
};

class TGClass_CompListGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompListGroup, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GroupName),
                    (String, 2, Short),
                    (Child, 3, CompLists, TGClass_CompLists),
                    (Word32, 5, Options))
 public:
  static constexpr quint16 ClassID = 837;
  TGClass_CompList* COMPLIST_Get(const QString& AListName) const { return CompLists()->COMPLIST_Get(AListName); }
  void COMPLIST_GetListNames(QStringList& AList) const;
  // The record value in the unit of the list field: unchanged for the same unit, converted
  // when the shared unit system converts between the two; false (and RecordCompareValue
  // untouched) when it cannot.
  bool LISTCOMPARE_TryGetRecordCompareValue(double RecordValue, const TGClass_FieldDef* RecordFieldDef,
                                            const TGClass_CompListField* CompListField,
                                            double& RecordCompareValue) const;

  void InitHelp() override { SetHelpClassID(8081); }
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override { SetGroupName(AName); }
  qint32 GetImageIndex() override { return 144; }
  QString GetClassKey() override { return GroupName(); }
  bool CollectionCompareItemID(QString& ID) override;
  TG_Quarlo* NamedCollectionItems() override { return CompLists(); }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_CompListGroup() = default;
};
