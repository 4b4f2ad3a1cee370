// Outside bytes as a text report template: either a whole package (first byte odd) or the
// texts of its content.xml and styles.xml (separated by a line "--"), packed here with a
// picture, so that the markers, pictures and macros are reached past the archive's checks.
// The report opens, marks, produces its pictures, texts and macros and writes the package, or
// raises EQuarloError; nothing is ever written outside the unpacked folder and the target.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_ODTReport.h"
#include "objectmodel/TG_StringResources.h"

namespace {

struct TProducer : IODTLayoutProducer {
  void PrepareLayout(const QString&) override {}
  QByteArray ProduceImage(const QString&) override { return QByteArray("picture"); }
  bool ProduceText(const QString& AParams, QString& AText) override {
    AText = QStringLiteral("1.5;<&>\"");
    return !AParams.contains(QStringLiteral("Missing"));
  }
};

bool Registered() {
  RegisterPublicationClasses();
  LoadAllStringResources();
  SetZipExtractLimit(1 << 20);
  return true;
}

void Write(const QString& AFile, const QByteArray& ABytes) {
  QFile f(AFile);
  if (f.open(QIODevice::WriteOnly)) f.write(ABytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = Registered();
  (void)registered;
  if (size == 0) return 0;
  // The work folder lies three levels below a folder that must stay empty but for them, so
  // that a picture path climbing out of the package is seen.
  QTemporaryDir root;
  if (!root.isValid()) return 0;
  QDir dir(root.filePath(QStringLiteral("a/b/w")));
  if (!QDir().mkpath(dir.path())) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  const QString file = dir.filePath(QStringLiteral("in.odt"));
  if (data[0] & 1) {
    Write(file, bytes);
  } else {
    const qsizetype cut = bytes.indexOf("\n--\n");
    const QByteArray content = cut < 0 ? bytes : bytes.left(cut);
    const QByteArray styles = cut < 0 ? QByteArray() : bytes.mid(cut + 4);
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/Pictures"));
    Write(src + QStringLiteral("/mimetype"), "application/vnd.oasis.opendocument.text");
    Write(src + QStringLiteral("/content.xml"), content);
    if (cut >= 0) Write(src + QStringLiteral("/styles.xml"), styles);
    Write(src + QStringLiteral("/Pictures/a.png"), "old");
    try {
      ZipFolderToArchive(src, src, file, 0);
    } catch (const EQuarloError&) {
      return 0;
    }
    QDir(src).removeRecursively();
  }
  {
    TQuarloPtr<TGCLASS_QuarloOpenDocumentText> odt = TGCLASS_QuarloOpenDocumentText::CreateRoot();
    odt->MaxPackageSize = 1 << 20;
    odt->LayoutProducerFactory = [] { return std::unique_ptr<IODTLayoutProducer>(new TProducer); };
    odt->MacroResolver = [](const QString& AMacro) { return AMacro + QStringLiteral("<&>"); };
    try {
      odt->OpenDocument(file, dir.filePath(QStringLiteral("x")));
      odt->PrepareDocument();
      odt->ProducePropertiesValues();
      odt->ProduceLayouts(QStringLiteral("DB"), QStringLiteral("user"), QStringLiteral("pw"), size % 3 == 0);
      odt->ProduceMakros(size % 2 == 0);
      odt->SaveToFile(dir.filePath(QStringLiteral("out.odt")));
    } catch (const EQuarloError&) {
    }
    odt->CloseDocument();
  }
  // Only the input, the unpacked folder and the written package may be there.
  static const QSet<QString> allowed{QStringLiteral("in.odt"), QStringLiteral("x"), QStringLiteral("out.odt")};
  const auto names = [](const QString& AFolder) {
    return QDir(AFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  };
  for (const QString& name : names(dir.path())) {
    if (!allowed.contains(name)) {
      std::fprintf(stderr, "the report wrote outside its folder: %s\n", qPrintable(name));
      std::abort();
    }
  }
  if (names(root.path()) != QStringList{QStringLiteral("a")} ||
      names(root.filePath(QStringLiteral("a"))) != QStringList{QStringLiteral("b")} ||
      names(root.filePath(QStringLiteral("a/b"))) != QStringList{QStringLiteral("w")}) {
    std::fprintf(stderr, "the report wrote above its folder\n");
    std::abort();
  }
  return 0;
}
