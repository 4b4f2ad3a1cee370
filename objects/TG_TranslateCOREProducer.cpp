/*
 * Content walks HTMLDoc once from left to right, copies the text between tags and passes each tag,
 * split by ParseTag, to OnHTMLTag. Set both members before calling it: the factories fill in only
 * the context a handler can query. Answers are not scanned again, so a tag inside one stays as
 * text.
 */
#include "objects/TG_TranslateCOREProducer.h"

#include "base/Quarlo.Text.h"

TQuarloTranslateCOREProducer TQuarloTranslateCOREProducer::CreateCustomGTCProducer(
    void* Sender, TGClass_TableStructure* ATableStructure, qint32 ATranslateLanguage, const QString& AUnitSystem,
    TProducerType AProducerType) {
  TQuarloTranslateCOREProducer p;
  p.FOwner = Sender;
  p.FTableStructure = ATableStructure;
  p.FTranslateLanguage = ATranslateLanguage;
  p.FUnitSystem = AUnitSystem;
  p.FProducerType = AProducerType;
  return p;
}

TQuarloTranslateCOREProducer TQuarloTranslateCOREProducer::CreateCustomGTCProducer(void* Sender,
                                                                                   const QString& AFieldName,
                                                                                   TProducerType AProducerType) {
  TQuarloTranslateCOREProducer p;
  p.FOwner = Sender;
  p.FFieldName = AFieldName;
  p.FProducerType = AProducerType;
  return p;
}

void TQuarloTranslateCOREProducer::ParseTag(const QString& AInner, QString& AName, QStringList& AParams) {
  AName.clear();
  AParams.clear();
  qsizetype i = 0;
  const qsizetype n = AInner.size();
  while (i < n && !AInner[i].isSpace()) ++i;
  AName = AInner.left(i);
  while (i < n) {
    while (i < n && AInner[i].isSpace()) ++i;
    if (i >= n) break;
    QString param;
    bool quoted = false;
    // Quotes are dropped and only keep blanks from splitting: Width unit="a b" c=1 gives the name
    // Width and the parameters unit=a b and c=1.
    while (i < n && (quoted || !AInner[i].isSpace())) {
      if (AInner[i] == u'"')
        quoted = !quoted;
      else
        param += AInner[i];
      ++i;
    }
    AParams << param;
  }
}

QString TQuarloTranslateCOREProducer::ParamValue(const QStringList& AParams, const QString& AName) {
  for (const QString& p : AParams) {
    const qsizetype eq = p.indexOf(u'=');
    // The first match wins. The value keeps later equals signs, so x=a=b gives a=b for x.
    if (eq >= 0 && SameText(QStringView(p).left(eq).trimmed(), AName)) return p.mid(eq + 1);
  }
  return QString();
}

QString TQuarloTranslateCOREProducer::Content() {
  const QString& doc = HTMLDoc;
  QString out;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype start = doc.indexOf(QLatin1String("<#"), pos);
    if (start < 0) break;
    qsizetype end = start + 2;
    bool quoted = false;
    while (end < doc.size() && (quoted || doc[end] != u'>')) {
      if (doc[end] == u'"') quoted = !quoted;
      ++end;
    }
    // A quote that never closes also ends up here. pos still stands behind the last complete tag,
    // so the rest is appended unchanged below.
    if (end >= doc.size()) break;
    out += QStringView(doc).mid(pos, start - pos);
    QString name;
    QStringList params;
    ParseTag(doc.mid(start + 2, end - start - 2), name, params);
    QString replacement;
    if (OnHTMLTag) OnHTMLTag(this, name, params, replacement);
    out += replacement;
    pos = end + 1;
  }
  out += QStringView(doc).mid(pos);
  return out;
}
