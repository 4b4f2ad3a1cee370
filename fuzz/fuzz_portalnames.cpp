// Names and links of a web request to the portal, from outside text: each of the first lines
// as a layout name and as a picture name of the request, and each line as the request of an
// area of the page's link map. A layout or picture found for a request lies inside its folder
// (a name that climbs out, an absolute one, or a link of the folder leading out finds
// nothing); the link map's areas carry each request escaped so that reading the attribute and
// the script string back gives the request again; a static page's file is a plain name.
// Seeds: fuzz/corpus/portalnames.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/primitives/Quarlo.FindImageFile.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void Check(bool AOk, const char* AWhat) {
  if (AOk) return;
  std::fprintf(stderr, "%s\n", AWhat);
  std::abort();
}

// The request folder "web" with a layout, a picture, a sub-folder and two links out of it, and
// beside it the files the links lead to.
struct TFolders {
  QTemporaryDir Dir;
  QString Web;
  TFolders() {
    Check(Dir.isValid(), "no temporary folder");
    const QString root = QFileInfo(Dir.path()).canonicalFilePath();
    Web = root + QStringLiteral("/web");
    Check(QDir().mkpath(Web + QStringLiteral("/sub")), "no folders");
    for (const QString& f : {Web + QStringLiteral("/plan.qgf"), Web + QStringLiteral("/logo.png"),
                             Web + QStringLiteral("/sub/inner.qgf"), root + QStringLiteral("/secret.qgf"),
                             root + QStringLiteral("/secret.png")}) {
      QFile file(f);
      Check(file.open(QIODevice::WriteOnly), "no file");
    }
    QFile::link(root + QStringLiteral("/secret.qgf"), Web + QStringLiteral("/out.qgf"));
    QFile::link(root + QStringLiteral("/secret.png"), Web + QStringLiteral("/out.png"));
    QFile::link(root, Web + QStringLiteral("/up"));
  }
  // A found file: empty, or a file whose resolved path lies directly in the request folder.
  bool Inside(const QString& AFound) const {
    if (AFound.isEmpty()) return true;
    const QString canonical = QFileInfo(AFound).canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(canonical).absolutePath() == Web;
  }
};

QString HTMLUnescaped(QString AText) {
  AText.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  AText.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  AText.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  AText.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  AText.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return AText;
}

// The text of a script string literal; false for an escape the literal may not hold.
bool ScriptUnescaped(const QString& AText, QString& AOut) {
  AOut.clear();
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText[i];
    if (c == u'\'' || c == u'\n' || c == u'\r') return false;
    if (c != u'\\') {
      AOut += c;
      continue;
    }
    if (++i >= AText.size()) return false;
    const QChar e = AText[i];
    bool ok = false;
    if (e == u'x' && i + 2 < AText.size()) {
      AOut += QChar(AText.mid(i + 1, 2).toUShort(&ok, 16));
      i += 2;
    } else if (e == u'u' && i + 4 < AText.size()) {
      AOut += QChar(AText.mid(i + 1, 4).toUShort(&ok, 16));
      i += 4;
    } else {
      ok = true;
      AOut += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
    }
    if (!ok) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFolders folders;
  static const bool resources = [] {
    LoadAllStringResources();
    return true;
  }();
  (void)resources;
  if (size > 8192) return 0;
  const QStringList lines =
      QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n').mid(0, 16);

  PortalLayoutFolders() = {folders.Web};
  for (const QString& name : lines.mid(0, 6)) {
    const QString layout = PortalLayoutFile(name);
    Check(folders.Inside(layout), "a layout outside the folder");
    Check(layout.isEmpty() || IsPlainPortalLayoutName(name), "a layout of a name that is not plain");
    Check(folders.Inside(FindImageFile(name, {folders.Web}, TImageNameSource::WebRequest)),
          "a picture outside the folder");
  }

  TQuarloPtr<TGClass_LinkMapItems> map = TGClass_LinkMapItems::CreateRoot();
  TQuarloPtr<TGClass_LinkMapItems> statics = TGClass_LinkMapItems::CreateRoot();
  map->Service = QStringLiteral("/quarlo?");
  for (int i = 0; i < lines.size(); ++i) {
    TGClass_LinkMapItem* item = map->AddItem();
    item->SetRectangle(i, i, i + 10, i + 10);
    const qsizetype bar = lines[i].indexOf(u'|');
    if (bar >= 0) item->SetQuarloServiceAction(lines[i].left(bar));
    item->SetURLParams(bar >= 0 ? lines[i].mid(bar + 1) : lines[i]);
  }
  const QString html = map->GetHTML(statics.get(), true);
  static const QRegularExpression area(QStringLiteral("onClick=\"sendGetPage\\('([^\"<>]*)'\\)\">\r\n"));
  QList<QString> refs;
  for (QRegularExpressionMatchIterator it = area.globalMatch(html); it.hasNext();) refs << it.next().captured(1);
  const QList<TGClass_LinkMapItem*> items = map->Items();
  Check(refs.size() == items.size(), "an area's request breaks out of its attribute");
  for (int i = 0; i < items.size(); ++i) {
    QString text;
    Check(ScriptUnescaped(HTMLUnescaped(refs[i]), text), "an area's request breaks out of its string");
    Check(text == items[i]->DynamicREF(), "an area's request reads back otherwise");
  }
  for (TGClass_LinkMapItem* page : statics->Items())
    Check(IsPlainImageFileName(page->StaticRefWithExtension()), "a static page outside its folder");
  PortalLayoutFolders().clear();
  return 0;
}
