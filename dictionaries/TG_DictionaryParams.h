/*
 * Declares two object trees that a dictionary owns through its properties. Parameters lead from
 * the collection to a named parameter, then to its collection of definitions and to one definition
 * per standard. Type parameters are flat: each holds a number, a name, an option and type lists of
 * its own. Lookups return null when nothing fits, and the text queries turn that into an empty
 * string.
 */
#pragma once
// Parameters of a dictionary (named, with texts per code standard; the "$TR" translation
// macros among them) and its type parameters (the type numbers that codes carry).

#include "dictionaries/TG_Dictionary.h"

// The texts of one parameter for one standard. Content exists twice, as the single text
// ContentStream and as localized texts; AfterInitClass and SetContentStream carry it from one to
// the other. The .cpp file addresses ContentStream by its property number 2, so renumbering the
// table means changing it there too.
class TGClass_DictionaryParamDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryParamDef, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, ParamDefStandard),
                    (GetOnly(String), 2, ContentStream),
                    (String, 3, Norm),
                    (Child, 4, Content_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 920;
  QString Content() const;
  void SetContent(const QString& V);
  // Call this when ContentStream has to reflect the localized text again; SetContentStream takes
  // no argument because it reads the text from the object itself.
  void SetContentStream();

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  // The constructor is protected, so outside code cannot create a definition directly; the .cpp
  // file does it with AddItemOf, which also places it in its collection.
  TGClass_DictionaryParamDef() = default;
};

// The definitions of one parameter, searched by standard and meant to hold one for each.
class TGClass_DictionaryParamDefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryParamDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryParamDef))
 public:
  static constexpr quint16 ClassID = 921;
  int DefCount() const { return Count(); }
  TGClass_DictionaryParamDef* Def(int Index) const;
  // May return null; call CheckDefaultItem first where a definition for the current language is
  // required.
  TGClass_DictionaryParamDef* DefaultParamDef();
  TGClass_DictionaryParamDef* FindParamDef(qint32 ATranslateLanguage) const;
  void CheckDefaultItem();
  // Unlike FindParamDef this adds a missing definition, so it changes the collection and does not
  // suit a mere query.
  TGClass_DictionaryParamDef* LanguageParamDefNeeded(qint32 ATranslateLanguage);
  void RemoveParamDef(qint32 ATranslateLanguage);
  void CopyParamDef(qint32 AFromLanguage, qint32 AToLanguage);
  void ChangeParamDefLanguage(qint32 AFromLanguage, qint32 AToLanguage);
  // Pass 0 for the current language; this also holds for ParamNorm and for the two queries by name
  // in TGClass_DictionaryParams.
  QString ParamContent(qint32 ATranslateLanguage);
  QString ParamNorm(qint32 ATranslateLanguage);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DictionaryParamDefs() = default;
};

// Joins a name to its definitions. The name is the key for lookups and also what GetUserClassName
// shows.
class TGClass_DictionaryParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ParamName),
                    (Child, 2, ParamDefs, TGClass_DictionaryParamDefs))
 public:
  static constexpr quint16 ClassID = 922;
  QString DefaultContent() const;
  void SetDefaultContent(const QString& V);
  bool IsTRNUMBVar() const;

  QString GetUserClassName() override { return ParamName(); }
  qint32 GetImageIndex() override { return 110; }
  void AfterAddCollectionItem() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryParam() = default;
};

class TGClass_DictionaryParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryParam))
 public:
  static constexpr quint16 ClassID = 923;
  int ParamCount() const { return Count(); }
  TGClass_DictionaryParam* Param(int Index) const;
  // The first parameter of that name, without regard to case.
  TGClass_DictionaryParam* FindParam(const QString& AParamName) const;
  // Both texts go into the definition for the current language; other standards are added through
  // ParamDefs.
  TGClass_DictionaryParam* AddParam(const QString& AParamName, const QString& AContent, const QString& ANorm);
  QString GetParamContent(const QString& ParamName, qint32 ATranslateLanguage) const;
  QString GetParamNorm(const QString& ParamName, qint32 ATranslateLanguage) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DictionaryParams() = default;
};

// Describes one type number that codes can carry. TypeOption sorts types into kinds, such as 4 for
// numerical data, and TypeTypes holds the type lists of the type itself, where ID 99 among Types
// turns on the sub-numbering flag in TYPES_GetSampleTypeNumber.
class TGClass_DictionaryTypeParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTypeParam, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, TypeID),
                    (String, 2, TypeName),
                    (Word32, 3, TypeOption),
                    (Child, 4, TypeTypes, TGClass_DictionaryCodeTypes))
 public:
  static constexpr quint16 ClassID = 925;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryTypeParam() = default;
};

// Searched by number, name or option, each time from the start of the collection, so the first
// match wins.
class TGClass_DictionaryTypeParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTypeParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryTypeParam))
 public:
  static constexpr quint16 ClassID = 926;
  int TypeCount() const { return Count(); }
  TGClass_DictionaryTypeParam* TypeParam(int Index) const;
  TGClass_DictionaryTypeParam* AddTypeParam(quint32 ATypeID, const QString& ATypeName, quint32 ATypeOption);
  TGClass_DictionaryTypeParam* FindParamByID(quint32 ATypeID) const;
  TGClass_DictionaryTypeParam* FindParamByTypeName(const QString& AName) const;
  TGClass_DictionaryTypeParam* FindParamByTypeOption(quint32 Option) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DictionaryTypeParams() = default;
};
