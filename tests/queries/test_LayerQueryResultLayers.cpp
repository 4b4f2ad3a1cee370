// What a result layer of a layer query run reports: its assigned layer classification, the
// values of the layers merged into it, and its result sign's hatches.
#include <gtest/gtest.h>

#include <memory>

#include "queries/LayerQueryTestSupport.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

using namespace SVQ_ResultLayers;

namespace {

// The entry comes from plain new, outside any room, and the layer's list frees it. Entries stay in
// the order of the calls. The defaults describe a classification without a value: 0 with the error
// flag set, so a test that wants a value must also pass false for AExprErr.
void AddCalculated(TSVO_QSSchicht& ALayer, quint16 AnID, bool ATrue, double AValue = 0, bool AExprErr = true) {
  auto* l = new TSVQ_CalculatedSingleLayer;
  l->LayerID = AnID;
  l->LayerTrue = ATrue;
  l->ExprValue = AValue;
  l->ExprErr = AExprErr;
  ALayer.CalcLay.CalculatedLayers.Add(l);
}

// A bare result detail of one merged layer with its top, its bottom and whether its classification
// was unambiguous. The caller has to add it to a GenDetails list, which takes over freeing it.
TSVO_QLQExeResult* Detail(quint16 AMainID, double AHG, double ALG, bool AUnique = true) {
  auto* d = new TSVO_QLQExeResult;
  d->QLQExecuteResult.MainID = AMainID;
  d->QLQExecuteResult.SHG = AHG;
  d->QLQExecuteResult.SLG = ALG;
  d->QLQExecuteResult.Unique = AUnique;
  return d;
}

// Adds nothing to the base fixture. It gives the tests below that need Query a suite name of their
// own, while tests that work on layers alone use plain TEST.
class LayerQueryResultLayers : public LayerQueryTest {};

}  // namespace

// Follows one layer from no entries to two true ones and reuses the same r, so each call has to
// overwrite what the one before left. The ids are added in ascending order, which makes the first
// true entry and the lowest true id the same entry here.
TEST(LayerQueryResult, ExecuteResultTakesTheLowestTrueClassification) {
  TSVO_QSSchicht layer;
  layer.HG = 1;
  layer.LG = 3;
  TSVO_QLQExecuteResult r;
  layer.GetExecuteResult(r);
  // With nothing calculated the id is 0, and the result still counts as unique, because uniqueness
  // is lost by a second true classification and not by having none.
  EXPECT_EQ(r.MainID, 0);
  EXPECT_TRUE(r.Unique);
  EXPECT_TRUE(r.ExprError);

  // A false entry in front must be passed over: id 2 is lower than 4 but may not become the main
  // id, nor may it cost the result its uniqueness.
  AddCalculated(layer, 2, false);
  AddCalculated(layer, 4, true, 7.5, false);
  layer.GetExecuteResult(r);
  EXPECT_EQ(r.MainID, 4);
  EXPECT_TRUE(r.Unique);
  EXPECT_EQ(r.ExprValue, 7.5);
  EXPECT_FALSE(r.ExprError);
  EXPECT_EQ(r.SHG, 1);
  EXPECT_EQ(r.SLG, 3);

  // The second true entry leaves the main id at 4 and clears Unique. TrueCount is then 2 of the
  // three entries, since id 2 is false.
  AddCalculated(layer, 9, true);
  layer.GetExecuteResult(r);
  EXPECT_EQ(r.MainID, 4);
  EXPECT_FALSE(r.Unique);
  EXPECT_EQ(layer.CalcLay.TrueCount(), 2);
}

// A packet result is unique only while its details are. The first detail is unique, the second is
// not, and adding the second turns the packet's result without a change to the packet itself.
TEST(LayerQueryResult, GeneralAndSequenceResultsAreUniqueOnlyWithUniqueDetails) {
  TSVO_QSSchicht packet;
  packet.PaketID = 3;
  packet.PaketExprValue = 2;
  packet.PaketExprError = false;
  packet.GenDetails.Add(Detail(1, 0, 1));
  TSVO_QLQExecuteResult r;
  packet.GetGeneralResult(r);
  EXPECT_EQ(r.MainID, 3);
  EXPECT_TRUE(r.Unique);
  EXPECT_EQ(r.ExprValue, 2);
  packet.GenDetails.Add(Detail(2, 1, 2, false));
  packet.GetGeneralResult(r);
  EXPECT_FALSE(r.Unique);

  packet.GetFolgeResult(r);  // no sequence: unique whatever the details
  EXPECT_EQ(r.MainID, 0);
  EXPECT_TRUE(r.Unique);
  EXPECT_TRUE(r.ExprError);
  // Same details as before, but now there is a sequence id, so the ambiguous second detail counts
  // and the result is no longer unique.
  packet.FolgeID = 5;
  packet.GetFolgeResult(r);
  EXPECT_FALSE(r.Unique);

  // Moving hands the details over instead of copying them: the source list ends empty, so no
  // detail is freed by two lists, and the order is kept.
  TSVO_QSSchicht other;
  other.MoveGenDetails(packet);
  EXPECT_EQ(packet.GenDetails.Count(), 0);
  ASSERT_EQ(other.GenDetails.Count(), 2);
  EXPECT_EQ(other.GenDetails.At(0)->QLQExecuteResult.MainID, 1);
}

// Values are collected per detail and not as a set of distinct values. The details 0-2 and 2-4
// both give 2 and both must appear, otherwise a sum would be 2 instead of 4. Classification 7 is
// not in the packet's list "1,2", so its 4-9 adds nothing.
TEST_F(LayerQueryResultLayers, DetailValuesCountOncePerDetailOfThePacket) {
  TGClass_SVQ_Paket* paket = AddPaket("Sands", "1,2");
  TSVO_QSSchicht layer;
  layer.GenDetails.Add(Detail(1, 0, 2));
  layer.GenDetails.Add(Detail(2, 2, 4));  // the same thickness again
  layer.GenDetails.Add(Detail(7, 4, 9));  // not of the packet
  struct Case {
    qint32 type;
    QList<double> expected;
  };
  // The 100 passed below is the height the depths are subtracted from: 17 gives 100 - 0 and 100 -
  // 2 from the tops, 18 gives 100 - 2 and 100 - 4 from the bottoms. An unknown type such as 99
  // gives an empty list, whereas 38 gives a 0 for each detail of the packet.
  for (const Case& c : std::vector<Case>{{2, {2, 2}}, {15, {0, 2}}, {16, {2, 4}}, {17, {100, 98}}, {18, {98, 96}},
                                         {38, {0, 0}}, {99, {}}}) {
    QList<double> values;
    layer.GetGenDetailValues(*paket, c.type, -1, 100, values);
    EXPECT_EQ(values, c.expected) << c.type;
  }
}

// The format name is matched without regard to case, as the mixed spellings show.
TEST(LayerQueryResult, CalcGenDetailValueByFormat) {
  const QList<double> values{4, 1, 7};
  EXPECT_DOUBLE_EQ(TSVO_QSSchicht::CalcGenDetailValue(values, "mean"), 4);
  EXPECT_EQ(TSVO_QSSchicht::CalcGenDetailValue(values, "Min"), 1);
  EXPECT_EQ(TSVO_QSSchicht::CalcGenDetailValue(values, "MAX"), 7);
  EXPECT_EQ(TSVO_QSSchicht::CalcGenDetailValue(values, "sum"), 12);
  // The values have to be sorted for this: the middle of 1, 4, 7 is 4, while the middle entry of
  // the list as given is 1.
  EXPECT_EQ(TSVO_QSSchicht::CalcGenDetailValue(values, "median"), 4);
  // An empty list gives 0, so the mean must not divide by the count before checking it.
  EXPECT_EQ(TSVO_QSSchicht::CalcGenDetailValue({}, "MEAN"), 0);
}

TEST_F(LayerQueryResultLayers, TrueLayerListsAndFirstTrueLayer) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$1:");
  TGClass_SVQ_Paket* paket = AddPaket("P", "");
  paket->LayerList()->AddID(sand->LayerID());
  TSVO_QSSchicht layer;
  // A layer without any true entry does not count as "all in the list", although a plain loop over
  // nothing would say so. Code that assigns packets by this answer would otherwise take
  // unclassified layers as well.
  EXPECT_FALSE(layer.AllTrueLayerIDsInList(*paket->LayerList()));
  EXPECT_EQ(layer.FirstTrueLayer(*Query), nullptr);
  AddCalculated(layer, sand->LayerID(), true);
  EXPECT_TRUE(layer.AllTrueLayerIDsInList(*paket->LayerList()));
  EXPECT_TRUE(layer.IsOneTrueLayerIDInList(*paket->LayerList()));
  EXPECT_EQ(layer.FirstTrueLayer(*Query), sand);
  // This id is not in the packet's list. One true id outside it is enough to fail the "all"
  // question, while the "one" question still holds through the sand id.
  AddCalculated(layer, sand->LayerID() + 10, true);
  EXPECT_FALSE(layer.AllTrueLayerIDsInList(*paket->LayerList()));
  EXPECT_TRUE(layer.IsOneTrueLayerIDInList(*paket->LayerList()));
}

// The quantity depends on how many hatches share the sign, so it can be set only after the last
// AddOneStyle; MakeResultSign does that as a closing step. Two hatches get 3 each, three get 3, 4,
// 4, and four get 4 each.
TEST(LayerQueryResult, AtMostFourHatchesWithQuantitiesByCount) {
  const std::vector<std::vector<quint8>> expected = {{1}, {3, 3}, {3, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}};
  for (int n = 1; n <= 5; ++n) {
    TLayerSign sign;
    for (int i = 0; i < n; ++i) TSVO_QSSchicht::AddOneStyle(10 + i, 0x0000FF, 0xFFFFFF, sign);
    TSVO_QSSchicht::MakeResultSign(sign);
    // With n = 5 the fifth style is dropped: the sign stays at four hatches and the first is still
    // the one added first, index 10.
    ASSERT_EQ(sign.MainSignsC, std::min(n, 4)) << n;
    std::vector<quint8> q;
    for (int i = 0; i < sign.MainSignsC; ++i) q.push_back(sign.MainSigns[i].Quantity);
    EXPECT_EQ(q, expected[n - 1]) << n;
    EXPECT_EQ(sign.MainSigns[0].Index, 10);
  }
}

// Entries taken from one room (more than it holds, so some are entries of their own) and
// freed through their list in every way it frees: each keeps its values until it is freed,
// the room lives on while any entry or the room object holds it (ASan reports a use after
// free, a double free or a leak).
TEST(LayerQueryResult, EntriesOfOneRoomAreFreedInAnyOrder) {
  enum TWay { FreeAllFirst, FreeAllLast, AtFreeFromTop, AtFreeFromEnd, TruncateThenFree, FreeItemMiddle };
  // Room 0 makes all entries ones of their own, and room 3 with 5 taken gives three from the room
  // and two outside it, so one list holds both kinds and has to free each correctly.
  for (const qsizetype size : {0, 1, 3}) {
    for (const qsizetype taken : {0, 1, 3, 5}) {
      for (const TWay way : {FreeAllFirst, FreeAllLast, AtFreeFromTop, AtFreeFromEnd, TruncateThenFree, FreeItemMiddle}) {
        SCOPED_TRACE(testing::Message() << "room " << size << ", taken " << taken << ", way " << int(way));
        auto list = std::make_unique<TSVQ_CalculatedSingleLayers>();
        auto room = std::make_unique<TSVQ_EntryRoom>(size);
        for (qsizetype i = 0; i < taken; ++i) {
          TSVQ_CalculatedSingleLayer* e = room->Take();
          // Room entries must start with the same values as newly made ones, in particular with
          // ExprErr set; a room that merely zeroed its memory would fail here.
          EXPECT_EQ(e->LayerID, 0);
          EXPECT_FALSE(e->LayerErr);
          EXPECT_FALSE(e->LayerTrue);
          EXPECT_TRUE(e->ExprErr);
          EXPECT_EQ(e->ExprValue, 0);
          // Id and value are tied together, value = id - 0.5 (the first entry has id 1 and value
          // 0.5), so an entry can be checked wherever it ends up in the list.
          e->LayerID = quint16(i + 1);
          e->ExprValue = double(i) + 0.5;
          list->Add(e);
        }
        // In the first way the entries go while the room object still exists. In all the others
        // the room object goes first, so from here on the entries alone keep its memory alive.
        if (way == FreeAllFirst) list.reset();
        else room.reset();
        const auto check = [&] {
          for (const TSVQ_CalculatedSingleLayer* e : list->List()) EXPECT_EQ(e->ExprValue, e->LayerID - 0.5);
        };
        if (list) check();
        switch (way) {
          case FreeAllFirst: room.reset(); break;
          case FreeAllLast: list.reset(); break;
          case AtFreeFromTop:
            while (list->Count() > 0) {
              list->AtFree(0);
              check();
            }
            break;
          case AtFreeFromEnd:
            // The count is read again in each round because AtFree shortens the list; check then
            // reads all entries left, which would touch freed memory if the room had gone with the
            // one just freed.
            while (list->Count() > 0) {
              list->AtFree(list->Count() - 1);
              check();
            }
            break;
          case TruncateThenFree:
            // Also runs on lists that hold no entry or just one, where there is nothing to cut
            // off.
            list->Truncate(1);
            check();
            list.reset();
            break;
          case FreeItemMiddle:
            // The index is count / 2, so 1 of 3 and 2 of 5. The guard is for the runs with nothing
            // taken, where At(0) would have no entry to give.
            if (list->Count() > 0) list->FreeItem(list->At(list->Count() / 2));
            check();
            list.reset();
            break;
        }
      }
    }
  }
}

TEST(LayerQueryResult, ACopyOfAnEntryIsAnEntryOfItsOwn) {
  TSVQ_CalculatedSingleLayers list;
  TSVQ_CalculatedSingleLayer* copy = nullptr;
  {
    // The inner block ends the room object before the list is freed, so that afterwards the two
    // entries in the list are all that holds the room.
    TSVQ_EntryRoom room(2);
    TSVQ_CalculatedSingleLayer* e = room.Take();
    e->LayerID = 7;
    e->LayerTrue = true;
    e->ExprErr = false;
    e->ExprValue = 2.5;
    // Copying takes over the values but not the membership in the room. If the copy were taken for
    // a room entry, it would point into memory that goes with e and other.
    copy = new TSVQ_CalculatedSingleLayer(*e);
    // The reverse case: this one belongs to the room and must still do so after the assignment
    // from e, or freeing it through the list would go wrong.
    TSVQ_CalculatedSingleLayer* other = room.Take();
    *other = *e;
    list.Add(e);
    list.Add(other);
  }
  list.FreeAll();  // the room goes with these two; the copy must not be one of its entries
  EXPECT_EQ(copy->LayerID, 7);
  EXPECT_TRUE(copy->LayerTrue);
  EXPECT_FALSE(copy->ExprErr);
  EXPECT_EQ(copy->ExprValue, 2.5);
  // Handing the copy to the list frees it at the end of the test; until here the test owns it.
  list.Add(copy);
}

// Main layers taken from one room (more than it holds: some are layers of their own), each
// holding a sub-layer, an entry of another room and true clauses, then moved to a second
// list in part and freed in every order the lists free them: each keeps what it holds
// until it is freed, and is destroyed with it (ASan reports a leak when a layer of the room
// is not destroyed, a use after free or double free when the room goes too early).
TEST(LayerQueryResult, MainLayersOfOneRoomAreFreedWithWhatTheyHold) {
  enum TWay { RoomFirst, ListsFirst, OtherListFirst, AtFreeFromTop, AtFreeFromEnd };
  for (const qsizetype size : {0, 2, 4}) {
    for (const qsizetype taken : {0, 1, 4}) {
      for (const TWay way : {RoomFirst, ListsFirst, OtherListFirst, AtFreeFromTop, AtFreeFromEnd}) {
        SCOPED_TRACE(testing::Message() << "room " << size << ", taken " << taken << ", way " << int(way));
        auto layers = std::make_unique<TSVO_QSchichten>();
        auto other = std::make_unique<TSVO_QSchichten>();
        auto room = std::make_unique<TSVQ_LayerRoom>(size);
        // Large enough for all the entries taken below, and its object outlives the layers, which
        // are freed in the switch. What varies in this test is the life of the layer room, not of
        // this one.
        TSVQ_EntryRoom entries(taken);
        for (qsizetype i = 0; i < taken; ++i) {
          TSVO_QMSchicht* m = room->Take();
          // A layer from the room has to arrive properly constructed, with empty lists, since the
          // next steps add to them straight away.
          EXPECT_EQ(m->MSchicht.HG, 0);
          EXPECT_EQ(m->SubSchichten.Count(), 0);
          EXPECT_TRUE(m->MSchicht.CalcLay.TrueClausels.isEmpty());
          // Layer i gets the clause id i + 1, top i and bottom i + 0.5, hence top = id - 1 and
          // bottom = id - 0.5 in the check below.
          m->SetHGLG(double(i), double(i) + 0.5);
          m->MSchicht.CalcLay.TrueClausels.Add(qint32(i + 1));
          TSVQ_CalculatedSingleLayer* e = entries.Take();
          e->LayerID = quint16(i + 1);
          m->MSchicht.CalcLay.CalculatedLayers.Add(e);
          auto* sub = new TSVO_QSSchicht;
          sub->HG = double(i);
          m->SubSchichten.Add(sub);
          layers->Schichten.Add(m);
        }
        // Every second layer goes to the other list, as the generalisation moves them.
        for (qsizetype i = layers->Schichten.Count() - 1; i >= 0; i -= 2) {
          other->Schichten.Add(layers->Schichten.At(i));
          // AtDelete takes the pointer out without freeing the layer, unlike AtFree. The other
          // list already holds it, so freeing here would leave that list with a dangling pointer.
          layers->Schichten.AtDelete(i);
        }
        const auto check = [&] {
          for (const TSVO_QSchichten* list : {layers.get(), other.get()})
            if (list)
              for (const TSVO_QMSchicht* m : list->Schichten.List()) {
                // The id is read from the layer itself, because after the move its position in a
                // list no longer tells which layer it is.
                const qint32 id = m->MSchicht.CalcLay.TrueClausels.value(0);
                EXPECT_EQ(m->MSchicht.HG, double(id - 1));
                EXPECT_EQ(m->MSchicht.LG, double(id) - 0.5);
                EXPECT_EQ(m->MSchicht.CalcLay.CalculatedLayers.At(0)->LayerID, id);
                EXPECT_EQ(m->SubSchichten.At(0)->HG, double(id - 1));
              }
        };
        // Only ListsFirst keeps the room object until the lists are gone; in the other ways the
        // layers must keep the room alive by themselves.
        if (way != ListsFirst) room.reset();
        check();
        switch (way) {
          case RoomFirst:
          case ListsFirst:
            layers.reset();
            // The first list is null by now and is skipped, so this reads the layers of the second
            // list after their neighbours in the same room were destroyed.
            check();
            other.reset();
            break;
          case OtherListFirst:
            other.reset();
            check();
            layers.reset();
            break;
          case AtFreeFromTop:
          case AtFreeFromEnd:
            for (TSVO_QSchichten* list : {layers.get(), other.get()})
              while (list->Schichten.Count() > 0) {
                list->Schichten.AtFree(way == AtFreeFromTop ? 0 : list->Schichten.Count() - 1);
                check();
              }
            break;
        }
        // Matters for ListsFirst, where the room object is the last holder. In the other ways the
        // pointer is already null and this does nothing.
        room.reset();
      }
    }
  }
}

// The layer changes lists without being copied, and the source must end empty or both lists would
// free it. Its range was never set separately, so the range thickness is the full 4 - 1 = 3.
TEST(LayerQueryResult, AddFromMovesTheLayers) {
  TSVO_QSchichten all, fresh;
  auto* m = new TSVO_QMSchicht;
  m->SetHGLG(1, 4);
  fresh.Schichten.Add(m);
  all.AddFrom(fresh);
  EXPECT_EQ(fresh.Schichten.Count(), 0);
  ASSERT_EQ(all.Schichten.Count(), 1);
  EXPECT_EQ(all.Schichten.At(0)->RangeMaecht(), 3);
  EXPECT_EQ(all.Schichten.At(0)->MSchicht.HG, 1);
}

namespace {

// A layer table with components: PRJ_ID, LOCID, LAYERID, LAYERCNTR, DEPTHFROM, DEPTHTO.
class ResultLayersOfATable : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    Table = NewLayerTableWithComponents();
  }
  // LAYERCNTR 0 marks the main layer, and higher numbers are its components under the same
  // LAYERID. An empty depth stands for "not recorded", which is different from a depth of 0.
  TGClass_Record* Layer(int Id, int Cnt, const char* From = "", const char* To = "") {
    TGClass_Record* r = Table->AppendRecord();
    r->SetValueInt(2, Id);
    r->SetValueInt(3, Cnt);
    r->SetValue(4, QString::fromLatin1(From));
    r->SetValue(5, QString::fromLatin1(To));
    return r;
  }
  TQuarloPtr<TGClass_Table> Table;
};

}  // namespace

TEST_F(ResultLayersOfATable, MainLayerWithItsSubLayersAndInheritedDepths) {
  ASSERT_TRUE(Table->TableStructure()->LayerHasComponents());
  TGClass_Record* main = Layer(1, 0, "0", "4");
  Layer(1, 1, "", "2.5");   // no top of its own
  Layer(1, 2, "2.5", "");   // no bottom of its own
  Layer(2, 0, "4", "6");    // another layer
  TSVO_QSchichten layers;
  // Only the main record is passed; its components are found in the table through the shared
  // LAYERID. With false as the fifth argument the 0, 0 before it is not used as a range.
  AddLayerRecord(*Table, main, 0, 0, false, layers);
  ASSERT_EQ(layers.Schichten.Count(), 1);
  const TSVO_QMSchicht* m = layers.Schichten.At(0);
  EXPECT_EQ(m->MSchicht.HG, 0);
  EXPECT_EQ(m->MSchicht.LG, 4);
  EXPECT_FALSE(m->MSchicht.IsSub);
  ASSERT_EQ(m->SubSchichten.Count(), 2);
  const TSVO_QSSchicht* first = m->SubSchichten.At(0);
  EXPECT_TRUE(first->IsSub);
  // The flag tells a depth that was filled in from one that was read. This component has no top
  // and takes 0 from its main layer; its bottom 2.5 is its own, so LGTCalc stays false. The second
  // component is the mirror case and takes the bottom 4.
  EXPECT_TRUE(first->HGTCalc);
  EXPECT_FALSE(first->LGTCalc);
  EXPECT_EQ(first->HG, 0);
  EXPECT_EQ(first->LG, 2.5);
  const TSVO_QSSchicht* second = m->SubSchichten.At(1);
  EXPECT_TRUE(second->LGTCalc);
  EXPECT_EQ(second->LG, 4);

  // Within a range the layers are clipped to it.
  TSVO_QSchichten ranged;
  // Clipping to 1-3 turns the main layer 0-4 into 1-3, the first component 0-2.5 into 1-2.5 and
  // the second 2.5-4 into 2.5-3. Inherited depths must therefore be known before the clipping.
  AddLayerRecord(*Table, main, 1, 3, true, ranged);
  const TSVO_QMSchicht* r = ranged.Schichten.At(0);
  EXPECT_EQ(r->MSchicht.RangeHG, 1);
  EXPECT_EQ(r->MSchicht.RangeLG, 3);
  EXPECT_EQ(r->SubSchichten.At(0)->RangeHG, 1);
  EXPECT_EQ(r->SubSchichten.At(0)->RangeLG, 2.5);
  EXPECT_EQ(r->SubSchichten.At(1)->RangeHG, 2.5);
  EXPECT_EQ(r->SubSchichten.At(1)->RangeLG, 3);
}

// The component is put in the main layer's place but keeps IsSub, and neither its main record nor
// other components are pulled in with it.
TEST_F(ResultLayersOfATable, AComponentRecordGivenAloneIsASubLayer) {
  Layer(1, 0, "0", "4");
  TGClass_Record* component = Layer(1, 1, "0", "2");
  TSVO_QSchichten layers;
  AddLayerRecord(*Table, component, 0, 0, false, layers);
  ASSERT_EQ(layers.Schichten.Count(), 1);
  EXPECT_TRUE(layers.Schichten.At(0)->MSchicht.IsSub);
  EXPECT_EQ(layers.Schichten.At(0)->SubSchichten.Count(), 0);
}

namespace {

class ClassificationRules : public LayerQueryTest {
 protected:
  // Builds a main layer with calculated entries by hand, as if the layer searches had already run.
  // Layers owns it; the returned pointer stays good as long as the fixture does.
  TSVO_QMSchicht* Main(std::initializer_list<std::pair<quint16, bool>> AEntries) {
    auto* m = new TSVO_QMSchicht;
    for (const auto& [id, value] : AEntries) AddCalculated(m->MSchicht, id, value);
    Layers.Schichten.Add(m);
    return m;
  }
  static TSVO_QSSchicht* Sub(TSVO_QMSchicht* AMain, std::initializer_list<std::pair<quint16, bool>> AEntries) {
    auto* s = new TSVO_QSSchicht;
    s->IsSub = true;
    for (const auto& [id, value] : AEntries) AddCalculated(*s, id, value);
    AMain->SubSchichten.Add(s);
    return s;
  }
  // An id without an entry reads as false, just like an entry set to false.
  static bool IsTrue(const TSVO_QSSchicht& ALayer, quint16 AnID) {
    for (const TSVQ_CalculatedSingleLayer* l : ALayer.CalcLay.CalculatedLayers.List())
      if (l->LayerID == AnID) return l->LayerTrue;
    return false;
  }
  TSVO_QSchichten Layers;
};

}  // namespace

// The entries come in as the layer's own search left them, and the rules then look at the
// components and can take a true back.
TEST_F(ClassificationRules, SubLayerRulesDecideTheMainLayer) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$1:");
  TGClass_SVQ_Layer* clay = AddLayer("Clay", "$1:");
  TGClass_SVQ_Layer* mixed = AddLayer("Mixed", "$1:");  // must have components, only sand ones
  mixed->LayerSearch()->SetLayerSub(qsu_must);
  mixed->LayerSearch()->SetLayerSubOE(qsu_only);
  mixed->LayerSearch()->LayerSubOEDef()->AddID(sand->LayerID());
  TGClass_SVQ_Layer* pure = AddLayer("Pure", "$1:");  // no components
  pure->LayerSearch()->SetLayerSub(qsu_ohne);
  TGClass_SVQ_Layer* noClay = AddLayer("NoClay", "$1:");  // may have components, no clay
  noClay->LayerSearch()->SetLayerSub(qsu_can);
  noClay->LayerSearch()->SetLayerSubOE(qsu_excl);
  noClay->LayerSearch()->LayerSubOEDef()->AddID(clay->LayerID());
  // With 0 as its list the operation reports all classifications, so a false result below comes
  // from a component rule and not from being unreported.
  TGClass_SVQ_Operation* all = AddOperation(Query->Execute()->Classifications(), "All", "0");
  const quint16 m = mixed->LayerID(), p = pure->LayerID(), n = noClay->LayerID();

  TSVO_QMSchicht* alone = Main({{m, true}, {p, true}, {n, true}});
  TSVO_QMSchicht* sandy = Main({{m, true}, {p, true}, {n, true}});
  Sub(sandy, {{sand->LayerID(), true}});
  TSVO_QMSchicht* both = Main({{m, true}, {n, true}});
  Sub(both, {{sand->LayerID(), true}});
  Sub(both, {});  // a component no layer classification matches
  TSVO_QMSchicht* clayey = Main({{n, true}});
  Sub(clayey, {{clay->LayerID(), true}});
  TSVO_QMSchicht* sandAndClay = Main({{m, true}});
  Sub(sandAndClay, {{sand->LayerID(), true}, {clay->LayerID(), true}});  // sand, but not only

  // Changes LayerTrue in the entries themselves, so the pointers kept above see the outcome.
  ApplyClassificationRules(*Query, all->OperationID(), Layers);
  EXPECT_FALSE(IsTrue(alone->MSchicht, m));  // qsu_must without components
  EXPECT_TRUE(IsTrue(alone->MSchicht, p));
  // qsu_can accepts a layer without components, and with none there is no clay to exclude.
  EXPECT_TRUE(IsTrue(alone->MSchicht, n));
  EXPECT_TRUE(IsTrue(sandy->MSchicht, m));
  EXPECT_FALSE(IsTrue(sandy->MSchicht, p));
  EXPECT_FALSE(IsTrue(both->MSchicht, m));  // qsu_only: an unmatched component
  // The component that matches nothing breaks "only sand" but not "no clay", since exclusion looks
  // only for the listed ids.
  EXPECT_TRUE(IsTrue(both->MSchicht, n));
  EXPECT_FALSE(IsTrue(clayey->MSchicht, n));  // qsu_excl: a clay component
  // The single component is sand and clay at once; qsu_only demands that it has no true
  // classification outside the list, so the clay entry spoils it.
  EXPECT_FALSE(IsTrue(sandAndClay->MSchicht, m));
}

// The operation reports gravel alone, yet gravel depends on sand in a component. Sand therefore
// has to stay true until the component rules are done and may be cleared only then; the other
// order would make gravel false too.
TEST_F(ClassificationRules, UnreportedLayerClassificationsBecomeFalse) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$1:");
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerSearch()->SetLayerSub(qsu_must);
  gravel->LayerSearch()->LayerSubMust()->AddID(sand->LayerID());
  TGClass_SVQ_Operation* op = AddOperation(Query->Execute()->Classifications(), "Gravel", "");
  op->IDs()->AddID(gravel->LayerID());
  TSVO_QMSchicht* main = Main({{gravel->LayerID(), true}, {sand->LayerID(), true}});
  TSVO_QSSchicht* sub = Sub(main, {{sand->LayerID(), true}});
  ApplyClassificationRules(*Query, op->OperationID(), Layers);
  EXPECT_TRUE(IsTrue(main->MSchicht, gravel->LayerID()));  // its sand component was found first
  EXPECT_FALSE(IsTrue(main->MSchicht, sand->LayerID()));
  EXPECT_FALSE(IsTrue(*sub, sand->LayerID()));
}

namespace {

// Result signs: the layer classifications, packets, sequences and geothermal legends each
// carry a sign of their own hatch (10 + its number) and colours.
class ResultSigns : public LayerQueryTest {
 protected:
  // Structure has two fields, LOCID and DEPTHTO. Table takes them over and appends the three QLQ
  // fields, which therefore have the indexes 2, 3 and 4 used in the tests. Params is a plain table
  // of eight text columns for the parameter rows.
  void SetUp() override {
    LayerQueryTest::SetUp();
    Structure = TGClass_TableStructure::CreateRoot();
    Structure->FieldDefs()->AddTextFieldDef(QStringLiteral("LOCID"), 20);
    Structure->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DEPTHTO"));
    Table = TGClass_Table::CreateRoot();
    Table->TableStructure()->AssignClass(Structure.get());
    for (const char* f : {"QLQ_ID", "QLQ_NAME", "QLQ_RESULT"})
      Table->TableStructure()->FieldDefs()->AddTextFieldDef(QLatin1String(f), 200);
    Params = TGClass_Table::CreateRoot();
    for (int i = 0; i < 8; ++i) Params->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40);
  }
  // The sign colour is derived from the hatch number, 21 giving 0x150, so a colour that ended up
  // with the wrong hatch is noticed.
  static void SetSign(TGClass_GraphicSign* ASign, int AHatch) {
    ASign->SignDefs()->MainSign(1)->SetIndex(quint16(AHatch));
    ASign->Colors()->SetSignColor(0x000010 * AHatch);
    ASign->Colors()->SetBackColor(0xF0F0F0);
  }
  QList<int> Hatches(const TLayerSign& ASign) const {
    QList<int> out;
    for (int i = 0; i < ASign.MainSignsC; ++i) out << ASign.MainSigns[i].Index;
    return out;
  }
  TQuarloPtr<TGClass_TableStructure> Structure;
  TQuarloPtr<TGClass_Table> Table;
  TQuarloPtr<TGClass_Table> Params;
};

}  // namespace

TEST_F(ResultSigns, FiveTrueClassificationsKeepFourHatchesAndListAllFive) {
  TSVO_QSSchicht layer;
  layer.PLayerRecord = Table->AppendRecord();
  // A leftover of an earlier run; the new result must replace it and not be appended to it.
  layer.PLayerRecord->SetValue(2, QStringLiteral("stale"));
  for (int i = 1; i <= 6; ++i) {
    TGClass_SVQ_Layer* l = AddLayer(QStringLiteral("L%1").arg(i).toUtf8().constData(), "$1:");
    SetSign(l->LayerSign(), 10 + l->LayerID());
    // Five of the six are true. Their values differ, 1.23456 for the first and 2.46912 for the
    // second, which shows whose value is written.
    AddCalculated(layer, l->LayerID(), i != 3, 1.23456 * i);  // the third is false
  }
  TLayerSign sign;
  layer.GetClassSign(*Query, *Structure, sign);
  EXPECT_EQ(sign.MainSignsC, 4);
  EXPECT_EQ(Hatches(sign).size(), 4);
  EXPECT_EQ(sign.MainSigns[0].Quantity, 4);
  EXPECT_EQ(sign.MainSigns[0].BackColor, 0xF0F0F0u);
  const TGClass_Record* r = layer.PLayerRecord;
  // The limit of four applies to the hatches alone: the text columns list all five true
  // classifications, separated by "; ", and leave out the false third.
  EXPECT_EQ(r->GetValue(2).split(QStringLiteral("; ")).size(), 5) << r->GetValue(2).toStdString();
  EXPECT_EQ(r->GetValue(3), QStringLiteral("L1; L2; L4; L5; L6"));
  EXPECT_EQ(r->GetValueReal(4), 1.2346) << "the value of the first, 4 decimals";
}

TEST_F(ResultSigns, OneClassificationGivesOneFullHatchAndItsValue) {
  TSVO_QSSchicht layer;
  layer.PLayerRecord = Table->AppendRecord();
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$1:");
  SetSign(sand->LayerSign(), 21);
  AddCalculated(layer, sand->LayerID(), true, 2.5);
  TLayerSign sign;
  layer.GetClassSign(*Query, *Structure, sign);
  EXPECT_EQ(Hatches(sign), QList<int>{21});
  EXPECT_EQ(sign.MainSigns[0].Quantity, 1);
  EXPECT_EQ(sign.MainSigns[0].SignColor, 0x000010u * 21);
  EXPECT_EQ(layer.PLayerRecord->GetValue(3), QStringLiteral("Sand"));
}

// One sign and one row are passed through all the calls, so each call must clear both first;
// otherwise the sequence would show hatches 31 and 41 together.
TEST_F(ResultSigns, PacketSequenceAndGeothermalRowsWithTheirSigns) {
  TGClass_SVQ_Paket* paket = AddPaket("Sands", "1");
  SetSign(paket->PaketSign(), 31);
  TGClass_SVQ_Folge* folge = AddFolge("Sequence", "1");
  SetSign(folge->FolgeSign(), 41);
  TSVO_QSSchicht layer;
  layer.HG = 1.5;
  layer.LG = 4;
  layer.PaketID = paket->PaketID();
  layer.PaketExprValue = 0.123456;
  layer.FolgeID = folge->FolgeID();
  TLayerSign sign;
  TGClass_Record* row = Params->AppendRecord();
  row->SetValue(0, QStringLiteral("stale"));

  layer.GetGeneralSign(*Query, sign, 100, *row);
  EXPECT_EQ(Hatches(sign), QList<int>{31});
  EXPECT_EQ(row->GetValue(1), QStringLiteral("Sands"));
  EXPECT_EQ(row->GetValueReal(2), 0.1235);
  // Columns 5 and 6 are the heights 100 - 1.5 and 100 - 4, column 7 is the thickness 4 - 1.5.
  EXPECT_EQ(row->GetValueReal(5), 98.5);
  EXPECT_EQ(row->GetValueReal(6), 96);
  EXPECT_EQ(row->GetValueReal(7), 2.5);

  layer.GetFolgeSign(*Query, sign, 100, *row);
  EXPECT_EQ(Hatches(sign), QList<int>{41});
  EXPECT_EQ(row->GetValue(1), QStringLiteral("Sequence"));
  EXPECT_EQ(row->GetValue(2), QString()) << "a sequence has no value";

  // The sequence id stays set but must not stand in for the missing packet. Name and sign are
  // emptied, while the depth columns are still filled.
  layer.PaketID = 0;
  layer.GetGeneralSign(*Query, sign, 100, *row);
  EXPECT_EQ(sign.MainSignsC, 0);
  EXPECT_EQ(row->GetValue(0), QString()) << "no packet, no name";
  EXPECT_EQ(row->GetValueReal(3), 1.5);

  auto geo = TGClass_SVQ_Geothermic::CreateRoot();
  auto* range = AddItemOf<TGClass_RangeLegendItem>(geo->Legend());
  range->SetMinValue(1);
  range->SetMaxValue(3);
  SetSign(range->Sign(), 51);
  // Two values with separate uses: this one selects the legend range, here 1 to 3, and
  // GeothermicValueText is what the row shows, 2.000049 rounded to 4 decimals.
  layer.GeothermicValue = 2;
  layer.GeothermicValueText = 2.000049;
  layer.GeothermicValueError = false;
  layer.GetGeothermicSign(geo.get(), sign, 100, *row);
  EXPECT_EQ(Hatches(sign), QList<int>{51});
  EXPECT_EQ(row->GetValueReal(2), 2.0);
  // The value 2 still lies within the range, so the error flag has to be tested before the legend
  // is searched.
  layer.GeothermicValueError = true;
  layer.GetGeothermicSign(geo.get(), sign, 100, *row);
  EXPECT_EQ(sign.MainSignsC, 0) << "an error value takes no legend sign";
}
