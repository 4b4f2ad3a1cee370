/*
 * Exercises the collection classes through their visible effects: which objects are freed and in
 * what order, where items end up, how ties sort, and what the number collections answer at their
 * limits. A probe object reports its SortID to a static log when it is freed. The ownership test
 * points that log at a local list and sets it back to null before the list dies; the other tests
 * run with the log switched off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

namespace {

// Records the order in which objects are freed.
class TGClass_FreeProbe : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FreeProbe, TG_Quarlo)
 public:
  static inline QList<int>* Log = nullptr;
  void FreeRuntime() override {
    if (Log) Log->append(SortID);
  }
};

// Gives up the smart pointer's ownership, so the caller must hand the raw pointer to a collection
// or wrap it again.
TG_Quarlo* Probe(int id) {
  auto p = TGClass_FreeProbe::CreateRoot();
  p->SortID = id;
  return p.release();
}

struct Item {
  int key;
  // Insertion index, ignored by the comparer, so it reveals how equal keys were placed.
  int order;
};

}  // namespace

TEST(TQuarloObjectCollection, OwnershipRules) {
  QList<int> log;
  TGClass_FreeProbe::Log = &log;
  {
    TQuarloObjectCollection c;
    for (int i = 1; i <= 4; ++i) c.Insert(Probe(i));
    c.Truncate(2);
    EXPECT_EQ(log, (QList<int>{4, 3}));  // from the end
    TG_Object* kept = c.At(0);
    c.AtDelete(0);  // removed, not freed
    EXPECT_EQ(log.size(), 2);
    // One object is left by now, so index 1 is the nearest one that must throw.
    EXPECT_THROW(c.At(1), std::out_of_range);
    EXPECT_THROW(c.AtFree(5), std::out_of_range);
    EXPECT_EQ(c.Count(), 1);
    // Declared after c and so destroyed before it, which puts 1 ahead of 2 in the log.
    TQuarloPtr<TG_Object> owned(kept);
  }  // the removed one (1) goes with its new owner, then the destructor frees the rest (2)
  EXPECT_EQ(log, (QList<int>{4, 3, 1, 2}));

  log.clear();
  TG_Quarlo* borrowed = Probe(9);
  {
    TQuarloObjectCollection c;
    c.Add(borrowed);
    c.DeleteAll();
  }
  EXPECT_TRUE(log.isEmpty());
  // The temporary frees the object at once, while Log still points at a live list.
  TQuarloPtr<TG_Object>{borrowed};
  TGClass_FreeProbe::Log = nullptr;
}

TEST(TQuarloObjectCollection, MoveAndExchange) {
  TQuarloObjectCollection c;
  TG_Object* a = Probe(1);
  TG_Object* b = Probe(2);
  TG_Object* d = Probe(3);
  c.Add(a);
  c.Add(b);
  c.Add(d);
  // a, b, d becomes b, d, a; the exchange below then gives d, b, a.
  c.Move(0, 2);
  EXPECT_EQ(c.At(0), b);
  EXPECT_EQ(c.At(2), a);
  c.Exchange(0, 1);
  EXPECT_EQ(c.At(0), d);
  c.FreeItem(d);
  EXPECT_EQ(c.IndexOf(d), -1);
  EXPECT_EQ(c.Count(), 2);
}

TEST(TQuarloObjectSortedCollection, EqualItemsKeepInsertionOrder) {
  TQuarloObjectSortedCollection<Item> c([](const Item* l, const Item* r) { return l->key - r->key; });
  const int keys[] = {5, 1, 5, 3, 5, 1};
  for (int i = 0; i < 6; ++i) c.Insert(new Item{keys[i], i});
  QList<std::pair<int, int>> got;
  for (const Item* it : c.List()) got.append({it->key, it->order});
  EXPECT_EQ(got, (QList<std::pair<int, int>>{{1, 1}, {1, 5}, {3, 3}, {5, 0}, {5, 2}, {5, 4}}));
}

TEST(TQuarloID1VsID2, PairsBothWays) {
  TQuarloID1VsID2 m;
  m.Insert(1, 100);
  EXPECT_EQ(m.GetID2(1), 100);
  EXPECT_EQ(m.GetID1(100), 1);
  EXPECT_EQ(m.GetID2(2), -1);
  EXPECT_THROW(m.Insert(1, 200), std::invalid_argument);
  EXPECT_THROW(m.Insert(2, 100), std::invalid_argument);
  EXPECT_EQ(m.GetID2(2), -1);  // a refused pair leaves nothing behind
  EXPECT_EQ(m.GetID1(200), -1);
}

TEST(TQuarloIntegerCollection, FreeValues) {
  // The next value is the largest plus one, or 1 for an empty list. The first is the lowest gap
  // from 1 up, but a negative start counts from there: after -1 comes 0.
  const std::tuple<QList<qint32>, qint32, qint32> cases[] = {
      {{}, 1, 1},
      {{1, 2, 5}, 3, 6},
      {{3}, 1, 4},
      {{1, 2, 3}, 4, 4},
      {{-1, 5}, 0, 6},
      {{7, 2}, 1, 8},
  };
  for (const auto& [values, first, next] : cases) {
    TQuarloIntegerCollection c;
    for (qint32 v : values) c.Add(v);
    EXPECT_EQ(c.GetFirstFreeValue(), first);
    EXPECT_EQ(c.GetNextFreeValue(), next);
  }
  TQuarloIntegerCollection c;
  c.Add(7);
  c.Add(2);
  EXPECT_EQ(c.GetAsString(u';'), QStringLiteral("7;2"));
  c.GetNextFreeValue();
  EXPECT_EQ(c, (QList<qint32>{2, 7}));  // sorted in place
}

TEST(TQuarloIntegerCollection, Duplicates) {
  TQuarloIntegerCollection unique(false);
  EXPECT_TRUE(unique.Add(5));
  EXPECT_FALSE(unique.Add(5));
  EXPECT_EQ(unique.size(), 1);
  TQuarloIntegerCollection any;
  EXPECT_TRUE(any.Add(5));
  EXPECT_TRUE(any.Add(5));
  EXPECT_EQ(any.GetAsString(u','), QStringLiteral("5,5"));
}

TEST(TQuarloRealCollection, NaNRefusedAndStatistics) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TQuarloRealCollection any;
  EXPECT_FALSE(any.Add(nan));
  EXPECT_TRUE(any.isEmpty());
  TQuarloRealCollection unique(false);
  EXPECT_TRUE(unique.Add(1.5));
  EXPECT_FALSE(unique.Add(1.5));

  struct Case {
    QList<double> values;
    double percent;
    double percentile;
    double median;
  };
  // r is percent times count / 100. A fractional r rounds to a position counted from 1; a whole r
  // between the ends averages two neighbours: four values at 50 give r = 2, so (2 + 3) / 2 = 2.5.
  const Case cases[] = {
      {{}, 50, 0, 0},
      {{7}, 50, 7, 7},  // r = 0.5 rounds to 0: before the first value, so the first
      {{3, 1, 2}, 50, 2, 2},
      {{4, 1, 3, 2}, 50, 2.5, 2.5},
      {{1, 2, 3, 4}, 30, 1, 2.5},   // r = 1.2 rounds to 1
      {{1, 2, 3, 4}, 0, 1, 2.5},    // the smallest value, not 0
      {{1, 2, 3, 4}, 100, 4, 2.5},  // the largest value, not 0
      {{1, 2, 3, 4}, 10, 1, 2.5},   // r = 0.4 rounds to 0
      {{1, 2, 3, 4}, 101, 0, 2.5},
      {{1, 2, 3, 4}, -1, 0, 2.5},
      {{1, 2, 3, 4}, 62.5, 2, 2.5},  // r = 2.5 rounds to 2 (even)
      {{1, 2, 3, 4}, nan, 0, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // Separate copies, so neither call depends on an order the other may leave behind.
    TQuarloRealCollection a, b;
    for (double v : c.values) {
      a.Add(v);
      b.Add(v);
    }
    EXPECT_DOUBLE_EQ(a.Percentile(c.percent), c.percentile);
    EXPECT_DOUBLE_EQ(b.Median(), c.median);
  }
}
