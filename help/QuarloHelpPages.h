#pragma once
// The generated pages of the help topics and the help archives of the build. A topic
// without an authored document gets a page made from the topic table: its title and one
// link marker per shown child topic, as RTF (titles escaped for RTF, so braces, backslashes
// and characters outside the 1252 code page stand as text). The archives hold one page per
// topic under "ENGLISH/" or "GERMAN/"; an authored document of the same name takes the
// place of the generated one.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "help/QuarloHelper.h"
#include "objectmodel/TG_StringResources.h"

inline constexpr quint16 QX_HelpPageNotWritten = 20167;  // "The help page %s cannot be written."

// The text of a title or context message in Language; without one, the English text, then
// the German text.
QString HelpMessageIn(qint32 MessageID, TResourceLanguage Language);
// The link marker the help window turns into a link to the topic: "#QuarloHelpLink:<Caption>ID#".
// A "#" in the caption would end the marker and stands as the full-width number sign.
QString HelpLinkMarker(const QString& Caption, qint32 HelpClassID);
struct THelpPageLink {
  QString Caption;
  qint32 HelpClassID;
};
// A page: the title as a heading, the context (when not empty) below it, then one link
// marker per link, each in a paragraph of its own.
QByteArray HelpPage(const QString& Title, const QString& Context, const QList<THelpPageLink>& Links);
// The generated page of the row in Language: its title, its context texts joined by " - ",
// a link to each shown child.
QByteArray HelpTopicPage(const TQuarloHelpTopicRow& Row, TResourceLanguage Language);
// Writes the pages of every row below StagingFolder/<language word>/ (an authored document
// of AuthoredFolder/<language word>/ copied in place of a generated one) and packs them into
// ZipFileName. EQuarloError when a page cannot be written or the archive not packed.
void WriteHelpArchive(TResourceLanguage Language, const QString& AuthoredFolder, const QString& StagingFolder,
                      const QString& ZipFileName);
