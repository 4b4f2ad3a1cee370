#include "objectmodel/Quarlo.Collections.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectmodel/TG_OBJ.h"

// --- TQuarloObjectCollection

TQuarloObjectCollection::~TQuarloObjectCollection() { FreeAll(); }

void TQuarloObjectCollection::CheckIndex(qsizetype Index, qsizetype limit) const {
  if (Index < 0 || Index > limit) throw std::out_of_range("collection index out of range");
}

TG_Object* TQuarloObjectCollection::At(qsizetype Index) const {
  CheckIndex(Index, FItems.size() - 1);
  return FItems[Index];
}

qsizetype TQuarloObjectCollection::IndexOf(const TG_Object* Item) const {
  return FItems.indexOf(const_cast<TG_Object*>(Item));
}

void TQuarloObjectCollection::Insert(TG_Object* Item) { FItems.append(Item); }

void TQuarloObjectCollection::AtInsert(qsizetype Index, TG_Object* Item) {
  CheckIndex(Index, FItems.size());
  FItems.insert(Index, Item);
}

void TQuarloObjectCollection::AtDelete(qsizetype Index) {
  CheckIndex(Index, FItems.size() - 1);
  FItems.removeAt(Index);
}

void TQuarloObjectCollection::DeleteItem(const TG_Object* Item) {
  const qsizetype i = IndexOf(Item);
  if (i >= 0) FItems.removeAt(i);
}

void TQuarloObjectCollection::AtFree(qsizetype Index) {
  CheckIndex(Index, FItems.size() - 1);
  TG_Object* item = FItems.takeAt(Index);
  if (item) item->Free();
}

void TQuarloObjectCollection::FreeItem(TG_Object* Item) {
  const qsizetype i = IndexOf(Item);
  if (i >= 0) AtFree(i);
}

void TQuarloObjectCollection::FreeAll() {
  QList<TG_Object*> items;
  items.swap(FItems);
  for (TG_Object* item : items)
    if (item) item->Free();
}

void TQuarloObjectCollection::Exchange(qsizetype Index1, qsizetype Index2) {
  CheckIndex(Index1, FItems.size() - 1);
  CheckIndex(Index2, FItems.size() - 1);
  FItems.swapItemsAt(Index1, Index2);
}

void TQuarloObjectCollection::Move(qsizetype CurIndex, qsizetype NewIndex) {
  CheckIndex(CurIndex, FItems.size() - 1);
  CheckIndex(NewIndex, FItems.size() - 1);
  FItems.move(CurIndex, NewIndex);
}

void TQuarloObjectCollection::Truncate(qsizetype NewCount) {
  while (FItems.size() > NewCount && !FItems.isEmpty()) AtFree(FItems.size() - 1);
}

// --- TQuarloID1VsID2

void TQuarloID1VsID2::Insert(qint32 ID1, qint32 ID2) {
  // Both checked first, so that a refused pair never leaves one direction behind.
  if (ID1ID2.contains(ID1) || ID2ID1.contains(ID2)) throw std::invalid_argument("Duplicate key");
  ID1ID2.insert(ID1, ID2);
  ID2ID1.insert(ID2, ID1);
}

// --- TQuarloIntegerCollection

bool TQuarloIntegerCollection::Add(qint32 AValue) {
  if (!FDuplicates && contains(AValue)) return false;
  append(AValue);
  return true;
}

qint32 TQuarloIntegerCollection::GetFirstFreeValue() {
  std::sort(begin(), end());
  qint64 prev = 0;
  for (qint32 v : *this) {
    if (prev + 1 < v) return qint32(prev + 1);
    prev = v;
  }
  return qint32(prev + 1);
}

qint32 TQuarloIntegerCollection::GetNextFreeValue() {
  if (isEmpty()) return 1;
  std::sort(begin(), end());
  return qint32(quint32(last()) + 1u);  // wraps at the top of the range
}

QString TQuarloIntegerCollection::GetAsString(QChar Delimiter) const {
  QString out;
  for (qsizetype i = 0; i < size(); ++i) {
    if (i > 0) out += Delimiter;
    out += QString::number(at(i));
  }
  return out;
}

// --- TQuarloRealCollection

bool TQuarloRealCollection::Add(double AValue) {
  if (std::isnan(AValue)) return false;
  if (!FDuplicates && contains(AValue)) return false;
  append(AValue);
  return true;
}

double TQuarloRealCollection::Median() {
  if (isEmpty()) return 0;
  if (size() == 1) return first();
  std::sort(begin(), end());
  const qsizetype n = size();
  if (n % 2 == 1) return at(n / 2);
  return (at(n / 2 - 1) + at(n / 2)) / 2;
}

double TQuarloRealCollection::Percentile(double Percent) {
  if (!(Percent >= 0 && Percent <= 100) || isEmpty()) return 0;
  std::sort(begin(), end());
  const qint64 n = size();
  const double r = double(n) * Percent / 100;
  // The rule, on the values sorted ascending, with the rank r = n * Percent / 100: a rank
  // with a fraction answers the value at the nearest rank (a half to the even neighbour); a
  // whole rank k answers the mean of the k-th and the (k+1)-th value. A rank below the first
  // or past the last value answers that value, so 0 % is the smallest and 100 % the largest
  // value (never 0, which would be no value of the collection at all); only a percentage
  // outside 0..100 or an empty collection answers 0.
  if (r != std::floor(r)) {
    const qint64 i = qint64(std::nearbyint(r)) - 1;  // halves to the even neighbour
    return at(std::clamp<qint64>(i, 0, n - 1));
  }
  const qint64 k = qint64(r);
  if (k < 1) return at(0);
  if (k >= n) return at(n - 1);
  return (at(k - 1) + at(k)) / 2;
}
