#pragma once
// The project-list conditions kept in tests/fixtures/project/conditions-found/ (its README.md):
// each file one line, the digit of the provider it was found for, then the condition.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "database/QXO_TypesAndConsts.h"
#include "support/TestSupport.h"

struct TKeptCondition {
  QString Name;
  TQXO_ProviderType Provider = ProviderType_Unknown;
  QString Where;
};

inline std::vector<TKeptCondition> KeptProjectListConditions() {
  std::vector<TKeptCondition> out;
  const QDir folder(FixturePath(QStringLiteral("project/conditions-found")));
  for (const QString& name : folder.entryList({QStringLiteral("projectlistwhere-*.txt")}, QDir::Files, QDir::Name)) {
    QFile f(folder.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString line = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(!line.isEmpty() && line[0].isDigit()) << name.toStdString();
    if (line.isEmpty() || !line[0].isDigit()) continue;
    // The digit is the fuzz target's first byte as well (its value modulo 8 is the digit).
    const qsizetype from = line.size() > 1 && line[1] == u'\t' ? 2 : 1;
    out.push_back({name, TQXO_ProviderType(line[0].digitValue()), line.mid(from)});
  }
  EXPECT_EQ(out.size(), 6u);
  return out;
}
