// Outside bytes into the plug-in container: its file "plugins.cfg", the configuration the
// download server gives for a catalogue entry ("config.json") and the plug-in's archive,
// as the three parts of the input between lines "--part--". The container reads its file
// (refused with an EQuarloError, or read so that what it writes reads again into the same
// bytes); the catalogue's entries are matched by GUID with the installed and the online
// configurations; the installation unpacks the archive into the plug-in folder. The server
// publishes the archive's own checksum beside it, or, with a fourth part, that part as its
// checksum file (an empty fourth part: no checksum file at all, as a server without checksums
// serves). Whatever the archive holds, nothing is written outside the plug-in's own folder,
// no half-unpacked folder stays beside it, a failure is an EQuarloError, and an archive whose
// published checksum is not its own is never installed.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "../tests/config/LocalHttpPeer.h"
#include "base/EXT_EXC.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "project/ProjectClasses.h"
#include "project/TG_PluginContainer.h"

#include "FuzzFiles.h"

namespace {

const QString kGuid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

struct TWorld {
  std::unique_ptr<QCoreApplication> App;
  QTemporaryDir Dir;
  QString Root, Data, Plugins;
  QByteArray Config, Archive;
  // The published checksum file: the archive's own when not set; empty: none published.
  std::optional<QByteArray> Published;
  std::unique_ptr<TLocalHttpPeer> Server;
  TQuarloHTTP HTTP;
  TWorld() {
    static int argc = 1;
    static char name[] = "fuzz_plugincontainer";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) App = std::make_unique<QCoreApplication>(argc, argv);
    if (!Dir.isValid()) Fail("no temporary folder");
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterProjectClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    // The data folder lies two levels below the root: an entry that climbs out of the plug-in
    // folder lands inside the root, where it is found.
    Root = Dir.path();
    Data = Root + QStringLiteral("/a/b/data/");
    Plugins = Data + QStringLiteral("PLUGIN");
    if (!QDir().mkpath(Data + QStringLiteral("CONFIG")) || !QDir().mkpath(Plugins)) Fail("cannot make the folders");
    InitQuarloConfig(Data);
    Server = std::make_unique<TLocalHttpPeer>([this](const TPeerRequest& r) { return Answer(r); });
    SetPluginDownloadBase(Server->Url(QStringLiteral("/plugins/")));
  }
  QByteArray Answer(const TPeerRequest& r) const {
    const QByteArray base = "/plugins/" + QUrl::toPercentEncoding(kGuid);
    if (r.Target == base + "/config.json") return HttpReply(200, Config);
    if (r.Target == base + "/plugin.zip") return HttpReply(200, Archive);
    if (r.Target == base + "/plugin.zip.sha256") {
      if (!Published) return HttpReply(200, OwnChecksum() + "  plugin.zip\n");
      if (!Published->isEmpty()) return HttpReply(200, *Published);
    }
    return HttpReply(404, "missing");
  }
  QByteArray OwnChecksum() const { return QCryptographicHash::hash(Archive, QCryptographicHash::Sha256).toHex(); }
  // Every file and folder below the root, but the plug-in's own folder and the container's
  // file.
  QStringList Outside() const {
    QStringList list;
    const QString own = Plugins + u'/' + kGuid;
    QDirIterator it(Root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path == own || path.startsWith(own + u'/')) continue;
      list << path;
    }
    list.sort();
    return list;
  }
};

TWorld& World() {
  static TWorld w;
  return w;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

// The input's parts between lines "--part--"; missing parts of the first three are empty, a
// fourth is there only when the input has it.
QList<QByteArray> Parts(const QByteArray& bytes) {
  QList<QByteArray> parts;
  qsizetype from = 0;
  while (parts.size() < 3) {
    const qsizetype at = bytes.indexOf("\n--part--\n", from);
    if (at < 0) break;
    parts << bytes.mid(from, at - from);
    from = at + 10;
  }
  parts << bytes.mid(from);
  while (parts.size() < 3) parts << QByteArray();
  return parts;
}

void Catalogue(TGClass_PluginContainer& AContainer, const QStringList& AGUIDs) {
  TQuarloMemTable& t = AContainer.MemTable();
  t.Clear();
  t.AddColumn(QStringLiteral("PluginGUID"), quardft_Text, 40);
  t.AddColumn(QStringLiteral("Name"), quardft_Text, 100);
  t.AddColumn(QStringLiteral("Description"), quardft_Text, 200);
  for (const QString& g : AGUIDs) {
    t.Append();
    t.SetValue(0, g);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TWorld& w = World();
  const QList<QByteArray> parts = Parts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  w.Config = parts[1];
  w.Archive = parts[2];
  w.Published = parts.size() > 3 ? std::optional<QByteArray>(parts[3]) : std::nullopt;
  QDir(w.Plugins + u'/' + kGuid).removeRecursively();
  const QStringList before = w.Outside();

  // The container's own file.
  TQuarloPtr<TGClass_PluginContainer> container = TGClass_PluginContainer::CreateRoot();
  container->SetHTTP(&w.HTTP);
  bool loaded = false;
  try {
    loaded = container->LoadQuarloClassFromBytes(parts[0]);
  } catch (const EQuarloError&) {
    container = TGClass_PluginContainer::CreateRoot();
    container->SetHTTP(&w.HTTP);
  }
  if (loaded) {
    const QByteArray written = container->SaveQuarloClassToBytes();
    TQuarloPtr<TGClass_PluginContainer> again = TGClass_PluginContainer::CreateRoot();
    try {
      again->LoadQuarloClassFromBytes(written);
    } catch (const EQuarloError&) {
      std::abort();
    }
    Check(again->SaveQuarloClassToBytes() == written);
  }

  // The catalogue: the served GUID, the GUIDs the file names, and one that is no GUID.
  QStringList guids{kGuid, QStringLiteral("../") + kGuid};
  for (TGClass_PluginConfiguration* c : container->PluginConfigurations()->Plugins()) guids << c->PluginGUID();
  Catalogue(*container, guids);
  try {
    container->PrepareOnlineConfigs();
    for (int r = 0; r < container->MemTable().RecordCount(); ++r) {
      container->MemTable().SetRecNo(r);
      bool installed = false, outdated = false;
      container->CheckCurrentPluginConfig(installed, outdated);
      Check(installed || !outdated);
    }
    container->MemTable().SetRecNo(0);
    container->InstallOnlinePlugin();
  } catch (const EQuarloError&) {
  }
  // A published checksum that is not the archive's own installs nothing.
  if (w.Published && !w.Published->isEmpty() &&
      w.Published->trimmed().split(' ').value(0).split('\t').value(0).trimmed().toLower() != w.OwnChecksum())
    Check(!QFileInfo::exists(w.Plugins + u'/' + kGuid));
  // Nothing outside the plug-in's own folder but the container's file.
  QStringList after = w.Outside();
  after.removeAll(w.Data + QStringLiteral("CONFIG/plugins.cfg"));
  Check(after == before);
  QFile::remove(w.Data + QStringLiteral("CONFIG/plugins.cfg"));
  return 0;
}
