// Outside bytes as the update list "builds.qol": read from a file by the local check
// (GetLastUpdateFromFileByUpdateFile, into a list that already holds one build) and from
// memory as the server's list. A refused list raises an EQuarloError and leaves the list as
// it was. Of a list that was read, every action whose file name is refused has no source,
// no target and is never installed; every other one has its source inside the update
// folder and its target inside the program's folders (or the program itself), also after
// the path is cleaned. Build numbers compare the same both ways, the installed check reads
// only, and what is written back reads again into the same bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"

#include "FuzzFiles.h"

namespace {

struct TInstallation {
  QTemporaryDir Dir;
  QString Root, Exe, List;
  TInstallation() {
    if (!Dir.isValid()) Fail("no temporary folder");
    RegisterConfigClasses();
    Root = Dir.path() + QStringLiteral("/Prog/");
    QDir().mkpath(Root + QStringLiteral("BIN"));
    Exe = Root + QStringLiteral("BIN/prog");
    SetQuarloCommandLine({Exe});
    InitQuarloConfig(QString());
    SetUpdateExecutablePath(Exe);
    List = Dir.path() + QStringLiteral("/input.qol");
  }
};

TInstallation& Installation() {
  static TInstallation i;
  return i;
}

bool Inside(const QString& APath, const QString& AFolder) {
  if (AFolder.isEmpty()) return false;
  const QString folder = QDir::cleanPath(AFolder) + QLatin1Char('/');
  return QDir::cleanPath(APath).startsWith(folder);
}

void CheckActions(TGClass_BuildUpdate* ABuild) {
  TGClass_QuarloConfigSystem* sys = QuarloConfig()->GetConfigSystem();
  const QString update = sys->GetUpdateFolder();
  const QString program = sys->GetProgramDataFolder();
  TGClass_UpdateActions* actions = ABuild->UpdateActions();
  for (TGClass_UpdateAction* a : actions ? actions->Actions() : QList<TGClass_UpdateAction*>()) {
    if (!UpdateFileNameSafe(a->FileName())) {
      if (!a->GetSourceFile().isEmpty() || !a->GetDestFile().isEmpty()) Fail("a refused name has a path");
      bool refused = false;
      try {
        a->DoAction(Installation().Dir.path() + QStringLiteral("/backup"));
      } catch (const EQuarloError&) {
        refused = true;
      }
      if (!refused) Fail("a refused name was installed");
      continue;
    }
    if (!Inside(a->GetSourceFile(), update)) Fail("source outside the update folder");
    const QString dest = a->GetDestFile();
    if (dest != Installation().Exe && !Inside(dest, program) && !Inside(dest, sys->SyslibFolder))
      Fail("target outside the program's folders");
  }
}

void CheckList(TGClass_Updates& AList) {
  QList<TGClass_BuildUpdate*> all;
  for (TGClass_Update* u : AList.UpdateItems())
    if (TGClass_BuildUpdates* b = u->GetBuildUpdates()) all += b->Builds();
  for (TGClass_BuildUpdate* b : all) {
    CheckActions(b);
    bool shouldSave = false;
    (void)b->IsDone(false, shouldSave);
  }
  for (qsizetype i = 0; i < all.size() && i < 8; ++i)
    for (qsizetype j = 0; j < all.size() && j < 8; ++j) {
      qint32 ab = 0, ba = 0;
      bool raisedAB = false, raisedBA = false;
      try {
        ab = all[i]->CompareBuildNr(all[j]->BuildNr());
      } catch (const EConvertError&) {
        raisedAB = true;  // a damaged number is raised, in either order
      }
      try {
        ba = all[j]->CompareBuildNr(all[i]->BuildNr());
      } catch (const EConvertError&) {
        raisedBA = true;
      }
      if (raisedAB != raisedBA) Fail("a damaged build number raises in one order only");
      if (raisedAB) continue;
      if ((ab == 0) != (ba == 0) || (ab == 1 && ba != -1)) Fail("build numbers compare differently");
    }
  const QByteArray written = AList.SaveQuarloClassToBytes();
  auto again = TGClass_Updates::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    Fail("a written list does not read again");
  }
  if (again->SaveQuarloClassToBytes() != written) Fail("a written list reads again into other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TInstallation& inst = Installation();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  WriteFuzzInput(inst.List, bytes.constData(), bytes.size());

  // The local check: a list with one build before.
  auto local = TGClass_Updates::CreateRoot();
  {
    auto build = TGClass_BuildUpdate::CreateRoot();
    build->SetVersion(QStringLiteral("10.0.1"));
    build->SetBuildNr(QStringLiteral("Q2671223"));
    build->UpdateActions()->FillUpdateActionsFiles({QStringLiteral("BIN\\quarlo.exe"), QStringLiteral("CONFIG\\a.ini")});
    local->AddBuildUpdate(build.get());
  }
  const QByteArray before = local->SaveQuarloClassToBytes();
  bool read = false;
  try {
    (void)local->GetLastUpdateFromFileByUpdateFile(inst.List, kMainUpdateFile, 0, 0);
    read = true;
  } catch (const EQuarloError&) {
    if (local->SaveQuarloClassToBytes() != before) Fail("a refused list changed the list");
  }
  if (read) CheckList(*local);

  // The server's list, from memory.
  auto server = TGClass_Updates::CreateRoot();
  try {
    if (server->LoadQuarloClassFromBytes(bytes)) {
      (void)server->GetLastBuildUpdate(10);
      CheckList(*server);
    }
  } catch (const EQuarloError&) {
  }
  return 0;
}
