// Every child a class declares is there in a new object, is written in its stored form and
// is read back on the next load: what a user stored under a child never drops, and a form
// written before the child was declared still loads (and gets the child).
#include <gtest/gtest.h>

#include <string>

#include "FormFixtures.h"
#include "base/EXT_EXC.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "gis/layout/TG_SitePlanFrame.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

using namespace formfixtures;

namespace {

// The children whose class lies above the owner's library or that the owner made only
// on demand: class, child number, the child's class.
struct TDeclaredChild {
  const char* ClassName;
  quint8 Ident;
  const char* ChildClassName;
};

const TDeclaredChild kDeclaredChildren[] = {
    {"TGClass_DrawVarPicture", 4, "TGClass_EGIS_MapLayout"},
    {"TGClass_QLLink", 2, "TGClass_QLGetPortalPage"},
    {"TGClass_QLLink", 3, "TGClass_QLGoToPage"},
    {"TGClass_QLLink", 4, "TGClass_QLGoToURL"},
    {"TGClass_QLLink", 5, "TGClass_QLGetPortalReport"},
    {"TGClass_QLLink", 6, "TGClass_QLShowDocument"},
    {"TGClass_QLLink", 8, "TGClass_QLGetPortalData"},
    {"TGClass_QVC_TimeLine_Wizzard", 14, "TGClass_QXTimeLineSeries"},
    {"TGClass_GraphicQVConfig", 2, "TGClass_Picture"},
    {"TGClass_DRI_DBOption", 1, "TGClass_GQWhere"},
    {"TGClass_ObjectTypeDefinitionsHolder", 2, "TGClass_MeasurementDescription"},
    {"TGClass_Graphic", 8, "TGClass_Section"},
    {"TGClass_Graphic", 9, "TGClass_SitePlan"},
    {"TGClass_Graphic", 13, "TGClass_Sections"},
    {"TGClass_Graphic", 14, "TGClass_Siteplans"},
};

// The children a class makes in its own set-up beside its declared rows (which the sweep over
// every built class does not see): each is there in a new object and stays through its stored
// form.
const TDeclaredChild kSetUpChildren[] = {
    {"TGClass_Kelvor_FoundationType", 9, "TGClass_KelvorO_Foundations"},
    {"TGClass_HTTP_Endpoint_GetData", 1, "TGClass_UserRestrictions"},
    {"TGClass_QVC_TimeLines", 5, "TGClass_QVC_TimeLine_Wizzard"},
    {"TGClass_DictionaryTree", 1, "TGClass_DictionaryTreeNode"},
    {"TGClass_GQQuery", 11, "TGClass_EGIS_LayerConfig"},
};

std::string Describe(const TDeclaredChild& c) {
  return std::string(c.ClassName) + " child " + std::to_string(c.Ident);
}

}  // namespace

// One named child: present in a new object, in its stored form, read back, and made for a
// form that lacks it.
void CheckDeclaredChild(const TDeclaredChild& c) {
  SCOPED_TRACE(Describe(c));
  TG_QuarloClass cls = FindAttachedQuarloClass(QString::fromLatin1(c.ClassName));
  TG_QuarloClass childClass = FindAttachedQuarloClass(QString::fromLatin1(c.ChildClassName));
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(childClass, nullptr);
  TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
  TG_Quarlo* child = obj->GetChildObject(c.Ident);
  ASSERT_NE(child, nullptr) << "a new object has no such child";
  EXPECT_TRUE(child->InheritsFrom(childClass)) << child->ClassName().toStdString();

  // The stored form holds it: without it the form is shorter (the form of a version that
  // did not declare it).
  const QByteArray stored = BinaryForm(*obj);
  TQuarloPtr<TG_Quarlo> without = cls->CreateRoot();
  without->FreeObject(c.Ident);
  const QByteArray olderForm = BinaryForm(*without);
  EXPECT_LT(olderForm.size(), stored.size()) << "the stored form lacks it";

  // Read back into the class it stays, byte for byte.
  TQuarloPtr<TG_Quarlo> loaded = cls->CreateRoot();
  loaded->LoadQuarloClassFromBytes(stored);
  ASSERT_NE(loaded->GetChildObject(c.Ident), nullptr);
  EXPECT_TRUE(loaded->GetChildObject(c.Ident)->InheritsFrom(childClass));
  EXPECT_EQ(BinaryForm(*loaded).toHex().toStdString(), stored.toHex().toStdString());

  // A form without it (an older version's) loads and gets a new one.
  TQuarloPtr<TG_Quarlo> older = cls->CreateRoot();
  EXPECT_NO_THROW(older->LoadQuarloClassFromBytes(olderForm));
  ASSERT_NE(older->GetChildObject(c.Ident), nullptr);
  EXPECT_TRUE(older->GetChildObject(c.Ident)->InheritsFrom(childClass));
}

TEST(DeclaredChildren, ANewObjectStoresAndReadsBackEveryNamedChild) {
  RegisterEveryFolder();
  FixTheClock();
  const auto check = [](const TDeclaredChild& c) {
    try {
      CheckDeclaredChild(c);
    } catch (const std::exception& e) {
      ADD_FAILURE() << Describe(c) << ": " << e.what();
    }
  };
  for (const TDeclaredChild& c : kDeclaredChildren) check(c);
  for (const TDeclaredChild& c : kSetUpChildren) check(c);
}

// Every built class: each child row of the class and its ancestors is there in a new
// object, in its class, and after its stored form is loaded.
TEST(DeclaredChildren, EveryBuiltClassHasEveryDeclaredChildRow) {
  RegisterEveryFolder();
  FixTheClock();
  QStringList failures;
  int checked = 0;
  for (TG_QuarloClass cls : BuiltClasses()) {
    TQuarloPtr<TG_Quarlo> obj;
    TQuarloPtr<TG_Quarlo> loaded;
    try {
      obj = cls->CreateRoot();
      loaded = cls->CreateRoot();
      loaded->LoadQuarloClassFromBytes(BinaryForm(*obj));
    } catch (const EQuarloError& e) {
      failures << cls->ClassName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
      continue;
    }
    for (TG_QuarloClass c = cls; c; c = c->Parent) {
      for (const TQuarloPropertyDecl& row : QuarloDeclaredRows(c)) {
        if (row.Role != TQuarloPropertyDecl::Child) continue;
        ++checked;
        const QString where = cls->ClassName() + QStringLiteral(" child ") + QString::number(row.Ident);
        TG_Quarlo* child = obj->GetChildObject(row.Ident);
        if (!child) {
          failures << where + QStringLiteral(": missing in a new object");
          continue;
        }
        if (!child->InheritsFrom(row.QuarloClass()))
          failures << where + QStringLiteral(": of class ") + child->ClassName();
        if (!loaded->GetChildObject(row.Ident)) failures << where + QStringLiteral(": missing after a load");
      }
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// A variable picture with an embedded map's layout (a frame, a north arrow turned by 90
// degrees, a legend drawn) keeps it through saving and reopening.
TEST(DeclaredChildren, AVariablePictureKeepsItsMapLayoutThroughSaveAndLoad) {
  RegisterEveryFolder();
  FixTheClock();
  TQuarloPtr<TGClass_DrawVarPicture> picture = TGClass_DrawVarPicture::CreateRoot();
  picture->MapPicture_SetMapSource(QStringLiteral("Map"), true);
  picture->EGIS_AddSingleFrame();
  auto* layout = QuarloDynCast<TGClass_EGIS_MapLayout>(picture->GetEGISMapLayout());
  ASSERT_NE(layout, nullptr);
  layout->NorthArrow()->SetDrawNorthArrow(true);
  layout->SetNorthArrow_Angle(90);
  layout->Legend()->SetDrawLegend(true);
  ASSERT_EQ(layout->Frames()->ItemCount(), 1);

  const QByteArray stored = BinaryForm(*picture);
  TQuarloPtr<TGClass_DrawVarPicture> reopened = TGClass_DrawVarPicture::CreateRoot();
  reopened->LoadQuarloClassFromBytes(stored);
  auto* again = QuarloDynCast<TGClass_EGIS_MapLayout>(reopened->GetEGISMapLayout());
  ASSERT_NE(again, nullptr) << "the map layout was dropped";
  EXPECT_EQ(again->Frames()->ItemCount(), 1);
  EXPECT_TRUE(again->NorthArrow()->DrawNorthArrow());
  EXPECT_EQ(again->NorthArrow_Angle(), 90);
  EXPECT_TRUE(again->Legend()->DrawLegend());
  EXPECT_TRUE(again->Extent_UseUserCenter());
  EXPECT_EQ(again->SortID, 0);
  EXPECT_EQ(BinaryForm(*reopened).toHex().toStdString(), stored.toHex().toStdString());
}

// Forms written before these children were declared (tests/fixtures/forms-older: each the
// filled object of its class then) still load; each gets its declared children, and what it
// writes then reads back to the same bytes.
TEST(DeclaredChildren, FormsOfTheVersionBeforeStillLoad) {
  RegisterEveryFolder();
  FixTheClock();
  const QString folder = FormsRoot() + QStringLiteral("/../forms-older/");
  for (const TDeclaredChild& c : kDeclaredChildren) {
    SCOPED_TRACE(Describe(c));
    TG_QuarloClass cls = FindAttachedQuarloClass(QString::fromLatin1(c.ClassName));
    ASSERT_NE(cls, nullptr);
    const QByteArray older = ReadFile(folder + QString::fromLatin1(c.ClassName) + QStringLiteral(".bin"));
    ASSERT_FALSE(older.isEmpty());
    TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
    ASSERT_NO_THROW(obj->LoadQuarloClassFromBytes(older));
    EXPECT_NE(obj->GetChildObject(c.Ident), nullptr);
    const QByteArray now = BinaryForm(*obj);
    EXPECT_GT(now.size(), older.size());
    TQuarloPtr<TG_Quarlo> again = cls->CreateRoot();
    again->LoadQuarloClassFromBytes(now);
    EXPECT_EQ(BinaryForm(*again).toHex().toStdString(), now.toHex().toStdString());
  }
}
