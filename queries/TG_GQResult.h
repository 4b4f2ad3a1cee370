#pragma once
// The result of a query: result objects (locations or measuring points named by their
// 16-character object identifier: project id 1-6, location number 7-10 with leading zeros,
// investigation-type code 11-13, measuring-point number 14-16, "000" for a location) and
// the projects they belong to.

#include <QHash>
#include <QString>
#include <vector>

#include "base/Codes.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQSingleQuery.h"

class TGClass_GQResultObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQResultObject, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ObjectType, TGQResultObjectType, tmofot_location),
                    (String, 2, ObjectIdent),
                    (String, 3, VisName))
 public:
  static constexpr quint16 ClassID = 322;

  QString ExtendedInfo;
  bool KeepSequence = false;
  // The name of the single query whose run added this object (run-time; empty for objects
  // added otherwise). The object stays owned by its list; the single query is looked up by
  // name, so a removed single query leaves no dangling link.
  QString SourceQueryName;

  QString INVID() const { return ObjectIdent(); }
  QString PRJID() const { return InvidProjectID(ObjectIdent()); }
  // The object number after the project id (positions 7 to 10 where the id has six
  // characters) as an integer; a conversion error when they are no number.
  qint32 LocationID() const;
  // The same number read from an object identifier in hand.
  static qint32 LocationIDOf(const QString& AIdent);
  QString SVObjectID() const { return InvidObjectPart(ObjectIdent()); }
  QString INVTYPE() const { return RecordIdCodePart(ObjectIdent()); }
  bool FullLocationIDCalulated() const { return INVTYPE() != QLatin1String("???"); }

  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override { return VisName(); }
  qint32 GetImageIndex() override { return ObjectType() == tmofot_mespoint ? 98 : 97; }
  TVariant GetSortValue() override { return TVariant(VisName()); }

 protected:
  TGClass_GQResultObject() = default;
};

// The objects of a result in order. A list whose objects are made on ask
// (SetObjectsOnAsk) keeps the rows its run adds (AddLocationRow, AddMesPointRow) as rows
// after its item list: the identifier and label of each stand in the row (IdentAt,
// LabelAt), and Object makes a row's object on the first ask (the same object each time
// after, owned by the list, the values an added object has). The rows become objects of
// the item list, in their order, when anything reads the list as a collection: the
// result's Objects(), MakeAllObjects, a store of the list. Count, Object, the look-ups
// and Append see rows and objects alike.
class TGClass_GQResultObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQResultObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQResultObject))
 public:
  static constexpr quint16 ClassID = 323;

  int Count() const { return int(ItemCount()) + int(FRows.size()); }
  TGClass_GQResultObject* Object(int Index) const;
  // The identifier, label and kind of the object at Index (0..Count-1), from its row while
  // it has one (its object's, once made: a caller may have changed it), else its object's.
  QString IdentAt(int Index) const;
  QString LabelAt(int Index) const;
  TGQResultObjectType TypeAt(int Index) const;
  // Whether the next runs add rows (objects made on ask) instead of objects; run-time.
  void SetObjectsOnAsk(bool AOnAsk) { FObjectsOnAsk = AOnAsk; }
  bool ObjectsOnAsk() const { return FObjectsOnAsk; }
  // What a run adds: a row where objects are made on ask, else an object as
  // AddLocationObject/AddMesPointObject with its SourceQueryName.
  void AddLocationRow(const QString& PRJID, qint32 LOCID, QString VisName, const QString& SourceQueryName);
  void AddMesPointRow(QString AINVID, QString VisName, const QString& SourceQueryName);
  // Every row made an object of the item list, in order.
  void MakeAllObjects() const;
  bool HasRows() const { return !FRows.empty(); }
  void TGStore(TSWriter& Writer) override;
  // A copy, a compare and the XML form see the rows as objects: the rows become objects
  // first (a copy made from a list with rows takes them as objects after its items).
  void AssignRuntime(TG_Quarlo* Source) override;
  void Compare_BeforeCompare() override;
  TGXMLNode* TGStoreXML(TGXMLNode* ParentNode) override;
  TGClass_GQResultObject* FindObject(TGQResultObjectType ObjectType, const QString& ObjectID) const;
  TGClass_GQResultObject* FindLocationObject(const QString& PRJID, qint32 LOCID) const;
  TGClass_GQResultObject* FindMesPointObject(const QString& INVID) const {
    return FindObject(tmofot_mespoint, INVID);
  }
  TGClass_GQResultObject* AddLocationObject(const QString& PRJID, qint32 LOCID, const QString& VisName);
  TGClass_GQResultObject* AddLocationObject(const QString& AINVID, const QString& VisName);
  TGClass_GQResultObject* AddMesPointObject(const QString& AINVID, const QString& VisName);
  bool UseThisProject(const QString& PRJID) const;
  bool OnlyLocations() const;
  bool OnlyMesPoints() const;
  void GetObjectIDs(TStrings& Items) const;
  void GetObjectIDs(TStrings& Items, TStrings* DictionaryNames, const QString& InvType) const;
  void GetObjectIDsDictionary(TStrings& DictionaryNames) const;
  void GetObjectINVTypes(TStrings& InvTypesList) const;
  void ResetKeepSequence();
  void RemoveUnkeepedSequenceObjects();
  // Tells the index that objects were removed, moved or changed outside Append.
  void IndexChanged() const { FIndexedCount = -1; }
  // Empties the list for the next run: its objects are kept aside and the next objects
  // added take them (run-time members reset, the three properties set) instead of new ones;
  // the ones the run after that did not take are freed then, or with this list.
  void ClearForReuse();

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  ~TGClass_GQResultObjects() override;

 protected:
  TGClass_GQResultObjects() = default;

 private:
  TGClass_GQResultObject* Append(TGQResultObjectType AType, const QString& AINVID, const QString& AVisName);
  // Objects are found through a hash index beside the ordered list: key (type and location
  // part, or the whole measuring-point identifier) to position. Append keeps it; any other
  // change of the list is noticed at the next look-up (count or position no longer match)
  // and the index is built again.
  TGClass_GQResultObject* FindIndexed(TGQResultObjectType AType, QStringView AIdent) const;
  TGClass_GQResultObject* FindObjectLinear(TGQResultObjectType ObjectType, const QString& ObjectID) const;
  void RebuildIndex() const;
  mutable QHash<QString, int> FIndex;
  mutable int FIndexedCount = -1;
  // Owned, not in the list (ClearForReuse); taken from the back.
  mutable std::vector<TG_Object*> FSpares;
  void FreeSpares() noexcept;
  // A row of a run: the object's values (its single query's name one of FRowSources);
  // Made, once asked for (owned, not in the item list until MakeAllObjects).
  struct TRow {
    QString Ident;
    QString Label;
    TGClass_GQResultObject* Made = nullptr;
    quint32 Source = 0;
    TGQResultObjectType Type = tmofot_location;
  };
  mutable std::vector<TRow> FRows;
  std::vector<QString> FRowSources;
  bool FObjectsOnAsk = false;
  // The object of a row at Position, as Append makes one (a spare first).
  TGClass_GQResultObject* MakeRowObject(TRow& ARow, int Position) const;
  void AddRow(TGQResultObjectType AType, QString&& AINVID, QString&& AVisName, const QString& ASource);
  void NoteAdded(TGQResultObjectType AType, const QString& AINVID);
  void FreeRows() noexcept;
};

class TGClass_GQResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQResult, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(Child), 1, Objects, TGClass_GQResultObjects),
                    (Child, 2, Projects, TGClass_ProjectList))
 public:
  static constexpr quint16 ClassID = 324;

  // The result objects as a collection: rows not yet objects are made objects first.
  TGClass_GQResultObjects* Objects() const;
  // The same list as it stands (rows kept): for a run that adds to it and for readers that
  // take only Count, Object, IdentAt, LabelAt and the look-ups.
  TGClass_GQResultObjects* ObjectRows() const { return ChildAs<TGClass_GQResultObjects>(this, 1); }

  int CheckAddProject(TGClass_ProjectParams* PrjParams);
  void Clear();
  void DeleteUnUsedProjects();

 protected:
  TGClass_GQResult() = default;
};

// The object identifier of a location: project id, the number with four digits, "???000".
QString LocationObjectID(const QString& PRJID, qint32 LOCID);
