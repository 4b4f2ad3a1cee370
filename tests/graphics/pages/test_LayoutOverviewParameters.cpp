// The layout overview's parameter tree: the type parameters of the graphic's current object.
#include "../../objecttypes/ObjectTypeServicesTestSupport.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/Quarlo.ObjectTypeSource.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/TG_QuarloTree.h"

namespace {

// The object the graphic shows: it names its type.
class TGClass_ShownObject : public TG_Quarlo, public IQuarloObjectTypeSource {
  QUARLO_CLASS(TGClass_ShownObject, TG_Quarlo)
 public:
  // Returns the plain field, so a test can switch between real definitions and none by assigning
  // it.
  TGClass_ObjectTypeDefinitions* ObjectTypeSourceDefinitions() override { return Definitions; }
  QString ObjectTypeSourceDescriptor() override { return QStringLiteral("T"); }
  TGClass_ObjectTypeDefinitions* Definitions = nullptr;

 protected:
  TGClass_ShownObject() = default;
};

// The least a graphic has to offer for these tests: it has no file name, ignores requests to
// remove layouts, and hands out whatever object a test puts in Current. Null stands for a graphic
// without a current object.
class TGClass_OverviewGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_OverviewGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return Current; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  TG_Quarlo* Current = nullptr;

 protected:
  TGClass_OverviewGraphic() = default;
};

class LayoutOverviewParameters : public ObjectTypeServices {
 protected:
  void SetUp() override {
    // The base class must run first, because Table(), Type() and Defs used below come from it.
    ObjectTypeServices::SetUp();
    RegisterGraphicPageClasses();
    RegisterQuarloClassTable({{TGClass_ShownObject::StaticClass(), QuarloNoForms, 60191},
                              {TGClass_OverviewGraphic::StaticClass(), QuarloNoForms, 60192}});
    Table(QStringLiteral("GEN"), 1, {"LOCID", "RECID", "NAME"}, kTabMain, QStringLiteral("General"));
    // Type T uses GEN as its head table, which later has to appear as the first root of the tree.
    Type(QStringLiteral("T"), {"GEN"}, QStringLiteral("Type T"));
    Defs->FindObjectTypeVars(QStringLiteral("T"))->AddVar(QStringLiteral("ALPHA"), 3, QStringLiteral("0"),
                                                          QStringLiteral("Alpha"));
    // ALPHA has value type 3 and BETA has 4. BETA is the counter-example that must stay out of the
    // calculated parameters.
    Defs->FindObjectTypeVars(QStringLiteral("T"))->AddVar(QStringLiteral("BETA"), 4, QStringLiteral("0"),
                                                          QStringLiteral("Beta"));
    graphic = TGClass_OverviewGraphic::CreateRoot();
    config = TGClass_GraphicLayoutOverviewConfig::CreateRoot();
    // Links the configuration to the graphic whose current object is to be asked for its type.
    // Current stays null here, so a test begins with nothing to show.
    config->ParentQuarlo = graphic.get();
    shown = TGClass_ShownObject::CreateRoot();
    // Only the raw pointer is handed over; the definitions remain owned by the fixture and have to
    // outlive their use through this object.
    shown->Definitions = Defs.get();
  }
  TQuarloPtr<TGClass_OverviewGraphic> graphic;
  TQuarloPtr<TGClass_GraphicLayoutOverviewConfig> config;
  TQuarloPtr<TGClass_ShownObject> shown;
};

TEST_F(LayoutOverviewParameters, TheHeadTablesAndTheCalculatedParametersOfValueType3) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  // Starts with some text so that the empty hint afterwards proves the call cleared it.
  QString hint = QStringLiteral("old");
  EXPECT_TRUE(config->BuildParameterTree(nullptr, 1, tree.get(), hint));
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_EQ(tree->Items()->Count(), 0) << "no current object: nothing offered";

  graphic->Current = shown.get();
  // The same tree can be used again, since the first call left it without nodes.
  EXPECT_TRUE(config->BuildParameterTree(nullptr, 1, tree.get(), hint));
  const QStringList roots = Children(*tree, nullptr);
  ASSERT_GE(roots.size(), 2);
  EXPECT_EQ(roots.first(), QStringLiteral("General   [GEN]"));
  // The calculated parameters form the last root, after the tables. Each root text is a
  // description, three blanks and the name in brackets.
  EXPECT_EQ(roots.last(), ResStr(3308) + QStringLiteral("   [CALCPARS]"));
  EXPECT_EQ(Children(*tree, tree->Items()->Node(tree->Items()->Count() - 1)),
            QStringList{QStringLiteral("Alpha   [%ALPHA]")});

  // An object that names no definitions offers nothing.
  shown->Definitions = nullptr;
  // A new tree is needed here because the first one still holds the nodes of the successful build.
  auto empty = TGClass_QuarloTree::CreateRoot();
  EXPECT_TRUE(config->BuildParameterTree(nullptr, 1, empty.get(), hint));
  EXPECT_EQ(empty->Items()->Count(), 0);
}

}  // namespace
