#pragma once
// The publication tests' node and a run copy of a publication on the small project database of the query tests.
#include <QDate>
#include <QFile>
#include <QProcess>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "PublicationTestNode.h"
#include "queries/LiveQueryTest.h"
#include "support/MdbTools.h"
#include "support/ToolRun.h"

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

// The whole content of a file (empty when it cannot be read).
inline QByteArray FileBytes(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
