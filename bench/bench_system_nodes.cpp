// Expanding the system folder of the object manager over 2,000 sign and symbol files (1,000
// of each) and 500 registered dictionaries, shown in a tree view: the signs, symbols and
// dictionaries folders are rebuilt and their nodes made and shown. Paired in one run with a
// plain listing of the same folder (QDir, both patterns) and a walk over the registration's
// items. Each round gives the ratio expansion / listing of processor time; the median is
// printed with one pass of each side.
//
//   build/release/bench/bench_system_nodes [--paired_rounds=N]   (default 7)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "ui/Quarlo.Controls.h"

namespace {
constexpr int kFilesOfEachKind = 1000;
constexpr int kDictionaries = 500;
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int rounds = TakePairedRoundsArgument(argc, argv, 7);
  LoadAllStringResources();
  RegisterNavigationClasses();
  QTemporaryDir dir;
  InitQuarloConfig(IncludeTrailingPathDelimiter(dir.path()));
  CreateSystemObjectTypeDefinitions();
  CreateSystemMeasurementDescription();
  TGClass_DictionaryRegistration* reg = CreateDictionaryRegistrationRoot();
  for (int i = 0; i < kDictionaries; ++i)
    reg->AddRegistrationItem(QStringLiteral("D%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Dictionary %1").arg(i),
                             QString(), 0, 0);
  const QString source = QuarloConfig()->ConfigSystem()->GetSourceFolder();
  QDir().mkpath(source);
  for (int i = 0; i < kFilesOfEachKind; ++i)
    for (const char* ext : {".SGA", ".SYA"}) {
      QFile f(source + QStringLiteral("F%1").arg(i, 4, 10, QChar(u'0')) + QLatin1String(ext));
      if (!f.open(QIODevice::WriteOnly)) return 1;
      f.write("x");
    }

  TQuarloTreeView view;
  auto root = TQOM_Quarlo::CreateRoot();
  root->TreeViewUI_AddRootClassNode(view.TreeViewHandler());
  root->TreeViewUI_ExpandNode(false);
  TQOMSY_System* sys = root->FirstChildOf<TQOMSY_System>();
  if (!sys) return 1;
  sys->TreeViewUI_ExpandNode(false);
  int shown = 0;
  auto expand = [&] {
    shown = 0;
    for (TQOM_Elementar* folder : {static_cast<TQOM_Elementar*>(sys->FirstChildOf<TQOMSY_Signs>()),
                                   static_cast<TQOM_Elementar*>(sys->FirstChildOf<TQOMSY_Symbols>()),
                                   static_cast<TQOM_Elementar*>(sys->FirstChildOf<TQOMSY_Dictionaries>())}) {
      if (!folder) continue;
      folder->Refresh(true, false);
      shown += int(folder->ChildNodes().size());
    }
  };
  expand();
  // The check of the timed expansion, before the rounds: the signs and symbols folders show a
  // node for every file of their kind the plain listing finds, the dictionaries folder one for
  // every registered dictionary by name, each captioned by its file's stem or its registration.
  {
    std::vector<QString> signs, symbols, dictionaries, signFiles, symbolFiles, registered;
    for (TQOM_Elementar* n : sys->FirstChildOf<TQOMSY_Signs>()->ChildNodes()) signs.push_back(n->UserClassName());
    for (TQOM_Elementar* n : sys->FirstChildOf<TQOMSY_Symbols>()->ChildNodes()) symbols.push_back(n->UserClassName());
    for (TQOM_Elementar* n : sys->FirstChildOf<TQOMSY_Dictionaries>()->ChildNodes())
      dictionaries.push_back(n->UserClassName());
    for (const QString& f : QDir(source).entryList({QStringLiteral("*.SGA")}, QDir::Files, QDir::Name))
      signFiles.push_back(QFileInfo(f).completeBaseName());
    for (const QString& f : QDir(source).entryList({QStringLiteral("*.SYA")}, QDir::Files, QDir::Name))
      symbolFiles.push_back(QFileInfo(f).completeBaseName());
    for (int i = 0; i < kDictionaries; ++i)
      registered.push_back(QStringLiteral("Dictionary %1").arg(i));
    std::sort(registered.begin(), registered.end());  // the folder lists them by name
    if (!BenchCheckSameList("the signs folder's nodes against the listed files", signs, signFiles) ||
        !BenchCheckSameList("the symbols folder's nodes against the listed files", symbols, symbolFiles) ||
        !BenchCheckSameList("the dictionaries folder's nodes against the registration", dictionaries, registered))
      rounds = 0;
  }
  long long listed = 0;
  auto listing = [&] {
    const QStringList files = QDir(source).entryList({QStringLiteral("*.SGA"), QStringLiteral("*.SYA")}, QDir::Files);
    TStringList desc;
    reg->GetDictionaryNameDescList(desc);
    listed = files.size() + desc.Count();
  };
  listing();
  if (BenchCheckFailedFlag()) {
    root.reset();
    FreeDictionaryRegistrationRoot();
    FreeSystemMeasurementDescription();
    FreeSystemObjectTypeDefinitions();
    DoneQuarloConfig();
    return BenchExitStatus();
  }
  printf("%d nodes shown, %lld entries listed\n", shown, listed);
  const TPairedFigures f = PairedFigures(rounds, listing, expand);
  printf("expanding signs, symbols and dictionaries (%d files, %d dictionaries): %.0f ms, plain listing %.1f ms; "
         "median ratio %.1f over %d rounds\n",
         2 * kFilesOfEachKind, kDictionaries, f.SecondsB * 1000, f.SecondsA * 1000, f.Ratio, rounds);
  root.reset();
  FreeDictionaryRegistrationRoot();
  FreeSystemMeasurementDescription();
  FreeSystemObjectTypeDefinitions();
  DoneQuarloConfig();
  return BenchExitStatus();
}
