#include "config/TG_TranslationTypes.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QDir>
#include <QSet>

#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {

TQuarloPtr<TGClass_TranslationTypes> g_instance;

const bool g_reset = RegisterProcessStateReset("controller/TG_TranslationTypes", [] {
  g_instance.reset();
  SetTranslationTypeLanguageHook(nullptr);
});

TResourceLanguage LanguageOfTranslationType(qint32 ID) {
  return g_instance ? g_instance->GetTranslationTypeResourceLanguage(ID) : gstr_german;
}

struct TRow {
  quint16 ID;
  const char16_t* Name;
  const char* Sign;
  const char* Symb;
  TDrawBoreholeOption Option;
  TResourceLanguage Language;
};

// The built-in standards in table order. The rows 11, 15, 23, 28, 29, 34 and 39 are made
// for single customers; their IDs are reserved for them.
const TRow kRows[] = {
    {1, u"DIN (deutsch)", "DIN4023", "SLAYSYMB", tdbopt_Din, gstr_german},
    {2, u"NEN (nederlands)", "NENNORM", "", tdbopt_Nen, gstr_dutch},
    {3, u"UIS (deutsch)", "UISNORM", "", tdbopt_Din, gstr_german},
    {4, u"ÖNORM (deutsch)", "OENORM", "OENORM", tdbopt_Din, gstr_german},
    {5, u"INT (english)", "INTENG", "", tdbopt_Din, gstr_english},
    {6, u"FRE (french)", "INTFRE", "", tdbopt_Din, gstr_france},
    {7, u"PL (polish)", "POLISH", "", tdbopt_Din, gstr_polish},
    {8, u"P (português)", "PORTSGN", "", tdbopt_Din, gstr_portugese},
    {9, u"Geotechnical (english)", "GEOT1ENG", "", tdbopt_Nen, gstr_english},
    {10, u"BRASK LIMITED (english)", "BRASKLIM", "", tdbopt_Din, gstr_english},
    {11, u"Survey standard 11 (english)", "CUSTSG11", "", tdbopt_Din, gstr_english},
    {12, u"RAVO (deutsch)", "RAVO_SGN", "RAVO_SYM", tdbopt_Din, gstr_german},
    {13, u"KA Boden (deutsch)", "KAB", "", tdbopt_Din, gstr_german},
    {14, u"BIS Bayern (deutsch)", "BISBAY", "", tdbopt_Din, gstr_german},
    {15, u"Survey standard 15 (english)", "CUSTSG15", "", tdbopt_Din, gstr_english},
    {16, u"Brask Laboratory Solution (english)", "BRASKLAB", "", tdbopt_Din, gstr_english},
    {17, u"USER 1", "USERSGN1", "", tdbopt_Din, gstr_german},
    {18, u"USER 2", "USERSGN2", "", tdbopt_Din, gstr_german},
    {19, u"USER 3", "USERSGN3", "", tdbopt_Din, gstr_german},
    {20, u"USER 4", "USERSGN4", "", tdbopt_Din, gstr_german},
    {21, u"BBT (deutsch)", "BBTSGN", "", tdbopt_Din, gstr_german},
    {22, u"RU (russisch)", "RUSIGN", "RUSYMB", tdbopt_Din, gstr_russian},
    {23, u"Survey standard 23 (english)", "CUSTSG23", "", tdbopt_Din, gstr_english},
    {24, u"Schweiz", "SCHWEIZ", "SCHWEIZ", tdbopt_Din, gstr_german},
    {25, u"DIN EN ISO (deutsch)", "DINENISO", "DINENISO", tdbopt_Din, gstr_german},
    {26, u"LGB Rheinland-Pfalz (deutsch)", "RLP_SGN", "RLP_SYM", tdbopt_Din, gstr_german},
    {27, u"Indian standards", "ISSIGN", "", tdbopt_Din, gstr_english},
    {28, u"Survey standard 28 (english)", "CUSTSG28", "", tdbopt_Din, gstr_english},
    {29, u"Stadtstandard 29 (deutsch)", "CUSTSG29", "", tdbopt_Din, gstr_german},
    {30, u"AGS (english)", "AGS", "AGS", tdbopt_Din, gstr_english},
    {31, u"Español", "ESPSIGN", "", tdbopt_Din, gstr_spanish},
    {32, u"British Standard BRASK", "BSBRASK", "", tdbopt_Din, gstr_english},
    {33, u"US Standard BRASK", "USBRASK", "USBRASKSYM", tdbopt_Din, gstr_english},
    {34, u"Import format 34 (english)", "CUSTSG34", "", tdbopt_Din, gstr_english},
    {35, u"Water resources", "IWRM", "", tdbopt_Din, gstr_english},
    {36, u"Swedish Standards (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din, gstr_swedish},
    {37, u"Swedish Geotechnical Society (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din, gstr_swedish},
    {38, u"Geological Survey of Sweden (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din, gstr_swedish},
    {39, u"Survey standard 39 (english)", "CUSTSG39", "", tdbopt_Din, gstr_english},
    {40, u"Universal Geotechnical Borehole", "GTSUSIGN", "GTSUSYMB", tdbopt_Din, gstr_english},
    {41, u"Borehole ML", "BMLSIGN", "BMLSYMB", tdbopt_Din, gstr_german},
    {42, u"LIT (lithuanian)", "GEOT1ENG", "", tdbopt_Nen, gstr_lithuanian},
};

}  // namespace

void TGClass_TranslationTypes::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  PrepareQuarloTranslationTypes();
}

QList<TGClass_TranslationType*> TGClass_TranslationTypes::Types() const { return ItemsOf<TGClass_TranslationType>(this).ToList(); }

TGClass_TranslationType* TGClass_TranslationTypes::GetTranslationType(qint32 ID) const {
  for (TGClass_TranslationType* t : Types())
    if (t->TranslationID() == ID) return t;
  return nullptr;
}

QString TGClass_TranslationTypes::GetTypeName(qint32 ID) const {
  const TGClass_TranslationType* t = GetTranslationType(ID);
  return t ? t->TranslationName() : QString();
}

QString TGClass_TranslationTypes::GetSignTable(qint32 ID) const {
  const TGClass_TranslationType* t = GetTranslationType(ID);
  return t ? t->TranslationSignTable() : QString();
}

QString TGClass_TranslationTypes::GetSymbTable(qint32 ID) const {
  const TGClass_TranslationType* t = GetTranslationType(ID);
  return t ? t->TranslationSymbTable() : kDefaultSignLibrary;
}

void TGClass_TranslationTypes::GetSignSymbTables(qint32 ID, QString& SignDesc, QString& SymbDesc) const {
  const TGClass_TranslationType* t = GetTranslationType(ID);
  SignDesc = t ? t->TranslationSignTable() : QString();
  SymbDesc = t ? t->TranslationSymbTable() : QString();
  if (SignDesc.isEmpty()) SignDesc = kDefaultSignLibrary;
  if (SymbDesc.isEmpty()) SymbDesc = kDefaultSignLibrary;
}

TResourceLanguage TGClass_TranslationTypes::GetTranslationTypeResourceLanguage(qint32 ID) const {
  const TGClass_TranslationType* t = GetTranslationType(ID);
  return t ? t->Language() : gstr_german;
}

TDrawBoreholeOption TGClass_TranslationTypes::GetBoreholeOption(qint32 ID) const {
  const TGClass_TranslationType* t = GetTranslationType(ID);
  return t ? t->DrawBoreholeOption() : tdbopt_Din;
}

qint32 TGClass_TranslationTypes::GetSignMergeType(qint32 ID) const {
  return GetBoreholeOption(ID) == tdbopt_Nen ? 2 : 1;
}

qint32 TGClass_TranslationTypes::GetBoreholeLogWide(qint32 ID) const {
  return GetBoreholeOption(ID) == tdbopt_Nen ? 200 : 100;
}

qint32 TGClass_TranslationTypes::GetBoreholeTextAlign(qint32 ID) const {
  return GetBoreholeOption(ID) == tdbopt_Nen ? 1 : 3;
}

qint32 TGClass_TranslationTypes::GetResourceLanguageTranslationType(TResourceLanguage ResourceLanguage) {
  const TResourceLanguage language = ResourceLanguage == gstr_automatic ? UserLanguage : ResourceLanguage;
  switch (language) {
    case gstr_german: return 1;
    case gstr_english: return 5;
    case gstr_dutch: return 2;
    case gstr_france: return 6;
    case gstr_russian: return 22;
    case gstr_portugese: return 8;
    case gstr_spanish: return 31;
    case gstr_polish: return 7;
    case gstr_swedish: return 36;
    default: return 0;
  }
}

QString TGClass_TranslationTypes::GetCurrentUILanguageSignTable() const {
  const qint32 id = GetResourceLanguageTranslationType(gstr_automatic);
  const QString sign = id == 0 ? QString() : GetSignTable(id);
  return sign.isEmpty() ? kDefaultSignLibrary : sign;
}

void TGClass_TranslationTypes::GetInstalledTypeNames(TStringList& AList, const QString& SyslibFolder) const {
  QSet<QString> files;
  if (!SyslibFolder.isEmpty())
    for (const QString& f : QDir(SyslibFolder).entryList(QDir::Files)) files.insert(f.toUpper());
  AList.BeginUpdate();
  for (TGClass_TranslationType* t : Types())
    if (files.contains((t->TranslationSignTable() + QStringLiteral(".SGN")).toUpper()))
      AList.AddObject(t->TranslationName() + QStringLiteral(" [") + QString::number(t->TranslationID()) +
                          QLatin1Char(']'),
                      t);
  AList.EndUpdate();
}

void TGClass_TranslationTypes::GetInstalledTypeNames(TStringList& AList) const {
  const TGClass_QuarloConfig* config = QuarloConfig();
  GetInstalledTypeNames(AList, config ? config->GetConfigSystem()->SyslibFolder : QString());
}

void TGClass_TranslationTypes::GetTypeNamesAuto(TStringList& List) const {
  List.Add(QStringLiteral("(") + ResStr(1038) + QStringLiteral(")"));
  GetTypeNames(List);
}

void TGClass_TranslationTypes::PrepareSearchIDs(TResourceLanguage Language, QList<qint32>& SearchIDs) const {
  for (TGClass_TranslationType* t : Types())
    if (t->Language() == Language) SearchIDs.append(t->TranslationID());
}

TGClass_TranslationType* TGClass_TranslationTypes::AddTranslationType(quint16 ID, const QString& Name,
                                                                      const QString& SignTable,
                                                                      const QString& SymbTable,
                                                                      TDrawBoreholeOption BoreholeOption,
                                                                      TResourceLanguage Language) {
  auto* t = AddItemOf<TGClass_TranslationType>(this);
  t->SetTranslationID(ID);
  t->SetTranslationName(Name);
  t->SetTranslationSignTable(SignTable);
  t->SetTranslationSymbTable(SymbTable);
  t->SetDrawBoreholeOption(BoreholeOption);
  t->SetLanguage(Language);
  return t;
}

void TGClass_TranslationTypes::PrepareQuarloTranslationTypes() {
  // A loaded list keeps its rows: only the built-in rows it lacks are added.
  for (const TRow& r : kRows)
    if (!GetTranslationType(r.ID))
      AddTranslationType(r.ID, QString::fromUtf16(r.Name), QString::fromLatin1(r.Sign),
                         QString::fromLatin1(r.Symb), r.Option, r.Language);
}

TGClass_TranslationTypes* TranslationTypesInstance() { return g_instance.get(); }

void CreateTranslationTypesInstance() {
  g_instance = TGClass_TranslationTypes::CreateRoot();
  SetTranslationTypeLanguageHook(&LanguageOfTranslationType);
}

void FreeTranslationTypesInstance() {
  SetTranslationTypeLanguageHook(nullptr);
  g_instance.reset();
}
