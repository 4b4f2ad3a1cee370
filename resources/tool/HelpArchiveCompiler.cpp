// Writes the help archive of one language for the build: every topic's page (the authored
// document where one exists, else the page generated from the topic table) packed as
// <LANGUAGE>/H<number>.RTF.
//   quarlo_helparchive_compiler english|german <authored folder> <staging folder> <archive>
#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QString>

#include "help/QuarloHelpPages.h"
#include "objectmodel/TG_StringResources.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5 || (args[1] != QLatin1String("english") && args[1] != QLatin1String("german"))) {
    std::fprintf(stderr, "usage: %s english|german <authored folder> <staging folder> <archive>\n", argv[0]);
    return 2;
  }
  try {
    LoadAllStringResources();
    WriteHelpArchive(args[1] == QLatin1String("german") ? gstr_german : gstr_english, args[2], args[3], args[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
