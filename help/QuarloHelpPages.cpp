/*
 * Builds the RTF page of a help topic from its table row and packs the pages of one language into
 * a zip archive. WriteHelpArchive goes through the rows, copies an authored document where there
 * is one and otherwise calls HelpTopicPage, which resolves the texts with HelpMessageIn and lets
 * HelpPage lay out title, context and link markers.
 */
#include "help/QuarloHelpPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "graphics/primitives/QuarloRtf.h"

QString HelpMessageIn(qint32 MessageID, TResourceLanguage Language) {
  // Message numbers are 16 bits wide; without this test 65537 would be cut to 1 and fetch an
  // unrelated text.
  if (MessageID <= 0 || MessageID > 0xFFFF) return QString();
  const auto id = quint16(MessageID);
  QString text = ResStrLang(id, Language);
  if (text.isEmpty() && Language != gstr_english) text = ResStrLang(id, gstr_english);
  if (text.isEmpty()) text = ResStrLang(id, gstr_german);
  return text;
}

QString HelpLinkMarker(const QString& Caption, qint32 HelpClassID) {
  QString caption = Caption;
  caption.replace(u'#', QChar(0xFF03));
  return QStringLiteral("#QuarloHelpLink:<") + caption + u'>' + QString::number(HelpClassID) + u'#';
}

QByteArray HelpPage(const QString& Title, const QString& Context, const QList<THelpPageLink>& Links) {
  TRtfDocument doc;
  TRtfCharFormat heading;
  heading.Bold = true;
  // Counted in half points, so 28 is a 14 point heading.
  heading.HalfPoints = 28;
  TRtfParagraph title;
  title.Runs.append(TRtfRun(Title, heading));
  doc.Paragraphs.append(title);
  if (!Context.isEmpty()) {
    TRtfCharFormat context;
    context.Italic = true;
    TRtfParagraph line;
    line.Runs.append(TRtfRun(Context, context));
    doc.Paragraphs.append(line);
  }
  if (!Links.isEmpty()) doc.Paragraphs.append(TRtfParagraph());
  for (const THelpPageLink& l : Links) {
    TRtfParagraph link;
    // In twips, 567 to the centimetre, so about half a centimetre.
    link.LeftIndentTwips = 283;
    link.Runs.append(TRtfRun(HelpLinkMarker(l.Caption, l.HelpClassID)));
    doc.Paragraphs.append(link);
  }
  return WriteRtf(doc);
}

QByteArray HelpTopicPage(const TQuarloHelpTopicRow& Row, TResourceLanguage Language) {
  QString context;
  if (Row.ParentNameProducer != 0) {
    context = HelpMessageIn(Row.ParentNameProducer, Language);
    if (Row.ParentNameProducer2 != 0) context += QStringLiteral(" - ") + HelpMessageIn(Row.ParentNameProducer2, Language);
  }
  QList<THelpPageLink> links;
  for (const TQuarloHelpTopicRow* child : QuarloHelpChildRows(Row.HelpClassID))
    if (child->Visible)  // a hidden topic gets no link
      links.append({HelpMessageIn(child->HelpClassNameID, Language), child->HelpClassID});
  return HelpPage(HelpMessageIn(Row.HelpClassNameID, Language), context, links);
}

void WriteHelpArchive(TResourceLanguage Language, const QString& AuthoredFolder, const QString& StagingFolder,
                      const QString& ZipFileName) {
  const QString word = HelpLanguageWord(Language);
  const QString pages = QDir(StagingFolder).filePath(word);
  // Pages of an earlier run must go first: QFile::copy does not overwrite an existing file, and a
  // page whose row is gone would otherwise stay in the folder that is packed.
  QDir(pages).removeRecursively();
  const auto cannotWrite = [](const QString& Path) {
    return EQuarloError::CreateStr(ResStrFmt(QX_HelpPageNotWritten, {QDir::toNativeSeparators(Path)}));
  };
  if (!QDir().mkpath(pages)) throw cannotWrite(pages);
  const QString authored = AuthoredFolder.isEmpty() ? QString() : QDir(AuthoredFolder).filePath(word);
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    const QString name = HelpDocumentFileName(row.HelpClassID);
    const QString target = QDir(pages).filePath(name);
    const QString own = authored.isEmpty() ? QString() : QDir(authored).filePath(name);
    if (!own.isEmpty() && QFileInfo(own).isFile()) {
      if (!QFile::copy(own, target)) throw cannotWrite(target);
      continue;
    }
    QFile file(target);
    const QByteArray page = HelpTopicPage(row, Language);
    // The flush brings out write errors that buffering would otherwise hide until the file is
    // closed.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.flush()) throw cannotWrite(target);
  }
  ZipFolderToArchive(pages, StagingFolder, ZipFileName, 0);
}
