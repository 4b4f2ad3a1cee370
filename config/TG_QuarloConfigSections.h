#pragma once
// The sections of the core ini file that the core configuration keeps in child objects of
// their own: [Database], [SpecialFunctions] with [HOLT_WXP], [DictionaryEdit] and
// [InputCategories]; and the data-sequence calculations of [DataSequenceCalculation].
//
// None of these classes stores anything in class streams: their values are run-time fields
// set to their initial values by InitRuntime and then read from the ini file.

#include <QString>
#include <QStringList>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

class TCustomIniFile;
class TStringList;

// Ini Booleans. True rule: "true" or "1" (any case) is true, another non-empty value false.
// Not-false rule: "false" or "0" (any case) is false, another non-empty value true. Both keep
// Default when the key is absent or empty.
bool IniReadTrueRule(const TCustomIniFile& Ini, const QString& Section, const QString& Ident, bool Default);
bool IniReadNotFalseRule(const TCustomIniFile& Ini, const QString& Section, const QString& Ident,
                         bool Default);
// The section's entries as Name=Value lines, and only their values (the text after the
// first "="; an entry without one gives the empty text).
QStringList IniSectionLines(const TCustomIniFile& Ini, const QString& Section);
QStringList IniSectionValues(const TCustomIniFile& Ini, const QString& Section);

// The name of the account the program runs under, read from the system's account database
// (never from the environment, which any caller can set).
QString CurrentAccountName();

class TGClass_QuarloConfigDatabase : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigDatabase, TG_Quarlo)
 public:
  void InitRuntime() override;
  void ReadFromQuarloIni(const TCustomIniFile& IniFile);

  QString DefaultDatabase;
  bool IgnoreDefaultDatabase = false;
  bool AutoSave = true;
  bool AutoCalcTK25 = false;
  bool AutoCalcTK25SetFalse = false;
  bool CheckLastLayerDepth = false;
  bool UserDatabases = true;
  bool GeotechnicalProjectDialog = false;
  bool GroundDescriptionUnitSymbol = false;
  qint32 QueryMesEditCount = 0;
  bool UseG78 = true;

 protected:
  TGClass_QuarloConfigDatabase() = default;
};

// The street and address service of the city-administration customer.
struct TStreetServiceSettings {
  QString URL_FISBrokerStreetList;
  QString URL_FISBrokerAdressList;
  QString XTR_XML2DS_Streets;
  QString XTR_DS2XML_Streets;
  QString XTR_XML2DS_Adress;
  QString XTR_DS2XML_Adress;
};

// The thirteen customer switches of [SpecialFunctions], each a true-rule key.
enum TCustomerSwitch : quint8 {
  cs_CityAdministration,  // reads the street-service keys
  cs_StateAgencyA,        // the three state agencies: any one shows the extended-data import
  cs_StateAgencyB,
  cs_StateAgencyC,
  cs_CustomerProfileA,  // the three profiles select variants of the fixed object-type formulas
  cs_CustomerProfileB,
  cs_CustomerProfileC,
  cs_CustomerH,
  cs_CustomerI,
  cs_CustomerJ,
  cs_CustomerK,
  cs_CustomerL,
  cs_CustomerM,
  cs_CustomerSwitchCount
};
// The key of a customer switch in [SpecialFunctions].
QString CustomerSwitchKey(TCustomerSwitch Switch);

class TGClass_QuarloConfigSpecialFunctions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigSpecialFunctions, TG_Quarlo)
 public:
  void InitRuntime() override;
  void ReadFromQuarloIni(const TCustomIniFile& IniFile);
  // The street-service keys of [SpecialFunctions]; the transform file names with the root
  // macro expanded.
  void ReadStreetServiceSettings(const TCustomIniFile& IniFile);

  bool CustomerSwitch(TCustomerSwitch Switch) const { return FCustomerSwitches[Switch]; }
  void SetCustomerSwitch(TCustomerSwitch Switch, bool Value) { FCustomerSwitches[Switch] = Value; }
  bool GetShowMethod_ExtDataImport() const;
  bool ShowMethod_ExtDataImport() const { return GetShowMethod_ExtDataImport(); }

  QString SABISGetHoehe;
  QString SABISGetGemarkung;
  bool ConvertSep2Dabo = false;
  bool LaborSolution = false;
  bool DBSep3Convert = false;
  bool ObjectCompare = false;
  bool SF_FormulaExceptions = false;
  // Switches of the location editing, all off unless the ini file turns them on: keep the
  // Gauss-Krueger and UTM coordinates of the general data in step; lock the recorder name
  // and date of survey tables; tell the user when an archive number was recalculated.
  bool UtmCoordinateSync = false;
  bool SurveyRecorderLock = false;
  bool ArchiveNumberNotice = false;
  // Two customers' switches of the SEP-to-SEP3 layer conversion: each fills the extended
  // report fields of the converted layer records in that customer's layout.
  bool LayerReportSwitchA = false;
  bool LayerReportSwitchB = false;
  // The databases (their names, any case) on which customer switch E offers the import of its
  // measurement stations: "MeasurementStationDatabases", names separated by ",", the first two.
  QStringList MeasurementStationDatabases;
  QString HOLT_WXP_FireDACConnection;
  QString HOLT_WXP_Procedure;
  TStreetServiceSettings StreetServiceSettings;

 protected:
  TGClass_QuarloConfigSpecialFunctions() = default;

 private:
  bool FCustomerSwitches[cs_CustomerSwitchCount] = {};
};

// [DictionaryEdit]: which dictionaries the current account may edit. This is a convenience
// restriction of a desktop program, not a protection: whoever can change the ini file or
// run the program under another account edits what he likes.
class TGClass_QuarloConfigDictionaryEdit : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigDictionaryEdit, TG_Quarlo)
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  // Keeps the descriptors whose account list names AccountName (any case).
  void ReadFromQuarloIni(const TCustomIniFile& IniFile, const QString& AccountName);
  void ReadFromQuarloIni(const TCustomIniFile& IniFile) { ReadFromQuarloIni(IniFile, CurrentAccountName()); }
  // Desc is among the editable descriptors (any case).
  bool CanEditDictionary(const QString& Desc) const;
  TStringList* Dictionaries() const { return FDictionaries.get(); }

 protected:
  TGClass_QuarloConfigDictionaryEdit();
  ~TGClass_QuarloConfigDictionaryEdit() override;

 private:
  std::unique_ptr<TStringList> FDictionaries;
};

class TGClass_QuarloConfigInputCategories : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigInputCategories, TG_Quarlo)
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void ReadFromQuarloIni(const TCustomIniFile& IniFile);
  // The input category of an object-type descriptor; empty when not listed.
  QString ObjectTypeInputCategory(const QString& ObjectTypeDesc) const;
  TStringList* Categories() const { return FCategories.get(); }

 protected:
  TGClass_QuarloConfigInputCategories();
  ~TGClass_QuarloConfigInputCategories() override;

 private:
  std::unique_ptr<TStringList> FCategories;
};

enum TDataseqCalculationType : quint8 { tdsct_layout = 0, tdsct_formula = 1 };

class TGClass_DataseqCalculation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataseqCalculation, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Enum, 2, GetCalculationType, TDataseqCalculationType, tdsct_layout))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;

  void SetCalculationType(TDataseqCalculationType Value) { SetPVByte(2, Value); }

 protected:
  TGClass_DataseqCalculation() = default;
};

class TGClass_DataseqCalculations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataseqCalculations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataseqCalculation, tcfb_allbuttons))
 public:
  TGClass_DataseqCalculation* AddCalculation();
  QList<TGClass_DataseqCalculation*> Calculations() const;

 protected:
  TGClass_DataseqCalculations() = default;
};
