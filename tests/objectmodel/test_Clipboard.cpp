/*
 * Writes objects to the system clipboard as binary records, reads them back and checks what an
 * object offers to do with the clipboard content and what each offer then does. The test list,
 * item and sub-object classes keep their limits, permissions and hook counts in static members,
 * which the fixture resets before each test together with the clipboard. Records travel through
 * RecordOf and PutOnClipboard when a test needs to alter bytes, and through CopyToClipboard
 * otherwise. A paste first gives a free object, and ExecutePasteFromClipboard then copies from
 * such an object into a target.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace {

// Counts the hooks a paste runs.
struct THookCounts {
  int AfterAdd = 0;
  int AfterUserAdd = 0;
};

// A sub-object of an item.
class TGClass_ClipSub : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ClipSub, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyReal>(1);
  }
  void AfterUserAddCollectionItem() override { ++Hooks.AfterUserAdd; }
  // Static, so the count covers all instances, including those a paste creates inside the library
  // where a test has no pointer to them.
  static inline THookCounts Hooks;
};

// An item: name (1), value (2), sub-object (3).
class TGClass_ClipItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ClipItem, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
    // The sub-object sits among the item's properties as number 3 and is stored with the item.
    // Pasting an item has to bring it back too.
    InitQuarloClass(TGClass_ClipSub::StaticClass(), 3);
  }
  QString GetUserClassName() override { return GetPVString(1); }
  QString GetClipboardName() override { return QStringLiteral("Clip item"); }
  quint16 GetClassChangeMsg() override { return 306; }
  void AfterAddCollectionItem() override { ++Hooks.AfterAdd; }
  void AfterUserAddCollectionItem() override { ++Hooks.AfterUserAdd; }
  static inline THookCounts Hooks;
};

// A collection of items with adjustable limits and answers.
class TGClass_ClipList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ClipList, TG_Quarlo)
 public:
  // The limits and permissions are static so that they apply to each list alike, also to one
  // rebuilt from the clipboard. A maximum of 0 means no limit.
  static inline quint16 MinCount = 0;
  static inline quint16 MaxCount = 0;
  static inline bool AllowAdd = true;
  static inline bool AllowDuplicate = true;
  // Items are not declared: each stored item comes back as an item.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    // There is a loaded record only when the list is being rebuilt from stored data. A newly
    // created list stays empty.
    TG_QuarloLoaded* loaded = LoadedQuarlo();
    if (!loaded) return;
    for (TG_Object* stored : loaded->Items()) {
      TG_Quarlo* node = stored->AsQuarlo();
      // Leaves out entries that are no loaded nodes, since the cast in the next line is valid for
      // those alone.
      if (!node || !node->InheritsFrom(TG_QuarloLoaded::StaticClass())) continue;
      AppendItem(TGClass_ClipItem::CreateLoaded(static_cast<TG_QuarloLoaded*>(node), this).release());
    }
  }
  void GetCollectionClassInfo(TCollectionOptions& Options) override {
    Options.CollectionClass = TGClass_ClipItem::StaticClass();
    // This number comes back as ItemsChangeMsg in the clipboard description of the list and of its
    // connected items.
    Options.PropsMsg = 331;
    Options.MinItemCount = MinCount;
    Options.MaxItemCount = MaxCount;
  }
  bool BeforeUserAddCollectionItem() override { return AllowAdd; }
  bool BeforeUserDuplicateCollectionItem(TG_Quarlo*) override { return AllowDuplicate; }

  // Appends an item whose sort number is the count before it plus one, so the first gets 1. The
  // sub-object gets half the value as a real number, for example 8.5 for 17, which shows later
  // whether the nested object was copied too.
  TGClass_ClipItem* Add(const QString& name, qint32 value) {
    InitQuarloClass(TGClass_ClipItem::StaticClass(), 0, qint32(ItemCount() + 1));
    auto* item = static_cast<TGClass_ClipItem*>(Items().last()->AsQuarlo());
    item->SetPVString(1, name);
    item->SetPVInt32(2, value);
    item->GetChildObject(3)->SetPVReal(1, value / 2.0);
    return item;
  }
  TGClass_ClipItem* Item(int i) const { return static_cast<TGClass_ClipItem*>(Items().at(i)->AsQuarlo()); }
};

class TGClass_ClipOther : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ClipOther, TG_Quarlo)
};

// Shows an object as connected to a tree view; the links are never followed here.
void ConnectToTree(TG_Quarlo* q, bool on) {
  static char link;
  q->SetTreeViewUI_Handler(on ? reinterpret_cast<TGE_CustomTreeViewHandler*>(&link) : nullptr);
  q->SetTreeViewUI_TreeNode(on ? &link : nullptr);
}

void PutOnClipboard(const QByteArray& bytes) {
  auto* data = new QMimeData;
  data->setData(ClipboardFormatMimeType(QuarloClipboardFormat), bytes);
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

// Stores an object as bytes. Tests alter these to imitate damaged content, or compare them before
// and after a call to show that nothing in the object changed.
QByteArray RecordOf(TG_Quarlo* q) {
  TQuarloStream s;
  TSWriter w(s);
  q->TGStore(w);
  return s.Bytes();
}

// Answers 0 when f raises nothing. Other kinds of exception pass through and fail the test instead
// of being taken for an error number.
quint16 ErrorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return e.QXError();
  }
  return 0;
}

class Clipboard : public ::testing::Test {
 protected:
  // The static members and the clipboard outlive a single test, so all of them are set back here.
  // Otherwise a limit or count from one test would carry over to the next.
  void SetUp() override {
    RegisterQuarloClass(TGClass_ClipSub::StaticClass(), 6101);
    RegisterQuarloClass(TGClass_ClipItem::StaticClass(), 6102);
    RegisterQuarloClass(TGClass_ClipList::StaticClass(), 6103);
    RegisterQuarloClass(TGClass_ClipOther::StaticClass(), 6104);
    RegisterQuarloClassName(QStringLiteral("TGClass_ClipNotBuilt"), 6105);
    TGClass_ClipList::MinCount = 0;
    TGClass_ClipList::MaxCount = 0;
    TGClass_ClipList::AllowAdd = true;
    TGClass_ClipList::AllowDuplicate = true;
    TGClass_ClipItem::Hooks = {};
    TGClass_ClipSub::Hooks = {};
    QGuiApplication::clipboard()->clear();
  }
};

TEST_F(Clipboard, CopyThenPasteGivesAnEqualObjectWithNumberZero) {
  auto list = TGClass_ClipList::CreateRoot();
  TGClass_ClipItem* item = list->Add(QStringLiteral("Ton, schluffig"), 17);
  item->SetIdent(7);
  item->CopyToClipboard();

  EXPECT_EQ(GetClipboardQuarloClass(), TGClass_ClipItem::StaticClass());
  TQuarloPtr<TG_Quarlo> pasted = PasteQuarloClassFromClipboard();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->ClassType(), TGClass_ClipItem::StaticClass());
  // The item was given 7 before copying, but a pasted object arrives with 0, so the old number
  // cannot clash in a new collection.
  EXPECT_EQ(pasted->Ident(), 0);
  EXPECT_EQ(pasted->ParentQuarlo, nullptr);
  EXPECT_EQ(pasted->GetPVString(1), QStringLiteral("Ton, schluffig"));
  EXPECT_EQ(pasted->GetPVInt32(2), 17);
  EXPECT_EQ(pasted->GetChildObject(3)->GetPVReal(1), 8.5);

  // A whole collection travels with its items.
  list->Add(QStringLiteral("Sand"), 4);
  list->CopyToClipboard();
  EXPECT_EQ(GetClipboardQuarloClass(), TGClass_ClipList::StaticClass());
  pasted = PasteQuarloClassFromClipboard();
  ASSERT_NE(pasted, nullptr);
  // The list declares no properties, so its two items are all it holds. They come back through the
  // loaded record in InitProperties.
  ASSERT_EQ(pasted->ItemCount(), 2);
  EXPECT_EQ(pasted->Items().at(0)->AsQuarlo()->GetPVString(1), QStringLiteral("Ton, schluffig"));
  EXPECT_EQ(pasted->Items().at(1)->AsQuarlo()->GetPVInt32(2), 4);
}

TEST_F(Clipboard, ContentThatHoldsNoObjectOfARegisteredClass) {
  auto item = TGClass_ClipItem::CreateRoot();
  const QByteArray record = RecordOf(item.get());
  QByteArray unregistered = record;
  // Bytes 2 and 3 of the record hold the class identifier, low byte first.
  unregistered[2] = char(0x39);  // class 0x1839: not registered
  unregistered[3] = char(0x18);
  QByteArray notBuilt = record;
  // 6105 is 0x17D9, so 0xD9 goes first and 0x17 second. This class has a registered name but
  // cannot be built.
  notBuilt[2] = char(6105 & 0xFF);
  notBuilt[3] = char(6105 >> 8);

  struct Case {
    const char* name;
    QByteArray bytes;
    // A readable class number without a usable class makes the paste return nullptr quietly.
    // Content that does not start as an object record raises 1631 instead.
    quint16 pasteError;  // 0: the paste answers nothing
  };
  const Case cases[] = {
      {"unregistered class", unregistered, 0},
      {"class not built", notBuilt, 0},
      {"empty content", QByteArray(), 1631},
      {"a property record first", QByteArray("\x02\x01\x00\x00\x00\x00", 6), 1631},
      {"foreign text", QByteArray("hello, world"), 1631},
      {"tag only", QByteArray("\x01", 1), 1631},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOnClipboard(c.bytes);
    // Asking for the class never raises here, not even for content on which the paste fails.
    EXPECT_EQ(GetClipboardQuarloClass(), nullptr);
    TQuarloPtr<TG_Quarlo> pasted;
    EXPECT_EQ(ErrorNumberOf([&] { pasted = PasteQuarloClassFromClipboard(); }), c.pasteError);
    EXPECT_EQ(pasted, nullptr);
  }

  // Nothing of ours on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
  EXPECT_EQ(GetClipboardQuarloClass(), nullptr);
  EXPECT_EQ(PasteQuarloClassFromClipboard(), nullptr);
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(GetClipboardQuarloClass(), nullptr);
  EXPECT_EQ(PasteQuarloClassFromClipboard(), nullptr);
}

TEST_F(Clipboard, DamagedRecordRaisesAndTrailingZerosAreIgnored) {
  auto item = TGClass_ClipItem::CreateRoot();
  item->SetPVString(1, QStringLiteral("Kies"));
  const QByteArray record = RecordOf(item.get());

  // Cut anywhere after the class identifier: the class is known, the record is not whole.
  for (qsizetype cut = 4; cut < record.size(); ++cut) {
    PutOnClipboard(record.left(cut));
    EXPECT_EQ(GetClipboardQuarloClass(), TGClass_ClipItem::StaticClass()) << cut;
    EXPECT_EQ(ErrorNumberOf([] { PasteQuarloClassFromClipboard(); }), 1631) << cut;
  }
  // An item count that claims far more than there is.
  QByteArray huge = record;
  // Bytes 4 to 7 become 0x7FFFFFFF, the largest positive 32-bit number. Reading has to fail with
  // an error, not follow the count.
  huge[4] = huge[5] = huge[6] = char(0xFF);
  huge[7] = char(0x7F);
  PutOnClipboard(huge);
  EXPECT_EQ(ErrorNumberOf([] { PasteQuarloClassFromClipboard(); }), 1631);

  // Reading ends with the record itself, so extra bytes behind it do no harm. Clipboard content
  // may be longer than what was put there.
  PutOnClipboard(record + QByteArray(64, '\0'));
  TQuarloPtr<TG_Quarlo> pasted = PasteQuarloClassFromClipboard();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetPVString(1), QStringLiteral("Kies"));
}

TEST_F(Clipboard, SingleCopyReplacesTheClipboardOtherwiseAddsToIt) {
  TQuarloStream s(QByteArray("\x01\x02\x03", 3));
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  // With false the new format joins what is already there, and the text survives. The later call
  // with true first removes the text and the other format.
  CopyToClipboardFormat(s, 0xC0B2, false);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  EXPECT_TRUE(IsClipboardFormatAvailable(0xC0B2));
  EXPECT_FALSE(IsClipboardFormatAvailable(QuarloClipboardFormat));

  CopyToClipboardFormat(s, QuarloClipboardFormat, true);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
  EXPECT_FALSE(IsClipboardFormatAvailable(0xC0B2));

  TQuarloStream back(QByteArray("old"));
  PasteFromClipboardFormat(back, 0xC0B2);  // not there: unchanged
  EXPECT_EQ(back.Bytes(), QByteArray("old"));
  PasteFromClipboardFormat(back, QuarloClipboardFormat);
  EXPECT_EQ(back.Bytes(), s.Bytes());
  // The stream is left at its start, ready to be read without a seek.
  EXPECT_EQ(back.Position(), 0);
}

// ---------------------------------------------------------------------------------------
// What an object offers

using O = TClipInsertOption;

TEST_F(Clipboard, OffersOfACollection) {
  auto list = TGClass_ClipList::CreateRoot();
  const TG_QuarloClass own = TGClass_ClipList::StaticClass();
  const TG_QuarloClass item = TGClass_ClipItem::StaticClass();
  const TG_QuarloClass other = TGClass_ClipOther::StaticClass();
  struct Case {
    quint16 max;
    int count;
    TG_QuarloClass clipboard;
    TClipInsertOptions expected;
  };
  const Case cases[] = {
      {0, 0, own, {tclpo_CopyClass, tclpo_ReplaceItems, tclpo_AddItems, tclpo_AddNewElement}},
      {0, 2, item, {tclpo_CopyClass, tclpo_AddItems, tclpo_AddNewElement}},
      {0, 2, other, {tclpo_CopyClass, tclpo_AddNewElement}},
      {0, 2, nullptr, {tclpo_CopyClass, tclpo_AddNewElement}},
      // With a maximum, the whole collection is no longer offered for replacing.
      {3, 2, own, {tclpo_CopyClass, tclpo_AddNewElement}},
      {3, 2, item, {tclpo_CopyClass, tclpo_AddItems, tclpo_AddNewElement}},
      // Full: only copying.
      {3, 3, own, {tclpo_CopyClass}},
      {3, 3, item, {tclpo_CopyClass}},
      {3, 3, other, {tclpo_CopyClass}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << " count " << c.count);
    // The limit is set before the list is refilled, and each case starts from an empty list, so
    // the cases do not depend on one another.
    TGClass_ClipList::MaxCount = c.max;
    list->FreeAll();
    for (int i = 0; i < c.count; ++i) list->Add(QStringLiteral("i"), i);
    TTG_ClipboardInfo info;
    // A leftover value that the call has to clear: the list has no change message of its own and
    // must answer 0.
    info.ClassChangeMsg = 99;
    list->GetClipboardInfo(c.clipboard, info);
    EXPECT_EQ(info.ClipboardInfo.Bits(), c.expected.Bits());
    EXPECT_EQ(info.ClassChangeMsg, 0);
    // A maximum of 0 never counts as full. With a maximum of 3, two items leave room and three do
    // not. A full list gives neither a message nor an item name, as nothing can be added.
    const bool full = c.max != 0 && c.count >= c.max;
    EXPECT_EQ(info.ItemsChangeMsg, full ? 0 : 331);
    EXPECT_EQ(info.ItemClassName, full ? QString() : QStringLiteral("Clip item"));
  }
}

TEST_F(Clipboard, OffersOfAnItemInACollection) {
  auto list = TGClass_ClipList::CreateRoot();
  // This pointer is used in each case below. The loop may therefore only remove items from the end
  // and has to stop at one, so that first survives.
  TGClass_ClipItem* first = list->Add(QStringLiteral("Mergel"), 1);
  const TG_QuarloClass item = TGClass_ClipItem::StaticClass();
  const TClipInsertOptions base{tclpo_CopyClass, tclpo_PasteClass};
  struct Case {
    bool connected;
    quint16 min, max;
    int count;
    TClipInsertOptions extra;
  };
  // Nothing extra is offered without a tree view. With one, new elements need room below the
  // maximum (2 of 3, but not 2 of 2), and deleting needs more items than the minimum (2 with a
  // minimum of 1, but not 1).
  const Case cases[] = {
      {false, 0, 0, 2, {}},
      {true, 1, 0, 1, {tclpo_InsertNewElement, tclpo_AddNewElement}},
      {true, 1, 0, 2, {tclpo_InsertNewElement, tclpo_AddNewElement, tclpo_DeleteElement}},
      {true, 0, 2, 2, {tclpo_DeleteElement}},
      {true, 0, 3, 2, {tclpo_InsertNewElement, tclpo_AddNewElement, tclpo_DeleteElement}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.connected << " min " << c.min << " max " << c.max << " count "
                                    << c.count);
    ConnectToTree(list.get(), c.connected);
    TGClass_ClipList::MinCount = c.min;
    TGClass_ClipList::MaxCount = c.max;
    while (list->ItemCount() > 1) list->FreeI(list->Items().last());
    while (list->ItemCount() < c.count) list->Add(QStringLiteral("x"), 0);
    TTG_ClipboardInfo info;
    first->GetClipboardInfo(item, info);
    EXPECT_EQ(info.ClipboardInfo.Bits(), base.Bits() | c.extra.Bits());
    EXPECT_EQ(info.ClassChangeMsg, 306);
    // The collection's message is passed on only when the list is connected to a tree view.
    EXPECT_EQ(info.ItemsChangeMsg, c.connected ? 331 : 0);
    EXPECT_EQ(info.ItemClassName, QStringLiteral("Mergel"));

    // The basic description does not look at the owner's maximum.
    first->CheckBasicClipboardInfo(TGClass_ClipOther::StaticClass(), 12, info);
    // The clipboard holds another class here, so pasting is not offered. In the case with 2 of 2
    // items, insert and add are still expected, unlike in the full description above.
    TClipInsertOptions basic{tclpo_CopyClass};
    if (c.connected) {
      basic.Include(tclpo_InsertNewElement);
      basic.Include(tclpo_AddNewElement);
      if (c.count > c.min) basic.Include(tclpo_DeleteElement);
    }
    EXPECT_EQ(info.ClipboardInfo.Bits(), basic.Bits());
    EXPECT_EQ(info.ClassChangeMsg, 12);
    EXPECT_EQ(info.ItemsChangeMsg, 0);
  }
  // Takes the placeholder links away before the list is destroyed.
  ConnectToTree(list.get(), false);

  // A stand-alone object offers pasting its own class only.
  auto other = TGClass_ClipOther::CreateRoot();
  TTG_ClipboardInfo info;
  other->GetClipboardInfo(item, info);
  EXPECT_EQ(info.ClipboardInfo.Bits(), TClipInsertOptions{tclpo_CopyClass}.Bits());
}

TEST_F(Clipboard, CollectionDescriptionForOverrides) {
  auto list = TGClass_ClipList::CreateRoot();
  auto other = TGClass_ClipOther::CreateRoot();
  const TG_QuarloClass item = TGClass_ClipItem::StaticClass();
  TTG_ClipboardInfo info;
  // The caller supplies the clipboard class, item class, name and message, so the answer shows 44
  // and "Layer" instead of the list's own 331 and "Clip item".
  list->CheckCollectionClipboardInfo(TGClass_ClipList::StaticClass(), item, QStringLiteral("Layer"), 44, info);
  EXPECT_EQ(info.ClipboardInfo.Bits(),
            (TClipInsertOptions{tclpo_CopyClass, tclpo_ReplaceItems, tclpo_AddItems, tclpo_AddNewElement}.Bits()));
  EXPECT_EQ(info.ItemsChangeMsg, 44);
  EXPECT_EQ(info.ItemClassName, QStringLiteral("Layer"));
  // Not a collection of objects itself: no new element.
  other->CheckCollectionClipboardInfo(item, item, QString(), 0, info);
  EXPECT_EQ(info.ClipboardInfo.Bits(), (TClipInsertOptions{tclpo_CopyClass, tclpo_AddItems}.Bits()));
}

// ---------------------------------------------------------------------------------------
// Pasting

TEST_F(Clipboard, AddItemsAppendsCopiesAtTheEnd) {
  auto list = TGClass_ClipList::CreateRoot();
  list->Add(QStringLiteral("a"), 1);
  list->Add(QStringLiteral("b"), 2);
  list->Add(QStringLiteral("c"), 3);
  auto source = TGClass_ClipList::CreateRoot();
  source->Add(QStringLiteral("x"), 10)->SetIdent(5);
  source->Add(QStringLiteral("y"), 20);

  list->ExecutePasteFromClipboard(source.get(), tclpo_AddItems);
  ASSERT_EQ(list->ItemCount(), 5);
  EXPECT_EQ(list->Item(3)->GetPVString(1), QStringLiteral("x"));
  EXPECT_EQ(list->Item(4)->GetPVString(1), QStringLiteral("y"));
  // The list held three items, so the copies continue the numbering with 4 and 5.
  EXPECT_EQ(list->Item(3)->SortID, 4);
  EXPECT_EQ(list->Item(4)->SortID, 5);
  // The source item was numbered 5 and its copy starts at 0.
  EXPECT_EQ(list->Item(3)->Ident(), 0);
  EXPECT_EQ(list->Item(4)->GetChildObject(3)->GetPVReal(1), 10.0);
  EXPECT_EQ(list->Item(3)->ParentQuarlo, list.get());
  // The source keeps its items; copies were added, not the objects themselves.
  EXPECT_EQ(source->ItemCount(), 2);
  EXPECT_EQ(TGClass_ClipItem::Hooks.AfterAdd, 2);
  EXPECT_EQ(TGClass_ClipItem::Hooks.AfterUserAdd, 2);
  EXPECT_EQ(TGClass_ClipSub::Hooks.AfterUserAdd, 2);  // the new items' descendants too

  // One item on the clipboard.
  list->ExecutePasteFromClipboard(source->Item(1), tclpo_AddItems);
  ASSERT_EQ(list->ItemCount(), 6);
  EXPECT_EQ(list->Item(5)->GetPVInt32(2), 20);
  EXPECT_EQ(list->Item(5)->SortID, 6);

  // A collection pasted into itself gets each of its items once more.
  list->ExecutePasteFromClipboard(list.get(), tclpo_AddItems);
  // Six items become twelve. The items to copy have to be settled before appending, since a walk
  // that also met the new copies would not end.
  ASSERT_EQ(list->ItemCount(), 12);
  EXPECT_EQ(list->Item(11)->GetPVString(1), QStringLiteral("y"));

  // Refused by the collection: nothing is added.
  TGClass_ClipList::AllowDuplicate = false;
  list->ExecutePasteFromClipboard(source->Item(0), tclpo_AddItems);
  TGClass_ClipList::AllowDuplicate = true;
  // Two separate permissions: the first call was refused by the duplicate check alone. Now adding
  // itself is forbidden, which stops a whole list as well as a single item.
  TGClass_ClipList::AllowAdd = false;
  list->ExecutePasteFromClipboard(source.get(), tclpo_AddItems);
  list->ExecutePasteFromClipboard(source->Item(0), tclpo_AddItems);
  EXPECT_EQ(list->ItemCount(), 12);
}

TEST_F(Clipboard, PasteAndReplaceCopyTheClipboardObject) {
  auto list = TGClass_ClipList::CreateRoot();
  TGClass_ClipItem* target = list->Add(QStringLiteral("old"), 1);
  auto source = TGClass_ClipList::CreateRoot();
  TGClass_ClipItem* clip = source->Add(QStringLiteral("new"), 2);

  target->ExecutePasteFromClipboard(clip, tclpo_PasteClass);
  // The contents are taken over by the existing object. It stays in its list with its old sort
  // number, so pointers to target remain valid.
  EXPECT_EQ(target->GetPVString(1), QStringLiteral("new"));
  EXPECT_EQ(target->ParentQuarlo, list.get());
  EXPECT_EQ(target->SortID, 1);
  EXPECT_EQ(TGClass_ClipItem::Hooks.AfterUserAdd, 1);
  EXPECT_EQ(TGClass_ClipSub::Hooks.AfterUserAdd, 1);

  source->Add(QStringLiteral("more"), 3);
  list->ExecutePasteFromClipboard(source.get(), tclpo_ReplaceItems);
  // The old item is gone and the two from the source take its place; they are not appended to it.
  ASSERT_EQ(list->ItemCount(), 2);
  EXPECT_EQ(list->Item(1)->GetPVString(1), QStringLiteral("more"));
  // Still 1 from the paste above: replacing the items does not run the user-add hook on them.
  EXPECT_EQ(TGClass_ClipItem::Hooks.AfterUserAdd, 1);
}

TEST_F(Clipboard, OtherOptionsChangeNothing) {
  auto list = TGClass_ClipList::CreateRoot();
  list->Add(QStringLiteral("a"), 1);
  auto source = TGClass_ClipList::CreateRoot();
  source->Add(QStringLiteral("b"), 2);
  const QByteArray before = RecordOf(list.get());
  // These options have no paste behind them. Passing one by mistake must leave the collection as
  // it was, which the byte comparison shows for items and values alike.
  for (O option : {tclpo_CopyClass, tclpo_AddNewElement, tclpo_InsertNewElement, tclpo_DeleteElement,
                   tclpo_ExpandElement, tclpo_CollapseElement}) {
    list->ExecutePasteFromClipboard(source.get(), option);
    EXPECT_EQ(RecordOf(list.get()), before) << int(option);
  }
  // A null clipboard object is accepted and adds nothing, even with an option that would otherwise
  // add items.
  list->ExecutePasteFromClipboard(nullptr, tclpo_AddItems);
  EXPECT_EQ(RecordOf(list.get()), before);
  EXPECT_EQ(TGClass_ClipItem::Hooks.AfterUserAdd, 0);
}

}  // namespace
