// Build-time tool: turns the project's own sign and symbol tables (text) into the library
// files a system library folder holds, so that a broken table fails the build.
//
// Usage: SignTableCompiler <table> <SGN|SYM> <descriptor> <output>
// The table is read with the same reader the program uses (TGClass_SignLib and
// TGClass_SymbolLib CreateFromASCII); an error names the table line and fails the build.

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "base/EXT_EXC.h"
#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/TG_StringResources.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: SignTableCompiler <table> <SGN|SYM> <descriptor> <output>\n");
    return 2;
  }
  QFile in(args[1]);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot be read\n", qPrintable(args[1]));
    return 1;
  }
  QString text = QString::fromUtf8(in.readAll());
  text.remove(u'\r');
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  RegisterGraphicPrimitiveClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  int line = 0;
  try {
    if (args[2] == QStringLiteral("SGN")) {
      auto lib = TGClass_SignLib::CreateRoot();
      lib->CreateFromASCII(lines, args[3], 0, line);
      lib->SetDescriptor(args[3]);
      lib->SaveQuarloClassToFile(args[4]);
    } else {
      auto lib = TGClass_SymbolLib::CreateRoot();
      lib->CreateFromASCII(lines, args[3], line);
      lib->SetDescriptor(args[3]);
      lib->SaveQuarloClassToFile(args[4]);
    }
  } catch (const EQuarloError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", qPrintable(args[1]), line, qPrintable(e.Message()));
    return 1;
  }
  return 0;
}
