#pragma once
// Layout lists (".QLL": several layouts with named pictures, groups and reports in one
// file) and layout collections (".qlc": references to layout files beside the collection,
// with reports over them, rendered into one PDF for the portal's report requests).
//
// Layouts are known inside a list by their list id (the layout's LListID); groups and
// reports hold these ids. Inside a collection, the reports hold the entries' ID numbers.

#include <QString>
#include <QStringList>
#include <functional>

#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"

class TQO_PortalData;
class TStringList;
using TStrings = TStringList;

inline constexpr quint16 QX_LayoutListExportFolderExists = 20119;  // %s: the sub-folder
inline constexpr quint16 QX_LayoutListNoLayouts = 20120;           // %s: the collection
inline constexpr quint16 QX_LayoutListDuplicateNames = 5646;
inline constexpr quint16 QX_LayoutNotInList = 3304;  // %s: the report
inline constexpr quint16 QX_LayoutListOldFormat = 20121;  // %s: the version

// The layouts of a list (201).
class TGClass_LayoutCollection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutCollection, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Graphic, tcfb_hidebuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& o) override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;
  void TreeViewUI_CreateChildNodes() override;

  QList<TGClass_Graphic*> Layouts() const;
  void SetAllToLayoutStyle();
  // The layouts' names are unique without regard to case, also as file names (two names
  // that become the same file name count as one).
  bool IsLayoutNamesUnique();

 protected:
  TGClass_LayoutCollection() = default;
};

// One named picture of a list (205). The picture (child 2) is of a class not built here: a
// stored one is kept as read and written back.
class TGClass_LayoutListPicture : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutListPicture, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, PictureName))
 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3728); }
  QString GetUserClassName() override { return PictureName(); }
  qint32 GetImageIndex() override { return 70; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* GetPicture() const { return GetChildObject(2); }

 protected:
  TGClass_LayoutListPicture() = default;
};

class TGClass_LayoutListPictures : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutListPictures, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LayoutListPicture))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_LayoutListPictures() = default;
};

// A name and an ordered list of ids (208).
class TGClass_NamedIDList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedIDList, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Child, 2, IDs, TGClass_IDList))
 protected:
  TGClass_NamedIDList() = default;
};

// A group (213) or report (214) of layouts: a name and its ids.
class TGClass_LayoutIDSet : public TG_Quarlo {
  QUARLO_ABSTRACT_CLASS(TGClass_LayoutIDSet, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, NamedIDs, TGClass_NamedIDList))
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return NamedIDs()->Name(); }
  qint32 GetImageIndex() override = 0;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;
  TGClass_IDList* LayoutIDs() const { return NamedIDs()->IDs(); }
  QString Name() const { return NamedIDs()->Name(); }
  void SetName(const QString& AName) { NamedIDs()->SetName(AName); }

 protected:
  TGClass_LayoutIDSet() = default;
};

class TGClass_LayoutGroup : public TGClass_LayoutIDSet {
  QUARLO_CLASS(TGClass_LayoutGroup, TGClass_LayoutIDSet)
 public:
  qint32 GetImageIndex() override { return 129; }

 protected:
  TGClass_LayoutGroup() = default;
};

class TGClass_LayoutReport : public TGClass_LayoutIDSet {
  QUARLO_CLASS(TGClass_LayoutReport, TGClass_LayoutIDSet)
 public:
  qint32 GetImageIndex() override { return 266; }

 protected:
  TGClass_LayoutReport() = default;
};

class TGClass_LayoutGroups : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutGroups, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LayoutGroup, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& o) override;

 protected:
  TGClass_LayoutGroups() = default;
};

class TGClass_LayoutReports : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutReports, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LayoutReport, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& o) override;
  // The first report of that name without regard to case; -1 or nullptr when none.
  qint32 GetReportIdxByName(const QString& AReportName);
  TGClass_LayoutReport* GetReportByName(const QString& AReportName);

 protected:
  TGClass_LayoutReports() = default;
};

// The layout list document (202).
class TGClass_LayoutList : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_LayoutList, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Layouts, TGClass_LayoutCollection),
                    (Child, 2, LayoutListPictures, TGClass_LayoutListPictures),
                    (Child, 3, LayoutGroups, TGClass_LayoutGroups),
                    (Child, 4, Reports, TGClass_LayoutReports))
 public:
  void InitRuntime() override;
  // Every layout of a list is in layout style, however the list was read.
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetClassFileName() override { return FClassFileName; }
  void SetClassFileName(const QString& Value) override { FClassFileName = Value; }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  // The version rule of lists: 0.15 and older hold the old list object, converted
  // (TG_LegacyGraphic.h); 0.16 reads its texts as 8-bit strings; then FirstCalculation.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClassesByIDs(TG_Quarlo* ListViewClasses, TG_Quarlo* IDList) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  TGClass_LayoutCollection* GetLayouts() const { return Layouts(); }
  TGClass_LayoutListPictures* GetLayoutListPictures() const { return LayoutListPictures(); }
  TGClass_LayoutGroups* GetLayoutGroups() const { return LayoutGroups(); }
  TGClass_LayoutReports* GetReports() const { return Reports(); }

  qint32 LayoutCount() const;
  qint32 IndexOfLayout(TGClass_Graphic* AnLayout) const;
  void AtFreeLayout(qint32 Idx);
  // The list takes the layout over (its id unchanged).
  void AtInsertLayout(qint32 Idx, TQuarloPtr<TGClass_Graphic> AnLayout);
  // The list takes the layout over and gives it a free id, which it answers.
  quint16 AddLayout(TQuarloPtr<TGClass_Graphic> NewLayout);
  // OldLayout takes the content of NewLayout (which stays the caller's), keeping its id.
  void ExchangeLayout(TGClass_Graphic* OldLayout, TGClass_Graphic* NewLayout);
  // Removes the id's first occurrence from every group and report and frees the layout;
  // nothing when no layout has the id.
  void DeleteLayout(quint16 ALListID);
  TGClass_Graphic* GetLayoutByLListID(quint16 ALListID, bool IfNotFoundGetFirst) const;
  // Exact comparison with the layouts' descriptions; an empty description never matches.
  qint32 GetLListIDByName(const QString& AName) const;
  // The smallest positive id no layout has.
  quint16 GetFreeLListID() const;
  TGClass_LayoutListPicture* GetLayoutListPictureByName(const QString& AName) const;
  TG_Quarlo* GetPictureByName(const QString& AName) const;
  bool EqualReportPageSizes(TGClass_LayoutReport* Report) const;
  qint32 GetFirstLayoutIdxOfReport(TGClass_LayoutReport* Report) const;
  qint32 GetFirstLayoutIdxOfReport(qint32 Idx) const;
  TGClass_Graphic* GetFirstLayoutOfReport(TGClass_LayoutReport* Report) const;
  // Appends the picture names (the list is not cleared).
  void GetImageNames(TStrings& LayoutListImages) const;
  // Ids made positive and unique, layouts prepared, dangling ids removed from groups and
  // reports.
  void FirstCalculation();
  // Written through a temporary file that replaces the old one only when whole.
  void SaveToFileExt(const QString& FileName);
  // Exports the list as a layout collection: the layouts as ".QLO" files in the sub-folder
  // named after AFileName, and the collection file AFileName.
  void SaveTOQLR(const QString& AFileName);
  QString PORTAL_ProduceReport(const QString& RequestParams) const;

  QString ADCName;
  bool BadLayoutList = false;
  qint32 ActLayoutNumb = 0;
  TG_Quarlo* PAllQVLayoutsFolder = nullptr;

 protected:
  TGClass_LayoutList() = default;
  QString FClassFileName;
};

// One entry of a collection (1233): a layout file relative to the collection's folder.
class TGClass_LayoutReference : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutReference, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, RelativeFileName), (Word16, 2, ID))
 public:
  void FreeRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  TVariant GetSortValue() override;
  void AfterAddCollectionItem() override;

  // The absolute file; empty without a collection file, and for a relative name that leads
  // out of the collection's folder.
  QString GetRealFileName() const;
  void SetRealFileName(const QString& Value);
  void AddLayoutRuntimeInstance();
  void ClearLayoutRuntimeInstance();
  TGClass_Graphic* ReferencedLayout() const { return FReferencedLayout.get(); }

 protected:
  TGClass_LayoutReference() = default;
  TQuarloPtr<TGClass_Graphic> FReferencedLayout;
};

class TGClass_LayoutReferences : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutReferences, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LayoutReference, tcfb_SpecialButtonSet))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 333; }
  void GetCollectionClassInfo(TCollectionOptions& o) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;
  void TreeViewUI_CreateChildNodes() override;
  // The import button: asks for a folder (the dialog service's folder dialog "Folder",
  // opened at the collection file's folder); answers false when cancelled.
  bool ImportCollectionClass() override;

  quint16 GetFreeID() const;
  TGClass_LayoutReference* AddLayoutReferenceFromQLL(const QString& ALayoutFileName, quint16 AOldLListID);
  // Every "*.QLO" file of the folder (not recursive, sorted) as a new entry with its layout.
  void ImportFolder(const QString& AFolder);

 protected:
  TGClass_LayoutReferences() = default;
};

// The collection document (1235).
class TGClass_LayoutReferenceList : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_LayoutReferenceList, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LayoutReferences, TGClass_LayoutReferences, 1),
                    (Child, 2, LayoutReports, TGClass_LayoutReports, 2))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  // Every entry loads its layout (those that did not while they were read).
  void AfterInitClass() override;
  QString GetClassFileName() override { return FClassFileName; }
  void SetClassFileName(const QString& Value) override { FClassFileName = Value; }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void ListViewUI_AddClassesByIDs(TG_Quarlo* ListViewClasses, TG_Quarlo* IDList) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  TGClass_LayoutReferences* GetLayoutReferences() const { return LayoutReferences(); }
  TGClass_LayoutReports* GetLayoutReports() const { return LayoutReports(); }
  TGClass_LayoutCollection* RuntimeLayouts() const { return FRuntimeLayouts.get(); }
  bool WasLoaded() const { return !FClassFileName.isEmpty(); }
  QString Displayname() const;
  // The entries sorted by ID, each with a copy of its layout (an empty one when it has none)
  // at the same position of RuntimeLayouts.
  void PrepareRuntimeLayouts();
  bool GetIsValidLayout(qint32 AIndex) const;
  // The PDF of the report named in the request (section "Params", key "REPORTNAME").
  QByteArray PORTAL_ProduceReport(const QString& ARequestParams);

  // How a report fills a layout with the request's data and which objects its multi-object
  // frames then hold: the layout's own operations unless a test replaces them.
  // Set by the web service before the list is read: every entry is then a plain name inside
  // the list's folder (a link out of it is no entry), and its layout, with the snippets and
  // pictures it names, a document of the request (PortalServiceDocument).
  bool PortalServiceDocument = false;

  std::function<bool(TGClass_Graphic&, TQO_PortalData&)> DataToLayout;
  std::function<QStringList(TGClass_Graphic&)> MFrameObjectIDs;

 protected:
  TGClass_LayoutReferenceList() = default;
  QString FClassFileName;
  TQuarloPtr<TGClass_LayoutCollection> FRuntimeLayouts;
};
