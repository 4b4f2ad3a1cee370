#pragma once
// The in-memory table as far as its records need it: the structure (its own, child 1), the
// ordered record collection (child 2), an object attached to the table (child 3, of any
// class) and the table's own descriptor (4). Records find their fields through the nearest
// table above them.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

// The ordered, owning collection of the records of one table.
class TGClass_TableData : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableData, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Record))
 public:
  static constexpr quint16 ClassID = 334;

  int RecordCount() const { return Count(); }
  // Raises the list-index error outside the list.
  TGClass_Record* Record(int Index) const;
  TGClass_Record* AppendRecord();
  TGClass_Record* AppendRecord(qint32 ARecordID, bool ARecordUpdated);
  void DeleteRecord(int Index) { AtFree(Index); }
  void ClearRecords() { FreeAll(); }
  // The first row whose value is exactly AValue; -1 when none.
  int FindRecordIndexByFieldValue(int AFieldIndex, const QString& AValue) const;
  TGClass_Record* FindRecordByFieldValue(int AFieldIndex, const QString& AValue) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 505; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_TableData() = default;
};

class TGClass_Table : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Table, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, TableStructureInstance, TGClass_TableStructure),
                        (Child, 2, TableData, TGClass_TableData),
                        (String, 4, DataDescriptor))
 public:
  static constexpr quint16 ClassID = 335;

  // The table's own structure. A table without one raises: no owner that provides
  // structures exists yet.
  TGClass_TableStructure* GetTableStructure() const;
  TGClass_TableStructure* TableStructure() const { return GetTableStructure(); }
  void ClearTableStructureInstance() { FreeObject(1); }
  TG_Quarlo* TableClassData() const { return GetChildObject(3); }
  void SetTableClassData(TG_Quarlo* AClassData) { SetObject(3, AClassData); }
  bool EmptyTableClassData() const;

  QString StructureDescriptor() const;
  QString TableDescriptor() const;
  QString DisplayName() const;
  int FindFieldIndex(const QString& FieldName) const;

  int RecordCount() const { return TableData()->RecordCount(); }
  TGClass_Record* GetRecord(int AIndex) const { return TableData()->Record(AIndex); }
  TGClass_Record* FindRecord(int AIndex) const;
  TGClass_Record* AppendRecord() { return TableData()->AppendRecord(); }
  void DeleteRecord(int AIndex) { TableData()->DeleteRecord(AIndex); }
  void ClearRecords() { TableData()->ClearRecords(); }
  // In a layer table with components the main index (counted over the main records, whose
  // layer counter is 0) of the main record of ARecord's layer, -1 when none; otherwise the
  // record's own index.
  int FindMainRecord(const TGClass_Record& ARecord) const;

  void InitProperties() override;
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override;
  QString GetClassKey() override { return TableDescriptor(); }
  bool GetDisplayCompareFrame() override { return true; }
  bool CollectionCompareItemID(QString& ID) override;

 protected:
  TGClass_Table() = default;
};
