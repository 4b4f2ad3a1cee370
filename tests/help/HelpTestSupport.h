#pragma once
// The message tables and a language for the help tests; the links of a shown document.
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextEdit>
#include <ostream>

#include "objectmodel/TG_StringResources.h"

// Loads the message tables (once per test: the process state is reset between tests) and
// sets the user-interface language.
inline void UseHelpMessages(TResourceLanguage Language) {
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = Language;
}

// A link of the document: its text and address.
struct THelpTestLink {
  QString Text, Href;
  bool operator==(const THelpTestLink&) const = default;
};
inline void PrintTo(const THelpTestLink& L, std::ostream* os) {
  *os << L.Text.toStdString() << "->" << L.Href.toStdString();
}

inline QList<THelpTestLink> Links(QTextEdit& Edit) {
  QList<THelpTestLink> links;
  for (QTextBlock b = Edit.document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor())
        links.append({it.fragment().text(), it.fragment().charFormat().anchorHref()});
  return links;
}
