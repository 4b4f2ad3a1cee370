/*
 * Parses the arguments after the program name; the exchange's result is the exit code.
 */
#include <QCoreApplication>

#include "app/fileexchange/FileExchange.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TFileExchangeArgs args;
  if (!ParseFileExchangeArgs(app.arguments().mid(1), args)) return fxBadArguments;
  return RunFileExchange(args);
}
