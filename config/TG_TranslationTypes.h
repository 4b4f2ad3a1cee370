#pragma once
// The built-in table of symbol standards ("translation types"): for each standard ID the
// sign and symbol libraries, the borehole-log layout and the language of its texts. The
// table fills itself when it is created; it is never stored.

#include <QList>
#include <QString>

#include "objectmodel/Quarlo.Declare.h"

enum TResourceLanguage : quint8;  // objectmodel/TG_StringResources.h
class TStringList;

enum TDrawBoreholeOption : quint8 { tdbopt_Din = 0, tdbopt_Nen = 1 };

// The library used where a standard names none.
inline const QString kDefaultSignLibrary = QStringLiteral("QUARDEF");

class TGClass_TranslationType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TranslationType, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, TranslationID),
                    (String, 2, TranslationName),
                    (String, 3, TranslationSignTable),
                    (String, 4, TranslationSymbTable),
                    (Enum, 5, DrawBoreholeOption, TDrawBoreholeOption),
                    (GetOnly(Enum), 6, Language, TResourceLanguage))
 public:
  QString GetUserClassName() override { return TranslationName(); }

  void SetLanguage(TResourceLanguage v) { SetPVByte(6, quint8(v)); }

 protected:
  TGClass_TranslationType() = default;
};

class TGClass_TranslationTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TranslationTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_TranslationType))
 public:
  void AfterInitClass() override;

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
