#pragma once
// The dictionary registration: the process-wide list of the code dictionaries of the system
// library ("DICREG.SYS"), with the dictionaries loaded into memory. Every dictionary is
// asked for by its descriptor; a file dictionary is loaded on its first request from its
// file descriptor + ".QSD" in the system library folder (class XML when the item says so,
// else class stream), never at start-up.
//
// Safety rules:
// - a descriptor reaches a file name only when it is 1 to 8 of A-Z a-z 0-9 _ $ %
//   (IsValidDictionaryFileDescriptor) and the file resolved in the system library folder
//   stays inside it; anything else loads nothing;
// - "DICREG.SYS" and dictionary files are written to a temporary file and renamed into
//   place, so a failed write leaves the old file;
// - deleting an item writes the registration first and removes the dictionary file only
//   after that succeeded;
// - the EPSG check of a dictionary is skipped when the GIS layer knows no code at all, and
//   its question goes through the dialog service (headless: "No").
//
// The environment is reached through hooks (set at start-up, reset by the tests): the system
// library folder, the EPSG questions of the object-type definitions and of the GIS layer,
// and the loading of the sign and symbol libraries a dictionary needs.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"

class TStringList;

// Message numbers of the registration.
inline constexpr quint16 QX_DicRegDictionaryNotLoaded = 1745;  // %s (descriptor)
inline constexpr quint16 QX_DicRegDictionaryNotSaved = 1868;   // %s (display name)
inline constexpr quint16 QX_DicRegItemCannotBeDeleted = 2059;
inline constexpr quint16 QX_DicRegBadDescriptor = 30342;       // %s (descriptor)

// Source kinds of DetectDictionaries (a bit set).
inline constexpr quint32 DictionarySourceStream = 1;
inline constexpr quint32 DictionarySourceDatabase = 2;
inline constexpr quint32 DictionarySourceXML = 4;

// ---------------------------------------------------------------------------------------
// Further options of a database dictionary. Child 1 (the row condition) belongs to the query
// layer, which is not built here: a stored one is kept as it was read.
class TGClass_DRI_DBOption : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DRI_DBOption, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 2, VisibleCondition),
                        (String, 3, ReloadTableStructureName))
 public:
  void InitProperties() override;

 protected:
  TGClass_DRI_DBOption() = default;
};

// The link to further information on a code, kept in the local part of an item.
class TGClass_DRIL_LinkInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DRIL_LinkInfo, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LinkInfoBaseURL),
                    (Bool, 2, UseLinkInfo, false))
 public:
  // LinkInfoBaseURL + "DictionaryItemInfo?Dictionary=" + ADicDesc + "&Code=" + ACode, the
  // two values percent-encoded as query values (a blank becomes "%20").
  QString GetURL(const QString& ADicDesc, const QString& ACode) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  void InitHelp() override { SetHelpClassID(11315); }

 protected:
  TGClass_DRIL_LinkInfo() = default;
};

// The local part of a registration item: read from its own file beside the registration
// (descriptor + ".dril" in the system library folder), never written by the system.
class TGClass_DictionaryRegistrationItemLocal : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DictionaryRegistrationItemLocal, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DRIL_LinkInfo, TGClass_DRIL_LinkInfo))
 public:
  // The item's display names for the user interface (run time, not stored).
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const { return FDisplayName_LocalizeStrings.get(); }

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }
  void InitHelp() override { SetHelpClassID(11310); }

 protected:
  TGClass_DictionaryRegistrationItemLocal() = default;

 private:
  TQuarloPtr<TGClass_LocalizeStrings> FDisplayName_LocalizeStrings;
};

// One registered dictionary.
class TGClass_DictionaryRegistrationItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryRegistrationItem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayName),
                    (Word32, 3, Options),
                    (Word16, 4, DefaultStandard),
                    (String, 5, Delimiters),
                    (Bool, 6, IsDatabaseDictionary, false),
                    (String, 7, DatabaseSource),
                    (String, 8, DatabaseFieldCode),
                    (String, 9, DatabaseFieldLong),
                    (String, 10, DatabaseFieldNorm),
                    (Child, 11, DisplayName_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 12, DRI_DBOption, TGClass_DRI_DBOption))
 public:
  bool OptionBit(int Bit) const { return (Options() >> Bit) & 1u; }
  quint8 DRI_DictionaryType() const { return quint8(Options() & 7u); }
  bool AllowCodeChange() const { return !OptionBit(3); }
  bool IsSEP3() const { return OptionBit(4); }
  bool IsKA4() const { return OptionBit(10); }
  bool ClassXMLFormat() const { return OptionBit(11); }
  bool UniqueCodeInput() const { return OptionBit(12); }
  // The name in the user-interface language when names are localised, else the plain name.
  QString DisplayNameCLDefault() const;
  // The name in the data-input language, falling back to DisplayNameCLDefault.
  QString DisplayNameIPLocalized() const;
  bool Dic_UGLDict() const { return !Dic_UGLConfigDescriptor.isEmpty(); }
  // Loads the local part from the system library folder's Descriptor + ".dril" when that
  // file exists (a missing one is no error; a damaged one raises the class-stream error),
  // then gives its run-time name list the item's names. A descriptor that cannot name a
  // file (IsValidDictionaryFileDescriptor) or a file outside the folder reads nothing.
  void AddDRIL();
  TGClass_DictionaryRegistrationItemLocal* DictionaryRegistrationItemLocal() const {
    return FDictionaryRegistrationItemLocal.get();
  }

  // Run-time members (not stored).
  bool Dic_DatabaseSuccLoad = false;
  QString Dic_DatabaseLoadError;
  QString Dic_DatabaseName;
  QString Dic_UGLConfigDescriptor;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void AfterTGLoad() override;
  QString GetUserClassName() override { return DisplayNameCLDefault(); }
  qint32 GetImageIndex() override { return 169; }
  qint32 GetLanguageID() override { return DefaultStandard(); }
  QString GetClassKey() override { return Descriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  TVariant GetSortValue() override;

 protected:
  TGClass_DictionaryRegistrationItem() = default;

 private:
  TQuarloPtr<TGClass_DictionaryRegistrationItemLocal> FDictionaryRegistrationItemLocal;
};

class TGClass_DictionaryRegistrationItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryRegistrationItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryRegistrationItem))
 public:
  TGClass_DictionaryRegistrationItem* Item(int Index) const;
  int ItemsCount() const { return Count(); }

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 168; }
  // Passed to the owning registration when there is one; allowed otherwise.
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;

 protected:
  TGClass_DictionaryRegistrationItems() = default;
};

// The loaded dictionaries (owned).
class TGClass_LoadedDictionaries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LoadedDictionaries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Dictionary))
 public:
  TGClass_Dictionary* Dictionary(int Index) const;

 protected:
  TGClass_LoadedDictionaries() = default;
};

// ---------------------------------------------------------------------------------------
class TGClass_DictionaryRegistration : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DictionaryRegistration, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, RegistrationItems, TGClass_DictionaryRegistrationItems))
 public:
  // Whether the measurement description uses the dictionary of an item (set by the
  // measurement layer; unset: no dictionary is used).
  std::function<bool(TGClass_DictionaryRegistrationItem*)> OnGLOBAL_MeasurementDescription_DictionaryUsed;

  TGClass_DictionaryRegistrationItems* GetRegistrationItems() const { return RegistrationItems(); }
  TGClass_LoadedDictionaries* LoadedDictionaries() const { return FLoadedDictionaries.get(); }
  // A new, empty loaded dictionary described as the item says (descriptor, display name,
  // options, default standard, delimiters), for a fill from outside (a table, a database).
  TGClass_Dictionary* AddLoadedDictionaryFor(const TGClass_DictionaryRegistrationItem& AItem);

  // --- registration items
  TGClass_DictionaryRegistrationItem* GetRegistrationItemByDescriptor(const QString& Descriptor) const;
  bool HasRegistrationItem(const QString& Descriptor) const {
    return GetRegistrationItemByDescriptor(Descriptor) != nullptr;
  }
  TGClass_DictionaryRegistrationItem* GetRegistrationItemByDisplayName(const QString& DisplayName) const;
  TGClass_DictionaryRegistrationItem* AddRegistrationItem(const QString& Descriptor, const QString& DisplayName,
                                                          const QString& Delimiters, quint32 Options,
                                                          quint16 AClassLanguage,
                                                          const QString& UGLConfigDescriptor = QString());
  TGClass_DictionaryRegistrationItem* AddRegistrationItem(const QString& Descriptor, const QString& Delimiters,
                                                          quint32 Options, quint16 AClassLanguage,
                                                          const TGClass_LocalizeStrings& ANamelocalize,
                                                          const QString& UGLConfigDescriptor = QString());
  void UpdateObjectRegistrationItem(TGClass_DictionaryRegistrationItem* RegistrationItem);
  void RemoveRegistrationItemByDescriptor(const QString& Descriptor);
  QString GetDictionaryName(const QString& Descriptor) const;
  QString GetDictionaryNameIPLocalized(const QString& Descriptor) const;
  void GetDictionaryNameDescList(TStringList& List) const;
  bool IsSEP3Dictionary(const QString& Descriptor) const;
  bool IsKA4Dictionary(const QString& Descriptor) const;
  QString DatabaseLoadError(const QString& Descriptor) const;
  QString GetDictionary_ReloadTableStructureName(const QString& ADictionaryDescriptor) const;
  bool CanUseDictionary(const QString& Descriptor) const;
  void DetectDictionaries(QStringList& ADictionariesList, quint32 DictionarySourceTypes,
                          QStringList* ADetectedDictionariesList) const;
  // Sorts the items by their current-language display name, without regard to case.
  void SortRegistrationItems();
  // Writes DestinationFolder + "DICREG.SYS" (through a temporary file).
  void SaveDictionaryRegistration(const QString& DestinationFolder);
  void CopyDictionariesByList(const QStringList& DList, TGClass_DictionaryRegistration* SourceDICREG,
                              const QString& SourceFolder, const QString& DestinationFolder);
  void CreateEmptyFiles(const QString& AFolderName, const QString& ASingleDicDescriptor = QString());

  // --- loaded dictionaries
  // The loaded dictionary of that descriptor (without regard to case); never loads.
  TGClass_Dictionary* GetDictionaryByDescriptor(const QString& Descriptor) const;
  // Loads on demand; nullptr for "$" dictionaries, database dictionaries and descriptors
  // that cannot name a file. A failing load raises 1745 (EC_IOError).
  TGClass_Dictionary* LoadStreamDictionary(const QString& Descriptor);
  void UnLoadDictionary(const QString& Descriptor);
  void UnLoadDatabaseDictionaries();
  void FindLoadedDBDictionaries(const QString& ATableName, QStringList& AResultList) const;
  void SaveDictionary(const QString& Descriptor, const QString& Folder);
  // A dictionary kept in memory only; DicItems: lines of code, long text [, standard text]
  // separated by tabs.
  TGClass_Dictionary* CreateInMemDic(const QString& DicDesc, const QString& DicName, quint16 Trc,
                                     const QStringList* DicItems);
  void UGL_CreateDictionary(int AType, const QString& AFileName, const QString& DDesc, const QString& DName,
                            const QString& DDelis, quint16 ALanguage);
  void SEP3_PrepareDicsForConv();
  void AddRuntimeDictionaries() {}
  void RemoveRuntimeDictionaries() {}
  void GOTEONLY_GetLanguageList(TGClass_IDList& ALanguageList) const;
  // The EPSG check of a loaded dictionary (see the header comment); Folder: where a
  // corrected dictionary is saved.
  void CheckEPSGDictionaryCodes(TGClass_Dictionary& ADictionary, const QString& Folder);

  // --- code look-ups on loaded dictionaries
  void GetDefaultLongs(const QString& Dictionary, TStringList& List, bool AddEmptyEntry) const;
  QString GetDefaultNormText(const QString& ACode, const QString& DictionaryDesc) const;
  bool CODEIsMeasurementPointCode(const QString& ACode, const QString& DictionaryDesc) const;
  bool CODEIsWellDesignPoint(const QString& ACode, const QString& DictionaryDesc) const;

  // --- persistent-class operations
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;

 protected:
  TGClass_DictionaryRegistration() = default;

 private:
  TQuarloPtr<TGClass_LoadedDictionaries> FLoadedDictionaries;
};

// ---------------------------------------------------------------------------------------
// The dictionary registration root: nullptr until CreateDictionaryRegistrationRoot (core
// start) and after FreeDictionaryRegistrationRoot (core stop); the tests' process-state
// reset frees it.
TGClass_DictionaryRegistration* DictionaryRegistrationRoot();
TGClass_DictionaryRegistration* CreateDictionaryRegistrationRoot();
void FreeDictionaryRegistrationRoot();
// Reads Folder + "DICREG.SYS" into the root (created first when there is none, as the
// core start creates it empty before it loads), sorts the items and prepares the endings.
void LoadDictionaryRegistration(const QString& Folder);

// A descriptor that may become a file name: 1 to 8 of A-Z a-z 0-9 _ $ %.
bool IsValidDictionaryFileDescriptor(const QString& Descriptor);
// The file Descriptor + Extension in Folder, found without regard to case and required to stay
// inside the folder; empty when the descriptor is not valid or the folder is empty. The
// name is returned also when no such file exists (then in the spelling asked for).
QString DictionaryFileInFolder(const QString& Folder, const QString& Descriptor, const QString& Extension);
// The extension of the local part of a registration item.
inline constexpr char DictionaryLocalPartExtension[] = ".dril";

// Loads the sign and symbol libraries a dictionary names through its standards into the
// process-wide registries (LoadStreamDictionary calls it for every dictionary it reads):
// the sign library of the default standard's sign table and, when the dictionary has symbols
// for that standard, the symbol library of its symbol table, failures raising (1614); then
// the sign and symbol libraries of every code-definition language's standard, failures
// ignored. Nothing without the table of standards; nothing into an absent registry.
void LoadDictionaryLibraries(const TGClass_Dictionary& ADictionary);

// --- hooks (process-wide; reset by the tests)
// The system library folder (with or without a trailing "/"). Unset: the core
// configuration's, when there is one.
void SetDictionarySystemFolderHook(std::function<QString()> Hook);
QString DictionarySystemFolder();  // with a trailing "/", empty when none
// Whether the object-type definitions name a descriptor as an EPSG dictionary (unset: none).
void SetDictionaryIsEPSGHook(std::function<bool(const QString& Descriptor)> Hook);
// All EPSG codes known to the GIS layer (unset: none, so the check is skipped).
void SetEPSGCodesHook(std::function<QList<qint32>()> Hook);

// --- Russian adjective endings, indexed by the grammatical gender of a code
QString RussianGrammarEnding(TCWB_GrammatikType AType);
QString RussianSoftMasculineEnding();
void PrepareRussianGrammatik();
