#pragma once
// A physical table definition of the database layer's shape, for the field-list and table
// structure operations that are templates over it.
#include <QString>
#include <memory>
#include <vector>

#include "base/Quarlo.SQLText.h"

struct TPhysEntry {
  QString FldName;
  TQuarloFieldType FldType = quardft_Text;
  quint8 FldLen = 0;
  qint32 FldOpt = 0;
  quint8 FldBDETyp = 0;
  qint32 PhysIndex = 0;
};

struct TPhysTabDef {
  std::vector<std::unique_ptr<TPhysEntry>> FItems;
  void Clear() { FItems.clear(); }
  int Count() const { return int(FItems.size()); }
  TPhysEntry* Items(int i) const { return FItems.at(size_t(i)).get(); }
  TPhysEntry* Add(const TPhysEntry& e) {
    FItems.push_back(std::make_unique<TPhysEntry>(e));
    return FItems.back().get();
  }
};
