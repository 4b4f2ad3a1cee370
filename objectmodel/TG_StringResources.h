#pragma once
// The message tables and the user-interface language.
//
// Every text the system shows is a message number. The five message tables are built into
// the program as Qt resources in the class-stream form of `TGClass_StringResources` and are
// loaded once at start-up into one process-wide collection (`LoadAllStringResources`). The
// `ResStr` family answers a number in `UserLanguage`, falling back to English, then German;
// a number that no table holds answers the empty text.

#include <QString>

#include "base/SysFormat.h"
#include "objectmodel/Quarlo.Declare.h"

// The languages the system knows; the ordinals are stored.
enum TResourceLanguage : quint8 {
  gstr_automatic = 0,
  gstr_german = 1,
  gstr_english = 2,
  gstr_dutch = 3,
  gstr_france = 4,
  gstr_russian = 5,
  gstr_italian = 6,
  gstr_portugese = 7,
  gstr_turkish = 8,
  gstr_spanish = 9,
  gstr_polish = 10,
  gstr_swedish = 11,
  gstr_lithuanian = 12,
};
inline constexpr int gstr_last = gstr_lithuanian;

// Answers the language of a symbol standard for TG_Quarlo::ResourceLanguage; set by the
// owner of the program-wide standards table while that exists (nullptr: none, German).
using TTranslationTypeLanguageHook = TResourceLanguage (*)(qint32 TranslationID);
void SetTranslationTypeLanguageHook(TTranslationTypeLanguageHook Hook);

constexpr TResourceLanguages ResourceLanguageBit(TResourceLanguage l) {
  return TResourceLanguages(1u << l);
}

// ---------------------------------------------------------------------------------------
// Process-wide language settings (UI thread only; reset by the tests).

// The user-interface language in which texts are answered (initially German).
extern TResourceLanguage UserLanguage;
// The language of data input (0: none chosen).
extern TResourceLanguage UserDataInputLanguage;
extern qint32 UserDataPreviewLanguage;
// The languages UserLanguage may take when it is set from the operating system.
extern TResourceLanguages AvailableResourceLanguages;
// The virtual-key code of the key that opens the long help (0x70 is F1, 0x7B F12).
extern quint16 LongHelpShortCutKey;

inline constexpr TResourceLanguages DefaultAvailableResourceLanguages = 0x03F6;
inline constexpr quint16 DefaultLongHelpShortCutKey = 0x70;

// Sets UserLanguage for the length of a scope and puts the saved value back at its end,
// also when an exception passes.
class TUserLanguageScope {
 public:
  explicit TUserLanguageScope(TResourceLanguage language) : FSaved(UserLanguage) {
    UserLanguage = language;
  }
  ~TUserLanguageScope() { UserLanguage = FSaved; }
  TUserLanguageScope(const TUserLanguageScope&) = delete;
  TUserLanguageScope& operator=(const TUserLanguageScope&) = delete;

 private:
  TResourceLanguage FSaved;
};

// ---------------------------------------------------------------------------------------
// Message entry and message table

// An entry of the one message collection keeps the collection's message index true: a
// change of its number or texts through these setters, its addition through the collection
// routines and its release reach the index.
class TGClass_StringResourceEntry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_StringResourceEntry, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(Word32), 1, ResourceID),
                    (Plain(String), 2, ResourceStringDEU),
                    (Plain(String), 3, ResourceStringENG))
 public:
  static constexpr quint16 ClassID = 440;

  quint32 ResourceID() const;
  void SetResourceID(quint32 Value);
  QString ResourceStringDEU() const { return GetPVString(2); }
  void SetResourceStringDEU(const QString& Value);
  QString ResourceStringENG() const { return GetPVString(3); }
  void SetResourceStringENG(const QString& Value);

  // German for German, English for English, empty for any other language (no fallback).
  QString GetResourceString(TResourceLanguage Language) const;
  // In UserLanguage; when empty the English text; when empty too the German text.
  QString GetResourceString() const;

  TVariant GetSortValue() override;
  void AfterAddCollectionItem() override;
  void FreeRuntime() override;

 protected:
  TGClass_StringResourceEntry() = default;
};

// The one message collection (StringResources()) keeps an index from number to text per
// language, made when its tables are loaded or sorted and kept true by its own routines and
// its entries' (above); its items are changed through those, not through the generic
// positional operations.
class TGClass_StringResources : public TG_Quarlo {
  QUARLO_CLASS(TGClass_StringResources, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_StringResourceEntry))
 public:
  static constexpr quint16 ClassID = 441;

  void AfterInitClass() override;

  qsizetype EntryCount() const { return ItemCount(); }
  TGClass_StringResourceEntry* Entry(qsizetype Index) const;
  // Appends copies of Source's entries (no sorting).
  void AddEntriesFrom(const TGClass_StringResources& Source);
  // Orders the entries ascending by number; entries of equal number keep their order.
  void SortUp();

  // Halving search over the sorted entries; nullptr when no entry has that number.
  TGClass_StringResourceEntry* FindResourceEntry(qint32 ResourceID) const;
  // The entry's text in the user language with its fallback; empty when there is none.
  QString GetResource(qint32 ResourceID) const;

  // A Windows primary language identifier to a language; gstr_automatic when unmapped.
  static TResourceLanguage GetQuarloResourceLanguage(qint32 AWinLanguageID);
  // Sets UserLanguage from a Windows primary language identifier (English when the mapped
  // language is not available), then the localised date names.
  static void SetUserLanguage(qint32 AWinLanguageID);
  // Reads "UserLId", "UserDataInputLId" and "UserDataPreviewLId" of section "System\" of
  // the user's settings.
  static void SetUserLanguageFromRegistry();
  static quint16 GetLanguageNameResourceID(TResourceLanguage UILanguage);
  static quint16 GetLanguageImageIndex(TResourceLanguage UILanguage);

 protected:
  TGClass_StringResources() = default;
};

// The primary language identifier (Windows numbering) of the user's default locale.
qint32 UserDefaultPrimaryLanguageID();

// ---------------------------------------------------------------------------------------
// Start-up and shut-down

// The one message collection; nullptr before LoadAllStringResources and after
// FreeStringResources.
TGClass_StringResources* StringResources();
// The names of the five tables, in the order they are loaded.
const QStringList& StringResourceNames();
// Reads a message table from its class stream and appends its entries to StringResources.
void LoadStringResourcesFromStream(TQuarloStream& S);
// Reads the built-in table of that name (EQuarloError 1686 when there is none).
void LoadStringResources(const QString& ResName);
// Creates StringResources, loads the five tables, sorts, installs the message lookup of
// the base library and sets the user language from the user's locale.
void LoadAllStringResources();
void FreeStringResources();
// Month and day names of the process-wide format settings from the tables, in UserLanguage.
void SetLocalizedDateNames();
// "GERMAN", "FRENCH", "RUSSIAN", or "ENGLISH" for every other language.
QString GetUserLanguageWord();

// ---------------------------------------------------------------------------------------
// Lookup routines

QString ResStrLang(quint16 ID, TResourceLanguage Language);
QString ResStr(quint16 ID);
QString ResStrFmt(quint16 ID, const TVarRecs& Args);
QString ResStrFmtColon(quint16 ID, const TVarRecs& Args);
QString ResStrPair(quint16 ID1, quint16 ID2, const QString& Separator);
QString AutomaticCaption();
QString ResStrColon(quint16 ID);
QString ResStrColonBlank(quint16 ID);
QString ResStrUpperFirst(quint16 ID);
QString ResStrUpperFirstColon(quint16 ID);
QString ResStrEllipsis(quint16 ID);
QString ResStrEquals(quint16 ID);
QString ResStrParenthesized(quint16 ID);
QString ResStrAngled(quint16 ID);
// Message 1636, then "." or, with the hint, " " and message 2788 naming the long-help key.
QString InvalidListEntryText(bool WithHelpHint);
