/*
 * Declares a persistent object model in which an owner holds two parallel children, a flat list of
 * document items and a tree of folders and documents. A document node carries only its item's
 * number, as the text of its name, so the item has to be found by that number. Collections of
 * owners and of link rows sit beside this pair. Values named in QUARLO_PROPERTIES are the numbered
 * properties of a class; the plain members next to them are separate run-time state that the
 * property list does not cover.
 */
#pragma once
// The folder tree of one owner's documents (TGClass_DocumentStructure of
// TGClass_DocumentStructureNode objects), the documents of one owner with their tree
// (TGClass_DocumentsOfObject) and a cache of several owners (TGClass_DocumentsOfObjects),
// the rows of the document-link table (TGClass_DocumentLink(s)) and the identifier changes
// of a copy (TGClass_DocumentLinksChangeInfo).
//
// Node types are stored as a byte (TADC_TreeEntryType: 0 unknown, 1 folder, 2 document,
// 3 database, 4 project, 5 location, 6 measuring point). Auto-link folders (folders of the
// default tree tied to a physical folder) exist only at run time and are never stored.

#include <QHash>
#include <QString>
#include <QStringList>

#include "base/Codes.h"
#include "base/StringList.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_DocumentItem.h"

// The source decides what a node permits. While GetIsReadOnly is false, all three kinds accept new
// documents. User has no further limit, UserWithAutoLink takes them for the physical folder only,
// and AutoLink does the same but also refuses changes to its documents.
enum TADC_StructureNodeSourceType : quint8 { AdcNode_User = 0, AdcNode_AutoLink = 1, AdcNode_UserWithAutoLink = 2 };

// Declared ahead because the node names its collection, the structure and the owner, which are all
// defined after it.
class TGClass_DocumentStructure;
class TGClass_DocumentsOfObject;
class TGClass_DocumentStructureNodes;

// One entry of the tree, folder and document alike; NodeTypeValue tells them apart. NodeName is a
// folder's name, but for a document it is the decimal number of its item, so renaming a document
// node would cut it off from that item.
class TGClass_DocumentStructureNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentStructureNode, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(Byte), 1, NodeTypeValue, AdcTet_Unknown), (String, 2, NodeName),
                    (Child, 3, ChildNodes, TGClass_DocumentStructureNodes))
 public:
  static constexpr quint16 ClassID = 944;
  void AssignRuntime(TG_Quarlo* Source) override;
  // Gives the stored name as it is: a document node set to number 57 answers "57", not a title.
  QString GetUserClassName() override { return NodeName(); }
  qint32 GetImageIndex() override { return GetClassImageIndex(); }

  // Slot 1 is NodeTypeValue. The index here and in the setter must stay equal to the number in
  // QUARLO_PROPERTIES. A node that was never given a type reads as AdcTet_Unknown.
  TADC_TreeEntryType GetNodeType() const { return TADC_TreeEntryType(GetPVByte(1)); }
  void SetNodeType(TADC_TreeEntryType v) { SetPVByte(1, v); }
  TGClass_DocumentStructureNodes* GetChildNodes() const { return ChildNodes(); }
  QList<TGClass_DocumentStructureNode*> Children() const;
  TGClass_DocumentStructureNode* AddChild(TADC_TreeEntryType AType, const QString& AName);

  // Neither this nor PhysicalFolder is in the property list, so code that handles a node through
  // its properties alone does not see them. A new node counts as a user node until this is set.
  TADC_StructureNodeSourceType NodeSourceType = AdcNode_User;
  QString PhysicalFolder;

  qint32 GetDocumentID() const;
  // Overwrites NodeName: SetDocumentID(57) leaves "57" there, so calling it on a folder would lose
  // the folder's name. The node type is not touched and has to be set separately.
  void SetDocumentID(qint32 Value) { SetNodeName(QString::number(Value)); }
  QString GetDocumentName() const;
  TGClass_DocumentsOfObject* GetDocumentsOfObject() const;
  TGClass_DocumentStructure* GetStructure() const;
  TGClass_DocumentItem* FindDocument(qint32 aadc_id) const;
  TGClass_DocumentItem* GetDocumentItem() const;
  TGClass_DocumentStructureNode* GetFolder();
  TGClass_DocumentStructureNode* ParentNode() const;
  bool GetIsReadOnly() const;
  bool GetFolderStructureReadOnly() const;
  bool GetCanModifyFolder() const;
  // Tests the read-only state alone, so an auto-link folder can pass too. Ask
  // GetAddDocumentToPhysicalFolderOnly as well to learn where the document has to go.
  bool GetCanAddDocumentToFolder() const { return !GetIsReadOnly(); }
  bool GetAddDocumentToPhysicalFolderOnly() const {
    return NodeSourceType == AdcNode_AutoLink || NodeSourceType == AdcNode_UserWithAutoLink;
  }
  bool GetCanModifyDocument() const { return !GetIsReadOnly() && NodeSourceType != AdcNode_AutoLink; }
  // Shares its answer with GetFolderDocumentsList by passing no list, so that method must accept
  // nullptr and still return the right result.
  bool GetFolderContainsDocuments() const { return GetFolderDocumentsList(nullptr, false); }
  bool GetFolderDocumentsList(QStringList* List, bool GraphicsOnly) const;
  TGClass_DocumentStructureNode* FindChildFolder(const QString& FolderName) const;
  QString FullFolderName() const;
  // Both arguments are non-const references: the caller's own file list can come back changed, so
  // pass a copy where the full list is still needed.
  bool RemoveExistingFileLinks(QStringList& AFileNamesList, QString& ARemovedNames) const;
  void RemoveAutoLinkNodes();
  qint32 GetClassImageIndex() const;

 protected:
  TGClass_DocumentStructureNode() = default;
};

// The children of one node, held by it as property 3. Its items are nodes that can hold such a
// collection again, which makes the tree recursive.
class TGClass_DocumentStructureNodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentStructureNodes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DocumentStructureNode))
 public:
  static constexpr quint16 ClassID = 945;
  TGClass_DocumentItem* FindDocumentByFileName(const QString& AFileName) const;

 protected:
  TGClass_DocumentStructureNodes() = default;
};

// Holds the tree through the single RootNode property. It is the one class here that also
// implements the stream interface, so reading a stored tree passes through its own override.
class TGClass_DocumentStructure : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DocumentStructure, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, RootNode, TGClass_DocumentStructureNode))
 public:
  static constexpr quint16 ClassID = 946;
  void AfterInitClass() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;

  TGClass_DocumentStructureNode* GetRootNode() const { return RootNode(); }
  TGClass_DocumentStructureNode* AddDocument(TGClass_DocumentStructureNode* ParentNode, qint32 adcid);
  TGClass_DocumentStructureNode* AddFolder(TGClass_DocumentStructureNode* ParentNode, const QString& FolderName);
  TGClass_DocumentStructureNode* AddPath(const QString& PathName, TADC_TreeEntryType LinkType,
                                         const TADCAliasNames* AliasNames, TADC_StructureNodeSourceType NodeSourceType,
                                         const QString* AConfigPhysicalPath);
  void CreateFolderList(TGClass_DocumentStructureNode* Node, TStringList& List) const;
  QString GetFullFolderName(const TGClass_DocumentStructureNode* Node) const;
  QString GetADCFinderID(const TGClass_DocumentStructureNode* Node) const;
  void GetChildDocuments(TGClass_DocumentStructureNode* ParentNode, QList<qint32>& DocumentItemsIDs) const;
  TGClass_DocumentStructureNode* FindDocument(qint32 adcid) const;
  TGClass_DocumentStructureNode* FindFolder(const QString& FolderName) const;
  bool GetFolderDocuments(const QString& SearchFolder, TGClass_DocumentItems* ADocumentItems,
                          bool WildCardSupport) const;
  void SortChilds(TGClass_DocumentStructureNode* ParentNode);
  void SortStructure();

  // Run-time flags outside the property list. A fresh structure starts as new, with neither the
  // tree nor a name marked as changed.
  bool NewDocTree = true;
  bool DocTreeChanged = false;
  bool DocNameChanged = false;

 protected:
  TGClass_DocumentStructure() = default;

 private:
  TQuarloPtr<TG_Quarlo> FSaveRootNode;
};

// Joins the items and the tree of one owner. The two refer to each other by document number only,
// so removing or renumbering an item needs the matching change in the tree, or the node's number
// finds no item.
class TGClass_DocumentsOfObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentsOfObject, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DocumentItems, TGClass_DocumentItems),
                    (Child, 2, DocumentStructure, TGClass_DocumentStructure))
 public:
  TGClass_DocumentItems* GetDocumentItems() const { return DocumentItems(); }
  TGClass_DocumentStructure* GetDocumentStructure() const { return DocumentStructure(); }
  QList<TGClass_DocumentItem*> Items() const;

  // This and the members down to RootImageIndex are plain state, not properties. A new object
  // starts without a link type and with both read-only flags off.
  TADC_TreeEntryType LinkType = AdcTet_Unknown;
  QString PRJID;
  QString INVID;
  bool DocumentsReadOnly = false;
  bool FolderStructureReadOnly = false;
  bool AllowEditAutoDocuments = false;
  // Untyped, so whoever reads it must cast back to exactly the type that was stored; the compiler
  // cannot check it.
  void* TreeNode = nullptr;
  TG_Quarlo* DocOwner = nullptr;
  qint32 RootImageIndex = 0;

  // The first item with the identifier, or nullptr.
  TGClass_DocumentItem* FindADCObjectByID(qint32 AnID) const;
  // While a scope is open, FindADCObjectByID answers from a table of the items built once
  // (a tree of n documents is sorted and shown in n look-ups). The items must not be added,
  // removed or renumbered while it is open: scopes cover sorting and showing only. Scopes
  // nest; a scope over no owner does nothing.
  class TLookUpScope {
   public:
    // Can take a const owner because the look-up table and the scope count are mutable.
    explicit TLookUpScope(const TGClass_DocumentsOfObject* AOwner);
    ~TLookUpScope();
    // A copy would run the destructor twice for one counted opening and upset the nesting.
    TLookUpScope(const TLookUpScope&) = delete;
    TLookUpScope& operator=(const TLookUpScope&) = delete;

   private:
    // Not owned: the owner has to outlive the scope. It is nullptr for a scope over no owner.
    const TGClass_DocumentsOfObject* FOwner;
  };
  TGClass_DocumentItem* FindFirstDokumentByName(const QString& AnName) const;
  TGClass_DocumentStructureNode* FindDocumentNode(qint32 adcid) const;
  QString GetFullDocumentPath(qint32 adcid) const;
  TGClass_DocumentStructureNode* AddFullDocumentPath(const QString& DocumentPath);
  bool HasDocumentFullPath(const QString& AFullPathDocument) const;
  bool HasDocument(const QString& SourceADCPath, const TGClass_DocumentItem& SourceADCObject,
                   qint32& DestinationADC_ID, bool& DocumentIsUpdated, bool AddRootPath) const;
  qint32 GetLOCID() const;
  void ChangeADCLink(const QString& NewPrjID, qint32 NewLocID);
  void DeleteADCObject(TGClass_DocumentItem* ADCObj);
  void CheckDocumentStructure(const TADCAliasNames* AliasNames, const TStringList* DefaultTree);
  // The root image index by link type (database 25, project 99, location 232/231,
  // measuring point 245/244, else 0).
  void SetRootImageIndex();

 protected:
  TGClass_DocumentsOfObject() = default;

 private:
  // Holds bare pointers to the items. An item deleted while a scope is open would leave a dangling
  // entry, hence the ban on changing the items meanwhile.
  mutable QHash<qint32, TGClass_DocumentItem*> FByID;
  // A count and not a flag, because closing an inner scope must leave the table in use for the
  // outer one.
  mutable int FLookUpScopes = 0;
};

// Entries are looked up by prjid and invid together, a single item by its number alone across the
// owners.
class TGClass_DocumentsOfObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentsOfObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DocumentsOfObject))
 public:
  QList<TGClass_DocumentsOfObject*> Entries() const;
  TGClass_DocumentsOfObject* FindADCObjects(const QString& prjid, const QString& invid) const;
  TGClass_DocumentItem* FindADCObject(qint32 adc_id) const;
  TGClass_DocumentsOfObject* AddDocumentsOfObject(const QString& prjid, const QString& invid);
  TGClass_DocumentsOfObject* AddDistinctADCObjects(const QString& prjid, const QString& invid);
  void CacheADCData(const TGClass_DocumentItem& ADCObject);
  // Returns nothing, so a caller can learn of a hit only from what has changed in ADCObject.
  void FindCachedADCDATA(TGClass_DocumentItem& ADCObject) const;
  TGClass_DocumentsOfObject* FindDestinationADCObjects(const QString& sprjid, const QString& sinvid,
                                                       const QString& dprjid, qint32 DLocID) const;

 protected:
  TGClass_DocumentsOfObjects() = default;
};

class TGClass_DocumentLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentLink, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ADC_ID), (String, 2, ADC_PRJID), (String, 3, ADC_INVID), (String, 4, ADC_NAME),
                    (Bool, 5, ADC_READONLY))
 public:
  qint32 GetObjectID() const;
  // Worked out from ADC_INVID on each call and not stored, so it cannot disagree with the
  // identifier.
  QString GetINVType() const { return RecordIdCodePart(ADC_INVID()); }

 protected:
  TGClass_DocumentLink() = default;
};

class TGClass_DocumentLinks : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentLinks, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DocumentLink))
 public:
  QList<TGClass_DocumentLink*> Links() const;
  TGClass_DocumentLink* FindLink(qint32 aadc_id) const;
  // The constructor is protected, so links are made through the collection; the caller fills in
  // the fields afterwards.
  TGClass_DocumentLink* AddLink() { return AddItemOf<TGClass_DocumentLink>(this); }

 protected:
  TGClass_DocumentLinks() = default;
};

// ADCIDMap is a string list, unlike the integer object numbers beside it, so identifiers have to
// be written into it and read from it as text.
class TGClass_DocumentLinksChangeInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentLinksChangeInfo, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DstDatabasename), (String, 2, SrcProjectID), (String, 3, DstProjectID),
                    (Int32, 4, SrcObjectID), (Int32, 5, DstObjectID), (Child, 6, ADCIDMap, TGClass_StringList))
 public:
  static constexpr quint16 ClassID = 821;
  TGClass_StringList* GetADCIDMap() const { return ADCIDMap(); }

 protected:
  TGClass_DocumentLinksChangeInfo() = default;
};
