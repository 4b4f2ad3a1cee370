/*
 * Keeps one restriction entry per command of a fixed table and answers whether an account may run
 * a command. The entries live in one shared object, which is created, loaded, saved and freed
 * through this code; loading and saving do nothing until it exists. A query is mapped through the
 * alias pairs first and then looked up among the entries. A missing or disabled restriction means
 * the command is allowed.
 */
#include "config/TG_MethodRestrictions.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include <QFileInfo>

#include "base/ProcessState.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_StringResources.h"

namespace {

TQuarloPtr<TGClass_MethodRestrictionConfig> g_instance;
QString g_fileName;

// The constant exists so that its initializer registers the callback; instance and file override
// are dropped together.
const bool g_reset = RegisterProcessStateReset("controller/TG_MethodRestrictions", [] {
  g_instance.reset();
  g_fileName.clear();
});

// Each pair is a method number and its caption message. Numbers have to fit in one byte because
// MethodIdent cuts them to quint8: 256 would turn into 0. Captions may repeat, as 2277 does for 52
// and 92.
const QList<TRestrictableMethod> kMethods = {
    {5, 11081},   {6, 3219},    {7, 2558},    {10, 4846},   {11, 2393},   {15, 2006},   {16, 2321},
    {17, 2358},   {20, 2341},   {21, 2350},   {22, 2342},   {23, 2351},   {24, 2317},   {25, 2337},
    {26, 4484},   {27, 2340},   {28, 2514},   {29, 2538},   {30, 2537},   {32, 2542},   {36, 2318},
    {38, 2331},   {41, 2314},   {44, 3606},   {46, 2382},   {47, 2397},   {48, 2374},   {49, 2450},
    {50, 2586},   {51, 4143},   {52, 2277},   {53, 8324},   {54, 8386},   {55, 8330},   {56, 8332},
    {67, 1870},   {68, 2438},   {74, 4175},   {77, 11083},  {81, 4583},   {82, 8696},   {83, 11084},
    {84, 11085},  {85, 4182},   {87, 4601},   {92, 2277},   {93, 11086},  {94, 1145},   {98, 2843},
    {99, 2280},   {108, 5643},  {109, 6210},  {110, 6208},  {111, 7228},  {118, 7679},  {124, 11087},
    {126, 7887},  {127, 3981},  {129, 5775},  {137, 10427}, {139, 4972},  {140, 6077},  {144, 3757},
    {149, 8566},  {150, 7125},  {151, 2427},  {157, 8385},  {158, 10124}, {162, 10233}, {165, 10409},
    {166, 10341}, {167, 5859},  {169, 11029}, {170, 11088},
};

// (method, the method whose restriction governs it), searched in this order.
const std::pair<qint32, qint32> kAliases[] = {
    {37, 36},  {40, 36},  {39, 38},  {42, 41},  {19, 18},  {69, 68},  {70, 67},  {78, 77},
    {79, 77},  {80, 77},  {159, 77}, {86, 87},  {88, 87},  {89, 92},  {90, 92},  {91, 92},
    {95, 93},  {96, 93},  {97, 93},  {112, 111}, {113, 111}, {114, 111}, {117, 118}, {119, 118},
    {123, 124}, {160, 124}, {130, 129}, {134, 10}, {145, 109}, {171, 170}, {172, 170}, {173, 170},
    {18, 11},
};

}  // namespace

const QList<TRestrictableMethod>& RestrictableMethods() { return kMethods; }

// The first matching pair decides: 37 gives 36, while 5, which starts no pair, comes back as 5.
qint32 MethodRestrictionAlias(qint32 AMethodID) {
  for (const auto& [from, to] : kAliases)
    if (from == AMethodID) return to;
  return AMethodID;
}

// A number outside the table gives an empty text, for example the property default 0xFFFFFFFF,
// which MethodID returns as -1.
QString TGClass_MethodRestriction::GetUserClassName() {
  for (const TRestrictableMethod& m : kMethods)
    if (m.MethodID == MethodID()) return ResStr(m.CaptionMsg);
  return {};
}

QList<TGClass_MethodRestriction*> TGClass_MethodRestrictions::Restrictions() const { return ItemsOf<TGClass_MethodRestriction>(this).ToList(); }

// The first entry with the number wins, so a later duplicate has no effect.
TGClass_MethodRestriction* TGClass_MethodRestrictions::ByMethodID(qint32 AMethodID) const {
  for (TGClass_MethodRestriction* r : Restrictions())
    if (r->MethodID() == AMethodID) return r;
  return nullptr;
}

void TGClass_MethodRestrictionConfig::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  CompleteMethodTable();
}

QString TGClass_MethodRestrictionConfig::GetUserClassName() { return ResStr(11078); }

TSTMIdf TGClass_MethodRestrictionConfig::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo Method Restriction Config");
}

// Adds only what is missing, so it can run repeatedly and leaves loaded entries and their
// restrictions alone.
void TGClass_MethodRestrictionConfig::CompleteMethodTable() {
  TGClass_MethodRestrictions* list = MethodRestrictions();
  if (!list) return;
  for (const TRestrictableMethod& m : kMethods)
    if (!list->ByMethodID(m.MethodID))
      AddItemOf<TGClass_MethodRestriction>(list)
          ->SetMethodID(m.MethodID);
}

// A name given to SetMethodRestrictionsFile wins over the configuration folder, and an empty one
// lifts that override. With neither an override nor a core configuration the result is empty, and
// loading and saving then skip the file.
QString TGClass_MethodRestrictionConfig::ConfigFileName() {
  if (!g_fileName.isEmpty()) return g_fileName;
  return QuarloConfig() ? QuarloConfig()->GetConfigSystem()->GetMethodRestrictionConfig() : QString();
}

// Works on the shared instance, whichever object it is called on. The table is completed even when
// no file was read, and after a read it gains the methods the file does not hold.
void TGClass_MethodRestrictionConfig::LoadConfigFile() {
  TGClass_MethodRestrictionConfig* instance = MethodRestrictionConfigInstance();
  const QString file = ConfigFileName();
  if (!instance) return;
  if (!file.isEmpty() && QFileInfo::exists(file)) instance->LoadQuarloClassFromFile(file, true);
  instance->CompleteMethodTable();
}

void TGClass_MethodRestrictionConfig::SaveConfigFile() {
  TGClass_MethodRestrictionConfig* instance = MethodRestrictionConfigInstance();
  const QString file = ConfigFileName();
  if (instance && !file.isEmpty()) instance->SaveQuarloClassToFile(file);
}

qint32 TGClass_MethodRestriction::MethodImageIndex() const {
  const TMethodDefinition* d = FindMethodDefinition(MethodIdent());
  return d ? d->MethodImage : -1;
}

qint32 TGClass_MethodRestriction::MethodClassImageIndex() const {
  const TMethodDefinition* d = FindMethodDefinition(MethodIdent());
  return d ? d->ClassImage : -1;
}

// Asks about the user only if an entry exists and its restrictions are switched on; every earlier
// gap answers true. For method 37 the entry of 36 decides.
bool TGClass_MethodRestrictionConfig::MethodAvailable(qint32 AMethodID, const QString& AUserName) const {
  const TGClass_MethodRestrictions* list = MethodRestrictions();
  const TGClass_MethodRestriction* r = list ? list->ByMethodID(MethodRestrictionAlias(AMethodID)) : nullptr;
  const TGClass_UserRestrictions* restrictions = r ? r->UserRestrictions() : nullptr;
  if (!restrictions || !restrictions->RestrictionsEnabled()) return true;
  return restrictions->GetUserAllowed(AUserName, nt_DesktopLogin);
}

bool TGClass_MethodRestrictionConfig::MethodAvailable(qint32 AMethodID) const {
  return MethodAvailable(AMethodID, CurrentAccountName());
}

bool TGClass_MethodRestrictionConfig::MethodAvailableFeedbackMessage(qint32 AMethodID) const {
  const bool available = MethodAvailable(AMethodID);
  if (available || !OnRestrictionMessageEvent) return available;
  // The caption is searched by AMethodID itself, not by its alias, so a refused 37 returns false
  // without raising the event.
  for (const TRestrictableMethod& m : kMethods)
    if (m.MethodID == AMethodID) {
      OnRestrictionMessageEvent(ResStr(m.CaptionMsg));
      break;
    }
  return available;
}

TGClass_MethodRestrictionConfig* MethodRestrictionConfigInstance() { return g_instance.get(); }

// The assignment replaces an earlier instance, so pointers fetched before this call must not be
// used again. g_instance keeps ownership of the returned object.
TGClass_MethodRestrictionConfig* CreateMethodRestrictionConfigInstance() {
  g_instance = TGClass_MethodRestrictionConfig::CreateRoot();
  return g_instance.get();
}

void FreeMethodRestrictionConfigInstance() { g_instance.reset(); }

void SetMethodRestrictionsFile(const QString& FileName) { g_fileName = FileName; }
