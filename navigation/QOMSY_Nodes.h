#pragma once
// The root of the object manager and its system side: the root node with the databases
// folder and the system folder, and one item folder per kind of system-wide configuration
// (system databases, object types, data types, dictionaries, fill patterns, symbols, system
// queries, layer queries, publications) with one node per item, plus the single nodes of the
// XML, particle-size, plug-in and paper-size configurations.
//
// The nodes read the system library's global objects at the time they are asked: captions
// and method lists follow system edit mode without rebuilding a node. The item folders build
// their children once, on their first expansion; a refresh rebuilds them.

#include <QString>
#include <memory>

#include "dictionaries/TG_DictionaryRegistration.h"
#include "navigation/DB_TREE.h"

class TGClass_Database;
class TGClass_Publication;

// The host command a finished object-type installation posts when no tree took the change.
inline constexpr quint32 HCM_ObjectTypesInstalled = 70;
// Tells the tree (through the system-tree hook) that object types were installed; without a
// tree, posts HCM_ObjectTypesInstalled to the main form.
void ObjectTypesInstalledRefresh();

// The customer switches the system nodes read, by the letter the methods' rules use.
// C is the core configuration's extended-data import switch (any of the three state
// agencies), not a switch of its own.
enum class TQOMCustomerSwitch : quint8 { A, B, E, F, G, H, C, D };
bool QOMCustomerSwitch(TQOMCustomerSwitch ALetter);

class TQOM_Quarlo : public TQOM_Elementar {
  QUARLO_CLASS(TQOM_Quarlo, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1309;
  QString GetUserClassName() override { return QStringLiteral("Quarlo"); }
  qint32 GetImageIndex() override { return 95; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;

 protected:
  TQOM_Quarlo() = default;
};

class TQOMSY_System : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_System, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1197;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 95; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // This node when it is of that class, else its direct child of that class; nullptr: none.
  TQOM_Elementar* GetSystemClass(TG_QuarloClass AClass);
  // After a change of the system library: the dictionaries, data types and object types
  // folders are rebuilt and the object types folder is selected.
  void RefreshSystemLibraryFolders();

 protected:
  TQOMSY_System() = default;
};

// An item folder: reports children before its first expansion.
class TQOMSY_ItemFolder : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_ItemFolder, TQOM_Elementar)
 public:
  bool GetTreeViewUI_NodeHasChildren() override { return true; }

 protected:
  TQOMSY_ItemFolder() = default;
  // Shows every child at once, in order.
  void ShowChildren();
};

class TQOMSY_DatabaseConfigs : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_DatabaseConfigs, TQOMSY_ItemFolder)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 564; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

 protected:
  TQOMSY_DatabaseConfigs() = default;
};

class TQOMSY_DatabaseConfig : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_DatabaseConfig, TQOM_Elementar)
 public:
  TGClass_Database* FDatabaseRef = nullptr;  // not owned: the application's database list holds it
  TGClass_Database* DatabaseLink() const { return FDatabaseRef; }
  void SetDatabaseLink(TGClass_Database* ADatabase) { FDatabaseRef = ADatabase; }

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 563; }
  void GetMethodList() override;

 protected:
  TQOMSY_DatabaseConfig() = default;
};

class TQOMSY_ObjectTypes : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_ObjectTypes, TQOMSY_ItemFolder)
 public:
  static constexpr quint16 ClassID = 1198;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 170; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

 protected:
  TQOMSY_ObjectTypes() = default;
};

class TQOMSY_ObjectType : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_ObjectType, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1199;
  QString ObjectTypeDesc;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 171; }
  void GetMethodList() override;

 protected:
  TQOMSY_ObjectType() = default;
};

class TQOMSY_DataTypes : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_DataTypes, TQOMSY_ItemFolder)
 public:
  static constexpr quint16 ClassID = 1292;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 122; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

 protected:
  TQOMSY_DataTypes() = default;
};

class TQOMSY_DataType : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_DataType, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1293;
  QString DataTypeDesc;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 111; }
  void GetMethodList() override;

 protected:
  TQOMSY_DataType() = default;
};

class TQOMSY_Dictionaries : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_Dictionaries, TQOMSY_ItemFolder)
 public:
  static constexpr quint16 ClassID = 1200;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 168; }
  // Raises an internal error for a listed dictionary without registration item; the
  // dictionaries before it stay.
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

 protected:
  TQOMSY_Dictionaries() = default;
};

class TQOMSY_Dictionary : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_Dictionary, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1291;
  // A run-time copy of the dictionary's registration; owned.
  TGClass_DictionaryRegistrationItem* RegistrationItem() const { return FRegistrationItem.get(); }
  void SetRegistrationItem(const TGClass_DictionaryRegistrationItem* AItem);

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 169; }
  void GetMethodList() override;

 protected:
  TQOMSY_Dictionary() = default;

 private:
  TQuarloPtr<TGClass_DictionaryRegistrationItem> FRegistrationItem;
};

class TQOMSY_Signs : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_Signs, TQOMSY_ItemFolder)
 public:
  // A fill-pattern table's name has at most that many characters.
  static constexpr int SignNameMax = 8;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 30; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

 protected:
  TQOMSY_Signs() = default;
};

class TQOMSY_Sign : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_Sign, TQOM_Elementar)
 public:
  QString SgnDesc;
  QString PhysFileName;

  void InitRuntime() override;
  QString GetUserClassName() override { return SgnDesc; }
  qint32 GetImageIndex() override { return 172; }
  void GetMethodList() override;

 protected:
  TQOMSY_Sign() = default;
};

class TQOMSY_Symbols : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_Symbols, TQOMSY_ItemFolder)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 32; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

 protected:
  TQOMSY_Symbols() = default;
};

class TQOMSY_Symbol : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_Symbol, TQOM_Elementar)
 public:
  QString SymDesc;
  QString PhysFileName;

  void InitRuntime() override;
  QString GetUserClassName() override { return SymDesc; }
  qint32 GetImageIndex() override { return 173; }
  void GetMethodList() override;

 protected:
  TQOMSY_Symbol() = default;
};

class TQOMSY_SystemQuery;

class TQOMSY_SystemQueries : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_SystemQueries, TQOMSY_ItemFolder)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 192; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // The query definition folder, with a trailing delimiter; empty without a configuration.
  QString GetFolderName() override;
  // A direct child of that file name (case ignored); queries in folder nodes are not searched.
  TQOMSY_SystemQuery* FindQueryByFileName(const QString& AFileName);

 protected:
  TQOMSY_SystemQueries() = default;
};

class TQOMSY_Folder : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_Folder, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1300;
  QString FolderName;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  QString GetFolderName() override;
  // Its children come with the system query folder's expansion.
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = ItemCount() > 0; }

 protected:
  TQOMSY_Folder() = default;
};

class TQOMSY_SystemQuery : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_SystemQuery, TQOM_Elementar)
 public:
  QString FileName;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 90; }
  void GetMethodList() override;

 protected:
  TQOMSY_SystemQuery() = default;
};

class TQOMSY_LayerQuery;

class TQOMSY_LayerQueries : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_LayerQueries, TQOMSY_ItemFolder)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 22; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  void BeforeRefresh() override;
  TQOMSY_LayerQuery* GetSVQueryByFileName(const QString& AFileName);

 protected:
  TQOMSY_LayerQueries() = default;
};

class TQOMSY_LayerQuery : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_LayerQuery, TQOM_Elementar)
 public:
  QString PhysFileName;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 22; }
  void GetMethodList() override;
  // True in system edit mode, else for files outside the layer queries' system folder.
  bool AllowEdit();

 protected:
  TQOMSY_LayerQuery() = default;
};

class TQOMSY_Publication;

class TQOMSY_Publications : public TQOMSY_ItemFolder {
  QUARLO_CLASS(TQOMSY_Publications, TQOMSY_ItemFolder)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 492; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // Reads the global publication list again from the configuration.
  void BeforeRefresh() override;
  TQOMSY_Publication* AddPublication(TGClass_Publication* Publication);

 protected:
  TQOMSY_Publications() = default;
};

class TQOMSY_Publication : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_Publication, TQOM_Elementar)
 public:
  TGClass_Publication* PPublication = nullptr;  // not owned: the global publication list holds it

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 492; }
  void GetMethodList() override;

 protected:
  TQOMSY_Publication() = default;
};

// The single configuration nodes (no children).
class TQOMSY_XMLConfiguration : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_XMLConfiguration, TQOM_Elementar)
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 263; }
  void GetMethodList() override;

 protected:
  TQOMSY_XMLConfiguration() = default;
};

class TQOMSY_GrainConfiguration : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_GrainConfiguration, TQOM_Elementar)
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 323; }
  void GetMethodList() override;

 protected:
  TQOMSY_GrainConfiguration() = default;
};

class TQOMSY_PluginConfig : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_PluginConfig, TQOM_Elementar)
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 341; }
  void GetMethodList() override;

 protected:
  TQOMSY_PluginConfig() = default;
};

class TQOMSY_PaperSizes : public TQOM_Elementar {
  QUARLO_CLASS(TQOMSY_PaperSizes, TQOM_Elementar)
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 443; }
  void GetMethodList() override;

 protected:
  TQOMSY_PaperSizes() = default;
};
