#pragma once
// The parts of a ground-description standard: its properties (each possibly coded through a
// dictionary), the ground types with the properties they link and the headers of their input
// mask, the translation style sheets (the standard's own pair and the further named pairs),
// the sample types, the description types and the default borehole text macros; and the
// version history of a standard file.
//
// Names of properties and ground types: files written before the names became multilingual
// hold only the plain name (property 2). After creation and after every load such a name is
// taken over as the automatic-language text, so it is shown unchanged and written back with
// the localized texts.

#include <QString>
#include <QStringList>

#include "base/Clock.h"
#include "base/SignRecords.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/TG_Mask.h"

class TStringList;

// --- properties -------------------------------------------------------------------------

class TGClass_UGL_Conf_Property : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_Property, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, PropertyID),
                    (Plain(String), 2, Name),
                    (String, 3, Dictionary),
                    (String, 4, Delimiters, QStringLiteral(",-()")),
                    (Child, 5, Name_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  // The public name: the localized text in the user-interface language (with its fallbacks)
  // when there is any, otherwise the plain name.
  QString Name() const;
  // Property 2, the plain name of older files.
  QString PlainName() const { return GetPVString(2); }
  void SetPlainName(const QString& AName) { SetPVString(2, AName); }

  void AfterInitClass() override;
  void InitHelp() override { SetHelpClassID(5362); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_UGL_Conf_Property() = default;
};

class TGClass_UGL_Conf_Properties : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_Properties, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_Property, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // Appends every PropertyID as decimal text, in order.
  void GetGUIDList(QStringList& AList) const;
  // The PropertyID of the first property whose name in the user-interface language is
  // "BGS Code" (letter case ignored); 0 when none.
  quint16 GetBGSCode() const;
  // The first property of that number; nullptr when none.
  TGClass_UGL_Conf_Property* FindProperty(quint16 APropertyID) const;

 protected:
  TGClass_UGL_Conf_Properties() = default;
};

class TGClass_UGL_Conf_PropertyLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_PropertyLink, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, PropertyID),
                    (Bool, 2, MainRequired, false),
                    (Bool, 3, SubRequired, false),
                    (Bool, 4, MainVisible, true),
                    (Bool, 5, SubVisible, true))
 public:
  // The linked property: the first property collection found going up the owner chain,
  // and in it the first property of the link's number; nullptr when none.
  TGClass_UGL_Conf_Property* UGL_Conf_Property() const;
  QString StructureFieldName() const { return QString::number(PropertyID()); }

  void InitHelp() override { SetHelpClassID(5370); }
  // "[" + number + "]", and a blank and the property's name when the property is found.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_UGL_Conf_PropertyLink() = default;
};

class TGClass_UGL_Conf_PropertyLinks : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_PropertyLinks, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_PropertyLink, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetPropertyIDList(QStringList& AList) const;

 protected:
  TGClass_UGL_Conf_PropertyLinks() = default;
};

// --- mask headers -----------------------------------------------------------------------

class TGClass_UGL_Conf_MaskHeader : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_MaskHeader, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, GUID), (Child, 2, MaskItem_Label, TGClass_MaskItem_Label))
 public:
  void InitHelp() override { SetHelpClassID(5366); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }

 protected:
  TGClass_UGL_Conf_MaskHeader() = default;
};

class TGClass_UGL_Conf_MaskHeaders : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_MaskHeaders, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_MaskHeader, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_UGL_Conf_MaskHeaders() = default;
};

// --- ground types -----------------------------------------------------------------------

class TGClass_UGL_Conf_GroundType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_GroundType, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, GroundTypeID),
                    (Plain(String), 2, Name),
                    (String, 3, Code),
                    (Child, 4, UGL_Conf_PropertyLinks, TGClass_UGL_Conf_PropertyLinks, 1),
                    (String, 5, ClassNameDescriptionMacro),
                    (Child, 6, Name_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 7, MaskHeaders, TGClass_UGL_Conf_MaskHeaders, 2))
 public:
  // The public name, as that of a property.
  QString Name() const;
  // The name in the data-input language (the plain name when no language has one).
  QString DataInputName() const;
  QString PlainName() const { return GetPVString(2); }
  void SetPlainName(const QString& AName) { SetPVString(2, AName); }

  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 63; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_UGL_Conf_GroundType() = default;
};

class TGClass_UGL_Conf_GroundTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_GroundTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_GroundType, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 211; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Clears the list, then every ground type's name in the data-input language with the
  // ground type as object.
  void AddIPItemNames(TStringList& AList) const;

 protected:
  TGClass_UGL_Conf_GroundTypes() = default;
};

// --- translation style sheets -----------------------------------------------------------

class TGClass_UGL_Conf_TransStyleSheet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_TransStyleSheet, TG_Quarlo)
  QUARLO_PROPERTIES((Memo, 1, Content))
 public:
  // "Main-layer" as its owner's child 1, "Sub-layer" as child 2.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return Ident() == 2 ? 44 : 43; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_UGL_Conf_TransStyleSheet() = default;
};

class TGClass_UGL_Conf_TransStyleSheets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_TransStyleSheets, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, MainLayerXSL, TGClass_UGL_Conf_TransStyleSheet, 1),
                    (Child, 2, SubLayerXSL, TGClass_UGL_Conf_TransStyleSheet, 2),
                    (String, 3, Name),
                    (String, 4, MacroName),
                    (Byte, 5, TranslateTRC))
 public:
  // Inside the further styles: its name, or "untitled"; the standard's own pair:
  // "Translation style sheets" whatever its name.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // Whether the pair is one of the further styles (inside their collection).
  bool IsExtended() const;

 protected:
  TGClass_UGL_Conf_TransStyleSheets() = default;
};

class TGClass_UGL_Conf_ExtendedTransStyleSheets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_ExtendedTransStyleSheets, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_TransStyleSheets, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 88; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_UGL_Conf_ExtendedTransStyleSheets() = default;
};

// --- samples, description types, default macros -------------------------------------------

class TGClass_UGL_Conf_Samples : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_Samples, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SampleTypes))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 77; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_UGL_Conf_Samples() = default;
};

class TGClass_UGL_Conf_DescriptionType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_DescriptionType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DescriptionTypeName),
                    (String, 2, DescriptionTypeStylesheetRef),
                    (String, 3, DescriptionTypeDataSourceMacro),
                    (String, 4, BoreholeFullTextMacro),
                    (Int16, 5, TranslateTRC, 9))
 public:
  // The owning standard's name, a blank and the description type's name; empty without an
  // owning standard.
  QString DescriptionTypeFullName() const;

  void InitHelp() override { SetHelpClassID(10483); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 349; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // Name (5604), style sheet (5605), macro (5606) in this order; then, inside a standard
  // file, the file's check of uniqueness.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_UGL_Conf_DescriptionType() = default;
};

class TGClass_UGL_Conf_DescriptionTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_DescriptionTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_DescriptionType, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 169; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_UGL_Conf_DescriptionTypes() = default;
};

class TGClass_UGL_Conf_DefaultMacro : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_DefaultMacro, TG_Quarlo)
  QUARLO_PROPERTIES((Int16, 1, TranslateLanguage, 9), (String, 2, FullTextMacro))
 public:
  // The name of the translation type of its language.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }

 protected:
  TGClass_UGL_Conf_DefaultMacro() = default;
};

class TGClass_UGL_Conf_DefaultMacros : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_DefaultMacros, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_DefaultMacro, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 23; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The text macro of the first default macro of that language; empty when none.
  QString FindMacro(qint16 ATranslateLanguage) const;

 protected:
  TGClass_UGL_Conf_DefaultMacros() = default;
};

// --- version history --------------------------------------------------------------------

class TGClass_HistoryItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HistoryItem, TG_Quarlo)
  // A new item takes the current date and time and the logged-on user.
  QUARLO_PROPERTIES((DateTime, 1, ChangeDateTime, Now()), (String, 2, User, GetWindowsUserName()))
 public:
  qint32 GetImageIndex() override { return 110; }
  // "dd.mm.yyyy hh:mm:ss", a blank and the user in parentheses.
  QString GetUserClassName() override;

 protected:
  TGClass_HistoryItem() = default;
};

class TGClass_HistoryItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HistoryItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_HistoryItem, tcfb_allbuttons))
 public:
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_HistoryItems() = default;
};

class TGClass_VersionHistory : public TG_Quarlo {
  QUARLO_CLASS(TGClass_VersionHistory, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, StreamGUID), (Child, 2, HistoryItems, TGClass_HistoryItems))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 553; }
  // One node per history item, in order.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_VersionHistory() = default;
};
