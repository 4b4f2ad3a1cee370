// The reply of the update server to the unit choice's Update, from outside bytes: the fetched
// body goes through the update as the program runs it over a shared unit system of edition 1.
// A reply that is no unit file ends with an EQuarloError and changes nothing (the shared unit
// system, the local file); one that loads either is no newer edition (told as up to date,
// nothing changes) or is taken over: the local file then holds an edition that loads into a
// unit system saving the same bytes as the shared one. Each update tells the user exactly one
// message. The plain refresh (fetch and save) of a unit system keeps it as it was when the
// reply is refused. Seeds: fuzz/corpus/unitfile (editions of the unit system, damaged ones).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../tests/base/FakeDialogs.h"
#include "base/EXT_EXC.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void Check(bool AOk, const char* AWhat) {
  if (AOk) return;
  std::fprintf(stderr, "%s\n", AWhat);
  std::abort();
}

struct TSetup {
  TSetup() {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    Check(Dir.isValid(), "no temporary folder");
    SetUnitFileConfigFolder(Dir.path());
    SetUnitFileGet([this](quint16, const QString&, TQuarloStream& AStream) {
      AStream.Clear();
      AStream.Write(Reply.constData(), Reply.size());
      AStream.SetPosition(0);
      return true;
    });
  }
  QString LocalFile() const { return QDir(Dir.path()).filePath(QString::fromLatin1(TGClass_GUnitSystem::UnitFileName)); }
  QTemporaryDir Dir;
  TFakeDialogs Dialogs;
  QByteArray Reply;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSetup setup;
  if (size > 256 * 1024) return 0;
  setup.Reply = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
  setup.Dialogs.Messages.clear();
  QFile::remove(setup.LocalFile());
  {
    auto shared = TGClass_GUnitSystem::CreateRoot();
    shared->SetVersion(1);
    SetGlobalUnitSystem(std::move(shared));
  }
  const QByteArray before = GlobalUnitSystem()->SaveQuarloClassToBytes();

  bool refused = false;
  try {
    TGClass_GUnitSystem::CreateRoot()->UserUpdateFile();
  } catch (const EQuarloError&) {
    refused = true;
  }
  Check(StreamStringMode() == 3, "string mode not restored");
  const bool written = QFile::exists(setup.LocalFile());
  if (refused || GlobalUnitSystem()->Version() <= 1) {
    Check(GlobalUnitSystem()->SaveQuarloClassToBytes() == before, "a refused or older edition changed the units");
    Check(!written, "a refused or older edition was written");
    Check(refused || setup.Dialogs.Messages.size() == 1, "an older edition is told once");
  } else {
    Check(setup.Dialogs.Messages.size() == 1, "a taken edition is told once");
    Check(written, "a taken edition was not written");
    auto local = TGClass_GUnitSystem::CreateRoot();
    try {
      local->LoadQuarloClassFromFile(setup.LocalFile(), true);
    } catch (const EQuarloError& e) {
      std::fprintf(stderr, "the written edition does not load: %d\n", int(e.QXError()));
      std::abort();
    }
    Check(local->SaveQuarloClassToBytes() == GlobalUnitSystem()->SaveQuarloClassToBytes(),
          "the written edition differs from the shared units");
  }

  // The plain refresh: a refused reply leaves the unit system as it was.
  auto target = TGClass_GUnitSystem::CreateRoot();
  target->SetVersion(7);
  const QByteArray kept = target->SaveQuarloClassToBytes();
  QFile::remove(setup.LocalFile());
  try {
    target->TryDownloadAndSave();
  } catch (const EQuarloError&) {
    Check(target->SaveQuarloClassToBytes() == kept, "a refused refresh changed the unit system");
  }
  QFile::remove(setup.LocalFile());
  return 0;
}
