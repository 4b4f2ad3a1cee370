#pragma once
// The publication tests' node and a run copy of a publication on the small project database of the query tests.
#include <QDate>
#include <QProcess>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "PublicationTestNode.h"
#include "queries/LiveQueryTest.h"

// A python script's standard output (the interpreter that has openpyxl).
inline QString RunPython(const QString& AScript, const QStringList& AArgs) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), AScript} + AArgs);
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(python.readAllStandardOutput());
}
