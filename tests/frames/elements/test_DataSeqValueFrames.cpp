// How a serie of a data-sequence element writes its values (table column or labels beside its
// symbols), its peak values, symbol size and link or band; the grid and title of the element;
// and the bands of a curve fit: found through the registry, filled from stored forms without
// writing, and each edit stored in its property with its change code.
#include <gtest/gtest.h>

#include <functional>

#include "ElementFrameTestSupport.h"
#include "../../objects/ObjectFixture.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_CurveVisualResultFrame.h"
#include "frames/elements/FRM_DataSeqSeriesFrames.h"
#include "frames/elements/FRM_DataSeqValueFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LineFrames.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "objectmodel/TG_QuarloTree.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Millimetres as the user types them in the current number format ("2.5" or "2,5").
QString Mm(const char* Text) {
  QString s = QString::fromLatin1(Text);
  s.replace(u'.', QChar(FormatSettings().DecimalSeparator));
  return s;
}

// A data-sequence element whose first data object the test gives (none unless set).
class TGClass_DataSeqObjectTestElement : public TGClass_DrawDataSequence {
  QUARLO_CLASS(TGClass_DataSeqObjectTestElement, TGClass_DrawDataSequence)
 public:
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object : nullptr; }
  TG_Quarlo* Object = nullptr;

 protected:
  TGClass_DataSeqObjectTestElement() = default;
};

class DataSeqValueFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    RegisterQuarloClassTable({{TGClass_DataSeqObjectTestElement::StaticClass(), QuarloNoForms, 60722}});
    element = TGClass_DataSeqObjectTestElement::CreateRoot();
  }
  TGClass_DataSeqSerie* Serie() { return element->SOParams()->Serien()->Serie(0); }
  TGClass_DataSeqGraphic* Graphic() { return Serie()->Graphic(); }
  TGClass_DataSeqTable* Table() { return Graphic()->Tabelle(); }
  TGClass_DataSeqLayout* Layout() { return element->SOParams()->Layout(); }

  // The frame the registry finds for Object after its stored form is loaded: filling it writes
  // and posts nothing; its picture is saved.
  template <class TFrame>
  std::unique_ptr<TFrame> FilledFromStoredForm(TG_Quarlo* Object, const char* FrameName, const char* FormClass) {
    LoadFormFixture(*Object, QString::fromLatin1(FormClass));
    const QByteArray before = Object->SaveQuarloClassToBytes();
    auto frame = MakeRegisteredFrame<TFrame>(Object, nullptr, FrameName, Host);
    EXPECT_EQ(Object->SaveQuarloClassToBytes(), before) << FrameName;
    EXPECT_TRUE(Host.Codes().isEmpty()) << FrameName;
    if (frame) {
      EXPECT_FALSE(SaveTestPicture(*frame, QString::fromLatin1(FrameName)).isEmpty());
    }
    return frame;
  }

  // The curve frame of the serie with its colour legend on, of the kind Type.
  std::unique_ptr<TGFRM_DataSeqCurve> CurveFrameWithLegend(TColorLegendType Type) {
    TGClass_DataSeqCurve* c = Graphic()->Curve();
    c->CurveLegend()->SetUseLegend(true);
    c->CurveLegend()->SetColorLegendType(Type);
    return MakeRegisteredFrame<TGFRM_DataSeqCurve>(c, nullptr, "TGFRM_DataSeqCurve", Host);
  }

  TQuarloPtr<TGClass_DataSeqObjectTestElement> element;
  TFrameHost Host;
};

// One user action of a round trip, the property it must change, the value read back and the
// change code posted.
template <class TFrame>
struct TEditRow {
  const char* What;
  std::function<void(TFrame&)> Act;
  std::function<double()> Read;
  double Stored;
  qint64 Code;
};

template <class TFrame>
void RunEditRows(TFrame& Frame, TFrameHost& Host, const std::vector<TEditRow<TFrame>>& Rows) {
  for (const TEditRow<TFrame>& r : Rows) {
    SCOPED_TRACE(r.What);
    Host.Clear();
    r.Act(Frame);
    EXPECT_DOUBLE_EQ(r.Read(), r.Stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code});
  }
}

}  // namespace

// The table node names the frame of its drawing: values beside symbols (symbols, curve with
// symbols) get the single-values frame, a table column the table frame.
TEST_F(DataSeqValueFrames, TableNodeFindsItsFrameByTheDrawingType) {
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  const std::pair<TDataSeqDrawType, TQ3PropertyFrameClass> rows[] = {
      {dsqdt_table, FrameClassOf<TGFRM_DataSeqTable>()},
      {dsqdt_symbols, FrameClassOf<TGFRM_DataSeqSingleValues>()},
      {dsqdt_CurveSymbols, FrameClassOf<TGFRM_DataSeqSingleValues>()},
      {dsqdt_Curve, FrameClassOf<TGFRM_DataSeqTable>()},
  };
  for (const auto& [type, frame] : rows) {
    Graphic()->SetDrawType(type);
    EXPECT_EQ(classes.FindClass(Table(), nullptr), frame) << int(type);
  }
  for (const char* name : {"TGFRM_DataSeqTable", "TGFRM_DataSeqSingleValues", "TGFRM_DataSeqPeakValues",
                           "TGFRM_DataSeqSymbol", "TGFRM_DataSeqLink", "TGFRM_DataSeqGrid", "TGFRM_DataSeqCaption",
                           "TGFRM_CurveVisualResult"})
    EXPECT_NE(ElementFrameClassByName(QString::fromLatin1(name)), nullptr) << name;
}

// Table column: filled from the stored form; the sub-frames edit the font and the intermediate
// line of the same node; every edit stored with its code.
TEST_F(DataSeqValueFrames, TableRoundTrip) {
  Graphic()->SetDrawType(dsqdt_table);
  auto frame = FilledFromStoredForm<TGFRM_DataSeqTable>(Table(), "TGFRM_DataSeqTable", "TGClass_DataSeqTable");
  ASSERT_TRUE(frame);
  TGClass_DataSeqTable* t = Table();
  EXPECT_EQ(frame->CBDrawValues->isChecked(), t->DrawValues());
  EXPECT_EQ(frame->EdKomma->IntValue(), qMin<int>(t->Decimals(), 5));
  EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), t->Schriftart());
  EXPECT_EQ(frame->ZWLineFrame->GetPropertyClassObject(), t->Zwischenlinie());
  EXPECT_EQ(frame->FontFrame->objectName(), QStringLiteral("SubFrameFont"));
  EXPECT_EQ(frame->ZWLineFrame->objectName(), QStringLiteral("SubFrameLine"));
  EXPECT_GT(frame->ZWLineFrame->y(), frame->FontFrame->BottomEnd()) << "the line below the font";
  using F = TGFRM_DataSeqTable;
  t->SetDrawValues(false);
  t->SetUseNullValues(false);
  t->SetInterpretValues(false);
  t->SetUseDecimals(false);
  frame->SetupEdits();
  RunEditRows<F>(*frame, Host,
                 {{"values", [](F& f) { f.CBDrawValues->click(); }, [t] { return t->DrawValues(); }, 1, 202},
                  {"zero values", [](F& f) { f.CBUseNullValues->click(); }, [t] { return t->UseNullValues(); }, 1, 202},
                  {"negative", [](F& f) { f.CBInterpretValues->click(); }, [t] { return t->InterpretValues(); }, 1, 202},
                  {"decimals on", [](F& f) { f.CBUseDecimals->click(); }, [t] { return t->UseDecimals(); }, 1, 202},
                  {"decimals 4", [](F& f) { Type(f.EdKomma, QStringLiteral("4")); }, [t] { return t->Decimals(); }, 4, 202},
                  // The decimals box reads the typed digit, not held to 0..5.
                  {"decimals 7", [](F& f) { Type(f.EdKomma, QStringLiteral("7")); }, [t] { return t->Decimals(); }, 7, 202},
                  {"no number", [](F& f) { Type(f.EdKomma, QStringLiteral("x")); }, [t] { return t->Decimals(); }, 0, 202},
                  {"top", [](F& f) { f.RBTop->click(); }, [t] { return t->VerticalTextAlign(); }, 1, 201},
                  {"bottom", [](F& f) { f.RBBottom->click(); }, [t] { return t->VerticalTextAlign(); }, 2, 201},
                  {"centre", [](F& f) { f.RBCenter->click(); }, [t] { return t->VerticalTextAlign(); }, 0, 201}});
}

// A stored alignment other than top (1) and bottom (2) shows "centre".
TEST_F(DataSeqValueFrames, TableAlignmentShown) {
  Graphic()->SetDrawType(dsqdt_table);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqTable>(Table(), nullptr, "TGFRM_DataSeqTable", Host);
  ASSERT_TRUE(frame);
  const std::pair<int, TQuarloRadioButton*> rows[] = {
      {0, frame->RBCenter}, {1, frame->RBTop}, {2, frame->RBBottom}, {3, frame->RBCenter}, {255, frame->RBCenter}};
  for (const auto& [stored, button] : rows) {
    Table()->SetVerticalTextAlign(quint8(stored));
    frame->SetupEdits();
    EXPECT_TRUE(button->isChecked()) << stored;
    EXPECT_EQ(Table()->VerticalTextAlign(), stored) << "shown, not rewritten";
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// "Decimal points" off disables the decimals box and keeps the stored number (both frames of
// the table node).
TEST_F(DataSeqValueFrames, DecimalsOffKeepsTheDecimals) {
  Table()->SetUseDecimals(true);
  Table()->SetDecimals(3);
  for (TDataSeqDrawType type : {dsqdt_table, dsqdt_symbols}) {
    SCOPED_TRACE(int(type));
    Graphic()->SetDrawType(type);
    Table()->SetUseDecimals(true);
    TQuarloFrameClasses classes;
    RegisterElementFrames(classes);
    std::unique_ptr<TQ3PropertyFrame> frame(classes.FindClass(Table(), nullptr)->Create(nullptr));
    frame->SetPropertyClassObject(Table(), &Host.Handler);
    frame->SetupEdits();
    auto* box = frame->findChild<TQuarloSpinEdit*>(QStringLiteral("EdKomma"));
    auto* use = frame->findChild<TQuarloCheckBox*>(QStringLiteral("CBUseDecimals"));
    ASSERT_TRUE(box && use);
    EXPECT_TRUE(box->isEnabled());
    Host.Clear();
    use->click();
    EXPECT_FALSE(Table()->UseDecimals());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(Table()->Decimals(), 3);
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
    frame->SetupEdits();
    EXPECT_FALSE(box->isEnabled()) << "filled off";
  }
}

// Values beside symbols: offsets in millimetres over stored tenths, held to ±50 mm.
TEST_F(DataSeqValueFrames, SingleValuesRoundTrip) {
  Graphic()->SetDrawType(dsqdt_symbols);
  auto frame = FilledFromStoredForm<TGFRM_DataSeqSingleValues>(Table(), "TGFRM_DataSeqSingleValues",
                                                               "TGClass_DataSeqTable");
  ASSERT_TRUE(frame);
  TGClass_DataSeqTable* t = Table();
  EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), t->Schriftart());
  t->SetTextOffsetX(-25);
  t->SetTextOffsetY(7);
  t->SetDrawValues(false);
  t->SetUseDecimals(false);
  frame->SetupEdits();
  EXPECT_EQ(frame->EDX->text(), Mm("-2.5"));
  EXPECT_EQ(frame->EDY->text(), Mm("0.7"));
  using F = TGFRM_DataSeqSingleValues;
  RunEditRows<F>(*frame, Host,
                 {{"values", [](F& f) { f.CBDrawValues->click(); }, [t] { return t->DrawValues(); }, 1, 202},
                  {"x 2.5", [](F& f) { Type(f.EDX, Mm("2.5")); }, [t] { return t->TextOffsetX(); }, 25, 201},
                  {"x -0.26", [](F& f) { Type(f.EDX, Mm("-0.26")); }, [t] { return t->TextOffsetX(); }, -3, 201},
                  {"x 80", [](F& f) { Type(f.EDX, Mm("80")); }, [t] { return t->TextOffsetX(); }, 500, 201},
                  {"y -1.5", [](F& f) { Type(f.EDY, Mm("-1.5")); }, [t] { return t->TextOffsetY(); }, -15, 201},
                  {"decimals on", [](F& f) { f.CBUseDecimals->click(); }, [t] { return t->UseDecimals(); }, 1, 202},
                  {"decimals 1", [](F& f) { Type(f.EdKomma, QStringLiteral("1")); }, [t] { return t->Decimals(); }, 1, 202}});
}

// The optional text macro: only for data from measurements or a query; the macro editor for
// formulas opens with the stored text; OK stores and posts 203, Cancel changes nothing.
TEST_F(DataSeqValueFrames, SingleValuesTextMacro) {
  Graphic()->SetDrawType(dsqdt_CurveSymbols);
  Table()->SetOptionalMacro(QStringLiteral("$OLD$"));
  for (const auto& [name, allowed] : {std::pair{"CPT: qc", false}, {"-}  ION: CA", true}}) {
    SCOPED_TRACE(name);
    Serie()->ParamDef()->SetParamName(QString::fromLatin1(name));
    auto frame = MakeRegisteredFrame<TGFRM_DataSeqSingleValues>(Table(), nullptr, "TGFRM_DataSeqSingleValues", Host);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->EDOptM->text(), QStringLiteral("$OLD$"));
    EXPECT_EQ(frame->EDOptM->isEnabled(), allowed);
    EXPECT_EQ(frame->LBOptM->isEnabled(), allowed);
    for (bool ok : {false, true}) {
      SCOPED_TRACE(ok);
      Host.Clear();
      int shown = 0;
      TModalAnswer answer([&](QDialog& d) {
        auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
        ++shown;
        EXPECT_EQ(dlg.FMacroType, tedmt_formel);
        EXPECT_EQ(dlg.FMacro, QStringLiteral("$OLD$"));
        // The user replaces the memo's text; OK takes what the memo shows.
        EXPECT_EQ(dlg.Makro->toPlainText(), QStringLiteral("$OLD$"));
        dlg.Makro->selectAll();
        dlg.Makro->insertPlainText(QStringLiteral("$ION:CA$ mg/l"));
        if (ok) ClickOK(dlg);
        else ClickCancel(dlg);
        return d.result();
      });
      frame->EDOptM->OnButtonClick(frame->EDOptM);
      EXPECT_EQ(shown, allowed ? 1 : 0);
      const QString expected = allowed && ok ? QStringLiteral("$ION:CA$ mg/l") : QStringLiteral("$OLD$");
      EXPECT_EQ(Table()->OptionalMacro(), expected);
      EXPECT_EQ(frame->EDOptM->text(), expected);
      if (allowed && ok) {
        EXPECT_EQ(Host.Codes(), QList<qint64>{203});
      } else {
        EXPECT_TRUE(Host.Codes().isEmpty());
      }
      Table()->SetOptionalMacro(QStringLiteral("$OLD$"));
      frame->SetupEdits();
    }
  }
}

// Entering the optional macro opens its editor once for the user's click, Tab or Backtab, after
// the focus event; the focus coming back from the closed editor, from a window activated again
// or moved by the program opens none.
TEST_F(DataSeqValueFrames, SingleValuesMacroOpensOnTheUsersFocusOnly) {
  Graphic()->SetDrawType(dsqdt_CurveSymbols);
  Table()->SetOptionalMacro(QStringLiteral("$OLD$"));
  Serie()->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqSingleValues>(Table(), nullptr, "TGFRM_DataSeqSingleValues", Host);
  ASSERT_TRUE(frame);
  Host.Clear();
  ExpectDialogOnUsersFocusOnly(frame->EDOptM);
  EXPECT_EQ(Table()->OptionalMacro(), QStringLiteral("$OLD$"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Peak values: the check box, the font and the tag line of the node.
TEST_F(DataSeqValueFrames, PeakValuesRoundTrip) {
  TGClass_DataSeqPeakValues* p = Graphic()->Ausreisser();
  auto frame = FilledFromStoredForm<TGFRM_DataSeqPeakValues>(p, "TGFRM_DataSeqPeakValues", "TGClass_DataSeqPeakValues");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CBDrawValues->isChecked(), p->DrawValues());
  EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), p->Schriftart());
  EXPECT_EQ(frame->LineFrame->GetPropertyClassObject(), p->Anstrich());
  EXPECT_EQ(frame->LBLine->text(), QStringLiteral("Tags:"));
  EXPECT_EQ(frame->LBLine->y(), frame->BV2->y() + 12);
  using F = TGFRM_DataSeqPeakValues;
  const bool was = p->DrawValues();
  RunEditRows<F>(*frame, Host,
                 {{"toggle", [](F& f) { f.CBDrawValues->click(); }, [p] { return p->DrawValues(); }, double(!was), 202},
                  {"back", [](F& f) { f.CBDrawValues->click(); }, [p] { return p->DrawValues(); }, double(was), 202}});
}

// Symbol size in millimetres over tenths, 0 to 50 mm.
TEST_F(DataSeqValueFrames, SymbolSizeRoundTrip) {
  TGClass_DataSeqSymbol* s = Graphic()->Symbol();
  auto frame = FilledFromStoredForm<TGFRM_DataSeqSymbol>(s, "TGFRM_DataSeqSymbol", "TGClass_DataSeqSymbol");
  ASSERT_TRUE(frame);
  s->SetXWide(25);
  s->SetYWide(15);
  frame->SetupEdits();
  EXPECT_EQ(frame->EDX->text(), Mm("2.5"));
  EXPECT_EQ(frame->EDY->text(), Mm("1.5"));
  EXPECT_EQ(frame->LBS->text(), QStringLiteral("Symbol size (mm):"));
  using F = TGFRM_DataSeqSymbol;
  RunEditRows<F>(*frame, Host,
                 {{"width 3.5", [](F& f) { Type(f.EDX, Mm("3.5")); }, [s] { return s->XWide(); }, 35, 201},
                  {"width -1", [](F& f) { Type(f.EDX, Mm("-1")); }, [s] { return s->XWide(); }, 0, 201},
                  {"height 60", [](F& f) { Type(f.EDY, Mm("60")); }, [s] { return s->YWide(); }, 500, 201}});
  TGFRM_DataSeqSymbol help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDX->text(), Mm("2.0"));
  EXPECT_EQ(help.EDY->text(), Mm("2.0"));
}

// The link: for a curve or bars it is a band ("Draw band", the boundary note, no labelling);
// for a table or symbols the normal form. The form follows the drawing each time the frame is
// filled.
TEST_F(DataSeqValueFrames, LinkBandOrNormalForm) {
  TGClass_DataSeqLink* l = Graphic()->Link();
  auto frame = FilledFromStoredForm<TGFRM_DataSeqLink>(l, "TGFRM_DataSeqLink", "TGClass_DataSeqLink");
  ASSERT_TRUE(frame);
  const std::pair<TDataSeqDrawType, bool> rows[] = {
      {dsqdt_Curve, true}, {dsqdt_table, false}, {dsqdt_bar, true}, {dsqdt_symbols, false}, {dsqdt_CurveSymbols, false}};
  for (const auto& [type, band] : rows) {
    SCOPED_TRACE(int(type));
    Graphic()->SetDrawType(type);
    frame->SetupEdits();
    EXPECT_EQ(frame->CBLink->text(), band ? QStringLiteral("Draw band") : QStringLiteral("Connect with other parameters"));
    EXPECT_EQ(frame->LBKomma->text(),
              band ? QStringLiteral("(Parameter = upper band boundary)") : QStringLiteral("Decimal points:"));
    EXPECT_EQ(frame->CBValues->isHidden(), band);
    EXPECT_EQ(frame->EdKomma->isHidden(), band);
    if (band) {
      EXPECT_EQ(frame->LBKomma->x(), frame->CBLink->x());
      EXPECT_EQ(frame->LBKomma->y(), frame->CBValues->y());
    }
    EXPECT_FALSE(SaveTestPicture(*frame, band ? QStringLiteral("TGFRM_DataSeqLink_Band")
                                              : QStringLiteral("TGFRM_DataSeqLink_Normal"))
                     .isEmpty());
  }
  // Without an owning serie graphic the normal form.
  auto loose = TGClass_DataSeqLink::CreateRoot();
  TGFRM_DataSeqLink lone(nullptr);
  lone.SetPropertyClassObject(loose.get(), &Host.Handler);
  lone.SetupEdits();
  EXPECT_FALSE(lone.CBValues->isHidden());
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(DataSeqValueFrames, LinkRoundTrip) {
  Graphic()->SetDrawType(dsqdt_table);
  TGClass_DataSeqLink* l = Graphic()->Link();
  l->SetUseLink(false);
  l->SetDrawValues(false);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqLink>(l, nullptr, "TGFRM_DataSeqLink", Host);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->CBValues->isEnabled());
  EXPECT_FALSE(frame->EdKomma->isEnabled());
  using F = TGFRM_DataSeqLink;
  RunEditRows<F>(*frame, Host,
                 {{"link", [](F& f) { f.CBLink->click(); }, [l] { return l->UseLink(); }, 1, 203},
                  {"label", [](F& f) { f.CBValues->click(); }, [l] { return l->DrawValues(); }, 1, 201},
                  {"decimals 8", [](F& f) { Type(f.EdKomma, QStringLiteral("8")); }, [l] { return l->AnzahlKomma(); }, 8, 201}});
  EXPECT_TRUE(frame->CBValues->isEnabled());
  EXPECT_TRUE(frame->LBKomma->isEnabled());
  TGFRM_DataSeqLink help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.CBLink->isChecked());
  EXPECT_TRUE(help.CBValues->isChecked());
}

TEST_F(DataSeqValueFrames, GridRoundTrip) {
  TGClass_DataSeqGrid* g = Layout()->Gitter();
  auto frame = FilledFromStoredForm<TGFRM_DataSeqGrid>(g, "TGFRM_DataSeqGrid", "TGClass_DataSeqGrid");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CBEndtiefe->isChecked(), g->BisEndtiefe());
  g->SetBisEndtiefe(false);
  g->SetVordergrund(false);
  g->SetDrawWithOutData(false);
  frame->SetupEdits();
  using F = TGFRM_DataSeqGrid;
  RunEditRows<F>(*frame, Host,
                 {{"end depth", [](F& f) { f.CBEndtiefe->click(); }, [g] { return g->BisEndtiefe(); }, 1, 201},
                  {"foreground", [](F& f) { f.CBVordergrund->click(); }, [g] { return g->Vordergrund(); }, 1, 201},
                  {"without data", [](F& f) { f.CBDrawWithOutData->click(); }, [g] { return g->DrawWithOutData(); }, 1, 202}});
}

// The title: offsets in millimetres over tenths, ±500 mm; −500 mm stores −5000.
TEST_F(DataSeqValueFrames, CaptionRoundTrip) {
  TGClass_DataSeqCaption* c = Layout()->SeqCaption();
  auto frame = FilledFromStoredForm<TGFRM_DataSeqCaption>(c, "TGFRM_DataSeqCaption", "TGClass_DataSeqCaption");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), c->GetSchriftart());
  c->SetXOffset(15);
  c->SetYOffset(-1);
  frame->SetupEdits();
  EXPECT_EQ(frame->EDX->text(), Mm("1.5"));
  EXPECT_EQ(frame->EDY->text(), Mm("-0.1"));
  using F = TGFRM_DataSeqCaption;
  const bool draw = c->DrawCaption();
  RunEditRows<F>(*frame, Host,
                 {{"draw", [](F& f) { f.CBDrawCaption->click(); }, [c] { return c->DrawCaption(); }, double(!draw), 202},
                  {"x -500", [](F& f) { Type(f.EDX, Mm("-500")); }, [c] { return c->XOffset(); }, -5000, 201},
                  {"x -900", [](F& f) { Type(f.EDX, Mm("-900")); }, [c] { return c->XOffset(); }, -5000, 201},
                  {"y 12.34", [](F& f) { Type(f.EDY, Mm("12.34")); }, [c] { return c->YOffset(); }, 123, 201}});
  TGFRM_DataSeqCaption help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.CBDrawCaption->isChecked());
}

// Without an object (or with an object of another class) the frames fill nothing, their
// controls write nothing and nothing is posted.
TEST_F(DataSeqValueFrames, FramesWithoutTheirObjectWriteNothing) {
  auto other = TGClass_DataSeqGrid::CreateRoot();
  for (TG_Quarlo* object : {static_cast<TG_Quarlo*>(nullptr), static_cast<TG_Quarlo*>(other.get())}) {
    const QByteArray before = other->SaveQuarloClassToBytes();
    TGFRM_DataSeqTable table(nullptr);
    TGFRM_DataSeqSingleValues single(nullptr);
    TGFRM_DataSeqCaption caption(nullptr);
    TGFRM_DataSeqLink link(nullptr);
    TGFRM_CurveVisualResult result(nullptr);
    for (TQ3PropertyFrame* f : std::initializer_list<TQ3PropertyFrame*>{&table, &single, &caption, &link, &result}) {
      f->SetPropertyClassObject(object, &Host.Handler);
      f->SetupEdits();
    }
    table.CBDrawValues->click();
    table.RBTop->click();
    Type(single.EDX, QStringLiteral("3"));
    single.EDOptM->OnButtonClick(single.EDOptM);
    Type(caption.EDX, QStringLiteral("3"));
    link.CBLink->click();
    result.CB_ShowCurve->click();
    Type(result.Spin_Confidence, Mm("0.5"));
    EXPECT_FALSE(single.EDOptM->isEnabled());
    EXPECT_EQ(other->SaveQuarloClassToBytes(), before);
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

// The chart of a colour legend through the link dialog: it opens with the stored name and the
// hint "Measurement value graphic:"; OK with a new name stores it and posts 203 once; Cancel or
// the same name changes nothing; a curve outside an element opens nothing.
TEST_F(DataSeqValueFrames, CurveLegendChartThroughTheLinkDialog) {
  TGClass_DataSeqCurveLegend* l = Graphic()->Curve()->CurveLegend();
  l->SetChartName(QStringLiteral("Chart 1"));
  auto frame = CurveFrameWithLegend(tclt_chart);
  ASSERT_TRUE(frame);
  struct Row {
    const char* Typed;
    bool Ok;
    const char* Stored;
  };
  const Row rows[] = {{"Chart 2", false, "Chart 1"}, {"Chart 1 ", true, "Chart 1"}, {"Chart 2  ", true, "Chart 2"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    Host.Clear();
    int shown = 0;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_DLG_GraphicObjectLink&>(d);
      ++shown;
      EXPECT_EQ(dlg.LBHint->text(), QStringLiteral("Measurement value graphic:"));
      EXPECT_EQ(dlg.CBLinkTo->currentText(), l->ChartName());
      dlg.CBLinkTo->setEditText(QString::fromLatin1(r.Typed));
      if (r.Ok) ClickOK(dlg);
      else ClickCancel(dlg);
      return d.result();
    });
    frame->EDLinkTo->OnButtonClick(frame->EDLinkTo);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(l->ChartName(), QString::fromLatin1(r.Stored));
    EXPECT_EQ(frame->EDLinkTo->text(), l->ChartName());
    const bool posted = r.Ok && QByteArray(r.Stored) == "Chart 2";
    EXPECT_EQ(Host.Codes(), posted ? QList<qint64>{203} : QList<qint64>{});
  }
  Host.Clear();
  TQuarloPtr<TGClass_DataSeqCurve> loose = TGClass_DataSeqCurve::CreateRoot();
  TGFRM_DataSeqCurve lone(nullptr);
  lone.SetPropertyClassObject(loose.get(), &Host.Handler);
  lone.SetupEdits();
  int shown = 0;
  TModalAnswer answer([&](QDialog& d) {
    ++shown;
    return d.result();
  });
  lone.EDLinkTo->OnButtonClick(lone.EDLinkTo);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The parameter of a colour data sequence through the parameter choice: the data object's
// registered sequences are offered with the stored one chosen; OK stores the entry the user
// chose and posts 203, Cancel changes nothing.
TEST_F(DataSeqValueFrames, CurveLegendParameterThroughTheChoice) {
  TQuarloPtr<TGClass_QuarloObject> location = objectfixture::MakeObject(
      QStringLiteral("B"), {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                            {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  ASSERT_NE(location->DATASEQ_CreateNew(QStringLiteral("RGB")), nullptr);
  ASSERT_NE(location->DATASEQ_CreateNew(QStringLiteral("Colour")), nullptr);
  element->Object = location.get();
  TGClass_DataSeqCurveLegend* l = Graphic()->Curve()->CurveLegend();
  l->SetDataSequenceParam(QStringLiteral("RGB"));
  auto frame = CurveFrameWithLegend(tclt_serie);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->EDParam->isEnabled());
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    int shown = 0;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      ++shown;
      EXPECT_EQ(dlg.FMacroType, tedmt_sndparam);
      EXPECT_EQ(dlg.FPropID, 5);
      QTreeWidgetItem* stored = dlg.FParameterList->Selected();
      EXPECT_TRUE(stored && stored->text(0) == QStringLiteral("RGB")) << "the stored sequence chosen";
      EXPECT_TRUE(dlg.ButtonOK->isEnabled());
      QTreeWidgetItem* colour = dlg.FParameterList->FindNode(QStringLiteral("Colour"), 0, stst_IgnoreCase);
      EXPECT_TRUE(colour);
      if (colour) {
        dlg.FParameterList->clearSelection();
        dlg.FParameterList->setCurrentItem(colour);
        colour->setSelected(true);
      }
      if (ok) ClickOK(dlg);
      else ClickCancel(dlg);
      return d.result();
    });
    frame->EDParam->OnButtonClick(frame->EDParam);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(l->DataSequenceParam(), ok ? QStringLiteral("Colour") : QStringLiteral("RGB"));
    EXPECT_EQ(frame->EDParam->text(), l->DataSequenceParam());
    EXPECT_EQ(Host.Codes(), ok ? QList<qint64>{203} : QList<qint64>{});
  }
}

// --- curve-fit results ---------------------------------------------------------------------------

namespace {
class CurveVisualResultFrame : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  TFrameHost Host;
  TQuarloPtr<TGClass_QXTimeLineRegression> regression = TGClass_QXTimeLineRegression::CreateRoot();
  TQuarloPtr<TGClass_QXTimeLineGenerator> generator = TGClass_QXTimeLineGenerator::CreateRoot();
  TQuarloPtr<TGClass_CurveVisualResults> loose = TGClass_CurveVisualResults::CreateRoot();
  std::unique_ptr<TGFRM_CurveVisualResult> Frame(TGClass_CurveVisualResult* R) {
    return MakeRegisteredFrame<TGFRM_CurveVisualResult>(R, nullptr, "TGFRM_CurveVisualResult", Host);
  }
  static QStringList Items(const TQuarloComboBox* C) {
    QStringList items;
    for (int i = 0; i < C->count(); ++i) items << C->itemText(i);
    return items;
  }
  static void Choose(TQuarloComboBox* C, int Index) {
    C->setCurrentIndex(Index);
    emit C->activated(Index);
  }
};
}  // namespace

// The modes offered follow the owner: a regression three, a generator the tolerance bound alone
// (with the unlimited tolerance box), any other owner the confidence and prediction bands.
TEST_F(CurveVisualResultFrame, ModesByOwner) {
  struct Row {
    const char* Owner;
    TGClass_CurveVisualResult* Result;
    TCalculationMode Stored;
    QStringList Items;
    int Selected;
    bool Tolerance;
  };
  const Row rows[] = {
      {"regression", regression->CurveVisualResults()->AddResult(), clm_ConfidenceBand,
       {"Confidence interval", "Confidence band", "Prediction band"}, 1, false},
      {"generator", generator->CurveVisualResults()->AddResult(), clm_ToleranceBand, {"Linear tolerance bound"}, 0, true},
      {"other", loose->AddResult(), clm_PredictionBand, {"Confidence band", "Prediction band"}, 1, false},
      // A stored mode the owner does not offer: nothing selected, the mode kept.
      {"other, not offered", loose->AddResult(), clm_ToleranceBand, {"Confidence band", "Prediction band"}, -1, false},
      {"generator, not offered", generator->CurveVisualResults()->AddResult(), clm_ConfidenceVelmor,
       {"Linear tolerance bound"}, -1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Owner);
    r.Result->SetCalculationMode(r.Stored);
    r.Result->SetLevelValue(r.Tolerance ? 12.5 : 0.9);
    auto frame = Frame(r.Result);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Items(frame->Cbx_ResultType), r.Items);
    EXPECT_EQ(frame->Cbx_ResultType->currentIndex(), r.Selected);
    EXPECT_EQ(frame->Spin_Tolerance->isHidden(), !r.Tolerance);
    EXPECT_EQ(frame->Spin_Confidence->isHidden(), r.Tolerance);
    EXPECT_EQ(frame->LB_AdditionalParam->text(), r.Tolerance ? QStringLiteral("Tolerance:") : QStringLiteral("Level:"));
    EXPECT_EQ((r.Tolerance ? frame->Spin_Tolerance : frame->Spin_Confidence)->text(), Mm(r.Tolerance ? "12.50" : "0.90"));
    EXPECT_EQ(r.Result->CalculationMode(), r.Stored);
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

// Choosing the stored mode again posts nothing; another mode is stored with 203.
TEST_F(CurveVisualResultFrame, ChoosingAMode) {
  TGClass_CurveVisualResult* r = regression->CurveVisualResults()->AddResult();
  r->SetCalculationMode(clm_ConfidenceBand);
  auto frame = Frame(r);
  ASSERT_TRUE(frame);
  const std::tuple<int, TCalculationMode, bool> rows[] = {{1, clm_ConfidenceBand, false},
                                                          {2, clm_PredictionBand, true},
                                                          {0, clm_ConfidenceVelmor, true},
                                                          {0, clm_ConfidenceVelmor, false}};
  for (const auto& [item, mode, posted] : rows) {
    SCOPED_TRACE(item);
    Host.Clear();
    Choose(frame->Cbx_ResultType, item);
    EXPECT_EQ(r->CalculationMode(), mode);
    if (posted) {
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    } else {
      EXPECT_TRUE(Host.Codes().isEmpty());
    }
  }
}

// Name, band limits, level and tolerance, and the three check boxes.
TEST_F(CurveVisualResultFrame, RoundTrip) {
  TGClass_CurveVisualResult* r = regression->CurveVisualResults()->AddResult();
  LoadFormFixture(*r, QStringLiteral("TGClass_CurveVisualResult"));
  const QByteArray before = r->SaveQuarloClassToBytes();
  auto frame = Frame(r);
  ASSERT_TRUE(frame);
  EXPECT_EQ(r->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->Edit_DisplayName->text(), r->DisplayName());
  EXPECT_EQ(frame->CB_ShowCurve->isChecked(), r->ShowLine());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_CurveVisualResult")).isEmpty());
  r->SetLevelType(tlt_BothBand);
  r->SetShowLine(false);
  r->SetShowSymbol(false);
  r->SetShowInLegend(false);
  r->SetLevelValue(0.95);
  frame->SetupEdits();
  EXPECT_TRUE(frame->RB_BothBand->isChecked());
  using F = TGFRM_CurveVisualResult;
  RunEditRows<F>(
      *frame, Host,
      {{"name", [](F& f) { f.Edit_DisplayName->setText(QStringLiteral("Band 90")); },
        [r] { return double(r->DisplayName() == QStringLiteral("Band 90")); }, 1, 202},
       {"upper", [](F& f) { f.RB_HighBand->click(); }, [r] { return r->LevelType(); }, tlt_HighBand, 203},
       {"lower", [](F& f) { f.RB_LowBand->click(); }, [r] { return r->LevelType(); }, tlt_LowBand, 203},
       {"both", [](F& f) { f.RB_BothBand->click(); }, [r] { return r->LevelType(); }, tlt_BothBand, 203},
       {"level 0.9", [](F& f) { Type(f.Spin_Confidence, Mm("0.9")); }, [r] { return r->LevelValue(); }, 0.9, 203},
       // A level above the box's limit is held to it: no probability above 1 is stored.
       {"level 5", [](F& f) { Type(f.Spin_Confidence, Mm("5")); }, [r] { return r->LevelValue(); }, 0.995, 203},
       {"curve", [](F& f) { f.CB_ShowCurve->click(); }, [r] { return r->ShowLine(); }, 1, 203},
       {"symbols", [](F& f) { f.CB_ShowSymbol->click(); }, [r] { return r->ShowSymbol(); }, 1, 203},
       {"legend", [](F& f) { f.CB_ShowInLegend->click(); }, [r] { return r->ShowInLegend(); }, 1, 202}});
  // A level of 0 is never stored.
  Host.Clear();
  Type(frame->Spin_Confidence, QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(r->LevelValue(), 0.995);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Under a generator the tolerance is stored as typed, without limits; 0 is never stored.
TEST_F(CurveVisualResultFrame, ToleranceAsTyped) {
  TGClass_CurveVisualResult* r = generator->CurveVisualResults()->AddResult();
  r->SetLevelValue(1);
  auto frame = Frame(r);
  ASSERT_TRUE(frame);
  const std::tuple<const char*, double, bool> rows[] = {
      {"12.5", 12.5, true}, {"0", 12.5, false}, {"-3", -3, true}, {"25000", 25000, true}, {"x", 25000, false}};
  for (const auto& [typed, stored, posted] : rows) {
    SCOPED_TRACE(typed);
    Host.Clear();
    Type(frame->Spin_Tolerance, Mm(typed));
    EXPECT_DOUBLE_EQ(r->LevelValue(), stored);
    if (posted) {
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    } else {
      EXPECT_TRUE(Host.Codes().isEmpty());
    }
  }
}

TEST_F(CurveVisualResultFrame, HelpPicture) {
  TGFRM_CurveVisualResult help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.Edit_DisplayName->text(), QStringLiteral("Level 95"));
  EXPECT_EQ(help.LB_AdditionalParam->text(), QStringLiteral("Level:"));
  EXPECT_FALSE(help.Spin_Confidence->isHidden());
  EXPECT_EQ(help.Spin_Confidence->text(), Mm("0.95"));
  EXPECT_TRUE(help.RB_BothBand->isChecked());
  EXPECT_TRUE(help.CB_ShowCurve->isChecked());
  EXPECT_TRUE(help.CB_ShowInLegend->isChecked());
  EXPECT_FALSE(help.CB_ShowSymbol->isChecked());
}
