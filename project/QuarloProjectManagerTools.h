#pragma once
// A plain, read-only picture of the project-manager table LOCPRMGR: one item per row with
// all column values by column name, found by position or by project GUID; and, for the
// object manager, one location query per object type that occurs in any listed project.
//
// The queries themselves belong to the query subsystem: the manager hands each query's parts
// to an IQuarloProjectQuerySink, which that subsystem fills with its query objects.

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TQXOBASDatabase;
class TGClass_ObjectTypeDefinitions;

class TQuarloProjectItem {
 public:
  explicit TQuarloProjectItem(qint32 AIndex) : FIndex(AIndex) {}
  qint32 Index() const { return FIndex; }
  // name=value lines, one per column whose value is not empty.
  const QStringList& FieldValues() const { return FFieldValues; }
  // The value of the column (letter case of the name ignored); empty when missing.
  QString Value(const QString& AColumn) const;
  // An empty value removes the line.
  void SetValue(const QString& AColumn, const QString& AValue);
  QString DisplayName() const { return Value(QStringLiteral("PRJ_NAME")); }
  QString GUID() const { return Value(QStringLiteral("QUARLOGUID")); }
  QString PrjID() const { return Value(QStringLiteral("PRJ_ID")); }

 private:
  qint32 FIndex;
  QStringList FFieldValues;
};

// The parts of one location query of an object type.
struct TObjectTypeProjectQuery {
  QString Name;                          // the object type's display name
  QStringList Tables;                    // data table, registry, project manager
  QString JoinText;                      // the template join text
  QMap<int, QString> DestinationFields;  // template destination fields by number
  QStringList VisualFields;
  QStringList ResultFields;
};

class IQuarloProjectQuerySink {
 public:
  virtual ~IQuarloProjectQuerySink() = default;
  virtual void Clear() = 0;
  virtual void AddQuery(const TObjectTypeProjectQuery& AQuery) = 0;
};

class TQuarloProjectManager {
 public:
  int Count() const { return int(FProjectList.size()); }
  // Reloads all rows of LOCPRMGR ordered by PRJ_NAME; without the table the manager is empty.
  void Initialize(TQXOBASDatabase* AQXODatabase);
  // nullptr outside 0 .. Count - 1.
  TQuarloProjectItem* GetProjectItemByIndex(int AIndex) const;
  // The first item whose GUID equals AProjectGUID, letter case ignored.
  TQuarloProjectItem* FindProjectItem(const QString& AProjectGUID) const;
  // One query per object type of the objects of listed projects that has a data structure of
  // table type 1 in AOTDefinitions. AProjectGUID does not restrict the selection.
  void BuildObjectTypeProjectQueries(const QString& AProjectGUID, IQuarloProjectQuerySink& AQueryList,
                                     const TGClass_ObjectTypeDefinitions& AOTDefinitions);

 private:
  TQXOBASDatabase* FDatabase = nullptr;
  std::vector<std::unique_ptr<TQuarloProjectItem>> FProjectList;
};
