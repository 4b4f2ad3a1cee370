/*
 * Checks how a collection adds, inserts, removes, sorts, looks up, numbers, moves, copies and
 * loads its items, with small item and list classes built for the purpose. Most tests build a list
 * through MakeList or AddItem, run one operation and read the result back through Names and
 * SortIDs. Both helpers read in list order, so together they tell whether an item changed place,
 * took a new SortID, or both. Many tests run a table of cases, with a new list for each case where
 * one case could disturb the next. The ownership tests depend on call order: an item taken out of
 * a list has to be freed or put back exactly once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/StringList.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.SiblingNumbers.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/LoadedRecords.h"
#include "support/TestSupport.h"

namespace {

// An item: 1 name (also its display and unique name), 2 key (Int32, also its sort value),
// 3 Int16, 4 Real, 5 DateTime.
class TGClass_TestItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestItem, TG_Quarlo)
 public:
  // Shared by the whole class, so the adds done while a list is being built count too. A test that
  // reads it sets it to 0 after building its list.
  static inline int AfterAddCalls = 0;
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyInt16>(3);
    InitProperty<TG_PropertyReal>(4);
    InitProperty<TG_PropertyDateTime>(5);
  }
  QString GetUserClassName() override { return GetPVString(1); }
  QString GetClipboardName() override { return QStringLiteral("test item"); }
  QString GetUniqueCollectionItemName() override { return GetPVString(1); }
  void SetUniqueCollectionItemName(const QString& AName) override { SetPVString(1, AName); }
  TVariant GetSortValue() override { return GetPVVariant(2); }
  // Writes a name of its own so that tests can see when the hook ran. An item added without a
  // later name stays "fresh"; AddItem and the copying calls write their name over it afterwards.
  void AfterAddCollectionItem() override {
    ++AfterAddCalls;
    SetPVString(1, QStringLiteral("fresh"));
  }
};

// Keeps at most 8 characters of a name.
class TGClass_TestShortName : public TGClass_TestItem {
  QUARLO_CLASS(TGClass_TestShortName, TGClass_TestItem)
 public:
  // "LongName" has exactly 8 characters, so "LongName (1)" is cut back to "LongName". A suffix can
  // therefore not make such a name unique, which tests that the renaming gives up instead of
  // looping.
  void SetUniqueCollectionItemName(const QString& AName) override { SetPVString(1, AName.left(8)); }
};

// Ignores a new name.
class TGClass_TestFixedName : public TGClass_TestItem {
  QUARLO_CLASS(TGClass_TestFixedName, TGClass_TestItem)
 public:
  // The setter leaves property 1 alone, so the name reads the same after each attempt to rename
  // the item.
  void SetUniqueCollectionItemName(const QString&) override {}
};

// Another class with an integer property 2, and one whose property 2 is a text.
class TGClass_TestOtherItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestOtherItem, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
  }
};

// Property 2 is a text here, so code that reads it as a sibling's number meets "abc" instead of an
// integer.
class TGClass_TestTextKey : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestTextKey, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyString>(2);
  }
};

// The list most tests use. Its items are meant to be of the test item class, but
// AddClassToCollection also takes other classes, which several tests rely on.
class TGClass_TestList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestList, TG_Quarlo)
 public:
  // Set by a test and handed out by BuildClassStringPropertyList, so a uniqueness check can run on
  // chosen texts without items behind them.
  QStringList ClassValues;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    // The base class fills the record first; the two fields below are then replaced. In the other
    // order the base values would win.
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.CollectionClass = TGClass_TestItem::StaticClass();
    CollectionOptions.OrderImportant = false;
  }
  // The property number is ignored: whichever property is asked for, the answer is ClassValues.
  void BuildClassStringPropertyList(qint32, QStringList& AList) override { AList = ClassValues; }
};

// A stored list of items of the test item class (and classes derived from it).
class TGClass_TestStoredList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestStoredList, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    // Takes items while a load is running. On a plain CreateRoot there is none, so the list starts
    // empty and can be filled with AddItem.
    LoadClassCollection(TGClass_TestItem::StaticClass());
  }
};
using ListPtr = TQuarloPtr<TGClass_TestList>;

// Adds an item at the end and returns it; the list keeps ownership. The class given must have a
// text property 1 and an integer property 2.
TG_Quarlo* AddItem(TG_Quarlo* list, const QString& name, qint32 key = 0,
                   TG_QuarloClass cls = TGClass_TestItem::StaticClass()) {
  TG_Quarlo* item = list->AddClassToCollection(cls);
  // Has to follow the add, because AfterAddCollectionItem has just named the item "fresh".
  item->SetPVString(1, name);
  item->SetPVInt32(2, key);
  return item;
}

// A list of items named by the characters of names, with keys 0, 1, 2 ...
ListPtr MakeList(const QString& names) {
  // An empty text gives an empty list. "ABC" gives A, B, C with keys 0, 1, 2 and SortIDs 1, 2, 3,
  // so keys count from 0 and SortIDs from 1.
  ListPtr list = TGClass_TestList::CreateRoot();
  for (qsizetype i = 0; i < names.size(); ++i) AddItem(list.get(), names.mid(i, 1), qint32(i));
  return list;
}

// With the default separator the names run together, as in "ABC", which suits names of one
// character. Longer names, such as "fresh", need a separator to stay readable.
QString Names(TG_Quarlo* list, const QString& sep = QString()) {
  QStringList out;
  for (TG_Object* item : list->Items()) out << item->AsQuarlo()->GetUserClassName();
  return out.join(sep);
}

// Read in list order rather than sorted, so {2, 3, 1} means the item added first now stands last
// with its number unchanged.
QList<qint32> SortIDs(TG_Quarlo* list) {
  QList<qint32> out;
  for (TG_Object* item : list->Items()) out << item->AsQuarlo()->SortID;
  return out;
}

}  // namespace

// --- sort positions after add, insert, delete --------------------------------------------

TEST(CollectionItems, AddGivesNextSortIDAndRunsAfterAdd) {
  ListPtr list = MakeList(QStringLiteral("ABC"));
  // MakeList has already raised the counter three times; from here a single add must give exactly
  // 1.
  TGClass_TestItem::AfterAddCalls = 0;
  TG_Quarlo* item = list->AddClassToCollection(TGClass_TestItem::StaticClass());
  // The three items hold 1 to 3, so the new one gets 4.
  EXPECT_EQ(item->SortID, 4);
  EXPECT_EQ(item->Ident(), 0);
  EXPECT_EQ(item->ParentQuarlo, list.get());
  EXPECT_EQ(TGClass_TestItem::AfterAddCalls, 1);
  EXPECT_EQ(item->GetUserClassName(), QStringLiteral("fresh"));
}

TEST(CollectionItems, SortIDsAfterInsertAndDelete) {
  // Inserting and freeing renumber the items from 1 without gaps, while removing by value, moving
  // and exchanging leave each SortID with its item. For example, removing key 1 takes out B and
  // leaves A and C with 1 and 3, whereas freeing B gives 1 and 2.
  struct Case {
    const char* what;
    void (*op)(TG_Quarlo* list);
    const char* names;
    QList<qint32> sortIDs;
  };
  const Case cases[] = {
      {"insert first", [](TG_Quarlo* l) { l->InsertClassToCollection(0, TGClass_TestItem::StaticClass()); },
       "fresh,A,B,C", {1, 2, 3, 4}},
      {"insert at end", [](TG_Quarlo* l) { l->InsertClassToCollection(3, TGClass_TestItem::StaticClass()); },
       "A,B,C,fresh", {1, 2, 3, 4}},
      {"insert copy", [](TG_Quarlo* l) { l->InsertClassCopyToCollection(1, l->CollectionItemClass(2)); },
       "A,C,B,C", {1, 2, 3, 4}},
      {"free middle", [](TG_Quarlo* l) { l->FreeCollectionItem(l->At(1)); }, "A,C", {1, 2}},
      {"remove first", [](TG_Quarlo* l) { l->CollectionItemClass(0)->RemoveFromCollection(); }, "B,C", {1, 2}},
      {"remove by value (no renumbering)",
       [](TG_Quarlo* l) { l->RemoveCollectionClassItemByValue(2, TVariant(qint32(1))); }, "A,C", {1, 3}},
      {"move (no renumbering)", [](TG_Quarlo* l) { l->MoveItem(0, 2); }, "B,C,A", {2, 3, 1}},
      {"exchange (no renumbering)", [](TG_Quarlo* l) { l->Exchange(0, 2); }, "C,B,A", {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new list for each case, so every operation starts from A, B, C with SortIDs 1, 2, 3.
    ListPtr list = MakeList(QStringLiteral("ABC"));
    c.op(list.get());
    EXPECT_EQ(Names(list.get(), QStringLiteral(",")), QString::fromLatin1(c.names));
    EXPECT_EQ(SortIDs(list.get()), c.sortIDs);
  }
}

TEST(CollectionItems, CopyRunsAfterAddBeforeTheCopy) {
  ListPtr list = MakeList(QStringLiteral("AB"));
  TG_Quarlo* copy = list->AddClassCopyToCollection(list->CollectionItemClass(1));
  // AfterAddCollectionItem names the new item "fresh"; the copy then brings "B" over it.
  EXPECT_EQ(copy->GetUserClassName(), QStringLiteral("B"));
  // The source B has SortID 2. The 3 shows that the copy keeps the number it got on being added
  // instead of taking over the source's.
  EXPECT_EQ(copy->SortID, 3);
  EXPECT_EQ(copy->ParentQuarlo, list.get());
}

// With three items the valid positions are 0 to 2, and an insert may also use 3, the end. Each
// call here lies just outside its range and must throw before it has changed the list; a check
// made halfway through would leave a lost item or new SortIDs behind.
TEST(CollectionItems, RefusedPositionsChangeNothing) {
  struct Case {
    const char* what;
    void (*op)(TG_Quarlo* list);
  };
  const Case cases[] = {
      {"move before the first", [](TG_Quarlo* l) { l->MoveItem(0, -1); }},
      {"move after the last", [](TG_Quarlo* l) { l->MoveItem(2, 3); }},
      {"move from outside", [](TG_Quarlo* l) { l->MoveItem(3, 0); }},
      {"exchange outside", [](TG_Quarlo* l) { l->Exchange(0, 3); }},
      {"at outside", [](TG_Quarlo* l) { l->At(3); }},
      {"at delete outside", [](TG_Quarlo* l) { l->AtDelete(-1); }},
      {"at free outside", [](TG_Quarlo* l) { l->AtFree(3); }},
      {"at insert beyond the end", [](TG_Quarlo* l) { l->AtInsert(4, nullptr); }},
      // The new item must not stay behind when the position is refused.
      {"insert beyond the end", [](TG_Quarlo* l) { l->InsertClassToCollection(4, TGClass_TestItem::StaticClass()); }},
      {"insert copy before the first", [](TG_Quarlo* l) { l->InsertClassCopyToCollection(-1, l->At(0)->AsQuarlo()); }},
      {"move from outside the source",
       [](TG_Quarlo* l) { MakeList(QStringLiteral("X"))->MoveCollectionItemFrom(l, 3); }},
      {"exchange list with a position outside",
       [](TG_Quarlo* l) {
         int moved = -1;
         // Position 1 is valid and 3 is not. The whole list of positions has to be checked before
         // the first item moves, or B would already have changed place when the exception comes.
         l->ExchangeList(0, {1, 3}, moved);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListPtr list = MakeList(QStringLiteral("ABC"));
    // The state is compared after the throw as well, since the exception alone does not show that
    // the list was left as it was.
    EXPECT_THROW(c.op(list.get()), std::out_of_range);
    EXPECT_EQ(Names(list.get()), QStringLiteral("ABC"));
    EXPECT_EQ(SortIDs(list.get()), (QList<qint32>{1, 2, 3}));
  }
}

TEST(CollectionItems, NavigationAtTheEnds) {
  ListPtr list = MakeList(QStringLiteral("AB"));
  TG_Quarlo* a = list->CollectionItemClass(0);
  TG_Quarlo* b = list->CollectionItemClass(1);
  // CollectionItemClass answers null outside the range, where At throws. Callers can use it to
  // probe for a neighbour without testing the index first.
  EXPECT_EQ(list->CollectionItemClass(-1), nullptr);
  EXPECT_EQ(list->CollectionItemClass(2), nullptr);
  EXPECT_EQ(list->GetLastCollectionItem(), b);
  EXPECT_EQ(a->NextElement(), b);
  EXPECT_EQ(b->NextElement(), nullptr);
  EXPECT_TRUE(b->IsLastCollectionItem());
  EXPECT_FALSE(a->IsLastCollectionItem());
  EXPECT_EQ(b->CollectionIndex(), 1);
  // The list itself has no owner, so it has no index, is not the last item of anything and has no
  // next element. These calls have to cope with a missing parent.
  EXPECT_EQ(list->CollectionIndex(), -1);
  EXPECT_FALSE(list->IsLastCollectionItem());
  EXPECT_EQ(list->NextElement(), nullptr);
  EXPECT_EQ(MakeList(QString())->GetLastCollectionItem(), nullptr);

  int visited = 0;
  // The enumerator starts before the first item, so MoveNext has to run before Current is read,
  // and it answers false once the two items are used up.
  for (TG_QuarloEnumerator e = list->GetEnumerator(); e.MoveNext();) {
    EXPECT_EQ(e.Current(), list->At(visited));
    ++visited;
  }
  EXPECT_EQ(visited, 2);
}

// --- moving several items at once -------------------------------------------------------

TEST(CollectionItems, ExchangeList) {
  // The listed items land as one block, in the order of moveList, before the item that stood at
  // dest; a dest past the end appends them. For "ABCD" with dest 3 and {0, 2}, A and C leave their
  // places, B closes up, and the block goes before D: "BACD". movedIdx is where the block begins,
  // here 1. An empty moveList, a negative dest or an empty list gives false instead of an
  // exception.
  struct Case {
    const char* start;
    int dest;
    QList<qint32> moveList;
    bool ok;
    const char* order;
    int movedIdx;
  };
  const Case cases[] = {
      {"ABC", 0, {2}, true, "CAB", 0},
      {"ABC", 5, {0}, true, "BCA", 2},
      {"ABC", 1, {1}, false, "ABC", -1},
      {"ABC", 5, {2}, false, "ABC", -1},  // the last item is the destination of a move to the end
      {"ABCD", 3, {0, 2}, true, "BACD", 1},
      {"ABCD", 1, {3, 0, 3}, true, "DABC", 0},  // a position listed twice is taken once
      {"ABCD", 9, {2, 0}, true, "BDCA", 2},
      {"ABC", 0, {}, false, "ABC", -1},
      {"ABC", -1, {0}, false, "ABC", -1},
      {"", 0, {0}, false, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " dest " << c.dest);
    ListPtr list = MakeList(QString::fromLatin1(c.start));
    // Taken before the call so that it serves both as the item count to keep and as the SortIDs to
    // compare with.
    const QList<qint32> before = SortIDs(list.get());
    // A refused call must leave -1 here, so the caller can tell that no block was placed.
    int moved = -1;
    EXPECT_EQ(list->ExchangeList(c.dest, c.moveList, moved), c.ok);
    EXPECT_EQ(Names(list.get()), QString::fromLatin1(c.order));
    EXPECT_EQ(moved, c.movedIdx);
    EXPECT_EQ(list->Count(), before.size());
    if (c.ok) {
      // The items take their SortIDs along, so a changed order shows as a changed sequence: "ABC"
      // becoming "CAB" reads 3, 1, 2.
      EXPECT_NE(SortIDs(list.get()), before) << "SortID stays with the item";
    }
  }
}

// --- sorting ---------------------------------------------------------------------------

TEST(CollectionItems, SortBySortValue) {
  // A sort also renumbers: upwards the first item gets 1, downwards it gets the highest number.
  // Keys 1, 3, 2 have SortIDs 1, 2, 3; carried along by a sort down they would read 2, 3, 1, but
  // 3, 2, 1 is expected.
  struct Case {
    QList<qint32> keys;
    bool down;
    QList<qint32> keysAfter;
    QList<qint32> sortIDs;
  };
  const Case cases[] = {
      {{1, 3, 2}, true, {3, 2, 1}, {3, 2, 1}},
      {{3, 1, 2}, false, {1, 2, 3}, {1, 2, 3}},
      {{}, false, {}, {}},
  };
  for (const Case& c : cases) {
    ListPtr list = TGClass_TestList::CreateRoot();
    for (qint32 k : c.keys) AddItem(list.get(), QString::number(k), k);
    if (c.down)
      list->SortDown(false);
    else
      list->SortUp(false);
    QList<qint32> keys;
    // Keys are read from the items after the sort, which shows that whole items moved and not just
    // their numbers.
    for (TG_Object* item : list->Items()) keys << item->AsQuarlo()->GetPVInt32(2);
    EXPECT_EQ(keys, c.keysAfter);
    EXPECT_EQ(SortIDs(list.get()), c.sortIDs);
  }
}

TEST(CollectionItems, SortTiesGoBySortIDAndRepeatedSortsKeepTheOrder) {
  // Keys: A 1, B 0, C 1, D 0 (SortIDs 1..4).
  ListPtr list = MakeList(QStringLiteral("ABCD"));
  const qint32 keys[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) list->CollectionItemClass(i)->SetPVInt32(2, keys[i]);

  // Key 0 is held by B (SortID 2) and D (4), key 1 by A (1) and C (3), which gives B, D, A, C.
  // They are then renumbered 1 to 4, so the second sort finds its ties already in this order.
  list->SortUp(false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("BDAC"));
  list->SortUp(false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("BDAC"));

  // Down is the mirror of up: ties in reverse SortID order, first item with the highest.
  list->SortDown(false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("CADB"));
  EXPECT_EQ(SortIDs(list.get()), (QList<qint32>{4, 3, 2, 1}));
  list->SortDown(false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("CADB"));
  // From 4, 3, 2, 1 the sort up finds B 1, D 2, A 3, C 4 and so returns to the first order,
  // without a trace of the sorts down.
  list->SortUp(false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("BDAC"));
}

// With key and SortID both equal nothing is left to decide by, so the sort itself must be stable.
// Ten items give an unstable method room to disturb the order.
TEST(CollectionItems, SortItemsEqualInKeyAndSortIDKeepTheirOrder) {
  ListPtr list = MakeList(QStringLiteral("ABCDEFGHIJ"));
  for (TG_Object* item : list->Items()) {
    item->AsQuarlo()->SetPVInt32(2, 7);
    item->AsQuarlo()->SortID = 0;
  }
  list->SortUpByValue(2, false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("ABCDEFGHIJ"));
  // The SortIDs have to be equal again before the second sort. Numbers rising from 1 to 10 would
  // make a sort down return the items in reverse.
  for (TG_Object* item : list->Items()) item->AsQuarlo()->SortID = 0;
  list->SortDownByValue(2, false);
  EXPECT_EQ(Names(list.get()), QStringLiteral("ABCDEFGHIJ"));
}

TEST(CollectionItems, SortByTextValue) {
  // With case counted, the order is that of the character codes: capitals, then the underscore,
  // then small letters. With case ignored the underscore comes after B and b, which fits comparing
  // capitals; compared as small letters it would come before a. The sort down is the exact
  // reverse, ties included.
  struct Case {
    bool ignoreCase;
    bool down;
    const char* order;
  };
  const Case cases[] = {
      {false, false, "A,B,_,a,b"},
      {true, false, "A,a,B,b,_"},  // ties by SortID: B (4) before b (5), which comes first in the list
      {true, true, "_,b,B,a,A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    ListPtr list = TGClass_TestList::CreateRoot();
    // The names are added in this order to get SortIDs 1 to 5, so "B" holds 4 and "b" holds 5.
    for (const char* n : {"A", "_", "a", "B", "b"}) AddItem(list.get(), QString::fromLatin1(n));
    list->MoveItem(4, 3);  // A _ a b B with SortIDs 1 2 3 5 4
    if (c.down)
      list->SortDownByValue(1, c.ignoreCase);
    else
      list->SortUpByValue(1, c.ignoreCase);
    EXPECT_EQ(Names(list.get(), QStringLiteral(",")), QString::fromLatin1(c.order));
  }
}

TEST(CollectionItems, SortByRealPutsNaNFirstAndToleratesTinyDifferences) {
  ListPtr list = MakeList(QStringLiteral("ABCD"));
  // A is 2.0, B is NaN, C lies 1e-13 above D. An exact comparison would put D before C and give
  // "BDCA". NaN needs a fixed place, because ordinary comparisons with it are false both ways and
  // give a sort no consistent order.
  const double values[] = {2.0, std::numeric_limits<double>::quiet_NaN(), 1.0 + 1e-13, 1.0};
  for (int i = 0; i < 4; ++i) list->CollectionItemClass(i)->SetPVReal(4, values[i]);
  list->SortUpByValue(4, false);
  // C and D compare equal, so their SortIDs decide.
  EXPECT_EQ(Names(list.get()), QStringLiteral("BCDA"));
}

TEST(CollectionItems, SortKeysThatCannotBeComparedLeaveTheListAsItWas) {
  // Int16 and DateTime are kinds the comparison refuses, although the properties themselves are
  // valid. The sort then throws, and must do so with neither order nor SortIDs touched.
  struct Case {
    const char* what;
    quint8 property;
  };
  for (const Case& c : {Case{"Int16", 3}, Case{"DateTime", 5}}) {
    SCOPED_TRACE(c.what);
    ListPtr list = MakeList(QStringLiteral("CAB"));
    // C, A, B have SortIDs 1, 2, 3, and the move makes this A 2, B 3, C 1. Were the list
    // renumbered before the exception, the SortIDs would read 1, 2, 3 and the check below would
    // show it.
    list->MoveItem(0, 2);
    // Caught by hand because the text of the message is checked as well as the type.
    try {
      list->SortUpByValue(c.property, false);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "TG_OBJ: Variant Sort VarType undefined");
    }
    EXPECT_EQ(Names(list.get()), QStringLiteral("ABC"));
    EXPECT_EQ(SortIDs(list.get()), (QList<qint32>{2, 3, 1}));
  }
  // The integer on the left asks for a number, and "x" cannot be turned into one. An empty value
  // on the left fails differently, as a kind that has no comparison.
  EXPECT_THROW(CompareSortVariants(TVariant(qint32(1)), TVariant(QStringLiteral("x")), false), EVariantError);
  EXPECT_THROW(CompareSortVariants(TVariant(), TVariant(qint32(1)), false), std::runtime_error);
  // In these two calls the left value decides how to compare. With a number on the left, "10" is
  // read as 10 and 2 is smaller; with a text on the left, 10 becomes "10" and "2" sorts after it.
  // Swapping the arguments therefore does not just change the sign.
  EXPECT_EQ(CompareSortVariants(TVariant(quint8(2)), TVariant(QStringLiteral("10")), false), -1);
  EXPECT_EQ(CompareSortVariants(TVariant(QStringLiteral("2")), TVariant(qint32(10)), false), 1);
}

// --- halving search ---------------------------------------------------------------------

TEST(CollectionItems, SearchFindsOrGivesTheInsertPosition) {
  ListPtr list = TGClass_TestList::CreateRoot();
  // Added in rising order, because a halving search needs a list already sorted by its sort value.
  for (qint32 k : {10, 20, 30}) AddItem(list.get(), QString::number(k), k);
  struct Case {
    qint32 key;
    bool found;
    int index;
  };
  // On a miss the index is the place where the key would keep the list sorted: 25 belongs between
  // 20 and 30, so 2, and 35 belongs at the end, so 3, which equals the count and is no valid item
  // position.
  const Case cases[] = {{20, true, 1}, {10, true, 0}, {30, true, 2}, {25, false, 2}, {5, false, 0}, {35, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int index = -1;
    EXPECT_EQ(list->Search(TVariant(c.key), index, false), c.found);
    EXPECT_EQ(index, c.index);
  }
  int index = -1;
  // An empty list must not be probed at all; the insert position is then 0.
  EXPECT_FALSE(MakeList(QString())->Search(TVariant(qint32(1)), index, false));
  EXPECT_EQ(index, 0);
}

// --- lookups ----------------------------------------------------------------------------

TEST(CollectionItems, LookupsAndTheirMisses) {
  ListPtr list = TGClass_TestList::CreateRoot();
  // Two names that differ in case only, with "Sand" first: a lookup that ignores case must give
  // the first of them, while an exact one can reach the third item.
  AddItem(list.get(), QStringLiteral("Sand"), 5);
  AddItem(list.get(), QStringLiteral("Clay"), 7);
  AddItem(list.get(), QStringLiteral("sand"), 9);
  TG_Quarlo* sand = list->CollectionItemClass(0);
  TG_Quarlo* lowerSand = list->CollectionItemClass(2);

  EXPECT_EQ(list->CollectionItemCountByName(QStringLiteral("SAND"), true), 2);
  EXPECT_EQ(list->CollectionItemCountByName(QStringLiteral("SAND"), false), 0);
  EXPECT_EQ(list->CollectionItemIndexByName(QStringLiteral("sand"), false), 2);
  EXPECT_EQ(list->CollectionItemIndexByName(QStringLiteral("Silt"), true), -1);
  EXPECT_EQ(list->CollectionClassItemByName(QStringLiteral("sAND"), true), sand);
  EXPECT_EQ(list->CollectionClassItemByName(QStringLiteral("Silt"), true), nullptr);
  EXPECT_EQ(list->CollectionItemName(1), QStringLiteral("Clay"));
  // A position past the end gives an empty name instead of the exception At would throw.
  EXPECT_EQ(list->CollectionItemName(3), QString());

  EXPECT_EQ(list->CollectionClassItemIndexByValue(2, TVariant(quint32(9))), 2);  // across kinds
  EXPECT_EQ(list->CollectionClassItemIndexByValue(2, TVariant(qint32(8))), -1);
  // The integer 9 is found by an unsigned 9 but not by the text "9", so a lookup by value is
  // stricter here than the comparison used for sorting.
  EXPECT_EQ(list->CollectionClassItemByValue(2, TVariant(QStringLiteral("9"))), nullptr);
  EXPECT_EQ(list->CollectionClassItemUserClassnameByValue(2, TVariant(qint32(7))), QStringLiteral("Clay"));
  EXPECT_EQ(list->CollectionClassItemUserClassnameByValue(2, TVariant(qint32(8))), QString());

  EXPECT_EQ(list->CollectionClassItemByStringValue(1, QStringLiteral("SAND"), stst_IgnoreCase), sand);
  EXPECT_EQ(list->CollectionClassItemByStringValue(1, QStringLiteral("sand"), stst_CaseSensitive), lowerSand);
  EXPECT_EQ(list->CollectionClassItemIndexByStringValue(1, QStringLiteral("SAND"), stst_CaseSensitive), -1);
  EXPECT_EQ(list->CollectionClassItemIndexByStringValue(9, QString(), stst_CaseSensitive), -1)
      << "a missing property reads as \"0\"";

  // An item also matches a base class of its own class, so asking for the root class gives the
  // first item. The reverse does not hold: a plain test item is no TGClass_TestShortName.
  EXPECT_EQ(list->CollectionClassItemByClassType(TG_Quarlo::StaticClass()), sand);
  EXPECT_EQ(list->CollectionClassItemByClassType(TGClass_TestShortName::StaticClass()), nullptr);
  EXPECT_EQ(list->CollectionClassItemByClassGUID(64999), nullptr);
  EXPECT_EQ(list->CollectionClassItemByClassGUID(-1), nullptr);
  EXPECT_EQ(list->CollectionClassItemByClassGUID(1), sand);
  EXPECT_EQ(list->CountChildClasses(TGClass_TestItem::StaticClass()), 3);
  // The cast picks the overload that takes a class number. An unknown number gives null and, as
  // the count below confirms, adds nothing.
  EXPECT_EQ(list->AddClassToCollection(qint32(64999)), nullptr);
  EXPECT_EQ(list->Count(), 3);
}

TEST(CollectionItems, BestMatchPrefersAContainingName) {
  ListPtr list = TGClass_TestList::CreateRoot();
  AddItem(list.get(), QStringLiteral("bxr"));
  // An empty name is contained in every text, so it stands between the two others to show that it
  // is not taken as a match.
  AddItem(list.get(), QStringLiteral(""));
  AddItem(list.get(), QStringLiteral("Borehole"));
  // With case ignored, "Borehole" contains "bor" and wins although "bxr" comes first and is closer
  // in length. With case counted no name contains it, and the nearest name, "bxr", is the
  // fallback.
  EXPECT_EQ(list->CollectionClassItemBestMatch(QStringLiteral("bor"), true), list->CollectionItemClass(2));
  EXPECT_EQ(list->CollectionClassItemBestMatch(QStringLiteral("bor"), false), list->CollectionItemClass(0));
  EXPECT_EQ(MakeList(QString())->CollectionClassItemBestMatch(QStringLiteral("x"), true), nullptr);
}

TEST(CollectionItems, ListsAppendWithoutClearing) {
  ListPtr list = TGClass_TestList::CreateRoot();
  AddItem(list.get(), QStringLiteral("Sand"), -3);
  AddItem(list.get(), QStringLiteral("Clay"), 12);
  TStringList lines;
  lines.Add(QStringLiteral("kept"));
  int changes = 0;
  // Set after "kept" was added, so the counter sees just what the calls under test do.
  lines.OnChange = [&] { ++changes; };
  list->GetCollectionItemIDList(2, lines);
  EXPECT_EQ(lines.ToStringList(), (QStringList{"kept", "Sand [-3]", "Clay [12]"}));
  // Two lines were added but one change is reported, so the call has to group its adds into one
  // update. Without that, a listener would run once per line.
  EXPECT_EQ(changes, 1);
  list->GetCollectionItemNames(lines);
  // The lines now are kept, two with identifiers, then Sand at 3 and Clay at 4. The object stored
  // with a line is the list's own item and not a copy, so it must not be freed through the lines.
  EXPECT_EQ(lines.Objects(4), list->At(1));
  list->GetCollectionPropertyNames(2, lines, false);
  EXPECT_EQ(lines.Strings(5), QStringLiteral("-3"));
  // With false as the last argument the property texts come without objects.
  EXPECT_EQ(lines.Objects(5), nullptr);
  // Each update that was begun has also been ended; a count left above 0 would hold back later
  // change reports.
  EXPECT_EQ(lines.UpdateCount(), 0);
}

// --- uniqueness -------------------------------------------------------------------------

TEST(CollectionItems, NeedUniqueCollectionItemNames) {
  // Names are compared without case, and the number rises until the name is free. For "A", "a",
  // "A" the second becomes "a (1)"; the third tries "A (1)", which equals that apart from case,
  // and takes "A (2)". An existing "X (1)" is passed over in the same way.
  struct Case {
    QStringList names;
    QStringList expected;
    TG_QuarloClass cls;
  };
  const TG_QuarloClass item = TGClass_TestItem::StaticClass();
  const Case cases[] = {
      {{"A", "a", "A"}, {"A", "a (1)", "A (2)"}, item},
      {{"Layer", "Layer", "Layer"}, {"Layer", "Layer (1)", "Layer (2)"}, item},
      {{"X (1)", "X", "X"}, {"X (1)", "X", "X (2)"}, item},
      {{"", ""}, {"", " (1)"}, item},
      // A name the class cannot make unique is left as it was, and the call ends.
      {{"LongName", "LongName"}, {"LongName", "LongName"}, TGClass_TestShortName::StaticClass()},
      {{"Hole", "Hole"}, {"Hole", "Hole"}, TGClass_TestFixedName::StaticClass()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.join(u',').toStdString());
    ListPtr list = TGClass_TestList::CreateRoot();
    for (const QString& n : c.names) AddItem(list.get(), n, 0, c.cls);
    // For the last two classes the main point is that this call returns: it must notice that the
    // new name did not take effect instead of trying ever higher numbers.
    list->NeedUniqueCollectionItemNames();
    EXPECT_EQ(Names(list.get(), QStringLiteral(",")), c.expected.join(u','));
  }
}

TEST(CollectionItems, DuplicateNameTests) {
  ListPtr list = TGClass_TestList::CreateRoot();
  AddItem(list.get(), QStringLiteral("Sand"));
  AddItem(list.get(), QStringLiteral("Clay"));
  AddItem(list.get(), QStringLiteral("SAND"));
  QString dup = QStringLiteral("old");
  EXPECT_TRUE(list->CollectionItemsHasDuplicateName(1, dup, true));
  EXPECT_EQ(dup, QStringLiteral("SAND"));
  // The same two names differ when case counts. The text from the call before must be cleared, or
  // the caller would read "SAND" as a duplicate that does not exist.
  EXPECT_FALSE(list->CollectionItemsHasDuplicateName(1, dup, false));
  EXPECT_EQ(dup, QString());

  TG_Quarlo* sand = list->CollectionItemClass(0);
  // Asked of an item, the question is whether a sibling shares its name, and dup receives the
  // sibling's spelling. Asked of a list, it is whether two of its items share one.
  EXPECT_TRUE(sand->CollectionItemNameDuplicate(1, dup, true));
  EXPECT_EQ(dup, QStringLiteral("SAND"));
  EXPECT_FALSE(sand->CollectionItemNameDuplicate(1, false)) << "itself is no duplicate";
  EXPECT_FALSE(list->CollectionItemNameDuplicate(1, dup, true)) << "no owner";
  EXPECT_EQ(dup, QString());
}

TEST(CollectionItems, CheckUniqueStringProperty) {
  struct Case {
    QList<qint32> values;  // property 2 of the items A, B, C ...
    const char* report;
  };
  const Case cases[] = {
      {{}, ""},
      {{4, 5, 6}, ""},
      // C repeats A's value: C's line, then A's; D adds its own line only.
      {{4, 5, 4, 4}, "C: 4\r\nA: 4\r\nD: 4\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    ListPtr list = TGClass_TestList::CreateRoot();
    for (qsizetype i = 0; i < c.values.size(); ++i)
      AddItem(list.get(), QString(QChar(char16_t(u'A' + i))), c.values[i]);
    // Property 2 is an integer and is compared and reported by its text. Each line is the item's
    // name, a colon and the value, ended by a carriage return and line feed.
    EXPECT_EQ(list->CheckUniqueStringProperty(2), QString::fromLatin1(c.report));
  }
  // Values that differ only in case count as equal; the first exact match is the item itself.
  ListPtr list = TGClass_TestList::CreateRoot();
  AddItem(list.get(), QStringLiteral("x"));
  AddItem(list.get(), QStringLiteral("X"));
  EXPECT_EQ(list->CheckUniqueStringProperty(1), QStringLiteral("X: X\r\n"));
}

TEST(CollectionItems, CheckUniqueClassStringProperty) {
  TQuarloPtr<TGClass_TestList> list = TGClass_TestList::CreateRoot();
  list->ClassValues = {"Sand", "Clay", "sand"};
  // "SAND" equals two of the values when case is ignored, so it is not unique. One match, as for
  // "Clay", is accepted as the object's own value, and so is no match at all.
  EXPECT_FALSE(list->CheckUniqueClassStringProperty(1, QStringLiteral("SAND")));
  EXPECT_TRUE(list->CheckUniqueClassStringProperty(1, QStringLiteral("Clay")));
  EXPECT_TRUE(list->CheckUniqueClassStringProperty(1, QStringLiteral("Silt")));
}

TEST(CollectionItems, IdentifierOperations) {
  ListPtr list = TGClass_TestList::CreateRoot();
  for (qint32 id : {5, 1, 2, 2}) AddItem(list.get(), QString(), id);
  // The two numberings differ on purpose. From 5, 1, 2, 2 the first takes the lowest gap, 3; the
  // second goes one above the highest, 6. An empty list gives 1 for both.
  EXPECT_EQ(list->NeedUniqueCollectionItemID(2), 3);
  EXPECT_EQ(list->NeedNextFreeCollectionItemID(2), 6);
  // Unique means held by at most one item: 2 is held twice, 5 once and 9 not at all.
  EXPECT_FALSE(list->IsUniqueCollectionItemID(2, 2));
  EXPECT_TRUE(list->IsUniqueCollectionItemID(2, 5));
  EXPECT_TRUE(list->IsUniqueCollectionItemID(2, 9));
  ListPtr empty = MakeList(QString());
  EXPECT_EQ(empty->NeedUniqueCollectionItemID(2), 1);
  EXPECT_EQ(empty->NeedNextFreeCollectionItemID(2), 1);

  // A list of identifiers passes when every entry is held by an item; blanks and empty entries are
  // skipped, and "$5" is read as hexadecimal. An entry that is no number, such as "x", counts as
  // -1, so "1, x" passes once an item holds -1.
  struct Case {
    const char* ids;
    bool ok;
    bool withMinusOne;
  };
  const Case cases[] = {
      {"", true, false},       {"1, 5", true, false},  {" 2 ,, 1 ,", true, false},
      {"1, 4", false, false},  {"1, x", false, false}, {"1, x", true, true},
      {"1.0", false, false},   {"$5", true, false},    {"99999999999", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    if (c.withMinusOne) AddItem(list.get(), QString(), -1);
    EXPECT_EQ(list->CheckCollectionItemIDs(2, QString::fromLatin1(c.ids)), c.ok);
    // The extra item is taken away at once, so the cases after this one again run on a list
    // without -1.
    if (c.withMinusOne) list->FreeCollectionItem(list->GetLastCollectionItem());
  }
}

// The number a new item takes from its siblings: the items of its own class or a class
// derived from it. In one collection: base items 1, 3, 8; derived items 2, 6; an item of
// another class holding 4; an item whose property 2 is a text. A new base item counts the
// base and the derived items (first free 4, next 9); a new derived item only the derived
// ones (first free 1, next 7); the other class's 4 and the text count for neither.
TEST(CollectionItems, ANewItemIsNumberedAmongTheItemsOfItsOwnClass) {
  ListPtr list = TGClass_TestList::CreateRoot();
  const TG_QuarloClass base = TGClass_TestItem::StaticClass(), derived = TGClass_TestShortName::StaticClass();
  for (auto [cls, key] : {std::pair{base, 1}, std::pair{derived, 2}, std::pair{base, 3}, std::pair{derived, 6},
                          std::pair{base, 8}})
    AddItem(list.get(), QString(), key, cls);
  TG_Quarlo* other = list->AddClassToCollection(TGClass_TestOtherItem::StaticClass());
  other->SetPVInt32(2, 4);
  TG_Quarlo* text = list->AddClassToCollection(TGClass_TestTextKey::StaticClass());
  text->SetPVString(2, QStringLiteral("abc"));
  // The new items hold 0, below the first number handed out, so their presence does not shift the
  // results for each other.
  TG_Quarlo* newBase = AddItem(list.get(), QStringLiteral("new base"), 0, base);
  TG_Quarlo* newDerived = AddItem(list.get(), QStringLiteral("new derived"), 0, derived);
  struct Row {
    const char* Name;
    TG_Quarlo* Item;
    qint32 FirstFree, NextFree;
    QList<qint32> Held;  // the numbers of 1 to 9 that a sibling holds
  };
  // In the third row the item holds 4 itself. That number raises its next free number to 5, yet
  // SiblingHoldsID leaves the asking item out and finds nothing held.
  const Row rows[] = {
      {"base", newBase, 4, 9, {1, 2, 3, 6, 8}},
      {"derived", newDerived, 1, 7, {2, 6}},
      {"other class", other, 1, 5, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(FirstFreeSiblingID(*r.Item, 2), r.FirstFree);
    EXPECT_EQ(NextFreeSiblingID(*r.Item, 2), r.NextFree);
    for (qint32 id = 1; id <= 9; ++id) EXPECT_EQ(SiblingHoldsID(*r.Item, 2, id), r.Held.contains(id)) << id;
  }
  // The text item's only sibling is itself, whose text holds no number.
  EXPECT_EQ(FirstFreeSiblingID(*text, 2), 1);
  EXPECT_EQ(NextFreeSiblingID(*text, 2), 1);
  EXPECT_FALSE(SiblingHoldsID(*text, 2, 4));
  // Without an owner there are no siblings.
  TQuarloPtr<TGClass_TestItem> loose = TGClass_TestItem::CreateRoot();
  // Its own 5 has no effect either: without an owner there is no collection to go through, so both
  // numberings start at 1.
  loose->SetPVInt32(2, 5);
  EXPECT_EQ(FirstFreeSiblingID(*loose, 2), 1);
  EXPECT_EQ(NextFreeSiblingID(*loose, 2), 1);
  EXPECT_FALSE(SiblingHoldsID(*loose, 2, 5));
}

// --- ownership: removing, moving and borrowing ------------------------------------------

TEST(CollectionItems, RemovedEntriesBelongToTheCaller) {
  ListPtr list = MakeList(QStringLiteral("ABCD"));
  // AtDelete takes the item out without freeing it. The pointer object is now its owner and frees
  // it unless release is called.
  TQuarloPtr<TG_Object> b(list->AtDelete(1));
  EXPECT_EQ(b->AsQuarlo()->GetUserClassName(), QStringLiteral("B"));
  // With B gone the items have closed up, so position 1 is now C.
  TG_Object* c = list->At(1);
  TQuarloPtr<TG_Object> removedC(list->Delete(c));
  EXPECT_EQ(removedC.get(), c);
  // C is no longer in the list, so a second call finds nothing and returns null instead of handing
  // out the same item twice.
  EXPECT_EQ(list->Delete(c), nullptr);
  QList<TG_Object*> rest = list->DeleteAll();
  EXPECT_EQ(rest.size(), 2);
  EXPECT_EQ(list->Count(), 0);
  // Each temporary takes over one item and frees it at the end of the statement; DeleteAll itself
  // frees nothing, so without this A and D would leak.
  for (TG_Object* item : rest) TQuarloPtr<TG_Object>{item};

  // Put back with Insert and AtInsert, owned again by the list.
  list->Insert(b.release());
  list->AtInsert(0, removedC.release());
  EXPECT_EQ(Names(list.get()), QStringLiteral("CB"));
}

TEST(CollectionItems, MoveItemsBetweenCollections) {
  ListPtr target = MakeList(QStringLiteral("XY"));
  ListPtr source = MakeList(QStringLiteral("AB"));
  // The target's own X and Y are given up, and A and B come over as the same objects, leaving the
  // source empty and their parent changed.
  target->MoveCollectionItems(source.get());
  EXPECT_EQ(Names(target.get()), QStringLiteral("AB"));
  EXPECT_EQ(source->Count(), 0);
  for (TG_Object* item : target->Items()) EXPECT_EQ(item->AsQuarlo()->ParentQuarlo, target.get());

  // A source that is one of the target's own items survives until its items are taken.
  TG_Quarlo* inner = target->AddClassToCollection(TGClass_TestList::StaticClass());
  AddItem(inner, QStringLiteral("I"));
  target->MoveCollectionItems(inner);
  EXPECT_EQ(Names(target.get()), QStringLiteral("I"));
  // Moving a list into itself must do nothing. Clearing the target first would destroy the very
  // items that are to be moved.
  target->MoveCollectionItems(target.get());
  EXPECT_EQ(Names(target.get()), QStringLiteral("I"));

  source = MakeList(QStringLiteral("PQ"));
  TG_Quarlo* q = source->CollectionItemClass(1);
  // The source is searched for the pointer, so the repeated call finds nothing. The call after
  // that uses the overload with a position, which throws when the position is outside.
  target->MoveCollectionItemFrom(source.get(), q);
  target->MoveCollectionItemFrom(source.get(), q);  // no longer there: nothing
  target->MoveCollectionItemFrom(source.get(), 0);
  EXPECT_EQ(Names(target.get()), QStringLiteral("IQP"));
  EXPECT_EQ(source->Count(), 0);
  EXPECT_EQ(q->ParentQuarlo, target.get());
  EXPECT_EQ(q->SortID, 2) << "SortID unchanged";

  // An object cannot be moved below itself.
  TG_Quarlo* holder = target->AddClassToCollection(TGClass_TestList::StaticClass());
  // The item is the receiver itself. Carrying out the move would leave it as its own parent, with
  // no owner outside to free it, so both lists stay as they were.
  holder->MoveCollectionItemFrom(target.get(), holder);
  EXPECT_EQ(target->GetLastCollectionItem(), holder);
  EXPECT_EQ(holder->Count(), 0);
}

TEST(CollectionItems, SetAsideAndRestoreKeepsEveryItemOnce) {
  ListPtr list = MakeList(QStringLiteral("ABC"));
  TQuarloPtr<TG_Quarlo> aside = TG_Quarlo::CreateRoot();
  {
    // For this block the set-aside list points at items that belong to another list. The guard
    // stands in an inner scope so that it ends while aside still exists.
    TQuarloBorrowedItems borrowed(aside.get());
    borrowed->InsertCollectionClassItems(list.get());
    EXPECT_EQ(aside->Count(), 3);
    // The list keeps only B for a while, the others stay with the set-aside list.
    QList<TG_Object*> all = list->DeleteAll();
    list->Insert(all[1]);
    // Items that come back replace what the list holds. B is in both, so it must neither appear
    // twice nor be reported as dropped.
    const QList<TG_Object*> dropped = list->MoveCollectionClassItems(aside.get());
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_EQ(aside->Count(), 0);
  }
  EXPECT_EQ(Names(list.get()), QStringLiteral("ABC"));

  // Items removed that do not come back are handed to the caller.
  TQuarloPtr<TG_Quarlo> other = TG_Quarlo::CreateRoot();
  // The set-aside list is empty, so none of the three comes back. They are returned instead of
  // freed, and the caller has to free them.
  QList<TG_Object*> dropped = list->MoveCollectionClassItems(other.get());
  EXPECT_EQ(dropped.size(), 3);
  for (TG_Object* item : dropped) TQuarloPtr<TG_Object>{item};

  list = MakeList(QStringLiteral("AB"));
  list->InsertCollectionClassItems(list.get());  // its own items twice would be freed twice
  EXPECT_EQ(list->Count(), 2);
}

TEST(CollectionItems, CollectionsByValue) {
  ListPtr list = MakeList(QStringLiteral("ABC"));
  list->CollectionItemClass(2)->SetPVInt32(2, 0);  // A and C hold 0

  TQuarloObjectCollection borrowed;
  // This overload puts the list's own items into the result, as the comparison of pointers below
  // shows.
  list->CollectionGetCollectionByValue(2, TVariant(qint32(0)), borrowed);
  EXPECT_EQ(borrowed.Count(), 2);
  EXPECT_EQ(borrowed.At(1), list->At(2));
  // The list still owns these two items and is read again below, so they are taken out before
  // borrowed ends.
  borrowed.DeleteAll();

  ListPtr copies = MakeList(QStringLiteral("X"));
  // This overload empties the target and fills it with copies: X is gone, the SortIDs start again
  // at 1, and the objects differ from those in the list.
  list->CollectionGetCollectionByValue(2, TVariant(qint32(0)), copies.get());
  EXPECT_EQ(Names(copies.get()), QStringLiteral("AC"));
  EXPECT_EQ(SortIDs(copies.get()), (QList<qint32>{1, 2}));
  EXPECT_NE(copies->At(0), list->At(0));

  list->CollectionGetCollectionByValue(2, TVariant(qint32(0)), list.get());
  EXPECT_EQ(Names(list.get()), QStringLiteral("ABC")) << "a collection is not emptied into itself";

  ListPtr unique = MakeList(QStringLiteral("Z"));  // Z holds key 0
  // A and C hold 0 as Z does and are passed over; B holds 1 and is added.
  unique->AddCollectionClassItemsNoDuplicateByProperty(list.get(), 2);
  EXPECT_EQ(Names(unique.get()), QStringLiteral("ZB"));
  // The number of items to copy has to be fixed before the first is added. A loop that followed
  // the growing count would find new items to copy without end.
  unique->AddCollectionClassItems(unique.get());
  EXPECT_EQ(Names(unique.get()), QStringLiteral("ZBZB"));
}

TEST(CollectionItems, CopyOfACollectionIntoItself) {
  ListPtr list = MakeList(QStringLiteral("AB"));
  // The copy becomes an item of the very list it is made from. It holds just A and B, so it must
  // not take itself in as a third item, which would go on without end.
  TG_Quarlo* copy = list->AddClassCopyToCollection(list.get());
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(Names(copy), QStringLiteral("AB"));
  EXPECT_EQ(copy->ParentQuarlo, list.get());
  EXPECT_EQ(list->AddClassCopyToCollection(nullptr), nullptr);
}

// --- loading a collection and the two small classes --------------------------------------

TEST(CollectionItems, LoadClassCollectionTakesRegisteredItemsInOrder) {
  RegisterQuarloClass(TGClass_String::StaticClass(), 927);
  RegisterQuarloClass(TGClass_QuarloCollection::StaticClass(), 883);
  // The name is registered but no class stands behind it, which differs from 60002 below, a number
  // that is not registered at all.
  RegisterQuarloClassName(QStringLiteral("TGClass_NotBuiltYet"), 60001);

  TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
  loadedtest::AddLoadedTextItem(node.get(), 927, QStringLiteral("first"));
  loadedtest::AddLoadedTextItem(node.get(), 60001, QStringLiteral("not built"));
  loadedtest::AddLoadedTextItem(node.get(), 60002, QStringLiteral("unknown"));
  loadedtest::AddLoadedTextItem(node.get(), 927, QStringLiteral("second"));

  TQuarloPtr<TGClass_QuarloCollection> coll = TGClass_QuarloCollection::CreateLoaded(node.get(), nullptr);
  // The class not built yet stays as a copy of its node; the unknown one is skipped.
  ASSERT_EQ(coll->Count(), 3);
  EXPECT_EQ(coll->CollectionItemName(0), QStringLiteral("first"));
  EXPECT_EQ(coll->CollectionItemName(2), QStringLiteral("second"));
  // Stops the test if the class is wrong, since the static_cast that follows checks nothing.
  ASSERT_TRUE(coll->CollectionItemClass(1)->InheritsFrom(TG_QuarloLoaded::StaticClass()));
  EXPECT_EQ(static_cast<TG_QuarloLoaded*>(coll->CollectionItemClass(1))->LoadedQuarloClassID, 60001);
  EXPECT_EQ(coll->CollectionItemClass(1)->GetPVString(1), QStringLiteral("not built"));
  // Numbered by place in the loaded list: the skipped entry leaves no gap between 2 and 3.
  EXPECT_EQ(SortIDs(coll.get()), (QList<qint32>{1, 2, 3}));
  EXPECT_EQ(coll->At(2)->Ident(), 0);
  EXPECT_EQ(coll->At(2)->AsQuarlo()->ParentQuarlo, coll.get());
  EXPECT_EQ(coll->CollectionClassItemByClassGUID(927), coll->At(0));

  // Without a running load nothing is taken.
  coll->LoadClassCollection(TG_Quarlo::StaticClass());
  EXPECT_EQ(coll->Count(), 3);
}

// A stored list that holds an item of a registered class foreign to the list's item class
// loads without that item, from the file and from a loaded node alike; derived items stay.
TEST(CollectionItems, AStoredItemOfAForeignClassIsSkipped) {
  // All four classes are registered, so the foreign item is dropped for not matching the list's
  // item class and not for having an unknown number.
  RegisterQuarloClass(TGClass_TestStoredList::StaticClass(), 60010);
  RegisterQuarloClass(TGClass_TestItem::StaticClass(), 60011);
  RegisterQuarloClass(TGClass_TestOtherItem::StaticClass(), 60012);
  RegisterQuarloClass(TGClass_TestShortName::StaticClass(), 60013);
  TQuarloPtr<TGClass_TestStoredList> list = TGClass_TestStoredList::CreateRoot();
  AddItem(list.get(), QStringLiteral("A"), 1);
  // Adding takes a foreign class without complaint; the count of 3 below makes sure it really is
  // in the list that gets stored.
  AddItem(list.get(), QStringLiteral("X"), 2, TGClass_TestOtherItem::StaticClass());
  AddItem(list.get(), QStringLiteral("B"), 3, TGClass_TestShortName::StaticClass());
  ASSERT_EQ(list->Count(), 3);
  const QByteArray stored = list->SaveQuarloClassToBytes();

  TQuarloPtr<TGClass_TestStoredList> fromFile = TGClass_TestStoredList::CreateRoot();
  EXPECT_NO_THROW(fromFile->LoadQuarloClassFromBytes(stored));
  // The second way goes through a general node that is read from the same bytes and then turned
  // into the list, so the two ways can be held to the same result.
  TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
  node->LoadQuarloClassFromBytes(stored);
  // Declared apart from its assignment, because a variable declared inside the macro's statement
  // would not be visible below.
  TQuarloPtr<TGClass_TestStoredList> fromNode;
  EXPECT_NO_THROW(fromNode = TGClass_TestStoredList::CreateLoaded(node.get(), nullptr));
  for (TGClass_TestStoredList* loaded : {fromFile.get(), fromNode.get()}) {
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Names(loaded, QStringLiteral(",")), QStringLiteral("A,B"));
    // X held 2 when it was stored. B has moved up to 2, so the numbers are given anew on loading.
    EXPECT_EQ(SortIDs(loaded), (QList<qint32>{1, 2}));
    EXPECT_TRUE(loaded->At(1)->AsQuarlo()->InheritsFrom(TGClass_TestShortName::StaticClass()));
  }
}

TEST(CollectionItems, QuarloCollectionDescription) {
  TQuarloPtr<TGClass_QuarloCollection> coll = TGClass_QuarloCollection::CreateRoot();
  TCollectionOptions options;
  // A value left over from earlier use; the call has to reset the fields it does not set, so 0 is
  // expected below.
  options.MaxItemCount = 9;
  coll->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameOption, tcfb_allbuttons | tcfb_hideworkbutton);
  // Pins the two flags to bits 0 and 3, so a change to their values shows up even if the names
  // still match.
  EXPECT_EQ(options.CollectionFrameOption.toInt(), 0b1001u);
  EXPECT_EQ(options.CollectionClass, TG_Quarlo::StaticClass());
  EXPECT_EQ(options.HintRes, 3256);
  EXPECT_EQ(options.MaxItemCount, 0);
  EXPECT_TRUE(options.OrderImportant);
  EXPECT_EQ(coll->GetImageIndex(), 58);
  EXPECT_EQ(coll->GetUserClassName(), QString());

  TStringList lines;
  lines.Add(QStringLiteral("one"));
  // An empty line must become an item of its own; dropping it would shift the lines after it.
  lines.Add(QString());
  lines.Add(QStringLiteral("three"));
  coll->BuildStringCollection(lines);
  EXPECT_EQ(Names(coll.get(), QStringLiteral("|")), QStringLiteral("one||three"));
  EXPECT_EQ(static_cast<TGClass_String*>(coll->At(2)->AsQuarlo())->StringValue(), QStringLiteral("three"));
  EXPECT_EQ(SortIDs(coll.get()), (QList<qint32>{1, 2, 3}));

  // The root class is no collection; a collection class names its item class.
  TQuarloPtr<TG_Quarlo> root = TG_Quarlo::CreateRoot();
  // Without an item class the questions that depend on it must answer null or an empty text
  // instead of following a null class.
  EXPECT_EQ(root->CollectionClassType(), nullptr);
  EXPECT_EQ(root->CollectionClassUserClassName(), QString());
  EXPECT_TRUE(root->CollectionOrderImportant());
  EXPECT_EQ(root->CollectionPropertyClass(), nullptr);
  ListPtr list = MakeList(QString());
  EXPECT_EQ(list->CollectionClassType(), TGClass_TestItem::StaticClass());
  EXPECT_FALSE(list->CollectionOrderImportant());
  // The text comes from the item class's GetClipboardName, although the list is empty and holds no
  // item to ask.
  EXPECT_EQ(list->CollectionClassUserClassName(), QStringLiteral("test item"));
}
