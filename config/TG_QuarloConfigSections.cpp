/*
 * Turns sections of the core ini file into typed run-time fields, and answers questions from them,
 * such as whether an account may edit a dictionary. InitRuntime has to come first: it sets the
 * starting values, and the reading methods then mostly pass the current field value as the
 * default, so an absent key leaves the field alone. The Boolean keys go through two shared rules
 * that differ only in how they treat unrecognised text. The dictionary and category objects
 * instead keep a list that exists only between InitRuntime and FreeRuntime, and their methods
 * tolerate its absence. The data-sequence calculations at the end only derive display data and
 * manage their collection.
 */
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {
const QString kDatabase = QStringLiteral("Database");
const QString kSpecialFunctions = QStringLiteral("SpecialFunctions");
const QString kHOLT = QStringLiteral("HOLT_WXP");
}  // namespace

// Used for switches that start as off, so that an unrecognised text leaves them off: "on" gives
// false here but true under IniReadNotFalseRule. An absent key and an empty value both read as the
// empty text, so they can't be told apart.
bool IniReadTrueRule(const TCustomIniFile& Ini, const QString& Section, const QString& Ident, bool Default) {
  const QString v = Ini.ReadString(Section, Ident, QString());
  if (v.isEmpty()) return Default;
  return SameText(v, u"true") || v == QLatin1String("1");
}

// The counterpart for switches that start as on, here AutoSave, UserDatabases and UseG78: only an
// explicit "false" or "0" turns them off.
bool IniReadNotFalseRule(const TCustomIniFile& Ini, const QString& Section, const QString& Ident,
                         bool Default) {
  const QString v = Ini.ReadString(Section, Ident, QString());
  if (v.isEmpty()) return Default;
  return !(SameText(v, u"false") || v == QLatin1String("0"));
}

QStringList IniSectionLines(const TCustomIniFile& Ini, const QString& Section) {
  QStringList lines;
  Ini.ReadSectionValues(Section, lines);
  return lines;
}

QStringList IniSectionValues(const TCustomIniFile& Ini, const QString& Section) {
  QStringList values;
  for (const QString& line : IniSectionLines(Ini, Section)) {
    // Only the first "=" separates, so "a=b=c" yields "b=c". An entry without one still adds an
    // empty text, which keeps the values aligned with IniSectionLines.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    values.append(eq < 0 ? QString() : line.mid(eq + 1));
  }
  return values;
}

QString CurrentAccountName() {
  // The effective user id counts, so a program started with another user's rights reports that
  // user.
  const uid_t uid = geteuid();
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system states no limit; 16384 bytes is then the working size.
  if (size <= 0) size = 16384;
  std::vector<char> buffer(size_t(size), 0);
  passwd entry{};
  passwd* result = nullptr;
  // A return of 0 with a null result means that the id has no entry, so both must be checked. A
  // failure of either kind gives an empty name, with which the dictionary section keeps no
  // entries.
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &result) != 0 || !result || !entry.pw_name)
    return {};
  // pw_name points into buffer, so the text must be converted to a QString of its own before
  // buffer goes out of scope.
  return QString::fromLocal8Bit(entry.pw_name);
}

// ---------------------------------------------------------------------------------------

void TGClass_QuarloConfigDatabase::InitRuntime() {
  // The values set below are what ReadFromQuarloIni falls back on for most absent keys, so
  // changing one here changes the program's default.
  TG_Quarlo::InitRuntime();
  DefaultDatabase.clear();
  IgnoreDefaultDatabase = false;
  AutoSave = true;
  AutoCalcTK25 = false;
  AutoCalcTK25SetFalse = false;
  CheckLastLayerDepth = false;
  UserDatabases = true;
  GeotechnicalProjectDialog = false;
  GroundDescriptionUnitSymbol = false;
  QueryMesEditCount = 0;
  UseG78 = true;
}

void TGClass_QuarloConfigDatabase::ReadFromQuarloIni(const TCustomIniFile& IniFile) {
  DefaultDatabase = IniFile.ReadString(kDatabase, QStringLiteral("DefaultDB"), DefaultDatabase);
  AutoSave = IniReadNotFalseRule(IniFile, kDatabase, QStringLiteral("AutoSave"), AutoSave);
  AutoCalcTK25 = IniReadTrueRule(IniFile, kDatabase, QStringLiteral("AutoCalcTK25"), AutoCalcTK25);
  // The key is read a second time because AutoCalcTK25 alone can't tell "switched off" from "not
  // mentioned". An absent key gives false for both fields, "0" gives AutoCalcTK25 false and
  // AutoCalcTK25SetFalse true, and "1" gives the reverse.
  const QString tk25 = IniFile.ReadString(kDatabase, QStringLiteral("AutoCalcTK25"), QString());
  AutoCalcTK25SetFalse = SameText(tk25, u"false") || tk25 == QLatin1String("0");
  CheckLastLayerDepth =
      IniReadTrueRule(IniFile, kDatabase, QStringLiteral("CheckLastLayerDepth"), CheckLastLayerDepth);
  UserDatabases = IniReadNotFalseRule(IniFile, kDatabase, QStringLiteral("UserADODatabases"), UserDatabases);
  // The default is a fixed false, not the current value, so reading a file without this key turns
  // the dialog off even if it was on before.
  GeotechnicalProjectDialog =
      IniReadTrueRule(IniFile, kDatabase, QStringLiteral("GeotechnicalProjectDialog"), false);
  GroundDescriptionUnitSymbol = IniReadTrueRule(IniFile, kDatabase, QStringLiteral("GroundDescriptionUnitSymbol"),
                                                GroundDescriptionUnitSymbol);
  qint32 count = 0;
  // The empty text of an absent key fails the conversion as bad input does, and count is then set
  // to 0 explicitly. The earlier field value is not kept.
  if (!TryStrToIntText(IniFile.ReadString(kDatabase, QStringLiteral("QueryMesEditCount"), QString()).trimmed(),
                       count))
    count = 0;
  QueryMesEditCount = count;
  UseG78 = IniReadNotFalseRule(IniFile, kDatabase, QStringLiteral("UseG78"), UseG78);
}

// ---------------------------------------------------------------------------------------

QString CustomerSwitchKey(TCustomerSwitch Switch) {
  // The position in this table is the enum value, so both must keep the same order:
  // cs_StateAgencyB is 2 and picks "StateAgencyB". A new switch needs its key at the matching
  // place, since a shorter list would still compile and leave null entries at the end.
  static const char* const keys[cs_CustomerSwitchCount] = {
      "CityAdministration", "StateAgencyA", "StateAgencyB", "StateAgencyC", "CustomerProfileA",
      "CustomerProfileB", "CustomerProfileC", "CustomerH",    "CustomerI",    "CustomerJ",
      "CustomerK",          "CustomerL",    "CustomerM"};
  return Switch < cs_CustomerSwitchCount ? QString::fromLatin1(keys[Switch]) : QString();
}

void TGClass_QuarloConfigSpecialFunctions::InitRuntime() {
  TG_Quarlo::InitRuntime();
  for (bool& s : FCustomerSwitches) s = false;
  SABISGetHoehe.clear();
  SABISGetGemarkung.clear();
  ConvertSep2Dabo = LaborSolution = DBSep3Convert = ObjectCompare = SF_FormulaExceptions = false;
  UtmCoordinateSync = SurveyRecorderLock = ArchiveNumberNotice = false;
  LayerReportSwitchA = LayerReportSwitchB = false;
  HOLT_WXP_FireDACConnection.clear();
  HOLT_WXP_Procedure.clear();
  StreetServiceSettings = {};
}

void TGClass_QuarloConfigSpecialFunctions::ReadFromQuarloIni(const TCustomIniFile& IniFile) {
  // The cast is valid because i stays below cs_CustomerSwitchCount, and CustomerSwitchKey supplies
  // the ini key of each switch.
  for (int i = 0; i < cs_CustomerSwitchCount; ++i)
    FCustomerSwitches[i] =
        IniReadTrueRule(IniFile, kSpecialFunctions, CustomerSwitchKey(TCustomerSwitch(i)), FCustomerSwitches[i]);
  SABISGetHoehe = IniFile.ReadString(kSpecialFunctions, QStringLiteral("SABISGetHoehe"), SABISGetHoehe);
  SABISGetGemarkung = IniFile.ReadString(kSpecialFunctions, QStringLiteral("SABISGetGemarkung"), SABISGetGemarkung);
  ConvertSep2Dabo = IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("ConvertSep2Dabo"), ConvertSep2Dabo);
  LaborSolution = IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("LaborSolution"), LaborSolution);
  DBSep3Convert = IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("DBSep3Convert"), DBSep3Convert);
  ObjectCompare = IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("ObjectCompare"), ObjectCompare);
  SF_FormulaExceptions =
      IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("FormulaExceptions"), SF_FormulaExceptions);
  UtmCoordinateSync =
      IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("UtmCoordinateSync"), UtmCoordinateSync);
  SurveyRecorderLock =
      IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("SurveyRecorderLock"), SurveyRecorderLock);
  ArchiveNumberNotice =
      IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("ArchiveNumberNotice"), ArchiveNumberNotice);
  LayerReportSwitchA =
      IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("LayerReportSwitchA"), LayerReportSwitchA);
  LayerReportSwitchB =
      IniReadTrueRule(IniFile, kSpecialFunctions, QStringLiteral("LayerReportSwitchB"), LayerReportSwitchB);
  // The current list, joined by commas, is the default, so an absent key rebuilds the same list.
  // The joining must therefore happen before the list is cleared.
  const QString stations = IniFile.ReadString(kSpecialFunctions, QStringLiteral("MeasurementStationDatabases"),
                                              MeasurementStationDatabases.join(u','));
  MeasurementStationDatabases.clear();
  // Blank names don't use up one of the two places: " A, ,B,C" gives "A" and "B", and "C" is
  // dropped.
  for (const QString& name : stations.split(u',', Qt::SkipEmptyParts))
    if (!name.trimmed().isEmpty() && MeasurementStationDatabases.size() < 2)
      MeasurementStationDatabases << name.trimmed();
  HOLT_WXP_FireDACConnection =
      IniFile.ReadString(kHOLT, QStringLiteral("FireDACConnection"), HOLT_WXP_FireDACConnection);
  HOLT_WXP_Procedure = IniFile.ReadString(kHOLT, QStringLiteral("QuarloProjectInfoProcedure"), HOLT_WXP_Procedure);
}

void TGClass_QuarloConfigSpecialFunctions::ReadStreetServiceSettings(const TCustomIniFile& IniFile) {
  // Unlike in ReadFromQuarloIni the default is empty, so an absent key clears the earlier setting.
  // cs_CityAdministration is not checked here; whether to read these keys is the caller's
  // decision.
  auto read = [&](const char* key) { return IniFile.ReadString(kSpecialFunctions, QString::fromLatin1(key), QString()); };
  TStreetServiceSettings& s = StreetServiceSettings;
  s.URL_FISBrokerStreetList = read("URL_FisBroker_Streets");
  s.URL_FISBrokerAdressList = read("URL_FisBroker_AdressList");
  s.XTR_XML2DS_Streets = ReplaceRootMacro(read("XTR_XmlToDS_Streets"));
  s.XTR_DS2XML_Streets = ReplaceRootMacro(read("XTR_DSToXML_Streets"));
  s.XTR_XML2DS_Adress = ReplaceRootMacro(read("XTR_XmlToDS_Adress"));
  s.XTR_DS2XML_Adress = ReplaceRootMacro(read("XTR_DSToXML_Adress"));
}

bool TGClass_QuarloConfigSpecialFunctions::GetShowMethod_ExtDataImport() const {
  // Evaluated afresh at each call, so a change through SetCustomerSwitch takes effect at once.
  return FCustomerSwitches[cs_StateAgencyA] || FCustomerSwitches[cs_StateAgencyB] ||
         FCustomerSwitches[cs_StateAgencyC];
}

// ---------------------------------------------------------------------------------------

TGClass_QuarloConfigDictionaryEdit::TGClass_QuarloConfigDictionaryEdit() = default;
// Defined here and not in the header, where TStringList is only declared: deleting it through the
// unique_ptr needs the complete type.
TGClass_QuarloConfigDictionaryEdit::~TGClass_QuarloConfigDictionaryEdit() = default;

void TGClass_QuarloConfigDictionaryEdit::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDictionaries = std::make_unique<TStringList>();
}

// After this the list is null, so CanEditDictionary answers false and reading does nothing. A
// pointer obtained from Dictionaries earlier is no longer valid.
void TGClass_QuarloConfigDictionaryEdit::FreeRuntime() {
  FDictionaries.reset();
  TG_Quarlo::FreeRuntime();
}

// Works in two steps: first the raw lines are added, then each is either deleted or cut down to
// its name. For account "bob", "Soils=anna,bob" becomes "Soils" and "Rocks=carl" disappears. On a
// repeated call the bare names left by the previous one have no account list any more, so they
// drop out and the result comes from the new lines alone.
void TGClass_QuarloConfigDictionaryEdit::ReadFromQuarloIni(const TCustomIniFile& IniFile,
                                                           const QString& AccountName) {
  if (!FDictionaries) return;
  FDictionaries->AddStrings(IniSectionLines(IniFile, QStringLiteral("DictionaryEdit")));
  if (FDictionaries->IsEmpty()) return;
  const QString account = AccountName.toUpper();
  int i = 0;
  while (i < FDictionaries->Count()) {
    const QString line = FDictionaries->Strings(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    TStringList accounts;
    SplitTextByChar(value, QLatin1Char(','), accounts, true, true);
    bool listed = false;
    // An empty account name matches nothing, not even an empty element of the list, so an unknown
    // account may edit no dictionary.
    for (int k = 0; k < accounts.Count() && !listed; ++k)
      // Case folded the same way whatever the process locale (a Turkish one must not make
      // "i" and "I" differ).
      listed = !account.isEmpty() && QString::compare(accounts[k], account, Qt::CaseInsensitive) == 0;
    if (!listed) {
      // Deleting moves the next line to index i, so i must stay as it is or that line would be
      // skipped.
      FDictionaries->Delete(i);
      continue;
    }
    // CanEditDictionary compares whole lines, so the account list has to be cut off here.
    FDictionaries->SetStrings(i, eq < 0 ? line : line.left(eq));
    ++i;
  }
}

bool TGClass_QuarloConfigDictionaryEdit::CanEditDictionary(const QString& Desc) const {
  if (!FDictionaries) return false;
  for (int i = 0; i < FDictionaries->Count(); ++i)
    if (QString::compare(FDictionaries->Strings(i), Desc, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// ---------------------------------------------------------------------------------------

TGClass_QuarloConfigInputCategories::TGClass_QuarloConfigInputCategories() = default;
// Placed here for the same reason as the dictionary class's destructor: TStringList must be
// complete.
TGClass_QuarloConfigInputCategories::~TGClass_QuarloConfigInputCategories() = default;

void TGClass_QuarloConfigInputCategories::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FCategories = std::make_unique<TStringList>();
}

void TGClass_QuarloConfigInputCategories::FreeRuntime() {
  FCategories.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_QuarloConfigInputCategories::ReadFromQuarloIni(const TCustomIniFile& IniFile) {
  // The lines are kept whole, with "=" and value, because ObjectTypeInputCategory looks them up by
  // name. They are appended to what the list already holds; InitRuntime is what starts an empty
  // one.
  if (FCategories) FCategories->AddStrings(IniSectionLines(IniFile, QStringLiteral("InputCategories")));
}

QString TGClass_QuarloConfigInputCategories::ObjectTypeInputCategory(const QString& ObjectTypeDesc) const {
  // A missing list gives the same empty text as an unlisted descriptor, so callers can't
  // distinguish the two.
  return FCategories ? FCategories->Values(ObjectTypeDesc) : QString();
}

// ---------------------------------------------------------------------------------------

QString TGClass_DataseqCalculation::GetUserClassName() {
  if (GetCalculationType() == tdsct_formula) {
    // Formula names carry markers that the user shouldn't see: ">DS:Sum$" is shown as "Sum". The
    // removal takes out every occurrence, wherever it stands in the name.
    QString name = Name();
    name.remove(QStringLiteral(">DS:"));
    name.remove(QLatin1Char('$'));
    return name;
  }
  // For the other type the name is treated as a file path and shown without folder and extension.
  return FileNameWithoutExt(ExtractFileName(Name()));
}

qint32 TGClass_DataseqCalculation::GetImageIndex() {
  return GetCalculationType() == tdsct_formula ? 46 : 123;
}

TGClass_DataseqCalculation* TGClass_DataseqCalculations::AddCalculation() {
  return AddItemOf<TGClass_DataseqCalculation>(this);
}

QList<TGClass_DataseqCalculation*> TGClass_DataseqCalculations::Calculations() const { return ItemsOf<TGClass_DataseqCalculation>(this).ToList(); }
