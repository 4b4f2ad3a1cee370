#pragma once
// The configuration of the geotechnical module, "KelvorConfig.set" of the configuration
// folder: the parameter catalogue, the analysis types, the ground-type and ground-behaviour
// dictionaries, the foundation classes and the module's units. One instance,
// `KelvorConfiguration()`, lives from the core start to the core stop; every other class of
// the module reads the configuration through it.

#include <QString>

#include "dictionaries/TG_Dictionary.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_KelvorAnalyses.h"
#include "ground/description/TG_KelvorUnits.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

// The unit system new objects take when the core ini names none the file has.
inline const QString KelvorFixedDefaultUnitSystemGUID = QStringLiteral("{023F5472-502D-4222-B303-084E59527B23}");
class TGClass_KelvorO_Foundation;

// Message of a file that does not carry the configuration's identifier.
inline constexpr quint16 QX_KelvorConfigOutdated = 4356;

class TGClass_Kelvor_Config : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_Kelvor_Config, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, InputProperties, TGClass_InputProperties, 2),
                        (Child, 3, Kelvor_Analyses, TGClass_Kelvor_Analyses, 6),
                        (Child, 4, DictionaryGroundType, TGClass_Dictionary, 3),
                        (Child, 5, Kelvor_FoundationClasses, TGClass_Kelvor_FoundationClasses, 5),
                        (Child, 6, Kelvor_UnitConfig, TGClass_Kelvor_UnitConfig, 1),
                        (String, 7, ConfigFileVersion),
                        (Child, 8, DictionaryGroundBehaviour, TGClass_Dictionary, 4))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // The two dictionaries' descriptions, then the predefined foundations.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // 4356 for another identifier (and the next GetStmIdf answers once with an empty
  // identification), 1627 for a newer version; version 2 and lower read with 8-bit texts.
  // The text mode is 3 again afterwards, also when the load fails.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Reads "KelvorConfig.set" of the core configuration's configuration folder when it is
  // there, then settles DefaultUnitSystemGUID from the core ini's default unit system.
  void LoadConfigFile();
  void PrepareUnitFieldDef();
  // Replaces the loaded dictionaries "$GEGTYPE" and "$GEGBEHA" of the dictionary
  // registration by copies of the configuration's.
  void PrepareDictionaries();
  // The user class name of the module unit system with that GUID; empty without one.
  QString UnitSystemName(const QString& AUnitSystemGUID) const;
  void RemoveUnitSystem(const QString& aguid);
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);

  TGClass_InputProperties* GetInputProperties() const { return InputProperties(); }
  TGClass_Kelvor_Analyses* GetKelvor_Analyses() const { return Kelvor_Analyses(); }
  TGClass_Dictionary* GetDictionaryGroundType() const { return DictionaryGroundType(); }
  TGClass_Kelvor_FoundationClasses* GetKelvor_FoundationClasses() const { return Kelvor_FoundationClasses(); }
  TGClass_Kelvor_UnitConfig* GetKelvor_UnitConfig() const { return Kelvor_UnitConfig(); }
  TGClass_Dictionary* GetDictionaryGroundBehaviour() const { return DictionaryGroundBehaviour(); }
  // The foundation a new foundation object is made from; the template choice copies the
  // predefined foundation the user picks into it. Owned by the configuration.
  TGClass_KelvorO_Foundation* FoundationTemplate() const;

  // --- run-time members (never stored)
  // The parameter catalogue was taken over from a load.
  bool FLoadedFromStream = false;
  bool WithOutStreamVersion = false;
  // The version byte of the stream read last.
  quint8 FFileVersion = 0;
  QString DefaultUnitSystemGUID;

 private:
  TQuarloPtr<TG_Quarlo> FFoundationTemplate;

 protected:
  TGClass_Kelvor_Config() = default;
};

// The module configuration of the process: nullptr until CreateKelvorConfiguration (core
// start) and after FreeKelvorConfiguration (core stop) or a process-state reset. While it
// lives, its unit configuration is the module's global unit configuration.
TGClass_Kelvor_Config* KelvorConfiguration();
TGClass_Kelvor_Config* CreateKelvorConfiguration();
void FreeKelvorConfiguration();
// The core start's step: create, load the file, prepare the field units and publish the
// dictionaries.
void LoadKelvorConfiguration();
