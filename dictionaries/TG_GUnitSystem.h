#pragma once
// The unit system: groups of units of measure, each unit with its long names and symbols per
// language and a defining expression over other units. Units are named by their symbol
// text; the German symbol is a unit's key and the Russian symbol a second key. Conversions
// parse the two symbol texts, expand every unit down to base units and reduce the quotient
// to a factor or an affine constant (dictionaries/Quarlo.UnitExpressions.h).
//
// The stored form is the class stream "QUARLO-UNITSYSTEM" in "QUARLOUNITCONVERSION.SYS";
// the shared unit system of the process is GlobalUnitSystem().

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "dictionaries/Quarlo.UnitExpressions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_GUnitSystem_Unit;
class TGClass_GUnitSystem_Units;
class TGClass_GUnitSystem_UnitsGroup;
class TGClass_GUnitSystem_UnitsGroups;


inline constexpr quint16 QX_UnitSymbolInUse = 8775;
inline constexpr quint16 QX_RequiredEntriesMissing = 1035;

// ---------------------------------------------------------------------------------------
class TGClass_GUnitSystem_Unit : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GUnitSystem_Unit, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, NameLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 2, SymbolLocalizeStrings, TGClass_LocalizeStrings),
                    (String, 3, Expression))
 public:
  static constexpr quint16 ClassID = 1144;

  // The symbol by build type and language.
  QString UnitShortName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  // The German symbol, the unit's key.
  QString UnitShortName() const;
  QString UnitLongName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  // The exact symbol text of one language (no fallback); what the symbol dictionary holds.
  QString SymbolText(TResourceLanguage ALanguage) const;

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TVariant GetSortValue() override;
  void GetEditResourceLanguages(TG_Quarlo* AFrameClass, TResourceLanguages& EditLanguages) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_GUnitSystem_Unit() = default;
};

class TGClass_GUnitSystem_Units : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GUnitSystem_Units, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GUnitSystem_Unit, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  static constexpr quint16 ClassID = 1145;

  int UnitCount() const { return Count(); }
  TGClass_GUnitSystem_Unit* Unit(int Index) const;
  TGClass_GUnitSystem_Unit* AddUnit();

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 401; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_GUnitSystem_Units() = default;
};

class TGClass_GUnitSystem_UnitsGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GUnitSystem_UnitsGroup, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, NameLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 2, Units, TGClass_GUnitSystem_Units, 1),
                    (Bool, 3, Invisible))
 public:
  static constexpr quint16 ClassID = 1146;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 509; }
  TVariant GetSortValue() override;

 protected:
  TGClass_GUnitSystem_UnitsGroup() = default;
};

class TGClass_GUnitSystem_UnitsGroups : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GUnitSystem_UnitsGroups, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GUnitSystem_UnitsGroup, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  static constexpr quint16 ClassID = 1147;

  int GroupCount() const { return Count(); }
  TGClass_GUnitSystem_UnitsGroup* Group(int Index) const;
  TGClass_GUnitSystem_UnitsGroup* AddGroup();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_GUnitSystem_UnitsGroups() = default;
};

// ---------------------------------------------------------------------------------------
class TGClass_GUnitSystem : public TG_Quarlo, public IQuarloStream, public SymbolSource {
  QUARLO_CLASS(TGClass_GUnitSystem, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, UnitGroups, TGClass_GUnitSystem_UnitsGroups, 1),
                    (Word32, 2, Version, 1))
 public:
  static constexpr quint16 ClassID = 1141;
  static constexpr const char* UnitFileName = "QUARLOUNITCONVERSION.SYS";

  bool HasUnitDefinitions() const;

  // Rebuilds the symbol dictionary; false at the first duplicated symbol (the dictionary
  // then holds the units before it).
  bool BuildUnitDictionary();

  // --- look-ups
  TGClass_GUnitSystem_Unit* FindUnit(const QString& Symbol) const;
  bool UnitExist(const QString& Symbol) const { return FindUnit(Symbol) != nullptr; }
  bool SameUnit(const QString& AUnit1, const QString& AUnit2) const;
  TGClass_GUnitSystem_UnitsGroup* GetUnitsGroup(const QString& AUnitSymbol) const;
  QString GetUnitsGroupName(const QString& AUnitSymbol) const;
  QString GetUnitSymbolLongname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                TResourceLanguage ATranslateLanguage) const;
  QString GetUnitSymbolLongname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                qint32 ATranslateLanguage) const;
  QString GetUnitSymbolShortname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                 TResourceLanguage ATranslateLanguage) const;
  QString GetUnitSymbolShortname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                 qint32 ATranslateLanguage) const;
  void FindUnits(const QString& ASearchString, TStrings& AList) const;
  void GetConvertibleUnits(TStrings& AList, const QString& AReferenceUnit,
                           TBuildLocalizeStringType AType, TResourceLanguage ALanguage);
  void DoSort();

  // --- conversions (the caller owns every returned constant)
  std::unique_ptr<TAffineConstant> GetConversionFactor(const QString& SourceUnit,
                                                       const QString& DestinationUnit,
                                                       bool& FactorFounded,
                                                       TUnitConversionProtocol& Protocol);
  bool Convert(const QString& ASourceUnit, const QString& ADestinationUnit, double ASourceValue,
               double& ATargetValue);
  bool Convert(const QString& ASourceUnit, const QString& ADestinationUnit,
               const QString& ASourceValue, QString& ATargetValue);
  bool IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit);
  bool IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit,
                     std::unique_ptr<TAffineConstant>& AffineConstant);
  bool NeedTransformation(const QString& ASourceUnit, const QString& ADestinationUnit,
                          std::unique_ptr<TAffineConstant>& AffineConstant);
  int GetDestinationDecimals(const QString& ASourceUnit, const QString& ADestinationUnit,
                             int ASourceDecimals);

  // --- the unit file (dictionaries/TG_GUnitSystemFile.cpp)
  // Fetches the published file into this object and saves it to the local file; a failed
  // fetch changes nothing and shows nothing.
  void TryDownloadAndSave();
  // Fetches the published file and takes it over into the shared unit system when its
  // Version is larger; tells the user the outcome (a failed download too, with the address
  // and the client's reason). The progress window is claimed while the file is fetched.
  void UserUpdateFile();
  // Writes "UnitsTest.csv" (every pairwise conversion within each group) into the folder
  // of the program's executable, or into AFolder.
  void Test_Units();
  void Test_Units(const QString& AFolder);

  // --- SymbolSource
  bool IsKnownSymbol(const QString& symbol) override { return FUnitDict && FUnitDict->contains(symbol); }
  bool GetSymbolExpression(const QString& symbol, QString& expression) override;
  // The German symbol of the unit a German or Russian symbol names.
  QString SymbolKey(const QString& symbol) override;

  // --- persistent-class operations
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void BeforeConnectFrame() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 385; }

 protected:
  TGClass_GUnitSystem() = default;

 private:
  bool DeriveConversion(const QString& ASource, const QString& ADestination,
                        TUnitConversionProtocol& Protocol, std::unique_ptr<TAffineConstant>& Result);

  std::unique_ptr<QHash<QString, TGClass_GUnitSystem_Unit*>> FUnitDict;  // units not owned
};

// ---------------------------------------------------------------------------------------
// The shared unit system of the process (nullptr until the core creates it; reset by the
// tests). The holder owns it.
TGClass_GUnitSystem* GlobalUnitSystem();
void SetGlobalUnitSystem(TQuarloPtr<TGClass_GUnitSystem> AUnitSystem);
// Creates the shared unit system and loads it from the unit file of the folder when the
// file exists; a damaged file leaves an empty unit system and raises the load error.
TGClass_GUnitSystem* CreateGlobalUnitSystem(const QString& AConfigFolder);

// --- what the unit file operations need of the core (set at start-up; tests set them)
// The GET of the shared HTTP client: true when the whole body is in AStream.
using TUnitFileGet = std::function<bool(quint16 ACaptionMsg, const QString& AURL, TQuarloStream& AStream)>;
void SetUnitFileGet(TUnitFileGet AGet);
// The configuration folder where the local unit file lives.
void SetUnitFileConfigFolder(const QString& AFolder);
QString UnitFileConfigFolder();
// The base address of the maker's update server (a setting); the file is fetched from
// that address + "/quarlo/QUARLOUNITCONVERSION.SYS".
void SetUnitFileServer(const QString& ABaseURL);
QString UnitFileServer();
QString UnitFileURL();
// The GET used until one is set: the system's download client (http and https addresses
// only, redirects never to another scheme, at most 64 MiB, with a time-out).
bool DefaultUnitFileGet(quint16 ACaptionMsg, const QString& AURL, TQuarloStream& AStream);
// The same; AError (when given) takes the client's reason of a failure.
bool DefaultUnitFileGet(quint16 ACaptionMsg, const QString& AURL, TQuarloStream& AStream, QString* AError);
