// The class registry: class identifiers to class names and back, and the records of the
// classes that are built.
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include <QSet>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

const TQuarloClassNamesTranslateRow TQuarloClassNamesTranslate[2] = {
    {810, "TGClass_KelvorO_Action", "TGClass_KelvorO_Foundation"},
    {813, "TGClass_KelvorO_Actions", "TGClass_KelvorO_Foundations"},
};

namespace {

constexpr quint16 kClassNotFound = 3208;  // "Class %s not found."

// The records of built classes by exact name. Class records are facts of the program, not
// state: they stay across resets of the registry.
QHash<QString, TG_QuarloClass>& AttachedClasses() {
  static QHash<QString, TG_QuarloClass> classes;
  return classes;
}

// The library registrations run since the registry was last emptied (objectmodel/
// Quarlo.RegistrationOnce.h).
QSet<const void*>& RegistrationsRun() {
  static QSet<const void*> run;
  return run;
}

// Counts the changes of the registries' identifier and name rows: an identifier cached
// under an older count is looked up again.
std::atomic<quint64> gRegistryGeneration{1};

[[noreturn]] void RaiseDuplicateRegistration(const QString& className) {
  throw std::runtime_error(("Duplicate Class Registration: " + className).toStdString());
}

void RegisterRoot(TG_ClassRegistry& registry) {
  auto entry = std::make_unique<TG_ClassRegistryEntry>();
  entry->QuarloClass = TG_Quarlo::StaticClass();
  entry->QuarloClassName = TG_Quarlo::StaticClass()->ClassName();
  entry->QuarloClassGUID = 1;
  registry.AddQuarloClassEntry(std::move(entry));
}

TG_ClassRegistry& RegistryInstance() {
  static TG_ClassRegistry* registry = [] {
    auto* r = new TG_ClassRegistry;  // lives until the program ends
    AttachQuarloClass(TG_Quarlo::StaticClass());
    RegisterRoot(*r);
    return r;
  }();
  return *registry;
}

const bool kRegistryReset = RegisterProcessStateReset("class registry", [] {
  TG_ClassRegistry& r = RegistryInstance();
  r.Clear();
  RegisterRoot(r);
});

}  // namespace

TG_ClassRegistry& QuarloClassRegistry() { return RegistryInstance(); }

void TG_ClassRegistry::AddQuarloClassEntry(std::unique_ptr<TG_ClassRegistryEntry> AEntry) {
  if (FRegistryByName.contains(AEntry->QuarloClassName))
    throw std::invalid_argument(("Duplicate key: " + AEntry->QuarloClassName).toStdString());
  if (FRegistryByGUID.contains(AEntry->QuarloClassGUID))
    RaiseDuplicateRegistration(AEntry->QuarloClassName);
  std::shared_ptr<TG_ClassRegistryEntry> entry(std::move(AEntry));
  FRegistryByName.insert(entry->QuarloClassName, entry.get());
  FRegistryByGUID.insert(entry->QuarloClassGUID, entry);
  gRegistryGeneration.fetch_add(1, std::memory_order_relaxed);
}

const TG_ClassRegistryEntry* TG_ClassRegistry::EntryByGUID(quint16 QuarloClassGUID) const {
  const auto it = FRegistryByGUID.constFind(QuarloClassGUID);
  return it == FRegistryByGUID.cend() ? nullptr : it->get();
}

const TG_ClassRegistryEntry* TG_ClassRegistry::EntryByName(const QString& ClassName) const {
  return FRegistryByName.value(ClassName, nullptr);
}

// Asked for every object record a load meets: kept per thread by identifier, valid while
// the registry's rows and the attached classes stay as they were.
TG_QuarloClass TG_ClassRegistry::GetQuarloClass(quint16 QuarloClassGUID) const {
  struct TSlot {
    const TG_ClassRegistry* Registry = nullptr;
    quint64 Generation = 0;
    quint16 ID = 0;
    TG_QuarloClass Class = nullptr;
  };
  thread_local std::array<TSlot, 256> cache;
  const quint64 generation = gRegistryGeneration.load(std::memory_order_relaxed);
  TSlot& slot = cache[QuarloClassGUID % cache.size()];
  if (slot.Registry == this && slot.Generation == generation && slot.ID == QuarloClassGUID)
    return slot.Class;
  const TG_ClassRegistryEntry* e = EntryByGUID(QuarloClassGUID);
  TG_QuarloClass cls = !e ? nullptr
                       : e->QuarloClass ? e->QuarloClass
                                        : FindAttachedQuarloClass(e->QuarloClassName);
  slot = {this, generation, QuarloClassGUID, cls};
  return cls;
}

quint16 TG_ClassRegistry::GetQuarloClassGUID(const QString& ClassName) const {
  if (const TG_ClassRegistryEntry* e = EntryByName(ClassName)) return e->QuarloClassGUID;
  for (const auto& row : TQuarloClassNamesTranslate)
    if (SameText(ClassName, QString::fromLatin1(row.OldName))) return row.ClassID;
  throw EQuarloError::CreateResFmt(kClassNotFound, {ClassName});
}

void TG_ClassRegistry::Clear() {
  FRegistryByName.clear();
  FRegistryByGUID.clear();
  RegistrationsRun().clear();
  gRegistryGeneration.fetch_add(1, std::memory_order_relaxed);
}

bool MarkQuarloRegistration(const void* ARegistration) {
  QSet<const void*>& run = RegistrationsRun();
  if (run.contains(ARegistration)) return false;
  run.insert(ARegistration);
  return true;
}

void ForgetQuarloRegistration(const void* ARegistration) { RegistrationsRun().remove(ARegistration); }

TQuarloRegistrationOnce::TQuarloRegistrationOnce(void (*ARegistration)())
    : FRegistration(reinterpret_cast<const void*>(ARegistration)),
      FDue(MarkQuarloRegistration(FRegistration)),
      FExceptions(std::uncaught_exceptions()) {}

TQuarloRegistrationOnce::~TQuarloRegistrationOnce() {
  if (FDue && std::uncaught_exceptions() > FExceptions) ForgetQuarloRegistration(FRegistration);
}

// The identifier of an object's class, asked for every object a class stream writes: kept
// per thread by class record, valid while the registry rows stay as they were. The records
// lie a few dozen bytes apart, so their addresses are spread by a multiplicative hash and a
// few neighbouring slots are tried before one is taken over.
quint16 TG_Quarlo::QuarloClassRegGUID() const {
  struct TSlot {
    TG_QuarloClass Class = nullptr;
    quint64 Generation = 0;
    quint16 ID = 0;
  };
  constexpr int kSlotBits = 9;
  constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
  constexpr std::size_t kProbes = 8;
  thread_local std::array<TSlot, kSlots> cache;
  const TG_QuarloClass cls = ClassType();
  const quint64 generation = gRegistryGeneration.load(std::memory_order_relaxed);
  const std::size_t home = std::size_t((quint64(reinterpret_cast<std::uintptr_t>(cls)) * 0x9E3779B97F4A7C15ull) >>
                                       (64 - kSlotBits));
  TSlot* free = nullptr;
  for (std::size_t i = 0; i < kProbes; ++i) {
    TSlot& slot = cache[(home + i) & (kSlots - 1)];
    if (slot.Generation == generation) {
      if (slot.Class == cls) return slot.ID;
    } else if (!free) {
      free = &slot;  // empty, or kept under older registry rows
    }
  }
  const TG_ClassRegistry& registry = QuarloClassRegistry();
  const quint16 id = registry.GetQuarloClassGUID(cls->ClassName());
  // Identifiers found through an old class name are not kept: the name rows do not hold them.
  const TG_ClassRegistryEntry* e = registry.EntryByGUID(id);
  if (e && e->QuarloClassName == QLatin1StringView(cls->Name))
    *(free ? free : &cache[home]) = {cls, generation, id};
  return id;
}

void AttachQuarloClass(TG_QuarloClass QuarloClass) {
  const QString name = QuarloClass->ClassName();
  auto& classes = AttachedClasses();
  const auto it = classes.constFind(name);
  if (it != classes.cend() && *it != QuarloClass) RaiseDuplicateRegistration(name);
  classes.insert(name, QuarloClass);
  gRegistryGeneration.fetch_add(1, std::memory_order_relaxed);
}

TG_QuarloClass FindAttachedQuarloClass(const QString& ClassName) {
  return AttachedClasses().value(ClassName, nullptr);
}

void RegisterQuarloClass(TG_QuarloClass QuarloClass, quint16 ClassID) {
  TG_ClassRegistry& r = QuarloClassRegistry();
  const QString name = QuarloClass->ClassName();
  if (const TG_ClassRegistryEntry* e = r.EntryByGUID(ClassID)) {
    // The identifier tables may have named this class already: the class completes its row.
    if (e->QuarloClassName != name || (e->QuarloClass && e->QuarloClass != QuarloClass))
      RaiseDuplicateRegistration(name);
    AttachQuarloClass(QuarloClass);
    const_cast<TG_ClassRegistryEntry*>(e)->QuarloClass = QuarloClass;
    gRegistryGeneration.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  auto entry = std::make_unique<TG_ClassRegistryEntry>();
  entry->QuarloClass = QuarloClass;
  entry->QuarloClassName = name;
  entry->QuarloClassGUID = ClassID;
  r.AddQuarloClassEntry(std::move(entry));
  AttachQuarloClass(QuarloClass);
}

void RegisterQuarloClassName(const QString& ClassName, quint16 ClassID) {
  TG_ClassRegistry& r = QuarloClassRegistry();
  if (const TG_ClassRegistryEntry* e = r.EntryByGUID(ClassID)) {
    if (e->QuarloClassName == ClassName) return;  // the class registered itself first
    RaiseDuplicateRegistration(ClassName);
  }
  auto entry = std::make_unique<TG_ClassRegistryEntry>();
  entry->QuarloClassName = ClassName;
  entry->QuarloClassGUID = ClassID;
  r.AddQuarloClassEntry(std::move(entry));
}

TQuarloPtr<TG_Quarlo> CreateQuarloClassByGUID(quint16 ClassID) {
  const TG_ClassRegistryEntry* e = QuarloClassRegistry().EntryByGUID(ClassID);
  if (!e) throw EQuarloError::CreateResFmt(kClassNotFound, {QString::number(ClassID)});
  TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(ClassID);
  if (!cls) throw EQuarloError::CreateResFmt(kClassNotFound, {e->QuarloClassName});
  return cls->CreateRoot();
}

TQuarloPtr<TG_Quarlo> CreateQuarloClassByName(const QString& ClassName) {
  return CreateQuarloClassByGUID(QuarloClassRegistry().GetQuarloClassGUID(ClassName));
}
