#pragma once
// The built-in table of symbol standards ("translation types"): for each standard ID the
// sign and symbol libraries, the borehole-log layout and the language of its texts. The
// table fills itself when it is created; it is never stored.

#include <QList>
#include <QString>

#include "objectmodel/TG_OBJ.h"

enum TResourceLanguage : quint8;  // objectmodel/TG_StringResources.h
class TStringList;

enum TDrawBoreholeOption : quint8 { tdbopt_Din = 0, tdbopt_Nen = 1 };

// The library used where a standard names none.
inline const QString kDefaultSignLibrary = QStringLiteral("QUARDEF");

class TGClass_TranslationType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TranslationType, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return TranslationName(); }

  quint16 TranslationID() const { return GetPVWord16(1); }
  void SetTranslationID(quint16 v) { SetPVWord16(1, v); }
  QString TranslationName() const { return GetPVString(2); }
  void SetTranslationName(const QString& v) { SetPVString(2, v); }
  QString TranslationSignTable() const { return GetPVString(3); }
  void SetTranslationSignTable(const QString& v) { SetPVString(3, v); }
  QString TranslationSymbTable() const { return GetPVString(4); }
  void SetTranslationSymbTable(const QString& v) { SetPVString(4, v); }
  TDrawBoreholeOption DrawBoreholeOption() const { return TDrawBoreholeOption(GetPVByte(5)); }
  void SetDrawBoreholeOption(TDrawBoreholeOption v) { SetPVByte(5, v); }
  TResourceLanguage Language() const { return TResourceLanguage(GetPVByte(6)); }
  void SetLanguage(TResourceLanguage v) { SetPVByte(6, quint8(v)); }

 protected:
  TGClass_TranslationType() = default;
};

class TGClass_TranslationTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TranslationTypes, TG_Quarlo)
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_TranslationType*> Types() const;
  TGClass_TranslationType* GetTranslationType(qint32 ID) const;
  QString GetTypeName(qint32 ID) const;
  QString GetSignTable(qint32 ID) const;
  QString GetSymbTable(qint32 ID) const;
  void GetSignSymbTables(qint32 ID, QString& SignDesc, QString& SymbDesc) const;
  TResourceLanguage GetTranslationTypeResourceLanguage(qint32 ID) const;
  TDrawBoreholeOption GetBoreholeOption(qint32 ID) const;
  qint32 GetSignMergeType(qint32 ID) const;
  qint32 GetBoreholeLogWide(qint32 ID) const;
  qint32 GetBoreholeTextAlign(qint32 ID) const;
  // The standard of a user-interface language (0: none); automatic is the current one.
  static qint32 GetResourceLanguageTranslationType(TResourceLanguage ResourceLanguage);
  QString GetCurrentUILanguageSignTable() const;
  // Appends "name [ID]" with the row attached for every row whose sign library file lies
  // in the system library folder (found without regard to case). Not cleared first.
  void GetInstalledTypeNames(TStringList& AList, const QString& SyslibFolder) const;
  void GetInstalledTypeNames(TStringList& AList) const;
  void GetTypeNames(TStringList& List) const { GetInstalledTypeNames(List); }
  void GetTypeNamesAuto(TStringList& List) const;
  void PrepareSearchIDs(TResourceLanguage Language, QList<qint32>& SearchIDs) const;
  TGClass_TranslationType* AddTranslationType(quint16 ID, const QString& Name, const QString& SignTable,
                                              const QString& SymbTable, TDrawBoreholeOption BoreholeOption,
                                              TResourceLanguage Language);
  void PrepareQuarloTranslationTypes();

 protected:
  TGClass_TranslationTypes() = default;
};

// The program-wide table; nullptr outside CreateTranslationTypesInstance ..
// FreeTranslationTypesInstance. While it exists, TG_Quarlo::ResourceLanguage answers from it.
TGClass_TranslationTypes* TranslationTypesInstance();
void CreateTranslationTypesInstance();
void FreeTranslationTypesInstance();
