#pragma once
// What the window tests share: the demonstration configuration copied as the run script
// copies it, and every node of a tree in the order it shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "support/TestSupport.h"

// Copies the demonstration configuration (without its generator script) into
// folder/demo-config/ and gives that folder, ending with "/". Fails the test on a copy error.
inline QString CopyDemoConfiguration(const QString& folder) {
  const QString source = FixturePath(QStringLiteral("../adminpeer/demo"));
  const QString demo = folder + QStringLiteral("demo-config/");
  EXPECT_TRUE(QDir().mkpath(demo + QStringLiteral("LOG")));
  QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (file.endsWith(QLatin1String(".py"))) continue;
    const QString target = demo + QDir(source).relativeFilePath(file);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    EXPECT_TRUE(QFile::copy(file, target)) << target.toStdString();
  }
  return demo;
}

inline std::vector<QTreeWidgetItem*> AllItems(QTreeWidget* tree) {
  std::vector<QTreeWidgetItem*> items;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    items.push_back(item);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return items;
}
