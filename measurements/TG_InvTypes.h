#pragma once
// Investigation types (measuring point types): a kind of place at which measurements are
// taken, bound to one registry kind (location, filter or sample), with the descriptors of
// the data types that may be recorded there; and their ordered collection.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_TableDescription.h"  // TMesPointRegType

class TGClass_MeasurementDescription;

class TGClass_MeasurementInvType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementInvType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, InvTypeName),
                    (Word32, 3, Options),
                    (Child, 4, DataTypes, TGClass_StringList),
                    (Child, 5, DisplayName_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 580;

  // The current-language display name when there is one, else InvTypeName.
  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized();
  // 1, 2 or 3 of Options; every other value is unknown.
  TMesPointRegType GetRegTyp() const;
  // False for an empty descriptor; compared exactly.
  bool HasDataType(const QString& ADataTypeDesc) const;
  QStringList DataTypeList() const;
  void AddDataType(const QString& ADataTypeDesc);
  // The owning description, nullptr without one.
  TGClass_MeasurementDescription* OwnerDescription() const;
  // Drops the descriptors that name no data type of the owning description.
  void RemoveUselessDataTypes();
  // After a rename: the table structure bound to the old descriptor gets the new one.
  void ChangesToTableStructure(const QString& AOldDescriptor);

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  qint32 GetLanguageID() override;
  QString GetClassKey() override { return Descriptor(); }

 protected:
  TGClass_MeasurementInvType() = default;
};

class TGClass_MeasurementInvTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementInvTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MeasurementInvType))
 public:
  static constexpr quint16 ClassID = 581;

  TGClass_MeasurementInvType* InvType(int Index) const;
  TGClass_MeasurementInvType* AddInvType(const QString& ADescriptor, TMesPointRegType ARegType);
  // Compared without regard to case.
  TGClass_MeasurementInvType* FindInvType(const QString& ADescriptor) const;
  QString GetInvTypeName(const QString& ADescriptor) const;
  TMesPointRegType GetRegType(const QString& ADescriptor) const;
  // 1 for a location, 31 (well version) or 8 for a filter, 9 for a sample registry; else 0.
  qint32 GetRegTabType(const QString& ADescriptor, bool AIsWellVersion) const;
  bool InvTypeHasDataType(const QString& AInvTypeDesc, const QString& ADataTypeDesc) const;
  bool HasDataType(const QString& ADataTypeDesc) const;
  void INVTYPES_GetDescListForDatTyp(const QString& ADatTyp, QStringList& AInvTypList) const;
  void INVTYPES_GetDatTypesForInvTypes(const QStringList& AInvTypList, QStringList& ADatTypList) const;
  // Cleared; filled when the type exists and ARegTyp is unknown or its registry kind.
  void API_GetDataTypesForInvType(const QString& AInvTyp, QStringList& ADatTypList, TMesPointRegType ARegTyp) const;
  void CheckComplexDataTypes(const QString& ARootDesc, const QStringList& ADescriptors);
  void UpdateInvTypes(const QString& ADataTypeDesc, const TGClass_MeasurementInvTypes& ASource,
                      const QStringList& AValidInvTypes);
  void DataTypeDeleted(const QStringList& ADescriptors);
  bool AddPossibleInvTypes(const QStringList& AInvTypes);
  void RemoveUselessInvTypes();
  void RemoveUselessDataTypes();
  void CheckRelations();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 226; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_MeasurementInvTypes() = default;
};
