#pragma once
// A persistent, owning list of in-memory tables, found by their table descriptor.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_Table.h"

class TGClass_Tables : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Tables, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Table))
 public:
  static constexpr quint16 ClassID = 342;

  TGClass_Table* Table(int Index) const;  // nullptr outside the list
  // Appends a new table of its own structure (descriptor ADescriptor, nothing else filled).
  TGClass_Table* AddTable(const QString& ADescriptor);
  // The first table whose table descriptor equals Descriptor, letter case ignored; nullptr
  // when none (a table without a structure of its own answers its own descriptor only).
  TGClass_Table* FindTableByDescriptor(const QString& Descriptor) const;
  bool HasTable(const QString& ADescriptor) const { return FindTableByDescriptor(ADescriptor) != nullptr; }
  // Appends the structure descriptor of every table, in order (tables without a structure
  // of their own add nothing).
  void GetTableDescriptors(QStringList& AList) const;
  // Frees and removes the first table FindTableByDescriptor finds; nothing when none.
  void DeleteTableByDescriptor(const QString& Descriptor);

  qint32 GetImageIndex() override { return 461; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_Tables() = default;
};

// The table descriptor of a table without raising: its own descriptor, else that of its
// own structure, else empty.
QString SafeTableDescriptor(const TGClass_Table& ATable);
