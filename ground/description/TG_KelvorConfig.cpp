/*
 * Holds the one module configuration of the process and brings it from its file into use.
 * LoadKelvorConfiguration drives the sequence: it creates the root object, loads the configuration
 * file when there is one, prepares the unit fields and publishes copies of the two ground
 * dictionaries. The stream code refuses foreign files and chooses the text mode by version before
 * the base class reads. The global unit configuration points into the current instance, so it is
 * set again after creation and each later initialisation, and cleared before the instance is
 * released.
 */
#include "ground/description/TG_KelvorConfig.h"

#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_GeotechnicalCalculations = 4959;
constexpr quint16 QX_GroundBehaviour = 4985;

const QString GroundTypeDescriptor = QStringLiteral("$GEGTYPE");
const QString GroundBehaviourDescriptor = QStringLiteral("$GEGBEHA");
constexpr quint16 ConfigDefaultStandard = 9;
// The first version whose texts are UTF-16.
constexpr quint8 FirstUnicodeVersion = 3;

TQuarloPtr<TGClass_Kelvor_Config> g_configuration;

// A process-state reset takes the same two steps as FreeKelvorConfiguration, in the same order.
const bool g_reset = RegisterProcessStateReset("ground/description/TG_KelvorConfig", [] {
  SetKelvorGlobalUnitConfig(nullptr);
  g_configuration.reset();
});

void DescribeDictionary(TGClass_Dictionary* ADictionary, const QString& ADescriptor, const QString& AName) {
  TGClass_DictionaryDescription* description = ADictionary ? ADictionary->Description() : nullptr;
  if (!description) return;
  description->SetDescriptor(ADescriptor);
  description->SetDisplayName(AName);
  description->SetDefaultStandard(ConfigDefaultStandard);
}

// The old entries are unloaded even when ADictionary is null; the descriptor then has no loaded
// dictionary at all. The loop ends only because each unload removes an entry that the lookup would
// otherwise find again.
void PublishDictionary(TGClass_DictionaryRegistration& ARegistration, TGClass_Dictionary* ADictionary,
                       const QString& ADescriptor) {
  // Every loaded one of that descriptor goes, so that the copy is the only one.
  while (ARegistration.GetDictionaryByDescriptor(ADescriptor)) ARegistration.UnLoadDictionary(ADescriptor);
  if (ADictionary && ARegistration.LoadedDictionaries())
    ARegistration.LoadedDictionaries()->AddClassCopyToCollection(ADictionary);
}

}  // namespace

void TGClass_Kelvor_Config::InitProperties() {
  const TG_QuarloLoaded* loaded = LoadedQuarlo();
  // Child 1 is the InputProperties row, so the flag tells whether the loaded data brought a
  // parameter catalogue. Without loaded data it is false.
  FLoadedFromStream = loaded && loaded->GetChildObject(1);
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
}

void TGClass_Kelvor_Config::InitRuntime() {
  TG_Quarlo::InitRuntime();
  WithOutStreamVersion = false;
  DefaultUnitSystemGUID = KelvorFixedDefaultUnitSystemGUID;
  // Created here and not declared as a property row, so the template is never part of the stored
  // configuration.
  FFoundationTemplate = CreateRuntimeClass(TGClass_KelvorO_Foundation::StaticClass());
}

void TGClass_Kelvor_Config::FreeRuntime() {
  FFoundationTemplate.reset();
  TG_Quarlo::FreeRuntime();
}

TGClass_KelvorO_Foundation* TGClass_Kelvor_Config::FoundationTemplate() const {
  // The unchecked cast holds because InitRuntime is the only place that fills this private field,
  // always with a TGClass_KelvorO_Foundation. After FreeRuntime the result is null.
  return static_cast<TGClass_KelvorO_Foundation*>(FFoundationTemplate.get());
}

void TGClass_Kelvor_Config::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  DescribeDictionary(DictionaryGroundType(), GroundTypeDescriptor, QStringLiteral("Ground unit name"));
  DescribeDictionary(DictionaryGroundBehaviour(), GroundBehaviourDescriptor, ResStr(QX_GroundBehaviour));
  if (Kelvor_FoundationClasses()) Kelvor_FoundationClasses()->PreparePreDefinedFoundations();
  // A load declares the children anew: the process's unit configuration follows.
  if (this == g_configuration.get()) SetKelvorGlobalUnitConfig(Kelvor_UnitConfig());
}

QString TGClass_Kelvor_Config::GetUserClassName() { return ResStr(QX_GeotechnicalCalculations); }

void TGClass_Kelvor_Config::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

TSTMIdf TGClass_Kelvor_Config::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  // The flag is copied before it is cleared, so that one refused load affects a single call and
  // the next one gives the normal identification again.
  const bool without = WithOutStreamVersion;
  WithOutStreamVersion = false;
  return without ? TSTMIdf() : SharedStmIdf(u"QUARLO-KELVORCONFIG");
}

void TGClass_Kelvor_Config::LoadQuarloClassFromStream(TQuarloStream& S) {
  const TSTMIdf idf = SharedStmIdf(u"QUARLO-KELVORCONFIG");
  // Tested before CheckStream, so that a file with another identifier gets its own message and
  // nothing of it is read into the configuration.
  if (!S.HasCorrectHeader(idf)) {
    WithOutStreamVersion = true;
    throw EQuarloError::CreateRes(QX_KelvorConfigOutdated);
  }
  // Whatever happens below, the text mode is 3 when the load ends.
  const TStreamStringModeScope mode(3);
  const TSTMVersion version = S.CheckStream(idf);  // 1627 for a newer file
  FFileVersion = version.VHi;
  // Must come before the base class reads the first text. Version 2 is below 3 and switches to
  // mode 0; version 3 leaves the mode alone.
  if (version.VHi < FirstUnicodeVersion) SetStreamStringMode(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

void TGClass_Kelvor_Config::LoadConfigFile() {
  const TGClass_QuarloConfig* core = QuarloConfig();
  const TGClass_QuarloConfigSystem* system = core ? core->GetConfigSystem() : nullptr;
  const QString file = system ? system->GetKelvorConfFile() : QString();
  // Without a file the configuration keeps its declared defaults and the unit system it already
  // had. Past this line core cannot be null, because a non-empty file name was obtained through
  // it.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  LoadQuarloClassFromFile(file, false);
  // The fixed GUID is restored first, so that it stands whenever the wanted name is empty or
  // matches no unit system. The first match replaces it.
  DefaultUnitSystemGUID = KelvorFixedDefaultUnitSystemGUID;
  const QString wanted = core->KelvorDefaultUnitSystem;
  const TGClass_Kelvor_UnitSystems* systems =
      Kelvor_UnitConfig() ? Kelvor_UnitConfig()->GetKelvorUnitSystems() : nullptr;
  if (wanted.isEmpty() || !systems) return;
  for (TGClass_Kelvor_UnitSystem* s : ItemsOf<TGClass_Kelvor_UnitSystem>(systems))
    if (SameText(s->Name(), wanted)) {
      DefaultUnitSystemGUID = s->GUID();
      return;
    }
}

void TGClass_Kelvor_Config::PrepareUnitFieldDef() {
  if (InputProperties()) InputProperties()->PrepareUnitFieldDef();
}

void TGClass_Kelvor_Config::PrepareDictionaries() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  PublishDictionary(*registration, DictionaryGroundType(), GroundTypeDescriptor);
  PublishDictionary(*registration, DictionaryGroundBehaviour(), GroundBehaviourDescriptor);
}

QString TGClass_Kelvor_Config::UnitSystemName(const QString& AUnitSystemGUID) const {
  const TGClass_Kelvor_UnitSystems* systems =
      Kelvor_UnitConfig() ? Kelvor_UnitConfig()->GetKelvorUnitSystems() : nullptr;
  TGClass_Kelvor_UnitSystem* s = systems ? systems->FindUnitSystem(AUnitSystemGUID) : nullptr;
  return s ? s->GetUserClassName() : QString();
}

void TGClass_Kelvor_Config::RemoveUnitSystem(const QString& aguid) {
  if (InputProperties()) InputProperties()->RemoveUnitSystem(aguid);
}

void TGClass_Kelvor_Config::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  if (InputProperties()) InputProperties()->CopyUnitSystem(ASourceGUID, ADestGUID);
}

// --- the process's configuration ------------------------------------------------------

TGClass_Kelvor_Config* KelvorConfiguration() { return g_configuration.get(); }

TGClass_Kelvor_Config* CreateKelvorConfiguration() {
  if (!g_configuration) {
    g_configuration = TGClass_Kelvor_Config::CreateRoot();
    // While CreateRoot runs, g_configuration is still empty, so AfterInitClass cannot recognise
    // the new object as the process's own. The unit configuration is therefore registered here.
    SetKelvorGlobalUnitConfig(g_configuration->GetKelvor_UnitConfig());
  }
  return g_configuration.get();
}

void FreeKelvorConfiguration() {
  // Cleared first, because the global unit configuration is a child of the object released next.
  SetKelvorGlobalUnitConfig(nullptr);
  g_configuration.reset();
}

// The order matters: a load declares the children anew, so field units prepared or dictionaries
// published before it would belong to the replaced content.
void LoadKelvorConfiguration() {
  TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
  config->LoadConfigFile();
  config->PrepareUnitFieldDef();
  config->PrepareDictionaries();
}
