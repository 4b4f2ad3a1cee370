// Entries of parameter trees and the display units of numeric fields.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {
// Every test runs in English because expectations such as "Database unit" are language-dependent.
// Classes are registered first so that the look-ups by class number can find them.
class TreeNodeDataAndViews : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};

// A record with three columns that the views copy to and from, through the record
// interface; only text and integer access is used, everything else does nothing.
class TColumnsRecord : public TG_Quarlo, public IQuarloRecord {
  QUARLO_CLASS(TColumnsRecord, TG_Quarlo)
 public:
  // Indexed directly by the column number without a range check, so callers must stay within 0 to
  // 2. The views use column 0 for the unit symbol, 1 for the decimals and 2 for the default value.
  QString Texts[3];

  void SetValue(int c, const QString& v) override { Texts[c] = v; }
  // Integers are kept as decimal text, so a test can read or preset an integer column through
  // Texts: 2 is stored as "2", and a preset "5" comes back as 5. Text that is no number reads as
  // 0.
  void SetValueInt(int c, qint32 v) override { Texts[c] = QString::number(v); }
  QString GetValue(int c) const override { return Texts[c]; }
  qint32 GetValueInt(int c) const override { return Texts[c].toInt(); }

  void AddRecordValue(int, const QString&) override {}
  void AddRecordValueInt(int, qint32) override {}
  void AddRecordValueDateTime(int, TDateTime) override {}
  void AddRecordValueDate(int, TDateTime) override {}
  void AddRecordValueReal(int, double) override {}
  void SetValueReal(int, double, int) override {}
  void SetValueReal(int, double) override {}
  void SetValueTimeStamp(int, TDateTime) override {}
  void SetValueTimeStamp(int, int, TDateTime) override {}
  void SetValueDate(int, TDateTime) override {}
  // The comma expression clears ok first and then returns 0, which marks the value as unusable.
  double GetValueReal(int, bool& ok) const override { return ok = false, 0; }
  double GetValueReal(int) const override { return 0; }
  double GetValueReal(const QString&) const override { return 0; }
  TDateTime GetValueTimeStamp(int) const override { return 0; }
  TDateTime GetValueTimeStamp(int, int) const override { return 0; }
  TDateTime GetValueDate(int) const override { return 0; }
  bool GetValueEmpty(int c) const override { return Texts[c].isEmpty(); }
  bool GetValueEmpty(const QString&) const override { return true; }
  qint32 GetRecordIndex_Intf() const override { return -1; }
  int FindFieldIndex(const QString&) const override { return -1; }
  bool CompareRecordValues_Intf(const IQuarloRecord*, int, int) const override { return false; }

 protected:
  // Protected, so a test obtains its record through CreateRoot instead of declaring one on the
  // stack.
  TColumnsRecord() = default;
};

// Collects the texts of the root's direct children in sibling order; deeper levels are not
// visited. A tree without a root, or a root without children, gives an empty list. Because the
// "Parameters" node is the root here, the entries added below it are what gets listed.
QStringList NodeTexts(TGClass_QuarloTree& tree) {
  QStringList texts;
  for (TGClass_QuarloTreeNode* n = tree.RootNode() ? tree.RootNode()->GetFirstChild() : nullptr; n;
       n = n->GetNextSibling())
    texts << n->Text();
  return texts;
}
}  // namespace

TEST_F(TreeNodeDataAndViews, ClassesCarryTheirTableIdentifiers) {
  // Pairs each class with the number it must be registered under. A changed number breaks the
  // look-up from number to class, so the values are spelled out here instead of being read from
  // the classes.
  const std::pair<TG_QuarloClass, quint16> classes[] = {
      {TGClass_GUnitSystem::StaticClass(), 1141},       {TGClass_TreeNodeData::StaticClass(), 1142},
      {TGClass_TreeNodeDatas::StaticClass(), 1143},     {TGClass_GUnitSystem_Unit::StaticClass(), 1144},
      {TGClass_GUnitSystem_Units::StaticClass(), 1145}, {TGClass_GUnitSystem_UnitsGroup::StaticClass(), 1146},
      {TGClass_GUnitSystem_UnitsGroups::StaticClass(), 1147}, {TGClass_ParameterView::StaticClass(), 1276},
      {TGClass_ParameterViews::StaticClass(), 1277}};
  for (const auto& [cls, id] : classes) {
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(id), cls) << cls->Name;
    // Finding the class is not enough: an object must also be constructible from the number alone.
    EXPECT_TRUE(CreateQuarloClassByGUID(id)) << cls->Name;
  }
}

TEST_F(TreeNodeDataAndViews, EntriesSortByNameAndDescriptorAndFillTheTree) {
  auto list = TGClass_TreeNodeDatas::CreateRoot();
  // Only the address of this variable matters; it stands for a field definition and is compared by
  // identity further down.
  int fieldDef = 0;
  list->AddFieldItem(QStringLiteral("Depth"), QStringLiteral("Z"), QStringLiteral("m"), 3, &fieldDef);
  list->AddFieldItem(QStringLiteral("DepthA"), QString(), QString(), 4, nullptr);
  TStringList lines;
  // The text in the outer brackets becomes the descriptor and the text before it the name.
  // Parentheses stay in the name, a line without brackets gets an empty descriptor, and an inner
  // bracket pair survives: "[X [Y]]" gives "X [Y]".
  lines.Add(QStringLiteral("Chloride (dissolved) [CL]"));
  lines.Add(QStringLiteral("Plain line"));
  lines.Add(QStringLiteral("Tab\tname [X [Y]]"));
  list->AddNameDescList(lines, 9);
  // The parsed lines follow the two field items, so they start at index 2.
  EXPECT_EQ(list->Item(2)->Name(), QStringLiteral("Chloride (dissolved)"));
  EXPECT_EQ(list->Item(2)->Descriptor(), QStringLiteral("CL"));
  EXPECT_EQ(list->Item(3)->Name(), QStringLiteral("Plain line"));
  EXPECT_EQ(list->Item(3)->Descriptor(), QString());
  EXPECT_EQ(list->Item(4)->Name(), QStringLiteral("Tab\tname"));
  EXPECT_EQ(list->Item(4)->Descriptor(), QStringLiteral("X [Y]"));
  EXPECT_EQ(list->Item(3)->ImageIndex(), 9);

  // The descriptor takes part in the order. By name alone "Depth" would precede "DepthA", but with
  // its descriptor "Z" it comes after, as the list below shows.
  list->SortUp(false);
  auto tree = TGClass_QuarloTree::CreateRoot();
  TGClass_QuarloTreeNode* parent = tree->AddNameNode(nullptr, QStringLiteral("Parameters"), 0, nullptr);
  list->AddToTree(tree.get(), parent);
  // A node's text is the name, three blanks and the descriptor in brackets; an empty descriptor
  // leaves the bare name.
  EXPECT_EQ(NodeTexts(*tree), QStringList({QStringLiteral("Chloride (dissolved)   [CL]"), QStringLiteral("DepthA"),
                                           QStringLiteral("Depth   [Z]"), QStringLiteral("Plain line"),
                                           QStringLiteral("Tab\tname   [X [Y]]")}));

  list.reset();  // the nodes keep their own copies
  // Third child in the sorted order, the "Depth" entry.
  TGClass_QuarloTreeNode* depth = tree->RootNode()->GetFirstChild()->GetNextSibling()->GetNextSibling();
  // The field definition travels as the node's own data pointer, while the remaining properties
  // are read from the copy in ExtData.
  EXPECT_EQ(depth->Data(), &fieldDef);
  EXPECT_EQ(depth->NodeImage(), 3);
  auto* copy = static_cast<TGClass_TreeNodeData*>(depth->ExtData());
  // The cast above is unchecked, so the class is verified before any property of the copy is read;
  // ASSERT leaves the test if it does not match.
  ASSERT_TRUE(copy && copy->InheritsFrom(TGClass_TreeNodeData::StaticClass()));
  EXPECT_EQ(copy->MesUnit(), QStringLiteral("m"));
  EXPECT_EQ(copy->Descriptor(), QStringLiteral("Z"));
  EXPECT_EQ(copy->FieldDef(), nullptr) << "the copy carries no field definition";
}

TEST_F(TreeNodeDataAndViews, ViewDecimalsReadAndWriteTheFormat) {
  // Decimals are the number after a single dot. Without a dot, with a non-number behind it or with
  // a second dot the result is 4, while "8.0" gives a real 0 and not that default.
  const struct {
    const char* format;
    int decimals;
  } cases[] = {{"20.3", 3}, {"20", 4}, {"", 4}, {"20.x", 4}, {"8.0", 0}, {"1.2.3", 4}};
  auto view = TGClass_ParameterView::CreateRoot();
  for (const auto& c : cases) {
    view->SetFormat(QString::fromUtf8(c.format));
    EXPECT_EQ(view->ViewDecimals(), c.decimals) << c.format;
  }
  // The view still holds "1.2.3" from the last case. Writing 0 decimals replaces the whole text by
  // "20.0" and does not patch the old one.
  view->SetViewDecimals(0);
  EXPECT_EQ(view->Format(), QStringLiteral("20.0"));
}

TEST_F(TreeNodeDataAndViews, UnitSystemsMoveBetweenViewsAndStayInOneList) {
  auto views = TGClass_ParameterViews::CreateRoot();
  TGClass_ParameterView* feet = views->AddView(QStringLiteral("ft"));
  TGClass_ParameterView* inches = views->AddView(QStringLiteral("in"));
  const QString imperial = QStringLiteral("{A1}");
  EXPECT_TRUE(views->IsUnitSystemAvailable(imperial));
  views->SetUnitSystem(QStringLiteral("ft"), imperial);
  EXPECT_EQ(views->GetByUnitSystemGUID(imperial), feet);
  EXPECT_FALSE(views->IsUnitSystemAvailable(imperial));
  EXPECT_EQ(views->GetByUnitSystemGUID(QStringLiteral("{a1}")), nullptr) << "GUIDs compare with case";

  // A GUID belongs to one view at a time. Assigning it to "in" takes it away from "ft"; were it
  // left in both lists, the look-up by GUID would be ambiguous.
  views->SetUnitSystem(QStringLiteral("in"), imperial);
  EXPECT_EQ(feet->UnitSystems()->Count(), 0);
  EXPECT_EQ(inches->UnitSystems()->Count(), 1);
  EXPECT_EQ(views->GetUnitSymbolByUnitSystemGUID(imperial), QStringLiteral("in"));

  // The database unit is addressed by its resource text and was not added with AddView. Assigning
  // to it still removes the GUID from the view that held it.
  views->SetUnitSystem(ResStr(QX_DatabaseUnit), imperial);
  EXPECT_EQ(inches->UnitSystems()->Count(), 0);
  EXPECT_EQ(views->GetUnitSymbolByUnitSystemGUID(imperial), QStringLiteral("Database unit"));

  // Two different GUIDs in two views show that the deletion removes just the one named.
  views->SetUnitSystem(QStringLiteral("ft"), QStringLiteral("{B2}"));
  views->SetUnitSystem(QStringLiteral("in"), QStringLiteral("{C3}"));
  views->DeleteUnitSystem(QStringLiteral("{B2}"));
  EXPECT_EQ(feet->UnitSystems()->Count(), 0);
  EXPECT_EQ(inches->UnitSystems()->Count(), 1);

  TStringList symbols;
  // An entry present beforehand shows that GetSymbolList appends and does not clear. The database
  // unit then comes ahead of the added views.
  symbols.Add(QStringLiteral("kept"));
  views->GetSymbolList(symbols);
  EXPECT_EQ(symbols.ToStringList(), QStringList({QStringLiteral("kept"), QStringLiteral("Database unit"),
                                                 QStringLiteral("ft"), QStringLiteral("in")}));
}

TEST_F(TreeNodeDataAndViews, ConvertibilityGoesThroughTheSharedUnitSystem) {
  auto views = TGClass_ParameterViews::CreateRoot();
  // Checked before a shared unit system is set: with no views there is nothing to convert to, so
  // the answer is true.
  EXPECT_TRUE(views->IsConvertable(QStringLiteral("m"))) << "no views";
  SetGlobalUnitSystem(MakeTestUnitSystem());
  views->AddView(QStringLiteral("ft"));
  views->AddView(QStringLiteral("km"));
  EXPECT_TRUE(views->IsConvertable(QStringLiteral("m")));
  // Seconds are no length, so they convert to neither "ft" nor "km".
  EXPECT_FALSE(views->IsConvertable(QStringLiteral("s")));
  // A single view that cannot be converted to makes the whole answer false, even though "ft" and
  // "km" still work.
  views->AddView(QStringLiteral("parsec"));
  EXPECT_FALSE(views->IsConvertable(QStringLiteral("m")));
}

TEST_F(TreeNodeDataAndViews, ViewsValidateRecordAndNameThemselves) {
  auto views = TGClass_ParameterViews::CreateRoot();
  // Starts with an empty symbol, which is invalid and makes the view's user-visible name fall back
  // to a resource text. Once the symbol is set, the symbol itself is the name.
  TGClass_ParameterView* view = views->AddView(QString());
  TTG_ValidInfo info;
  EXPECT_FALSE(view->ClassIsValid(view, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(QX_UnitSymbolEmpty));
  EXPECT_EQ(view->GetUserClassName(), ResStr(8369));
  view->SetUnitSymbol(QStringLiteral("ft"));
  // A fresh info object, so the error message of the first validation cannot leak into the second.
  TTG_ValidInfo ok;
  EXPECT_TRUE(view->ClassIsValid(view, ok)) << "no field definition above it";
  EXPECT_EQ(view->GetUserClassName(), QStringLiteral("ft"));
  EXPECT_EQ(views->GetUserClassName(), ResStr(8354));

  view->SetFormat(QStringLiteral("20.2"));
  view->SetDefaultValue(QStringLiteral("1.5"));
  auto record = TColumnsRecord::CreateRoot();
  view->CollectionItemToRecord(record.get());
  EXPECT_EQ(record->Texts[0], QStringLiteral("ft"));
  // The record carries the decimals and not the format: "20.2" goes out as "2", and the "5" set
  // below comes back as "20.5".
  EXPECT_EQ(record->Texts[1], QStringLiteral("2"));
  EXPECT_EQ(record->Texts[2], QStringLiteral("1.5"));
  record->Texts[0] = QStringLiteral("in");
  record->Texts[1] = QStringLiteral("5");
  view->CollectionItemFromRecord(record.get());
  EXPECT_EQ(view->UnitSymbol(), QStringLiteral("in"));
  EXPECT_EQ(view->Format(), QStringLiteral("20.5"));

  QStringList names;
  view->GetJSONExportPropertyNames(names);
  // The list comparison covers the order of the names as well as their presence.
  EXPECT_EQ(names, QStringList({QStringLiteral("UnitSymbol"), QStringLiteral("Format"),
                                QStringLiteral("DefaultValue"), QStringLiteral("UnitSystems")}));
}
