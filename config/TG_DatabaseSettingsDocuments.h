#pragma once
// The document rules of one project database: where documents may hang, which document
// types may be stored and how, and the default folder trees; read from the database's
// settings ini file. Also the path aliases of a database's documents and the record that
// carries a graphic into the document store.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "legacy/Quarlo.LegacyDocumentTreeTypes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "platform/DateTime.h"

class TCustomIniFile;
class TStringList;

enum TADCZipOption : quint8 { zo_Userdefined = 0, zo_compressedOnly = 1, zo_uncompressedOnly = 2 };
enum TADCObjectNode : quint8 {
  adcn_Unknown = 0,
  adcn_DataBase = 1,
  adcn_Project = 2,
  adcn_Location = 3,
  adcn_Measurementpoint = 4
};
using TADCObjectNodes = quint8;  // bit n for the node kind with ordinal n
// TADC_TreeEntryType: legacy/Quarlo.LegacyDocumentTreeTypes.h (the same stored bytes).

// The rules of one document type.
class IQuarloDatabaseSettingsDocType {
 public:
  static constexpr const char* IID = "{6F1C2B7E-3A54-4B8E-9D2A-5C1E0F7A9B31}";
  virtual ~IQuarloDatabaseSettingsDocType() = default;
  virtual bool CanAdd() const = 0;
  virtual bool GetAllowEdit() const = 0;
  virtual void SetAllowEdit(bool Value) = 0;
  virtual TADCZipOption GetZipType() const = 0;
  virtual void SetZipType(TADCZipOption Value) = 0;
};

class TGClass_DatabaseSettingsDocType : public TG_Quarlo, public IQuarloDatabaseSettingsDocType {
  QUARLO_CLASS(TGClass_DatabaseSettingsDocType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DocExtension),
                    (Plain(Byte), 2, Prop2, zo_Userdefined),
                    (String, 3, PossibleDescriptors),
                    (Bool, 4, AllowStoreDB, true),
                    (Bool, 5, AllowStoreLink, true),
                    (Plain(Bool), 6, Prop6, true),
                    (Word32, 7, MaxDBSize, 2048))
 public:
  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override { return DocExtension(); }
  qint32 GetImageIndex() override { return 203; }

  TADCZipOption GetZipType() const override { return TADCZipOption(GetPVByte(2)); }
  void SetZipType(TADCZipOption v) override { SetPVByte(2, v); }
  bool GetAllowEdit() const override { return GetPVBoolean(6); }
  void SetAllowEdit(bool v) override { SetPVBoolean(6, v); }
  bool CanAdd() const override { return AllowStoreDB() || AllowStoreLink(); }
  bool GetFavouredLink() const { return FFavouredLink; }
  void SetFavouredLink(bool v) { FFavouredLink = v; }

 protected:
  TGClass_DatabaseSettingsDocType() = default;

 private:
  bool FFavouredLink = false;
};

class TGClass_DatabaseSettingsDocTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseSettingsDocTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DatabaseSettingsDocType, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 37; }
  QList<TGClass_DatabaseSettingsDocType*> DocTypes() const;

 protected:
  TGClass_DatabaseSettingsDocTypes() = default;
};

class TGClass_DatabaseSettingsDocuments : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseSettingsDocuments, TG_Quarlo)
  QUARLO_PROPERTIES((GetOnly(Bool), 1, Enabled, true),
                    (GetOnly(Bool), 2, QOMHideEmptyAutoFolders),
                    (GetOnly(Bool), 3, FolderStructureReadOnly),
                    (GetOnly(Bool), 4, AllowOnDatabase, true),
                    (GetOnly(Bool), 5, AllowOnProject, true),
                    (GetOnly(Bool), 6, AllowOnLocation, true),
                    (GetOnly(Bool), 7, AllowOnMeasurementpoint, true),
                    (Plain(String), 8, CompatibilityConfigs),
                    (Child, 9, GetDatabaseSettingsDocTypes, TGClass_DatabaseSettingsDocTypes),
                    (GetOnly(Bool), 10, RegisteredDocTypesOnly),
                    (GetOnly(Bool), 11, AllowURL, true),
                    (GetOnly(Bool), 12, AllowLinks, true),
                    (GetOnly(Bool), 13, AllowNULL, true))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 157; }

  bool AllowEditAutoDocuments = false;

  void ReadFromConfigFile(const TCustomIniFile& AIniFile);
  // The default folder tree of a node kind; nullptr for other entry types and for a tree
  // whose section was absent.
  TStringList* GetDefTree(TADC_TreeEntryType LinkType) const;
  TADCObjectNodes GetObjectNodes() const;
  IQuarloDatabaseSettingsDocType* GetDocTypeIntf(const QString& ADocTypeDesc) const;

 protected:
  TGClass_DatabaseSettingsDocuments();
  ~TGClass_DatabaseSettingsDocuments() override;

 private:
  std::unique_ptr<TStringList> FDefTreeDataBase, FDefTreeProject, FDefTreeLocation, FDefTreeMPoint;
};

// One path alias of a database's documents.
class TADCAliasName {
 public:
  QString Alias;
  QString Param;
  QString RemoveFolders;
  QString RemoveFoldersD;
  QString RemoveFoldersP;
  QString RemoveFoldersO;
  QString RemoveFoldersM;
};

class TADCAliasNames {
 public:
  TADCAliasName* Add();
  int Count() const { return int(FItems.size()); }
  TADCAliasName* Items(int i) const { return FItems[size_t(i)].get(); }
  // The first entry whose alias equals AnAlias without regard to case; nullptr when none.
  TADCAliasName* GetAlias(const QString& AnAlias) const;
  bool HasAlias(const QString& AnAlias) const { return GetAlias(AnAlias) != nullptr; }
  // Every alias of every entry, in list order, replaced (any case) by its folder.
  QString GetPhysicalFileName(const QString& AAliasedName) const;

 private:
  std::vector<std::unique_ptr<TADCAliasName>> FItems;
};

enum TGRFADCAddType : quint8 {
  grfad_unknown,
  grfad_layout,
  grfad_grafik,
  grfad_layoutlist,
  grfad_dblayout,
  grfad_dbgrafik,
  grfad_dblayoutlist,
  grfad_AssistentRunning
};

// Carries one graphic into the document store; owns the graphic.
class TADCAddGraphic {
 public:
  TADCAddGraphic();
  TGRFADCAddType AddType = grfad_unknown;
  TQuarloPtr<TG_Quarlo> GraphicData;
  TDateTime ADCStoreDate = 0;
  bool MustSaveIfLink = false;
  bool WasNewGraphic = false;
};
