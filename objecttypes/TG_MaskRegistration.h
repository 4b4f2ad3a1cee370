#pragma once
// The input mask registration ("MSKREG.SYS" in the system library folder): which masks exist
// and of what kind, which masks belong to which object type or table (mask lists by search
// key), the masks loaded in this run, the mask last used per search key, the filter by user
// rights and the choice of the mask to edit with.
//
// Mask rights only hide masks from the lists and choices; they are no security boundary
// (the mask files stay readable, and a caller may load any mask by its descriptor).

#include <QString>
#include <functional>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Mask.h"

class TStringList;
class TGClass_UserRights;
class TLTO_MaskReg;

inline constexpr const char* InputMaskRegistrationFileName = "MSKREG.SYS";

enum TSpecificMaskOption : quint8 { smo_Primary = 0, smo_MapsModule = 1 };
using TSpecificMaskOptions = quint8;  // bits of TSpecificMaskOption
enum TMaskSelectionOption : quint8 { mslop_AutoSelectPrimaryMask = 0, mslop_ShowDialog = 1, mslop_AllowDialog = 2 };
using TMaskSelectionOptions = quint8;  // bits of TMaskSelectionOption
constexpr quint8 MaskOptionBit(quint8 AOption) { return quint8(1u << AOption); }

// The names of the mask kinds in enumeration order (the last kind has none).
void GetMaskTypeNamesAsList(TStringList& AList);
// The legacy kind of a registered mask: bit 256 marks sub-layer masks (for layer masks) or
// primary masks (for all others).
void LegacyMaskKind(qint32 AKind, TQuarloMaskType& AMaskType, bool& AIsPrimary);

class TGClass_InputMaskRegistrationItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputMaskRegistrationItem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayName),
                    (Enum, 3, MaskType, TQuarloMaskType, qmaskt_GeneralData),
                    (Bool, 4, IsPrimaryMask, false),
                    (Child, 5, DisplayName_LocalizeStrings, TGClass_LocalizeStrings),
                    (Bool, 6, IsMapsModuleMask, false))
 public:
  static constexpr quint16 ClassID = 934;

  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized();

  void AfterInitClass() override;
  QString GetUserClassName() override { return DisplayNameCLDefault(); }
  TVariant GetSortValue() override;
  qint32 GetImageIndex() override { return 107; }
  // What the registration above answers for the item (the language of its mask link); -1
  // without one.
  qint32 GetLanguageID() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  bool CollectionCompareItemID(QString& ID) override {
    ID = Descriptor();
    return true;
  }

 protected:
  TGClass_InputMaskRegistrationItem() = default;
};

class TGClass_InputMaskRegistrationItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputMaskRegistrationItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputMaskRegistrationItem, 1024))
 public:
  static constexpr quint16 ClassID = 935;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 470; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_InputMaskRegistrationItems() = default;
};

class TGClass_InputMaskList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputMaskList, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (Child, 2, MaskDescriptors, TGClass_StringList))
 public:
  static constexpr quint16 ClassID = 937;

 protected:
  TGClass_InputMaskList() = default;
};

class TGClass_InputMaskLists : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputMaskLists, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputMaskList))
 public:
  static constexpr quint16 ClassID = 938;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_InputMaskLists() = default;
};

class TGClass_InputMaskRegistration : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_InputMaskRegistration, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, RegistrationItems, TGClass_InputMaskRegistrationItems),
                    (Child, 2, MaskLists, TGClass_InputMaskLists))
 public:
  static constexpr quint16 ClassID = 936;

  // Run-time members.
  // (Sender, var InputCategory, var InputCategoryName)
  std::function<void(TGClass_InputMaskRegistration*, QString&, QString&)> OnGetInputCategory;
  // (Sender, mask list, kind, input category name) -> the chosen mask or nullptr
  std::function<TGClass_Mask*(TGClass_InputMaskRegistration*, const TStringList&, TQuarloMaskType, const QString&)>
      OnSelectInputMask;
  // (mask link descriptor) -> translation identifier
  std::function<qint32(const QString&)> OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID;
  QString LastUsedMasks[MaskTypeCount];
  QString LastUsedLayerTable, LastUsedWellTable, LastUsedSampleTable, LastUsedLinkTable, LastUsed1ToManyTable;
  qint32 LastGeneralDataPage = 0;
  // The system library folder the masks are loaded from (the core configuration's when empty).
  QString MaskFolder;

  TGClass_InputMaskRegistrationItem* GetRegistrationItemByDescriptor(const QString& Descriptor) const;
  void RemoveRegistrationItemByDescriptor(const QString& Descriptor);
  TGClass_InputMaskRegistrationItem* AddRegistrationItem(const QString& ADescriptor, const QString& ADisplayName,
                                                         TQuarloMaskType AMaskType, bool AIsPrimary = false);
  TGClass_InputMaskList* FindMaskList(const QString& SearchDesc) const;
  QString FindMaskLink(const QString& MaskDescriptor) const;
  qint32 FindMaskTranslationID(const QString& MaskDescriptor) const;
  qint32 GetChildClassLanguageID(TG_Quarlo* AClass) override;

  // Loaded masks.
  TGClass_QuarloCollection* LoadedInputMasks() const { return FLoadedInputMasks.get(); }
  TGClass_Mask* FindLoadQuarloMask(const QString& Descriptor) const;
  void UnloadQuarloMask(const QString& Descriptor);
  // The loaded mask, or loads "<folder><descriptor>.QBM" (the descriptor a plain file stem
  // inside the folder, 30021 otherwise); a failing load frees the new mask and raises.
  TGClass_Mask* LoadQuarloMask(const QString& Descriptor);
  TGClass_Mask* TryLoadQuarloMask(TQuarloMaskType MaskType, const QString& Descriptor);
  TGClass_Mask* TryLoadGridMask(const QString& GridTableDescriptor);

  // Lines "display name [descriptor]" of the masks of that kind registered for SearchDesc
  // (with an input category: only masks that serve it).
  void GetMaskNames(const QString& SearchDesc, TQuarloMaskType MaskType, const QString& InputCategory,
                    TStringList& List);
  TGClass_Mask* PrepareSpecificMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                    const QString& InputCategory, TSpecificMaskOptions ARequiredMaskOptions);
  qint32 PrimaryMaskFieldDecimals(const QString& SearchDesc, const QString& FieldName);
  TGClass_Mask* LoadQuarloEditMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                   TMaskSelectionOptions MaskSelectionOptions, bool& MskChanged);
  TGClass_Mask* LoadQuarloEditMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                   TMaskSelectionOptions MaskSelectionOptions);
  bool SelectNewQuarloEditMask(const QString& SearchDesc, TQuarloMaskType MaskType, bool& MskChanged,
                               bool ForceDialog);
  QString GetCurrentMaskDisplayName(TQuarloMaskType MaskType) const;
  QString GetIniMask(const QString& SearchDesc, TQuarloMaskType MaskType) const;
  void PutIniMask(const QString& SearchDesc, const QString& MaskDesc, TQuarloMaskType MaskType);
  const TStringList& MaskInitRegistry() const { return *FMaskInitRegistry; }

  // Mask lists.
  bool InputMaskListHasItem(const QString& AObjecttypeDescriptor, const QString& AItemDescriptor) const;
  void AddToMaskLists(const QString& AObjecttypeDescriptor, const QString& AItemDescriptor);
  void DeleteFromMaskLists(const QString& AObjecttypeDescriptor, const QString& AItemDescriptor);
  void GetCompareRegistrationItems(const QString& ADescriptor, TGClass_InputMaskRegistrationItems* AItems) const;

  // Saved copies and user rights.
  void SaveRegistration();
  void RestoreRegistration();
  // Rights of kind 4 whose Sel is Selector: "MASK=0" hides a mask, "MASK=1" brings it back
  // from the saved copies (never twice). An empty selector first restores the registration.
  void SetUserRights(const TGClass_UserRights* AUserRights, const QString& Selector);

  // DestinationFolder + "MSKREG.SYS" through a temporary file; then SaveRegistration.
  void SaveInputMaskRegistration(const QString& DestinationFolder);
  // The legacy registration into this one.
  void AssignLegacyRegistration(const TLTO_MaskReg& ALegacy);

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_InputMaskRegistration() = default;

 private:
  QString MaskFileName(const QString& Descriptor) const;
  TQuarloPtr<TGClass_QuarloCollection> FLoadedInputMasks;
  TQuarloPtr<TG_Quarlo> FSavedRegistrationItems;
  TQuarloPtr<TG_Quarlo> FSavedMaskLists;
  std::unique_ptr<TStringList> FMaskInitRegistry;
};

// The mask choice the user interface offers (the dialog of the editing user interface):
// installed once at start-up, given to every system registration as its OnSelectInputMask.
// Empty (the default and after an empty call): the system registration has no choice.
using TSelectInputMaskHook =
    std::function<TGClass_Mask*(TGClass_InputMaskRegistration*, const TStringList&, TQuarloMaskType, const QString&)>;
void SetSelectInputMaskHook(TSelectInputMaskHook AHook);
const TSelectInputMaskHook& SelectInputMaskHook();

// The system's registration: made and loaded by the core start, freed by the core stop.
TGClass_InputMaskRegistration* SystemInputMaskRegistration();
TGClass_InputMaskRegistration* CreateSystemInputMaskRegistration();
// Creates the system registration and loads ASyslibFolder + "MSKREG.SYS" with the header
// check (a missing file raises 3692). The core start binds its translation event to the
// system object type definitions once both are loaded.
void LoadSystemInputMaskRegistration(const QString& ASyslibFolder);
void FreeSystemInputMaskRegistration();
