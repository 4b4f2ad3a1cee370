#pragma once
// The narrow link from the dictionaries and the unit system to the table of symbol standards
// (translation types) of the core configuration: what a translation type identifier means as
// a user-interface language, and which translation types exist. Unless a link is set (tests
// set a stand-in), the program-wide table of the core configuration answers
// (TranslationTypesInstance); without that table no identifier is known.

#include <QList>
#include <QString>
#include <functional>

#include "objectmodel/TG_StringResources.h"

struct TTranslationTypeInfo {
  qint32 ID = 0;
  QString Name;                          // the display name of the translation type
  TResourceLanguage Language = gstr_german;
};

class ITranslationTypes {
 public:
  virtual ~ITranslationTypes() = default;
  // False when no translation type has that identifier.
  virtual bool FindTranslationType(qint32 AID, TTranslationTypeInfo& AInfo) const = 0;
  // Every translation type, in table order.
  virtual QList<TTranslationTypeInfo> AllTranslationTypes() const { return {}; }
};

// The link in use (never nullptr); SetTranslationTypesLink(nullptr) returns to the table.
// The set link is process-wide and not owned; reset by the tests.
ITranslationTypes* TranslationTypesLink();
void SetTranslationTypesLink(ITranslationTypes* ALink);

// The resource language of a translation type; German when the identifier is unknown.
TResourceLanguage GetTranslationTypeResourceLanguage(qint32 ATranslationTypeID);

// The translation types whose resource language is ALanguage, in table order (empty without
// a link).
QList<qint32> TranslationTypeSearchIDs(TResourceLanguage ALanguage);
// The display name of a translation type; empty when unknown.
QString GetTranslationTypeName(qint32 ATranslationTypeID);
