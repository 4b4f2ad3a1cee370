#pragma once
// What the parameter-selection tests share: the checked parameters of the dialog.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTreeWidgetItem>

#include "frames/queries/DLG_SelectParameters.h"

// The names of the checked parameters, in the dialog's order.
inline QStringList Checked(const TDlgSelectParameters& ADialog) {
  QStringList names;
  for (QTreeWidgetItem* node : ADialog.ParameterNodes())
    if (node->checkState(0) == Qt::Checked) names << node->text(1);
  return names;
}

// Checks the parameters named, and unchecks every other one.
inline void SetChecked(TDlgSelectParameters& ADialog, const QStringList& ANames) {
  for (QTreeWidgetItem* node : ADialog.ParameterNodes())
    node->setCheckState(0, ANames.contains(node->text(1)) ? Qt::Checked : Qt::Unchecked);
}
