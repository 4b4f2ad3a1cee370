/*
 * Keeps the loaded ground description standards of the process, each under its descriptor, and
 * answers look-ups of their dictionaries, field names and user settings.
 * LoadGroundDescriptionConfigs drives the start: it publishes the shared list, has the object type
 * definitions load their standards, then restores the user's styles and enters the standards'
 * dictionaries in the dictionary registration. CheckLoadUGL reads one standard from its file and
 * adds it once it is complete. Most look-ups go through FindUGL, which ignores case and yields
 * nullptr for an unknown descriptor; the shared list is dropped on a process-state reset.
 */
#include "ground/description/TG_UGLConfigs.h"

#include <QFileInfo>
#include <memory>

#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

Q_LOGGING_CATEGORY(lcGroundStandards, "quarlo.ground.standards")

namespace {

constexpr quint16 QX_Error = 2787;
constexpr quint16 QX_UnitSymbol = 2073;
constexpr quint16 QX_InterbeddingType = 5833;

const QString UGLExtension = QStringLiteral(".UGL");
const QString SettingsKey = QStringLiteral("ChildWindows\\LOCEDIT");
const QString UnitSymbolPrefix = QStringLiteral("Q1");
// Options of a property dictionary's registration item: bits 4, 5 and 9.
constexpr quint32 PropertyDictionaryOptions = 560;

std::unique_ptr<TUGLConfigs> g_configs;

// The system-wide pointer is withdrawn before the list is destroyed, since it would otherwise
// point at freed memory. A pointer to some other list is left as it is.
const bool g_reset = RegisterProcessStateReset("ground/description/TG_UGLConfigs", [] {
  if (g_configs && SystemGroundDescriptionConfigs() == g_configs.get()) SetSystemGroundDescriptionConfigs(nullptr);
  g_configs.reset();
});

// The descriptor "ab" gives the section "UGL_ab", which keeps the settings of each standard apart.
QString SettingsSection(const QString& ADescriptor) { return QStringLiteral("UGL_") + ADescriptor; }

// The display name of a standard's dictionary, per language slot: "(" + prefix + ") - " +
// the property's name in that slot, or the message in that slot's language.
TQuarloPtr<TGClass_LocalizeStrings> DictionaryDisplayName(const QString& APrefix,
                                                          const TGClass_UGL_Conf_Property* AProperty,
                                                          quint16 AMessage) {
  TQuarloPtr<TGClass_LocalizeStrings> names = TGClass_LocalizeStrings::CreateRoot();
  for (int slot = gstr_german; slot <= gstr_last; ++slot) {
    const auto language = TResourceLanguage(slot);
    const TGClass_LocalizeStrings* own = AProperty ? AProperty->Name_LocalizeStrings() : nullptr;
    // Three cases: without a property the message is used, a property with localized names gives
    // the one for this slot, and a property without them repeats its plain name in each slot. With
    // prefix "ab" and name "Colour" the result is "(ab) - Colour".
    const QString name = AProperty ? (own ? own->GetUIString(language) : AProperty->Name()) : ResStrLang(AMessage, language);
    names->SetString(language, QStringLiteral("(") + APrefix + QStringLiteral(") - ") + name);
  }
  return names;
}

void Register(TGClass_DictionaryRegistration& ARegistration, const QString& ADescriptor, const QString& ADelimiters,
              quint32 AOptions, const TGClass_UGL_Conf_Standard& AStandard, const TGClass_LocalizeStrings& ANames,
              const QString& AConfDescriptor) {
  // Removing the old entry first makes a repeated registration replace it. When two standards name
  // the same dictionary, the one registered last therefore determines its language, names and
  // standard.
  ARegistration.RemoveRegistrationItemByDescriptor(ADescriptor);
  ARegistration.AddRegistrationItem(ADescriptor, ADelimiters, AOptions, quint16(AStandard.ClassLanguage()), ANames,
                                    AConfDescriptor);
}

}  // namespace

// The first entry that matches wins; CheckLoadUGL avoids a second one by looking the descriptor up
// before it loads.
TUGLFile* TUGLConfigs::FindUGLFile(const QString& ADescriptor) const {
  for (TUGLFile* f : List())
    if (SameText(f->UGL_Descriptor, ADescriptor)) return f;
  return nullptr;
}

TGClass_UGL_Conf* TUGLConfigs::FindUGL(const QString& ADescriptor) const {
  const TUGLFile* f = FindUGLFile(ADescriptor);
  // An entry without a configuration looks the same to the caller as a missing entry.
  return f ? f->UGL_Conf.get() : nullptr;
}

// For look-ups where a missing standard should be reported to the user; FindUGL is the silent
// form. The message names the file in the system library folder, whatever folder the standards
// were loaded from.
TGClass_UGL_Conf* TUGLConfigs::FindUGLErrorMessage(const QString& ADescriptor) const {
  if (TGClass_UGL_Conf* conf = FindUGL(ADescriptor)) return conf;
  try {
    ShowMessageResFmt(QX_UGLConfigMissing, {GetUGLFileName(SystemLibraryFolder(), ADescriptor)}, QX_Error, mtError);
  } catch (const std::exception& e) {
    qCWarning(lcGroundStandards) << "the message of a missing standard could not be shown:" << e.what();
  }
  return nullptr;
}

// Configuration pointers obtained earlier from FindUGL must not be used after this. An unknown
// descriptor changes nothing.
void TUGLConfigs::DeleteUGL(const QString& ADescriptor) {
  if (TUGLFile* f = FindUGLFile(ADescriptor)) FreeItem(f);
}

// Plain concatenation: AFolder must already end with its path separator. "C:\lib\" and "ab" give
// "C:\lib\ab.UGL".
QString TUGLConfigs::GetUGLFileName(const QString& AFolder, const QString& ADescriptor) {
  return AFolder + ADescriptor + UGLExtension;
}

// Accepts ASCII letters, digits, "_", "$" and "%". "AB_1" passes, while "a.b", "..\ab" and a name
// with an umlaut are refused, because dots, separators and letters outside ASCII are not in the
// set.
bool TUGLConfigs::IsStandardDescriptor(const QString& ADescriptor) {
  if (ADescriptor.isEmpty()) return false;
  for (const QChar c : ADescriptor) {
    const char16_t u = c.unicode();
    const bool letterOrDigit = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    if (!letterOrDigit && u != u'_' && u != u'$' && u != u'%') return false;
  }
  return true;
}

void TUGLConfigs::CheckLoadUGL(const QString& AFolder, const QString& ADescriptor) {
  // A standard already loaded stays as it is even if its file has changed since; it has to be
  // removed with DeleteUGL before it can be read again.
  if (FindUGL(ADescriptor)) return;
  if (!IsStandardDescriptor(ADescriptor)) {
    qCWarning(lcGroundStandards) << "a standard descriptor that names no plain file is passed over:" << ADescriptor;
    return;
  }
  QString file;
  try {
    // The descriptor has been checked by now, but the path is still resolved against AFolder; a
    // failure is logged and leaves the list unchanged.
    file = ResolvePathInside(AFolder, ADescriptor + UGLExtension);
  } catch (const std::exception& e) {
    qCWarning(lcGroundStandards) << "the standard" << ADescriptor << "lies outside" << AFolder << ":" << e.what();
    return;
  }
  // A missing file is passed over without a log entry; FindUGLErrorMessage tells the user when the
  // standard is actually needed.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  auto entry = std::make_unique<TUGLFile>();
  try {
    entry->UGL_Conf = TGClass_UGL_Conf::CreateRoot();
    entry->UGL_Conf->ConfDescriptor = ADescriptor;
    entry->UGL_Conf->LoadQuarloClassFromFile(file, false);
    entry->UGL_Descriptor = ADescriptor;
    // The entry joins the list only after the file has been read completely, so look-ups cannot
    // meet a half-read standard. Until release hands it over, the unique_ptr frees it if reading
    // fails.
    Add(entry.release());
  } catch (const std::exception& e) {
    // The standard stays unregistered; the next look-up with a message reports it.
    qCWarning(lcGroundStandards) << "the standard" << file << "cannot be read:" << e.what();
  }
}

void TUGLConfigs::GetDictionaryList(const QString& ADescriptor, QStringList& AList, TIntegerList* ALanguages) const {
  if (const TGClass_UGL_Conf* conf = FindUGL(ADescriptor)) conf->GetDictionaryList(AList, ALanguages);
}

// Merges into the caller's lists, so it can be called for several standards in turn. Names are
// compared ignoring case and the spelling already present stays: "Soil" merged with "SOIL" and
// "Rock" gives "Soil" and "Rock". An unknown standard returns false and leaves both lists
// untouched.
bool TUGLConfigs::GetDictionaryList(const QString& ADescriptor, QStringList& ADictionaries,
                                    QList<qint32>* ALanguages) const {
  const TGClass_UGL_Conf* conf = FindUGL(ADescriptor);
  if (!conf) return false;
  QStringList all;
  TIntegerList languages;
  conf->GetDictionaryList(all, &languages);
  for (const QString& d : all)
    if (!ADictionaries.contains(d, Qt::CaseInsensitive)) ADictionaries.append(d);
  if (ALanguages)
    for (qint32 language : languages)
      if (!ALanguages->contains(language)) ALanguages->append(language);
  return true;
}

// The names are appended without a check for duplicates. False means the standard is not loaded;
// true with nothing appended means it has no names to give.
bool TUGLConfigs::GetDescriptionTypeNames(const QString& ADescriptor, QStringList& ANames) const {
  const TGClass_UGL_Conf* conf = FindUGL(ADescriptor);
  if (!conf) return false;
  TStringList names;
  conf->AddDescriptionTypesNames(names, true);
  for (int i = 0; i < names.Count(); ++i) ANames.append(names[i]);
  return true;
}

bool TUGLConfigs::GetQLQVarNames(const QString& ADescriptor, QStringList& ANames) const {
  const TGClass_UGL_Conf* conf = FindUGL(ADescriptor);
  if (!conf) return false;
  conf->GetQLQVarNames(ANames);
  return true;
}

QString TUGLConfigs::GetLayerFieldDictionary(const QString& ADescriptor, const QString& AFieldName) const {
  const TGClass_UGL_Conf* conf = FindUGL(ADescriptor);
  return conf ? conf->GetDictionaryDescriptor(AFieldName) : QString();
}

// Searches the shared list of the process, whichever instance it is called on, and reports a
// missing standard to the user. A field without a dictionary, or a process without a registration,
// gives nullptr silently.
TGClass_Dictionary* TUGLConfigs::GetDictionary(const QString& AStandardDescriptor, const QString& AFieldName) {
  const TGClass_UGL_Conf* conf = UGLConfigs().FindUGLErrorMessage(AStandardDescriptor);
  if (!conf) return nullptr;
  const QString descriptor = conf->GetDictionaryDescriptor(AFieldName);
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (descriptor.isEmpty() || !registration) return nullptr;
  return registration->LoadStreamDictionary(descriptor);
}

// Each standard registers its interbedding dictionary, then its unit symbols, then those of its
// properties. As Register replaces entries of the same descriptor, a property's dictionary
// prevails over the first two when they share one.
void TUGLConfigs::AddDictionariesToRegistration() const {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  for (const TUGLFile* f : List()) {
    const TGClass_UGL_Conf* conf = f->UGL_Conf.get();
    if (!conf) continue;
    for (const TGClass_UGL_Conf_Standard* s : conf->Standards()) {
      if (!s->InterbeddedDictionary().isEmpty())
        Register(*registration, s->InterbeddedDictionary(), QStringLiteral("-"), 0, *s,
                 *DictionaryDisplayName(s->Name(), nullptr, QX_InterbeddingType), conf->ConfDescriptor);
      // The display name starts with the fixed prefix and not with the standard's name, so unit
      // symbol dictionaries of different standards are shown under the same name.
      if (!s->UnitSymbolDictionary().isEmpty())
        Register(*registration, s->UnitSymbolDictionary(), QString(), 0, *s,
                 *DictionaryDisplayName(UnitSymbolPrefix, nullptr, QX_UnitSymbol), conf->ConfDescriptor);
      const TGClass_UGL_Conf_Properties* properties = s->UGL_Conf_Properties();
      if (!properties) continue;
      for (const TGClass_UGL_Conf_Property* p : ItemsOf<TGClass_UGL_Conf_Property>(properties))
        if (!p->Dictionary().isEmpty())
          Register(*registration, p->Dictionary(), p->Delimiters(), PropertyDictionaryOptions, *s,
                   *DictionaryDisplayName(s->Name(), p, 0), conf->ConfDescriptor);
    }
  }
}

void TUGLConfigs::RemoveDictionariesFromRegistration() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  TGClass_DictionaryRegistrationItems* items = registration ? registration->GetRegistrationItems() : nullptr;
  if (!items) return;
  // The items are collected first and freed afterwards, so that the collection is not changed
  // while it is being walked. Entries not marked as belonging to a standard stay registered.
  QList<TGClass_DictionaryRegistrationItem*> standards;
  for (TGClass_DictionaryRegistrationItem* item : ItemsOf<TGClass_DictionaryRegistrationItem>(items))
    if (item->Dic_UGLDict()) standards << item;
  for (TGClass_DictionaryRegistrationItem* item : standards) items->FreeCollectionItem(item);
}

void TUGLConfigs::UpdateConfigs(const QString& ASourceFolder, const QString& ADestinationFolder) {
  if (ASourceFolder.isEmpty() || ADestinationFolder.isEmpty()) return;
  TStringList files;
  FindFiles(ASourceFolder, QStringLiteral("*") + UGLExtension, files, false);
  // The file name is appended directly below, so the folder needs its trailing delimiter. Only the
  // bare file name is kept, which puts each file directly into the destination folder.
  const QString destination = IncludeTrailingPathDelimiter(ADestinationFolder);
  for (int i = 0; i < files.Count(); ++i)
    CopyFileIfNewer(files[i], destination + QFileInfo(files[i]).fileName(), 1);
}

void TUGLConfigs::AddSpecialTranslationStyleFields(const QString& ADescriptor, TGClass_FieldDefs& AFieldDefs) const {
  if (const TGClass_UGL_Conf* conf = FindUGL(ADescriptor)) conf->AddSpecialTranslationStyleFields(AFieldDefs);
}

void TUGLConfigs::AddSpecialTranslationStyleFieldNames(const QString& ADescriptor, QStringList& AList) const {
  if (const TGClass_UGL_Conf* conf = FindUGL(ADescriptor)) conf->AddSpecialTranslationStyleFieldNames(AList);
}

// The section is named by the registered spelling of the descriptor.
void TUGLConfigs::SaveUserSettings(const QString& ADescriptor) const {
  const TUGLFile* f = FindUGLFile(ADescriptor);
  if (f && f->UGL_Conf)
    RegWriteSectionValues(SettingsKey, SettingsSection(f->UGL_Descriptor), f->UGL_Conf->UserTranslationStyles);
}

// Uses the registered spelling just as saving does: for a standard registered as "ab", a call with
// "AB" still reads the section "UGL_ab".
void TUGLConfigs::RestoreUserSettings(const QString& ADescriptor) const {
  const TUGLFile* f = FindUGLFile(ADescriptor);
  if (!f || !f->UGL_Conf) return;
  QStringList values;
  RegReadSectionValues(SettingsKey, SettingsSection(f->UGL_Descriptor), values);
  // Replaces the styles held so far instead of merging them, so changes that were not saved are
  // lost.
  f->UGL_Conf->UserTranslationStyles = values;
}

void TUGLConfigs::RestoreUserSettings() const {
  for (const TUGLFile* f : List()) RestoreUserSettings(f->UGL_Descriptor);
}

QList<TUGLFile*> TUGLConfigs::Files() const { return List(); }

// Created on first use. A process-state reset destroys the list and the next call builds an empty
// one, so the reference must not be kept across a reset.
TUGLConfigs& UGLConfigs() {
  if (!g_configs) g_configs = std::make_unique<TUGLConfigs>();
  return *g_configs;
}

void LoadGroundDescriptionConfigs(const TGClass_ObjectTypeDefinitions& ADefinitions, const QString& AFolder) {
  TUGLConfigs& configs = UGLConfigs();
  // A list that is already set takes precedence; the shared one is published only when there is
  // none.
  if (!SystemGroundDescriptionConfigs()) SetSystemGroundDescriptionConfigs(&configs);
  ADefinitions.GroundDescription_LoadConfigs(AFolder);
  // Both steps walk the shared list, so they have to follow the loading; before it they would find
  // no standards. They are skipped when another list is the system's.
  if (SystemGroundDescriptionConfigs() == &configs) {
    configs.RestoreUserSettings();
    configs.AddDictionariesToRegistration();
  }
  // The registration sorted its items before the standards added theirs.
  if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot()) registration->SortRegistrationItems();
}
