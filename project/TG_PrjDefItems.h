#pragma once
// The definition items of a project or a database: the saved object and measurement
// queries and groups, each with its loaded query object.
//
// The query objects (class identifier 416) belong to a library above this one: an item
// creates them by identifier through the class registry and asks them only what
// IQuarloObjectQuery offers.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"

class TQuarloStream;
class TGClass_UserRestrictions;

// Class identifier of the object query that a definition item holds.
inline constexpr quint16 ObjectQueryClassID = 416;

// What the definition items ask of their query object.
class IQuarloObjectQuery {
 public:
  static constexpr const char* IID = "{6E0B2E55-51C8-4B8E-9D3A-3D2C7B0A1416}";
  virtual ~IQuarloObjectQuery() = default;
  // The descriptor of the object type or measurement type that the query reads.
  virtual QString QueryObjectDescriptor() const = 0;
  // Who may see the query; nullptr when it has no restrictions.
  virtual TGClass_UserRestrictions* QueryUserRestrictions() const { return nullptr; }
  // The query's name, its execute kind (0 a query, 1 a group of chosen objects) and result
  // kind (0 locations, 1 measuring points).
  virtual QString QueryObjectName() const = 0;
  virtual quint8 QueryExecuteKind() const = 0;
  virtual quint8 QueryResultKind() const = 0;
  // A new query or group of those kinds under that name.
  virtual void SetQueryKind(quint8 AExecuteKind, quint8 AResultKind, const QString& AName) = 0;
  // A query copied to another project: its project restriction names the new project; a
  // group: its objects belong to the new database and project.
  virtual void ChangeQueryProjectID(const QString& AOldProjectID, const QString& ANewProjectID) = 0;
  virtual void ChangeGroupProject(const QString& ANewDatabaseName, const QString& ANewProjectID) = 0;
};

// The kind of a stored definition ("LOCQUERY", "LOCGROUP", "MESQUERY", "MESGROUP") by the
// execute kind (1: a group) and result kind (1: measuring points) of its query.
QString PrjDefKind(quint8 AExecuteKind, quint8 AResultKind);
// Whether AKind is one of those four (without regard to case).
bool IsPrjDefQueryKind(const QString& AKind);
// The pseudo project of database-wide definitions.
inline constexpr const char* PrjDefDatabaseScope = "DBDEF";
// The stream identifier of a stored query object.
inline constexpr const char* ObjectQueryStreamID = "Quarlo30-LOCMESQUERY";

class TGClass_PrjDefItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PrjDefItem, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Obj_Ident), (String, 2, Obj_Desc), (String, 3, Obj_Name), (Int32, 4, Obj_Opt),
                    (String, 5, Obj_Owner))
 public:
  static constexpr quint16 ClassID = 1449;

  bool IsLocQuery() const;
  bool IsDBLocGroup() const;
  bool IsLocGroup() const;
  bool IsDBLocQueryOrGroup() const;
  bool IsMesQuery() const;
  bool IsDBMesGroup() const;
  bool IsMesGroup() const;
  bool IsDBMesQueryOrGroup() const;

  // The query object, owned by the item; nullptr when none is loaded.
  TG_Quarlo* Obj_Data() const { return FObj_Data.get(); }
  // Its object descriptor when it has one (IQuarloObjectQuery); empty otherwise.
  QString QueryObjectDescriptor() const;
  // Creates the query object when there is none and copies all values of AQuery into it.
  void InitializeQuery(TG_Quarlo* AQuery);
  // Creates the query object when there is none and loads it from the class stream; a
  // failure frees the query object (none afterwards) and is passed on.
  void LoadQueryStream(TQuarloStream& AObjStream);

  // Run-time members.
  bool Obj_Modifyed = false;
  QString Obj_EnhDesc;
  bool Obj_System = false;
  bool Obj_Config = false;
  bool Obj_Free = false;

  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_PrjDefItem() = default;

 private:
  bool DescIs(const char* AKind) const;
  void QueryNeeded();
  TQuarloPtr<TG_Quarlo> FObj_Data;
};

class TGClass_PrjDefItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PrjDefItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_PrjDefItem))
 public:
  static constexpr quint16 ClassID = 1448;

  QList<TGClass_PrjDefItem*> DefItems() const { return ItemsOf<TGClass_PrjDefItem>(this).ToList(); }
  // Ident other than -1: the first item of that identifier; -1: the first item whose
  // Obj_EnhDesc equals EnhDesc ignoring case. nullptr when none.
  TGClass_PrjDefItem* GetDefObjByIdent(qint32 Ident, const QString& EnhDesc) const;
  bool HasObjects(const QString& ObjDesc) const;
  // The first type query (identifier -1) of a location query kind whose query reads
  // ObjectTypeDesc (ignoring case); nullptr when none.
  TGClass_PrjDefItem* QUERREL_HasObjectTypeQuery(const QString& ObjectTypeDesc) const;
  // The same for measurement queries; the descriptor compares exactly.
  TGClass_PrjDefItem* QUERREL_HasInvTypeQuery(const QString& InvTypeDesc) const;

 protected:
  TGClass_PrjDefItems() = default;
};
