// Fill-pattern signs drawn in a document: the cell, lines and symbols that stay inside it,
// the sign-table text, the document's own sign library and its preview shapes, the session
// numbers, and the switch of every fill sign to the sign table of the settings.
#include <QScopeGuard>

#include "DocumentTestSupport.h"
#include "base/EXT_INIT.h"
#include "graphics/documents/TG_GraphicSigns.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"

using namespace doctest;

namespace {

class SignGraphic : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    InitSignRegistry();
    InitSymbolRegistry();
    // Symbol 1 of the library "TSYM": a circle at the box centre with half the box as radius.
    auto lib = TGClass_SymbolLib::CreateRoot();
    TGClass_BasicSymbol* s = lib->AddSymbol();
    s->SetSymbolNumber(1);
    TGClass_BasicDrawCommand* c = s->EmptyDrawCommands()->AddCommand(SymCircle);
    c->Points()->AddPoint(50, 50);
    c->Points()->AddPoint(50, 50);
    TGClass_BasicDrawCommand* r = s->FillDrawCommands()->AddCommand(SymRectangle);
    r->Points()->AddPoint(0, 0);
    r->Points()->AddPoint(100, 100);
    lib->CreateNumberIdxTab(false);
    SymbolRegistry()->RefreshSymbolLib(QStringLiteral("TSYM"), std::move(lib));
  }
  void TearDown() override {
    graphic.reset();
    FreeSymbolRegistry();
    FreeSignRegistry();
    DocumentTest::TearDown();
  }
  // The fill-pattern layers (Preview: the third one too) and the cell rectangle.
  void MakeSignGraphic(TGClass_Graphic* G, qint32 W, qint32 H, bool Preview = true) {
    rectLayer = quint8(G->LAYER_Define(0, QStringLiteral("fill pattern rectangle"), -1));
    symbLayer = quint8(G->LAYER_Define(0, QStringLiteral("fill pattern symbols"), -1));
    if (Preview) previewLayer = quint8(G->LAYER_Define(0, QStringLiteral("fill pattern preview"), -1));
    Element<TGClass_DrawRectangle>(G->GetGraphicObjects(), QLOT_DrawRectangle, 0, 0, W, H, rectLayer);
  }
  template <class T>
  T* Element(TG_Quarlo* AList, quint16 AKind, qint32 x, qint32 y, qint32 w, qint32 h, quint8 layer) {
    T* e = AddItemOf<T>(AList);
    e->SetBasicProperties(x, y, w, h, layer);
    e->GetBasic()->SetIdentKind(AKind);
    e->SetExtention();
    return e;
  }
  TGClass_DrawSymbol* Symbol(qint32 x, qint32 y, qint32 w, const QString& lib = QStringLiteral("TSYM")) {
    auto* s = Element<TGClass_DrawSymbol>(Tree(), QLOT_DrawSymbol, x, y, w, w, symbLayer);
    s->Symbol()->SymbolDefs()->SetSymbTab(lib);
    s->Symbol()->SymbolDefs()->SetIndex(1);
    return s;
  }
  quint8 rectLayer = 0, symbLayer = 0, previewLayer = 0;
};

TEST_F(SignGraphic, TheCellAndTheLinesInsideIt) {
  graphic->SetDescription(QStringLiteral("Sand"));
  MakeSignGraphic(graphic.get(), 105, 47);
  // Inside (corners included), one unit outside, and a line drawn right to left.
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 0, 0, 105, 47, symbLayer);
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 0, 0, 106, 0, symbLayer);
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 90, 20, -80, 0, symbLayer);
  // A line on another layer is no part of the pattern.
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 0, 0, 10, 10, rectLayer);
  QStringList ascii;
  TQuarloPtr<TGClass_BasicSign> sign = graphic->CreateSignFromGraphic(ascii);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->SignHWide(), 10);
  EXPECT_EQ(sign->SignVWide(), 4);
  EXPECT_EQ(sign->SignNumber(), 1);
  EXPECT_EQ(sign->SignName(), QStringLiteral("Signatur"));
  EXPECT_EQ(sign->SignType(), SgnWA);
  EXPECT_EQ(ascii, QStringList({QStringLiteral("Sand[10,4]"), QStringLiteral("Symbol1:"), QStringLiteral("Line=0,0,10,4"),
                                QStringLiteral("Line=1,2,9,2")}));
  EXPECT_EQ(sign->GetCommands(0, false)->CommandCount(), 2);
}

TEST_F(SignGraphic, SymbolsKeepOnlyWhatStaysInTheCell) {
  MakeSignGraphic(graphic.get(), 100, 100);
  // Circle centre 7, radius 3: touches the right border (7 + 3 = 10) and stays; the fill
  // rectangle of the box (4..10) stays too.
  Symbol(70, 50, 60);
  // One unit further right: centre 8, 8 + 3 > 10: the circle and the rectangle are dropped.
  Symbol(80, 50, 60);
  // A library that is not loaded: skipped, and not loaded on demand.
  Symbol(50, 50, 20, QStringLiteral("NOLIB"));
  QStringList ascii;
  TQuarloPtr<TGClass_BasicSign> sign = graphic->CreateSignFromGraphic(ascii);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(ascii.mid(2), QStringList({QStringLiteral("Circle=7,5,3"), QStringLiteral("FullRectangle=4,2,10,8")}));
  ASSERT_EQ(sign->GetCommands(0, false)->CommandCount(), 1);
  EXPECT_EQ(sign->GetCommands(0, true)->CommandCount(), 1);
  EXPECT_EQ(SymbolRegistry()->FindSymbolLib(QStringLiteral("NOLIB")), nullptr);
  // Without the cell: no sign.
  graphic->GetGraphicObjects()->AtFree(0);
  EXPECT_EQ(graphic->CreateSignFromGraphic(ascii), nullptr);
}

TEST_F(SignGraphic, TheSessionLibraryAndThePreviewShapes) {
  MakeSignGraphic(graphic.get(), 100, 50);
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 0, 0, 100, 0, symbLayer);
  auto* preview = Element<TGClass_DrawRectangle>(Tree(), QLOT_DrawRectangle, 200, 0, 100, 100, previewLayer);
  auto* elsewhere = Element<TGClass_DrawRectangle>(Tree(), QLOT_DrawRectangle, 400, 0, 100, 100, symbLayer);
  const QString before = elsewhere->SignOutLine()->Sign()->SignDefs()->SignTab();
  EXPECT_TRUE(graphic->IsSignGraphic());
  graphic->SIG_Change();
  const QString name = graphic->SessionSignLibName();
  EXPECT_EQ(name, SessionSignLibraryName(graphic->SessionID));
  EXPECT_TRUE(name.startsWith(QStringLiteral("$MS")));
  EXPECT_EQ(name.size(), 8);
  TGClass_SignLib* lib = SignRegistry()->FindSignLib(name);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->DisplayName(), name);
  ASSERT_EQ(lib->SignCount(), 1);
  EXPECT_EQ(lib->GetSignByNumber(1)->SignHWide(), 10);
  TGClass_MergedSign* defs = preview->SignOutLine()->Sign()->SignDefs();
  EXPECT_EQ(defs->SignTab(), name);
  EXPECT_EQ(defs->SignType(), FTQL_Vector);
  EXPECT_EQ(defs->MainSign1()->Index(), 1);
  EXPECT_EQ(elsewhere->SignOutLine()->Sign()->SignDefs()->SignTab(), before);
  // Again: the library is replaced, not added twice.
  const int count = SignRegistry()->LoadedSignLibCount();
  graphic->SIG_Change();
  EXPECT_EQ(SignRegistry()->LoadedSignLibCount(), count);
  // A second sign graphic has a library of its own.
  TQuarloPtr<TGClass_Graphic> second = TGClass_Graphic::CreateRoot();
  EXPECT_NE(second->SessionSignLibName(), name);
  // The library goes with its document.
  graphic.reset();
  EXPECT_EQ(SignRegistry()->FindSignLib(name), nullptr);
}

TEST_F(SignGraphic, EveryUndoSnapshotRebuildsThePreview) {
  MakeSignGraphic(graphic.get(), 100, 50);
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 0, 0, 100, 0, symbLayer);
  auto* preview = Element<TGClass_DrawRectangle>(Tree(), QLOT_DrawRectangle, 200, 0, 100, 100, previewLayer);
  const QString name = graphic->SessionSignLibName();
  // Without a step list the snapshot stores nothing, yet the preview is rebuilt.
  ASSERT_EQ(graphic->BackSteps, nullptr);
  EXPECT_FALSE(graphic->StoreToBackStream(QString(), 0, true));
  ASSERT_NE(SignRegistry()->FindSignLib(name), nullptr);
  EXPECT_EQ(preview->SignOutLine()->Sign()->SignDefs()->SignTab(), name);
  // With steps: a wider cell gives a wider sign at the next snapshot.
  graphic->PrepareBackFunction();
  auto* cell = QuarloDynCast<TGClass_DrawRectangle>(Tree()->Element(0));
  ASSERT_NE(cell, nullptr);
  cell->SetBasicProperties(0, 0, 200, 50, rectLayer);
  cell->SetExtention();
  graphic->StoreToBackStream(QString(), 0, true);
  EXPECT_EQ(SignRegistry()->FindSignLib(name)->GetSignByNumber(1)->SignHWide(), 20);
}

TEST_F(SignGraphic, WithoutThePreviewLayerNothingIsBuilt) {
  MakeSignGraphic(graphic.get(), 100, 50, /*Preview*/ false);
  Element<TGClass_DrawLine>(Tree(), QLOT_DrawLine, 0, 0, 100, 0, symbLayer);
  EXPECT_TRUE(graphic->IsSignGraphic());
  const int count = SignRegistry()->LoadedSignLibCount();
  graphic->SIG_Change();
  EXPECT_EQ(SignRegistry()->LoadedSignLibCount(), count);
  EXPECT_EQ(SignRegistry()->FindSignLib(graphic->SessionSignLibName()), nullptr);
  // A plain document is no sign graphic.
  EXPECT_FALSE(TGClass_Graphic::CreateRoot()->IsSignGraphic());
}

TEST_F(SignGraphic, AWrappedCounterSkipsNumbersStillInUse) {
  graphic.reset();
  GraphicSessionCounter() = 0;
  TQuarloPtr<TGClass_Graphic> one = TGClass_Graphic::CreateRoot();
  EXPECT_EQ(one->SessionID, 1);
  GraphicSessionCounter() = 65534;
  TQuarloPtr<TGClass_Graphic> last = TGClass_Graphic::CreateRoot();
  EXPECT_EQ(last->SessionID, 65535);
  TQuarloPtr<TGClass_Graphic> wrapped = TGClass_Graphic::CreateRoot();
  EXPECT_EQ(wrapped->SessionID, 2);
  // A number is free again when its document goes.
  one.reset();
  GraphicSessionCounter() = 0;
  TQuarloPtr<TGClass_Graphic> again = TGClass_Graphic::CreateRoot();
  EXPECT_EQ(again->SessionID, 1);
}

// The first calculation of a loaded graphic loads the sign libraries its fills name, members
// of groups included, so that they draw with their pattern; a library that cannot be read
// stops nothing.
TEST_F(SignGraphic, TheFirstCalculationLoadsTheSignLibrariesTheFillsUse) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), folder.filePath(QStringLiteral("TSGN.SGN"))));
  const QString path = folder.path() + u'/';
  SetSystemLibraryFolderHook([path] { return path; });
  const auto unhook = qScopeGuard([] { SetSystemLibraryFolderHook(nullptr); });
  auto* group = Element<TGClass_GraphicGroup>(Tree(), QLOT_GraphicGroup, 0, 0, 10, 10, 1);
  auto* member = Element<TGClass_DrawRectangle>(group->GetGroupObjects(), QLOT_DrawRectangle, 0, 0, 10, 10, 1);
  member->SignOutLine()->Sign()->SignDefs()->SetSignTab(QStringLiteral("TSGN"));
  auto* missing = Element<TGClass_DrawRectangle>(Tree(), QLOT_DrawRectangle, 0, 0, 10, 10, 1);
  missing->SignOutLine()->Sign()->SignDefs()->SetSignTab(QStringLiteral("MISSING"));
  ASSERT_EQ(SignRegistry()->FindSignLib(QStringLiteral("TSGN")), nullptr);
  EXPECT_NO_THROW(graphic->CALC_Initialization());
  EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("TSGN")), nullptr) << "the member's library was not loaded";
}

TEST_F(SignGraphic, ChangeQUARDEFSignSwitchesEveryFillSign) {
  auto* top = Element<TGClass_DrawRectangle>(Tree(), QLOT_DrawRectangle, 0, 0, 10, 10, 1);
  auto* group = Element<TGClass_GraphicGroup>(Tree(), QLOT_GraphicGroup, 0, 0, 10, 10, 1);
  auto* member = Element<TGClass_DrawRectangle>(group->GetGroupObjects(), QLOT_DrawRectangle, 0, 0, 10, 10, 1);
  top->SignOutLine()->Sign()->SignDefs()->SetSignTab(QStringLiteral("OTHER"));
  member->SignOutLine()->Sign()->SignDefs()->SetSignTab(QStringLiteral("OTHER"));
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  // Nothing chosen: nothing changes.
  RegWriteString(key, QStringLiteral("UserPalOpt"), QStringLiteral("ChangeQUARDEF"), QString());
  graphic->IsBadGraph = false;
  graphic->ChangeQUARDEFSign();
  EXPECT_FALSE(graphic->IsBadGraph);
  // A library that cannot be loaded: 1614, the elements unchanged.
  RegWriteString(key, QStringLiteral("UserPalOpt"), QStringLiteral("ChangeQUARDEF"), QStringLiteral("MISSING"));
  try {
    graphic->ChangeQUARDEFSign();
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    const QString text = e.Message() + e.Errors().join(u'|');
    EXPECT_TRUE(text.contains(QStringLiteral("could not be loaded")) && text.contains(QStringLiteral("MISSING")))
        << text.toStdString();
  }
  EXPECT_EQ(top->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("OTHER"));
  // The project's own table: every fill sign, group members included.
  RegWriteString(key, QStringLiteral("UserPalOpt"), QStringLiteral("ChangeQUARDEF"), QStringLiteral("QUARDEF"));
  graphic->ChangeQUARDEFSign();
  EXPECT_EQ(top->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("QUARDEF"));
  EXPECT_EQ(member->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("QUARDEF"));
  EXPECT_TRUE(graphic->IsBadGraph);
  RegWriteString(key, QStringLiteral("UserPalOpt"), QStringLiteral("ChangeQUARDEF"), QString());
}

}  // namespace
