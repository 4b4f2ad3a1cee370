#pragma once
// What the two kinds of code list share: items with an input and an output code, in order.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.TypedAccess.h"

// ACode with every occurrence of the first item's input that occurs in it (case-sensitive;
// an empty input never occurs) replaced by that item's output, in AResult; false, AResult
// untouched, when no item's input occurs in ACode.
template <class TItem>
bool ReplaceFirstOccurringInput(const TG_Quarlo* AItems, const QString& ACode, QString& AResult) {
  for (TItem* item : ItemsOf<TItem>(AItems)) {
    const QString input = item->InputCode();
    if (input.isEmpty() || !ACode.contains(input)) continue;
    AResult = ACode;
    AResult.replace(input, item->OutputCode());
    return true;
  }
  return false;
}

// Both lists cleared, then the input and the output of every item at the same position.
template <class TItem>
void ListInputsAndOutputs(const TG_Quarlo* AItems, QStringList& ASrcList, QStringList& ADstList) {
  ASrcList.clear();
  ADstList.clear();
  for (TItem* item : ItemsOf<TItem>(AItems)) {
    ASrcList << item->InputCode();
    ADstList << item->OutputCode();
  }
}
