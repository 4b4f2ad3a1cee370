#pragma once
// A ground-description standard file (".UGL"): the root `TGClass_UGL_Conf` with its standards
// and its version history. A standard says how the layers of a borehole are described when
// the description is a set of configured properties per layer rather than a layer-code text.
// The file belongs to one layer data structure of an object type and is named after that
// structure's descriptor; the registry of loaded standards (TG_UGLConfigs) finds and keeps
// it. The root derives the layer table structure, the dictionary list and the variable
// names for layer queries from its standards, and finds description types.
//
// The file is a class stream with the header "QUARLO-UGLCONFIG" 1.0. Older files carry no
// header and 8-bit texts: they load as well, and the next save writes the header.

#include <QString>
#include <QStringList>

#include "base/SignRecords.h"
#include "base/StringList.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "tables/TG_TableStructure.h"

class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_SystemStructures;

// Messages of the standards.
inline constexpr quint16 QX_UGLDescriptionTypeNameNotUnique = 5619;
inline constexpr quint16 QX_UGLDescriptionTypeMacroNotUnique = 5628;
inline constexpr quint16 QX_UGLEnterName = 5604;
inline constexpr quint16 QX_UGLChooseStyleSheet = 5605;
inline constexpr quint16 QX_UGLEnterMacro = 5606;
inline constexpr quint16 QX_UGLDefaultStyle = 7766;

// The macro of the standard's own translation style.
inline const QString UGLDefaultStyleMacro = QStringLiteral("$GEOLDESC$");

class TGClass_UGL_Conf_Standard : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_Standard, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, StandardID),
                    (String, 2, Name),
                    (Child, 3, UGL_Conf_Properties, TGClass_UGL_Conf_Properties, 1),
                    (Child, 4, UGL_Conf_GroundTypes, TGClass_UGL_Conf_GroundTypes, 2),
                    (String, 5, InterbeddedDictionary),
                    (Child, 6, UGL_Conf_TransStyleSheets, TGClass_UGL_Conf_TransStyleSheets, 3),
                    (Child, 7, UGL_Conf_Samples, TGClass_UGL_Conf_Samples, 5),
                    (Child, 8, UGL_Conf_ExtendedTransStyleSheets, TGClass_UGL_Conf_ExtendedTransStyleSheets, 4),
                    (String, 9, UnitSymbolDictionary),
                    (Child, 10, UGL_Conf_DescriptionTypes, TGClass_UGL_Conf_DescriptionTypes, 6),
                    (Int32, 11, ClassLanguage, 9),
                    (Child, 12, UGL_Conf_DefaultMacros, TGClass_UGL_Conf_DefaultMacros, 7))
 public:
  // Its own help and that of its children.
  void InitHelp() override;
  // "[" + number + "]", two blanks and the name.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 169; }
  // Everything but the default macros.
  void GetJSONExportPropertyNames(QStringList& AList) override;

  // The name of the layer-table field of a property: "UGL_" + standard number and "_" +
  // property number, each as four digits with leading zeros.
  QString PropertyFieldName(quint16 APropertyID) const;
  // One text field of length 254 per property, in property order: the long name is the
  // standard's name + " - " + the property's name; a property with a dictionary gets it and
  // the field option 4, one without the option 0.
  void AddPropertiesToFieldDefs(TGClass_FieldDefs& AFieldDefs) const;
  // A text field of length 254 per further style whose macro is no field name yet (letter
  // case ignored), named by the macro, long name the style's name, group "%UGLStyleSheet".
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const;
  // "-}   " + name + " [" + macro + "]" per further style.
  void AddSpecialTranslationStyleFieldNames(QStringList& AList) const;
  // "Default [$GEOLDESC$]", then name + " [" + macro + "]" per further style.
  void GetTranslationStyleNames(QStringList& AList) const;
  // The text appended to the error of a failing style sheet: two line breaks, "Coding
  // standard: " + name and a line break; for a sheet of a pair, "Stylesheet: " + the pair's
  // name + " (" + macro + ")" and a line break.
  QString GetStyleSheetErrorDescription(const TGClass_UGL_Conf_TransStyleSheet* ATransStyleSheet) const;
  QList<TGClass_UGL_Conf_DescriptionType*> DescriptionTypes() const;

 protected:
  TGClass_UGL_Conf_Standard() = default;
};

class TGClass_UGL_Conf_Standards : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Conf_Standards, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Conf_Standard, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 168; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Clears the list, then every standard's name with the standard as object.
  void AddItemNames(TStringList& AList) const;
  QList<TGClass_UGL_Conf_Standard*> Standards() const;

 protected:
  TGClass_UGL_Conf_Standards() = default;
};

// Adds a text field of a ground-description property (254 characters), coded by the
// dictionary when one is named (field option 4).
TGClass_FieldDef* AddUGLPropertyField(TGClass_FieldDefs& AFieldDefs, const QString& AName, const QString& ALong,
                                      const QString& ADictionary);

class TGClass_UGL_Conf : public TG_Quarlo, public IQuarloStream, public IQuarloChangeTracker {
  QUARLO_CLASS(TGClass_UGL_Conf, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, UGL_Conf_Standards, TGClass_UGL_Conf_Standards),
                    (Child, 2, VersionHistory, TGClass_VersionHistory))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  // A stream with the header is checked against it; one without is an older file with
  // 8-bit texts. The text mode is 3 again afterwards, also when the load fails.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  // Only the standards: the version history has no node.
  void TreeViewUI_CreateChildNodes() override;
  QList<TG_Quarlo*> TreeChildren() const;
  // For a description type: its name unique within its standard (5619), its macro within
  // the file (5628), both without regard to letter case. Every other object is valid.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  // IQuarloStream: the file's identification; the empty one (no header) once after an
  // older file was recognised.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // IQuarloChangeTracker: never modified, so storing never commits.
  bool Modified() override { return false; }
  // Appends a new history item.
  void DoCommit() override;

  QList<TGClass_UGL_Conf_Standard*> Standards() const;

  // A new run-time table structure of the layers described by this file (the caller owns
  // it); nullptr when the system structures have no "LOCDEPTN". The second form takes the
  // system structures to copy from.
  TQuarloPtr<TGClass_TableStructure> CreateLayerTableStructure(bool AddStandardProperties,
                                                               const TGClass_FieldDef* DepthUnitFieldDef) const;
  TQuarloPtr<TGClass_TableStructure> CreateLayerTableStructure(bool AddStandardProperties,
                                                               const TGClass_FieldDef* DepthUnitFieldDef,
                                                               const TGClass_SystemStructures& ASystemStructures) const;
  // The system structure of the layers as this file's layer table: descriptor, options,
  // type, and the language of the standard (9 without one); nullptr when the system
  // structures have no "LOCDEPTN".
  TQuarloPtr<TGClass_TableStructure> CreateLayerBaseStructure(const TGClass_UGL_Conf_Standard* AStandard,
                                                             const TGClass_SystemStructures& ASystemStructures) const;
  // The dictionary of that field of the layer table with standard properties; empty when
  // there is no such field.
  QString GetDictionaryDescriptor(const QString& AFieldName) const;
  // The dictionary-coded fields of the layer table with standard properties, from the third
  // field on.
  void GetQLQVarNames(QStringList& AList) const;
  // Per standard: its language into AUGLLanguages (when given and missing there), then the
  // interbedding and unit-symbol dictionaries and the property dictionaries that are set, as
  // often as they are used.
  void GetDictionaryList(QStringList& AList, TIntegerList* AUGLLanguages) const;
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const;
  void AddSpecialTranslationStyleFieldNames(QStringList& AList) const;
  bool HasDescriptionTypes() const { return CountDescriptionTypes() > 0; }
  int CountDescriptionTypes() const;
  // The first description type, standards in order, of that macro (exact); nullptr when none.
  TGClass_UGL_Conf_DescriptionType* FindDescriptionType(const QString& AMacro) const;
  // Clears the list, then every description type's macro, standard by standard.
  void GetDescriptionTypeList(QStringList& AList) const;
  // Every description type's full name with the description type as object; with the
  // descriptor, followed by a blank and "[" + ConfDescriptor + ":" + macro + "]".
  void AddDescriptionTypesNames(TStringList& AList, bool AWithDescriptor) const;

  // --- run-time members (never stored)
  // The file was read without header; cleared by the next header query.
  bool WithOutStreamVersion = false;
  // The descriptor under which the registry loaded the file.
  QString ConfDescriptor;
  // Per standard number the translation style the user chose (name=value lines).
  QStringList UserTranslationStyles;

 protected:
  TGClass_UGL_Conf() = default;
};
