// Collections of persistent objects as table records and back.
#include "RecordTestSupport.h"
#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {

// An item with one property of each kind a column can hold (1 to 9), a stream (10) and a
// text (11) it keeps as an extra value of its record (field 20).
class TCollItem : public TG_Quarlo {
  QUARLO_CLASS(TCollItem, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyReal>(3);
    InitProperty<TG_PropertyDateTime>(4);
    InitProperty<TG_PropertyWord32>(5);
    InitProperty<TG_PropertyByte>(6);
    InitProperty<TG_PropertyInt16>(7);
    InitProperty<TG_PropertyWord16>(8);
    InitProperty<TG_PropertyMemo>(9);
    InitProperty<TG_PropertyStream>(10);
    if (InitProperty<TG_PropertyString>(11)) SetPVString(11, QStringLiteral("default"));
  }
  void CollectionItemToRecord(TG_Quarlo* DestinationRecord) override {
    static_cast<TGClass_Record*>(DestinationRecord)->SetValue(20, GetPVString(11));
  }
  void CollectionItemFromRecord(TG_Quarlo* SourceRecord) override {
    SetPVString(11, static_cast<TGClass_Record*>(SourceRecord)->GetValue(20));
  }

 protected:
  TCollItem() = default;
};

class TCollItems : public TG_Quarlo {
  QUARLO_CLASS(TCollItems, TG_Quarlo)
 public:
  void InitProperties() override { LoadClassCollection(TCollItem::StaticClass()); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.CollectionClass = TCollItem::StaticClass();
  }
  TG_Quarlo* Add(const char* AName, qint32 ANumber, double AReal) {
    TG_Quarlo* item = AddClassToCollection(TCollItem::StaticClass());
    item->SetPVString(1, QString::fromLatin1(AName));
    item->SetPropertyValue(2, TVariant(ANumber));
    item->SetPropertyValue(3, TVariant(AReal));
    item->SetPVString(11, QStringLiteral("extra ") + QString::fromLatin1(AName));
    return item;
  }

 protected:
  TCollItems() = default;
};

class TableCollectionsTest : public RecordTest {};

}  // namespace

TEST_F(TableCollectionsTest, ItemsToRecordsAndBack) {
  auto items = TCollItems::CreateRoot();
  TG_Quarlo* a = items->Add("a", 1, 1.5);
  TG_Quarlo* b = items->Add("b", -2, 2.25);
  TG_Quarlo* c = items->Add("c", 3, 0.125);
  a->SetPropertyValue(4, TVariant(45292.5));  // a date-time as its number
  a->SetPropertyValue(5, TVariant(quint32(4000000000u)));
  a->SetPropertyValue(6, TVariant(quint8(200)));
  a->SetPropertyValue(7, TVariant(qint16(-300)));
  a->SetPropertyValue(8, TVariant(quint16(60000)));
  Table->CollectionClassToTable(items.get(), {1, 3});
  ASSERT_EQ(Table->RecordCount(), 3);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(0), QStringLiteral("a"));
  EXPECT_EQ(Table->GetRecord(0)->GetValue(1), QStringLiteral("1.5"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(1), QStringLiteral("2.25"));
  EXPECT_EQ(Table->GetRecord(2)->GetValue(0), QStringLiteral("c"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(20), QStringLiteral("extra b"));
  EXPECT_EQ(Table->GetRecord(0)->QuarloTag, a);
  EXPECT_EQ(Table->GetRecord(1)->QuarloTag, b);
  EXPECT_EQ(Table->GetRecord(2)->QuarloTag, c);

  // Every kind with a text form, in stored number form.
  auto all = TGClass_Table::CreateRoot();
  all->CollectionClassToTable(items.get(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 99});
  const char* expected[] = {"a", "1", "1.5", "45292.5", "4000000000", "200", "-300", "60000", "", ""};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(all->GetRecord(0)->GetValue(k), QString::fromLatin1(expected[k])) << k;

  // Edited in the grid: one record deleted, one changed, one added without a tag.
  Table->DeleteRecord(1);
  Table->GetRecord(0)->SetValue(1, QStringLiteral("7.75"));
  TGClass_Record* added = Table->AppendRecord();
  added->SetValue(0, QStringLiteral("new"));
  added->SetValue(1, QStringLiteral("9"));
  Table->CollectionTableToClass(items.get(), {1, 3});
  ASSERT_EQ(items->Count(), 3);
  TG_Quarlo* first = items->CollectionItemClass(0);
  EXPECT_EQ(first->GetPVString(1), QStringLiteral("a"));
  EXPECT_EQ(first->GetPropertyValueVariant(3).AsDouble(), 7.75);
  EXPECT_EQ(first->GetPropertyValueVariant(2).AsInt64(), 1);  // copied from the item it replaced
  EXPECT_EQ(first->GetPVString(11), QStringLiteral("extra a"));
  EXPECT_EQ(items->CollectionItemClass(1)->GetPVString(1), QStringLiteral("c"));
  TG_Quarlo* fresh = items->CollectionItemClass(2);
  EXPECT_EQ(fresh->GetPVString(1), QStringLiteral("new"));
  EXPECT_EQ(fresh->GetPropertyValueVariant(3).AsDouble(), 9.0);
  EXPECT_EQ(fresh->GetPropertyValueVariant(2).AsInt64(), 0);  // a default value
  EXPECT_EQ(fresh->GetPVString(11), QString());              // its record held no extra value
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Table->GetRecord(r)->QuarloTag, items->CollectionItemClass(r));
}

TEST_F(TableCollectionsTest, ColumnsWrittenBackByKind) {
  auto items = TCollItems::CreateRoot();
  items->Add("a", 1, 1);
  const std::vector<int> columns = {2, 4, 5, 6, 7, 8, 9};
  Table->CollectionClassToTable(items.get(), columns);
  TGClass_Record* r = Table->GetRecord(0);
  const char* texts[] = {"-17", "45292.25", "4000000000", "12", "-5", "65000", "memo"};
  for (int k = 0; k < 7; ++k) r->SetValue(k, QString::fromLatin1(texts[k]));
  Table->CollectionTableToClass(items.get(), columns);
  TG_Quarlo* item = items->CollectionItemClass(0);
  EXPECT_EQ(item->GetPropertyValueVariant(2).AsInt64(), -17);
  EXPECT_EQ(item->GetPropertyValueVariant(4).AsDouble(), 45292.25);
  EXPECT_EQ(item->GetPropertyValueVariant(5).AsDouble(), 4000000000.0);
  EXPECT_EQ(item->GetPropertyValueVariant(6).AsInt64(), 12);
  EXPECT_EQ(item->GetPropertyValueVariant(7).AsInt64(), -5);
  EXPECT_EQ(item->GetPropertyValueVariant(8).AsInt64(), 65000);
  EXPECT_EQ(item->GetPVString(9), QStringLiteral("memo"));
}

TEST_F(TableCollectionsTest, APropertyOfAnotherKindRaises) {
  auto items = TCollItems::CreateRoot();
  items->Add("a", 1, 1);
  items->Add("b", 2, 2);
  try {
    Table->CollectionClassToTable(items.get(), {1, 10});
    FAIL() << "no exception";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TG_Table: PropertyType undefined"));
  }
  // The record made so far stays.
  EXPECT_EQ(Table->RecordCount(), 1);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(0), QStringLiteral("a"));
  Table->ClearRecords();
  Table->CollectionClassToTable(items.get(), {1});
  EXPECT_THROW(Table->CollectionTableToClass(items.get(), {1, 10}), EQuarloError);
  EXPECT_EQ(items->Count(), 2);  // the collection is untouched

  // A tag that is none of the collection's items is never followed.
  auto other = TCollItems::CreateRoot();
  TG_Quarlo* foreign = other->Add("foreign", 42, 4.2);
  Table->GetRecord(0)->QuarloTag = foreign;
  Table->CollectionTableToClass(items.get(), {1});
  EXPECT_EQ(items->CollectionItemClass(0)->GetPropertyValueVariant(2).AsInt64(), 0);
  // Nothing without a collection or an item class.
  Table->CollectionTableToClass(nullptr, {1});
  auto noCollection = TGClass_Table::CreateRoot();
  Table->CollectionTableToClass(noCollection.get(), {1});
  EXPECT_EQ(Table->RecordCount(), 2);
}
