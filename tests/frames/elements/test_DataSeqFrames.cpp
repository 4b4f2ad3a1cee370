// How the series share a data-sequence element, the break of all curves, the title, drawing
// type and curve of a serie; the data parameter and symbol angle frames of a serie, the diagram parameter
// frame and the dictionary link frame: found through the registry, filled from stored forms
// without writing, and each edit stored in its property with its change code.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "frames/elements/CancelAsUser.h"
#include "../../objects/ObjectFixture.h"
#include "ElementFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/elements/FRM_DataSeqFrames.h"
#include "frames/elements/FRM_DataSeqSeriesFrames.h"
#include "frames/elements/FRM_DiagParamFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "frames/elements/FRM_DepthAxisFrames.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LineFrames.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "measurements/TG_DiagParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// A data-sequence element that records which data object it was asked for; it has Object as
// its data object number ObjectAt and no other.
class TGClass_DataSeqTestElement : public TGClass_DrawDataSequence {
  QUARLO_CLASS(TGClass_DataSeqTestElement, TGClass_DrawDataSequence)
 public:
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    Asked << AIndex;
    return AIndex == ObjectAt ? Object : nullptr;
  }
  QList<qint32> Asked;
  // Scale parameters of the element's page (inclined boreholes drawn with their angle).
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TG_Quarlo* Object = nullptr;
  qint32 ObjectAt = -2;
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  // The fields of a query parameter's query, as its query would list them (the test has no
  // database): one group with QueryFields' entries, each a long and a short name.
  QList<std::pair<QString, QString>> QueryFields;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override {
    auto* param = QuarloDynCast<TGClass_DataSeqParam>(PropQuarlo);
    if (!param || !param->ParamFromQuery() || QueryFields.isEmpty() || !Tree)
      return TGClass_DrawDataSequence::BuildParameterTree(PropQuarlo, PropID, Tree, InfoHint);
    TGClass_QuarloTreeNode* group = Tree->AddNameDescriptorNode(nullptr, param->QueryName(), QString(), 0, nullptr);
    for (const auto& [name, shortName] : QueryFields) Tree->AddNameDescriptorNode(group, name, shortName, 0, nullptr);
    return true;
  }

 protected:
  TGClass_DataSeqTestElement() = default;
};

// Answers the modal dialogs of one step: each is a TDialog, filled by Fill, then closed with
// a click on its OK or its Cancel button; Shown counts them.
template <class TDialog>
struct TDialogStep {
  TDialogStep(bool Ok, std::function<void(TDialog&)> Fill)
      : Answer([this, Ok, Fill = std::move(Fill)](QDialog& d) {
          auto& dlg = dynamic_cast<TDialog&>(d);
          ++Shown;
          Fill(dlg);
          return Ok ? ClickOK(dlg) : ClickCancel(dlg);
        }) {}
  int Shown = 0;
  TModalAnswer Answer;
};

// The codes of a dialog step: Code once after OK, nothing after Cancel.
void ExpectPostedIf(TFrameHost& Host, bool Ok, qint64 Code = 203) {
  const QList<qint64> codes = Host.Codes();
  if (Ok) EXPECT_EQ(codes, QList<qint64>{Code});
  else EXPECT_TRUE(codes.isEmpty()) << codes.size();
}

// A depth-scale element on a page whose scale parameters the test sets.
class TGClass_DepthScaleTestElement : public TGClass_DrawDepthScale {
  QUARLO_CLASS(TGClass_DepthScaleTestElement, TGClass_DrawDepthScale)
 public:
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();

 protected:
  TGClass_DepthScaleTestElement() = default;
};

class DataSeqFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    RegisterQuarloClassTable({{TGClass_DataSeqTestElement::StaticClass(), QuarloNoForms, 60720},
                              {TGClass_DepthScaleTestElement::StaticClass(), QuarloNoForms, 60721}});
    element = TGClass_DataSeqTestElement::CreateRoot();
  }
  TGClass_DataSeqSerie* Serie() { return element->SOParams()->Serien()->Serie(0); }
  TGClass_DataSeqParam* Param() { return Serie()->ParamDef(); }
  std::unique_ptr<TGFRM_DataSeqParam> ParamFrame() {
    return MakeRegisteredFrame<TGFRM_DataSeqParam>(Param(), nullptr, "TGFRM_DataSeqParam", Host);
  }
  TQuarloPtr<TGClass_DataSeqTestElement> element;
  TFrameHost Host;
};

}  // namespace

// The stored form of a data parameter inside a data-sequence element: filling writes and posts
// nothing; the query in the stored form makes it a query parameter.
TEST_F(DataSeqFrames, ParamFilledFromItsStoredForm) {
  LoadFormFixture(*Param(), QStringLiteral("TGClass_DataSeqParam"));
  const QByteArray before = Param()->SaveQuarloClassToBytes();
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GraphicElementar, element.get());
  EXPECT_EQ(Param()->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->EDParam->text(), Param()->ParamName());
  EXPECT_EQ(frame->EDFormel->text(), Param()->Formel());
  EXPECT_EQ(frame->EDDepthField->text(), Param()->DepthFieldName());
  EXPECT_EQ(frame->tbx_INVZBEG->text(), Param()->INVZBEGFieldName());
  EXPECT_EQ(frame->EDArten->text(), Param()->Probenarten());
  EXPECT_TRUE(frame->RBEx->isChecked());
  EXPECT_EQ(frame->CBFields->currentText(), Param()->ProbenartenField());
  EXPECT_EQ(frame->IntvType->currentText(), QStringLiteral("Center"));
  EXPECT_EQ(frame->Leg1->ImageIndex(), 90);
  EXPECT_FALSE(frame->GBMultiFrame->isEnabled()) << "not inside a multi-object frame";
  EXPECT_FALSE(frame->EDIndex->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DataSeqParam")).isEmpty());
  TGFRM_DataSeqParam help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDParam->text(), QStringLiteral("Cone Resistance"));
  EXPECT_TRUE(help.RBInc->isChecked());
  EXPECT_FALSE(help.EDIndex->isEnabled());
}

// (parameter name, query, picture, interval point, depth fields, sample choice) by source.
TEST_F(DataSeqFrames, ParamSourceDecidesPictureAndEnabling) {
  struct Row {
    const char* Name;
    const char* Query;
    int Image;
    bool Points, Depths, Samples;
  };
  const Row rows[] = {
      {"", "", 9, false, false, false},         {"CPT: qc", "", 9, false, false, false},
      {"-> PRB: W", "", 77, true, false, true}, {"-|  LAYERS: C", "", 28, true, true, false},
      {"-+  GEN: E", "", 34, true, true, false}, {"-}  ION: CA", "", 98, true, true, true},
      {"-;  FIL: X", "", 98, true, true, false}, {"-:  MES: Y", "", 98, true, true, false},
      {"-> PRB: W", "Q1", 90, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.Name) + " / " + r.Query);
    Param()->SetParamName(QString::fromUtf8(r.Name));
    Param()->SetQueryName(QString::fromUtf8(r.Query));
    auto frame = ParamFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Leg1->ImageIndex(), r.Image);
    EXPECT_EQ(frame->IntvType->isEnabled(), r.Points);
    EXPECT_EQ(frame->grp_Points->isEnabled(), r.Points);
    EXPECT_EQ(frame->EDDepthField->isEnabled(), r.Depths);
    EXPECT_EQ(frame->tbx_INVZBEG->isEnabled(), r.Depths);
    EXPECT_EQ(frame->GBSed->isEnabled(), r.Samples);
    EXPECT_EQ(frame->CBFields->isEnabled(), r.Samples);
  }
}

// An empty name shows "(Automatic)"; typing that text (blanks ignored) stores the empty name,
// any other text is stored trimmed; each edit posts 203 and re-enables by the new source.
TEST_F(DataSeqFrames, ParamAutomaticNameAndTypedNames) {
  Param()->SetParamName(QString());
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDParam->text(), QStringLiteral("(Automatic)"));
  const std::pair<const char*, const char*> rows[] = {
      {"-> PRB: W ", "-> PRB: W"}, {"  (Automatic) ", ""}, {"CPT", "CPT"}, {"(Automatic)", ""}};
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    Host.Clear();
    frame->EDParam->setText(QString::fromUtf8(typed));
    EXPECT_EQ(Param()->ParamName(), QString::fromUtf8(stored));
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  frame->EDParam->setText(QStringLiteral("-> PRB: W"));
  EXPECT_TRUE(frame->GBSed->isEnabled()) << "now a samples parameter";
}

// Stored interval point → shown item, and each item → stored point.
TEST_F(DataSeqFrames, ParamIntervalPoint) {
  const std::pair<int, const char*> shown[] = {
      {2, "Top reference"}, {1, "Center"}, {0, "Bottom reference"}, {7, "Bottom reference"}};
  for (const auto& [stored, text] : shown) {
    Param()->SetPunktDarstellung(quint8(stored));
    auto frame = ParamFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->IntvType->currentText(), QString::fromUtf8(text)) << stored;
  }
  auto frame = ParamFrame();
  for (const auto& [item, stored] : {std::pair{0, 2}, {1, 1}, {2, 0}}) {
    Host.Clear();
    frame->IntvType->setCurrentIndex(item);
    emit frame->IntvType->activated(item);
    EXPECT_EQ(Param()->PunktDarstellung(), stored) << item;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// The sample choice: types, include/exclude, and the field (the default field in any case
// stores an empty field).
TEST_F(DataSeqFrames, ParamSampleChoice) {
  Param()->SetParamName(QStringLiteral("-> PRB: W"));
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  frame->EDArten->setText(QStringLiteral("SP;KP"));
  EXPECT_EQ(Param()->Probenarten(), QStringLiteral("SP;KP"));
  frame->RBEx->click();
  EXPECT_TRUE(Param()->ProbenartenExl());
  frame->RBInc->click();
  EXPECT_FALSE(Param()->ProbenartenExl());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
  frame->DefPrbSignField = QStringLiteral("KIND");
  for (const auto& [chosen, stored] : {std::pair{"ART", "ART"}, {"kind", ""}, {"Kind2", "Kind2"}, {"KIND", ""}}) {
    SCOPED_TRACE(chosen);
    Host.Clear();
    frame->CBFields->setCurrentText(QString::fromUtf8(chosen));
    EXPECT_EQ(Param()->ProbenartenField(), QString::fromUtf8(stored));
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// The object number asks the element for data object number − 1 (0, all objects, for −1); an
// object beyond the frame's objects gives no fields and writes nothing else. The number is
// limited to the stored word, never wrapped.
TEST_F(DataSeqFrames, ParamObjectNumber) {
  Param()->SetProbenartenField(QStringLiteral("ART"));
  Param()->SetMFrameObjIndex(0);
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(element->Asked.contains(-1)) << "object 0 stands for all objects";
  EXPECT_EQ(frame->CBFields->count(), 0);
  EXPECT_EQ(frame->CBFields->currentText(), QStringLiteral("ART"));
  const std::pair<const char*, int> rows[] = {{"3", 3}, {"65000", 65000}, {"70000", 65535}, {"0", 0}};
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    element->Asked.clear();
    Host.Clear();
    Type(frame->EDIndex, QString::fromLatin1(typed));
    EXPECT_EQ(Param()->MFrameObjIndex(), stored);
    EXPECT_TRUE(element->Asked.contains(stored - 1));
    EXPECT_EQ(Param()->ProbenartenField(), QStringLiteral("ART")) << "refilling the fields writes nothing";
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// With a location as data object the field list holds its sample register's fields and shows
// the default field while none is stored; refilling the list (a new object number) never
// writes the stored field.
TEST_F(DataSeqFrames, ParamSampleFieldsOfTheDataObject) {
  TQuarloPtr<TGClass_QuarloObject> location = objectfixture::MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}},
                            {"SAMPLES", 9, {"LOCID", "RECID", "INVID", "KIND", "DEPTH:N", "TYPE", "NOTE", "LAB"}, "PRB"}});
  location->TABLES_FindDataStructure(QStringLiteral("SAMPLES"))->FieldDefs()->Field(3)->SetIsMesParamOffset(true);
  element->Object = location.get();
  element->ObjectAt = 1;
  Param()->SetParamName(QStringLiteral("-> PRB: W"));
  Param()->SetMFrameObjIndex(2);
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  ASSERT_GT(frame->CBFields->count(), 0);
  EXPECT_FALSE(frame->DefPrbSignField.isEmpty());
  EXPECT_EQ(frame->CBFields->currentText(), frame->DefPrbSignField);
  EXPECT_TRUE(Param()->ProbenartenField().isEmpty());
  frame->CBFields->setCurrentText(frame->CBFields->itemText(frame->CBFields->count() - 1));
  const QString chosen = Param()->ProbenartenField();
  EXPECT_FALSE(chosen.isEmpty());
  Host.Clear();
  // Object 1 has no data object: the list empties; back to object 2 it is filled again.
  for (const char* typed : {"1", "2"}) {
    Type(frame->EDIndex, QString::fromLatin1(typed));
    EXPECT_EQ(Param()->ProbenartenField(), chosen) << typed;
  }
  EXPECT_GT(frame->CBFields->count(), 0);
  EXPECT_EQ(frame->CBFields->currentText(), chosen);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  frame->CBFields->setCurrentText(frame->DefPrbSignField.toLower());
  EXPECT_TRUE(Param()->ProbenartenField().isEmpty()) << "the default field in any case";
}

// The query: the name inside the last bracket pair; without "]" the query is cleared and the
// source falls back to the name's marker.
TEST_F(DataSeqFrames, ParamQueryName) {
  Param()->SetParamName(QStringLiteral("-> PRB: W"));
  Param()->SetQueryName(QStringLiteral("Q1"));
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->GBSed->isEnabled());
  const std::pair<const char*, const char*> rows[] = {
      {"Boreholes   [Q2]", "Q2"}, {"A [B [C]]", "B [C]"}, {"Boreholes [Q3", ""}};
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    Host.Clear();
    frame->EDQuery->setText(QString::fromUtf8(typed));
    EXPECT_EQ(Param()->QueryName(), QString::fromUtf8(stored));
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  EXPECT_TRUE(frame->GBSed->isEnabled()) << "a samples parameter again";
}

// The parameter button of a query parameter opens the macro editor for simple parameters; OK
// stores the choice (posted once), Cancel changes nothing.
TEST_F(DataSeqFrames, ParamChoiceOfAQueryParameter) {
  Param()->SetParamName(QStringLiteral("OLD"));
  Param()->SetQueryName(QStringLiteral("Q1"));
  element->QueryFields = {{QStringLiteral("Top"), QStringLiteral("$Q1:TOP$")},
                          {QStringLiteral("Depth"), QStringLiteral("$Q1:DEPTH$")}};
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    TDialogStep<TGFRM_DLG_EditMakro> step(
        ok,
        [](TGFRM_DLG_EditMakro& dlg) {
          EXPECT_EQ(dlg.FMacroType, tedmt_simpleparam);
          EXPECT_EQ(dlg.FMacro, QStringLiteral("OLD"));
          EXPECT_FALSE(dlg.ButtonOK->isEnabled()) << "nothing chosen yet";
          // The choice of a simple parameter answers the chosen entry's short name.
          QTreeWidgetItem* depth = dlg.FParameterList->FindNode(QStringLiteral("Depth"), 0, stst_IgnoreCase);
          ASSERT_TRUE(depth);
          dlg.FParameterList->clearSelection();
          dlg.FParameterList->setCurrentItem(depth);
          depth->setSelected(true);
        });
    frame->EDParam->OnButtonClick(frame->EDParam);
    EXPECT_EQ(step.Shown, 1);
    EXPECT_EQ(Param()->ParamName(), ok ? QStringLiteral("$Q1:DEPTH$") : QStringLiteral("OLD"));
    EXPECT_EQ(frame->EDParam->text(), Param()->ParamName());
    ExpectPostedIf(Host, ok);
  }
}

// The formula through the string dialog: OK with a new text stores it trimmed and posts 203;
// Cancel, or OK with the same text, changes and posts nothing.
TEST_F(DataSeqFrames, ParamFormulaDialog) {
  Param()->SetFormel(QStringLiteral("$PARAM$"));
  auto frame = ParamFrame();
  ASSERT_TRUE(frame);
  struct Row {
    const char* Typed;
    bool Ok;
    const char* Stored;
    bool Posted;
  };
  const Row rows[] = {{"x", false, "$PARAM$", false}, {"$PARAM$", true, "$PARAM$", false},
                      {" $PARAM$ * 2 ", true, "$PARAM$ * 2", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    Host.Clear();
    TDialogStep<TFRM_Dlg_String> step(
        r.Ok,
        [&](TFRM_Dlg_String& dlg) {
          EXPECT_EQ(dlg.EDString->text(), Param()->Formel());
          EXPECT_EQ(dlg.LB1->text(), QStringLiteral("Optional formular; Sample: $PARAM$ * 1.5"));
          dlg.EDString->setText(QString::fromUtf8(r.Typed));
        });
    frame->EDFormel->OnButtonClick(frame->EDFormel);
    EXPECT_EQ(Param()->Formel(), QString::fromUtf8(r.Stored));
    EXPECT_EQ(frame->EDFormel->text(), Param()->Formel());
    EXPECT_EQ(step.Shown, 1);
    ExpectPostedIf(Host, r.Posted);
  }
}

// The symbol angle of a serie: found by its key below the serie, filled without writing,
// every edit stored with its code; the formula box opens the dialog on a keystroke.
TEST_F(DataSeqFrames, SerieAngleRoundTrip) {
  TGClass_AngleParam* angle = Serie()->Graphic()->AngleParam();
  ASSERT_TRUE(angle);
  LoadFormFixture(*angle, QStringLiteral("TGClass_AngleParam"));
  const QByteArray before = angle->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGfrm_DataSeqAngleParam>(angle, nullptr, "TGfrm_DataSeqAngleParam", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(angle->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->tbx_Param->text(), angle->Title());
  EXPECT_EQ(frame->tbx_Formula->text(), angle->Formula());
  EXPECT_EQ(frame->ED_ZeroPos->IntValue(), qMin(359, int(angle->ZeroPosition()))) << "shown within a turn";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGfrm_DataSeqAngleParam")).isEmpty());
  frame->tbx_Param->setText(QStringLiteral("WINDDIR"));
  EXPECT_EQ(angle->Title(), QStringLiteral("WINDDIR"));
  Type(frame->ED_ZeroPos, QStringLiteral("90"));
  EXPECT_EQ(angle->ZeroPosition(), 90);
  Type(frame->ED_ZeroPos, QStringLiteral("400"));
  EXPECT_EQ(angle->ZeroPosition(), 359) << "degrees stay within a turn";
  frame->RB_Positiv->click();
  EXPECT_EQ(angle->Direction(), rot_positiv);
  frame->RB_Negativ->click();
  EXPECT_EQ(angle->Direction(), rot_negativ);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 203, 203, 203, 203}));
  TGfrm_DataSeqAngleParam help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.tbx_Param->text(), QStringLiteral("$WDS:WINDDIR$"));
  EXPECT_EQ(help.ED_ZeroPos->IntValue(), 270);
}

TEST_F(DataSeqFrames, SerieAngleFormulaOpensOnAKeystroke) {
  TGClass_AngleParam* angle = Serie()->Graphic()->AngleParam();
  angle->SetFormula(QStringLiteral("$WD$"));
  auto frame = MakeRegisteredFrame<TGfrm_DataSeqAngleParam>(angle, nullptr, "TGfrm_DataSeqAngleParam", Host);
  ASSERT_TRUE(frame);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    TDialogStep<TFRM_Dlg_String> step(
        ok,
        [](TFRM_Dlg_String& dlg) {
          EXPECT_EQ(dlg.EDString->text(), QStringLiteral("$WD$"));
          dlg.EDString->setText(QStringLiteral(" $WD$ + 180 "));
        });
    frame->tbx_Formula->setText(frame->tbx_Formula->text() + u'x');
    EXPECT_EQ(step.Shown, 1);
    EXPECT_EQ(angle->Formula(), ok ? QStringLiteral("$WD$ + 180") : QStringLiteral("$WD$"));
    EXPECT_EQ(frame->tbx_Formula->text(), angle->Formula()) << "the typed key is not kept";
    ExpectPostedIf(Host, ok);
    angle->SetFormula(QStringLiteral("$WD$"));
    frame->SetupEdits();
  }
}

// The divisions of a data-sequence depth axis: a step in metres or a number of main divisions,
// each enabled with its choice; counts held to their byte.
TEST_F(DataSeqFrames, DepthAxisDivisions) {
  TGClass_DepthAxisParams* params = element->SOParams()->GetTiefenAchse()->Skala();
  LoadFormFixture(*params, QStringLiteral("TGClass_DepthAxisParams"));
  const QByteArray before = params->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_DepthAxisParams>(params, nullptr, "TGFRM_DepthAxisParams", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(params->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBAnzahl->isChecked(), params->UseAnzahlHaupt());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DepthAxisParams")).isEmpty());
  frame->RBMain->click();
  EXPECT_FALSE(params->UseAnzahlHaupt());
  EXPECT_TRUE(frame->REEdit->isEnabled());
  EXPECT_FALSE(frame->EdAnzahl->isEnabled());
  Type(frame->REEdit, u'2' + QChar(FormatSettings().DecimalSeparator) + u'5');
  EXPECT_DOUBLE_EQ(params->Step(), 2.5);
  frame->RBAnzahl->click();
  EXPECT_TRUE(params->UseAnzahlHaupt());
  EXPECT_FALSE(frame->REEdit->isEnabled());
  EXPECT_TRUE(frame->EdAnzahl->isEnabled());
  Type(frame->EdAnzahl, QStringLiteral("12"));
  EXPECT_EQ(params->AnzahlHaupt(), 12);
  Type(frame->EdHelp, QStringLiteral("4"));
  EXPECT_EQ(params->AnzahlTeil(), 4);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 201, 201, 201}));
}

// The labels of a data-sequence depth axis. Where the element draws with angles "Adjust
// inclination" shows checked and stays disabled, and the stored flag is never written.
TEST_F(DataSeqFrames, DepthAxisLabels) {
  TGClass_DepthAxisText* text = element->SOParams()->GetTiefenAchse()->Beschriftung();
  text->SetDrawText(true);
  text->SetUseObjectAngle(false);
  auto frame = MakeRegisteredFrame<TGFRM_DepthAxisText>(text, nullptr, "TGFRM_DepthAxisText", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ParentElementar, element.get());
  EXPECT_FALSE(frame->CBAngle->isChecked());
  EXPECT_TRUE(frame->CBAngle->isEnabled());
  frame->CBAngle->click();
  EXPECT_TRUE(text->UseObjectAngle());
  frame->CBAngle->click();
  EXPECT_FALSE(text->UseObjectAngle());
  frame->CBAbsTiefe->click();
  EXPECT_TRUE(text->AbsTiefe());
  // (typed decimals, stored): one character, not held to the box's range of 0 to 5.
  for (const auto& [typed, stored] : {std::pair{"3", 3}, {"7", 7}, {"9", 9}}) {
    Type(frame->EdKomma, QString::fromLatin1(typed));
    EXPECT_EQ(text->AnzKomma(), stored) << typed;
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 202, 202, 202, 202}));
  frame->CBDrawText->click();
  EXPECT_FALSE(text->DrawText());
  EXPECT_FALSE(frame->CBAbsTiefe->isEnabled());
  EXPECT_FALSE(frame->CBAngle->isEnabled());
  frame->CBDrawText->click();

  element->Scale->SetUseAngleInGraphic(true);
  const QByteArray before = text->SaveQuarloClassToBytes();
  frame->SetupEdits();
  EXPECT_TRUE(frame->CBAngle->isChecked());
  EXPECT_FALSE(frame->CBAngle->isEnabled());
  frame->CBDrawText->click();
  frame->CBDrawText->click();
  EXPECT_FALSE(frame->CBAngle->isEnabled()) << "labels on again: still the element's angles";
  frame->CBAngleClick();
  EXPECT_FALSE(text->UseObjectAngle()) << "the element's inclination is never stored";
  text->SetDrawText(true);
  EXPECT_EQ(text->SaveQuarloClassToBytes(), before);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DepthAxisText")).isEmpty());
}

// The drawing of a depth scale: a simple line or rectangles, their width in tenths of a
// millimetre shown in millimetres and stored through the one rounding, and the axis line.
TEST_F(DataSeqFrames, DepthScaleDrawing) {
  auto graphic = TGClass_DepthScaleGraphic::CreateRoot();
  LoadFormFixture(*graphic, QStringLiteral("TGClass_DepthScaleGraphic"));
  const QByteArray before = graphic->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_DepthScaleGraphic>(graphic.get(), nullptr, "TGFRM_DepthScaleGraphic", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(graphic->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->AxisFrame->GetPropertyClassObject(), graphic->GetAxisLine());
  graphic->SetRectangleWidth(15);
  frame->SetupEdits();
  EXPECT_DOUBLE_EQ(frame->EDRectWidth->Value(), 1.5) << "15 tenths";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DepthScaleGraphic")).isEmpty());
  // (typed millimetres, at most three characters; stored tenths, held to 5 mm)
  const std::pair<double, int> rows[] = {{2.5, 25}, {0.4, 4}, {1.5, 15}, {4.9, 49}, {9, 50}};
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    Type(frame->EDRectWidth, QString::number(typed).replace(u'.', QChar(FormatSettings().DecimalSeparator)));
    EXPECT_EQ(graphic->RectangleWidth(), stored);
  }
  frame->RBRectangle->click();
  EXPECT_EQ(graphic->DrawType(), dsdt_rectangles);
  frame->RBSimple->click();
  EXPECT_EQ(graphic->DrawType(), dsdt_simple);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202, 202, 202, 201, 201}));
}

// The axis of a depth scale: another reference clears the user range and the cross-section
// heights; a user range disables "Start scale always on depth = 0"; the display unit relabels
// and posts 206 without converting a value; the range goes through the range dialog.
TEST_F(DataSeqFrames, DepthScaleAxis) {
  auto axis = TGClass_DepthScaleAxis::CreateRoot();
  LoadFormFixture(*axis, QStringLiteral("TGClass_DepthScaleAxis"));
  const QByteArray before = axis->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_DepthScaleAxis>(axis.get(), nullptr, "TGFRM_DepthScaleAxis", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(axis->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->PNSection->isHidden()) << "not in a cross-section scene";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DepthScaleAxis")).isEmpty());
  for (QRadioButton* reference : {frame->RB2, frame->RB3, frame->RB1}) {
    SCOPED_TRACE(reference->objectName().toStdString());
    axis->SetUserRange(true);
    axis->SetCrossSectionHeight(true);
    frame->SetupEdits();
    Host.Clear();
    reference->click();
    EXPECT_FALSE(axis->UserRange());
    EXPECT_FALSE(axis->CrossSectionHeight());
    EXPECT_FALSE(frame->CBUserRange->isChecked());
    EXPECT_EQ(frame->CBSection->isEnabled(), reference == frame->RB3) << "cross-section heights only for ground level";
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  }
  EXPECT_EQ(axis->Direction(), dsc_down);
  axis->SetUserRange(true);
  frame->SetupEdits();
  EXPECT_FALSE(frame->CBStart0->isEnabled());
  EXPECT_TRUE(frame->REVon->isEnabled());
  axis->SetUserRange(false);
  frame->SetupEdits();
  EXPECT_TRUE(frame->CBStart0->isEnabled());
  EXPECT_FALSE(frame->REVon->isEnabled());

  const double from = axis->RangeFrom(), step = axis->Step();
  for (int item : {0, 2, 3, 1}) {
    Host.Clear();
    frame->ddl_DepthScaleUnit->setCurrentIndex(item);
    emit frame->ddl_DepthScaleUnit->activated(item);
    EXPECT_EQ(int(axis->ScaleAxisUnit()), item);
    const QString unit = frame->ddl_DepthScaleUnit->itemText(item);
    for (TQuarloLabel* l : {frame->lbl_Unit1, frame->lbl_Unit2, frame->lbl_Unit3}) EXPECT_EQ(l->text(), unit);
    EXPECT_EQ(axis->RangeFrom(), from);
    EXPECT_EQ(axis->Step(), step);
    EXPECT_EQ(Host.Codes(), QList<qint64>{206});
  }

  // Checking "User-defined" opens the range dialog: Cancel takes the check back, OK stores.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    TDialogStep<TGRF_MeterRange> step(
        ok,
        [](TGRF_MeterRange& dlg) {
          dlg.CBUserRange->setChecked(true);
          dlg.REVon->SetValue(2);
          dlg.REBis->SetValue(12);
        });
    frame->CBUserRange->click();
    EXPECT_EQ(step.Shown, 1);
    EXPECT_EQ(axis->UserRange(), ok);
    EXPECT_EQ(frame->CBUserRange->isChecked(), ok);
    if (ok) {
      EXPECT_EQ(axis->RangeFrom(), 2);
      EXPECT_EQ(axis->RangeTo(), 12);
      EXPECT_FALSE(frame->CBStart0->isEnabled());
    }
    ExpectPostedIf(Host, ok, 202);
  }
  // The range dialog opens with the cursor in the field that was entered ("User-defined"
  // starts at "from").
  struct TEntry {
    QWidget* Entered;
    bool FromFocused;
  };
  for (const TEntry& e : {TEntry{frame->REVon, true}, TEntry{frame->REBis, false}, TEntry{nullptr, true}}) {
    QWidget* focused = nullptr;
    TDialogStep<TGRF_MeterRange> step(
        false,
        [&](TGRF_MeterRange& dlg) {
          dlg.show();
          focused = dlg.focusWidget();
        });
    if (e.Entered) {
      QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
      QCoreApplication::sendEvent(e.Entered, &focus);
      RunPosted();
    } else {
      axis->SetUserRange(false);
      frame->SetupEdits();
      frame->CBUserRange->click();
    }
    EXPECT_EQ(step.Shown, 1);
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->objectName(), e.FromFocused ? QStringLiteral("REVon") : QStringLiteral("REBis"));
  }
  frame->RBAnzahl->click();
  EXPECT_TRUE(axis->UseAnzahlHaupt());
  EXPECT_FALSE(frame->EdMain->isEnabled());
  Type(frame->EdAnzahlMain, QStringLiteral("7"));
  EXPECT_EQ(axis->AnzahlHaupt(), 7);
  Host.Clear();
  Type(frame->EdHelp, QStringLiteral("4"));
  EXPECT_EQ(axis->AnzahlTeil(), 4);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// The boxes of the data-sequence frames that open a dialog when entered (the depth range, the
// break distance of all series and of a curve, the curve legend's chart link and parameter)
// open it once for the user's click, Tab or Backtab, after the focus event; the focus coming
// back from the closed dialog, from a window activated again or moved by the program opens none.
TEST_F(DataSeqFrames, BoxesOpenTheirDialogOnTheUsersFocusOnly) {
  auto axis = TGClass_DepthScaleAxis::CreateRoot();
  LoadFormFixture(*axis, QStringLiteral("TGClass_DepthScaleAxis"));
  axis->SetUserRange(true);
  TGClass_DataSeqSeriesExtOptions* ext = element->SOParams()->SeriesExtOptions();
  ext->SetCutCurve(true);
  TGClass_DataSeqCurve* curve = Serie()->Graphic()->Curve();
  curve->SetCutCurve(true);
  curve->CurveLegend()->SetUseLegend(true);
  curve->CurveLegend()->SetColorLegendType(tclt_serie);
  auto depth = MakeRegisteredFrame<TGFRM_DepthScaleAxis>(axis.get(), nullptr, "TGFRM_DepthScaleAxis", Host);
  auto all = MakeRegisteredFrame<TGFRM_DataSeqSeriesExtOptions>(ext, nullptr, "TGFRM_DataSeqSeriesExtOptions", Host);
  auto one = MakeRegisteredFrame<TGFRM_DataSeqCurve>(curve, nullptr, "TGFRM_DataSeqCurve", Host);
  ASSERT_TRUE(depth && all && one);
  Host.Clear();
  for (QWidget* edit : std::initializer_list<QWidget*>{depth->REVon, depth->REBis, all->EDDistance, one->EDDistance,
                                                       one->EDLinkTo, one->EDParam})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_TRUE(Host.Codes().isEmpty()) << "every dialog was cancelled";
}

// Where the depth-scale element draws with angles, "Adjust inclination" shows checked, stays
// disabled and never writes the stored flag; elsewhere it stores the flag.
TEST_F(DataSeqFrames, DepthScaleAxisInclination) {
  auto scale = TGClass_DepthScaleTestElement::CreateRoot();
  TGClass_DepthScaleAxis* axis = scale->DepthScale()->Axis();
  axis->SetUseObjectAngle(false);
  auto frame = MakeRegisteredFrame<TGFRM_DepthScaleAxis>(axis, nullptr, "TGFRM_DepthScaleAxis", Host);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->CBAngle->isChecked());
  frame->CBAngle->click();
  EXPECT_TRUE(axis->UseObjectAngle());
  frame->CBAngle->click();
  EXPECT_FALSE(axis->UseObjectAngle());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202}));
  scale->Scale->SetUseAngleInGraphic(true);
  frame->SetupEdits();
  EXPECT_TRUE(frame->CBAngle->isChecked());
  EXPECT_FALSE(frame->CBAngle->isEnabled());
  frame->CBAngleClick();
  frame->RB3->click();
  EXPECT_FALSE(frame->CBAngle->isEnabled()) << "another reference: still the element's angles";
  EXPECT_FALSE(axis->UseObjectAngle()) << "the element's inclination is never stored";
}

// The labels of a depth scale: side, decimals (one character, not held to the range of 0 to 5)
// and the first value above the tag line, with the font of the labels.
TEST_F(DataSeqFrames, DepthScaleLabels) {
  auto text = TGClass_DepthScaleText::CreateRoot();
  LoadFormFixture(*text, QStringLiteral("TGClass_DepthScaleText"));
  const QByteArray before = text->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_DepthScaleText>(text.get(), nullptr, "TGFRM_DepthScaleText", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(text->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), text->Schriftart());
  EXPECT_EQ(frame->RBLeft->isChecked(), text->TickOrientation() != dsto_right);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DepthScaleText")).isEmpty());
  frame->RBLeft->click();
  EXPECT_EQ(text->TickOrientation(), dsto_left);
  frame->RBRight->click();
  EXPECT_EQ(text->TickOrientation(), dsto_right);
  Type(frame->EdKomma, QStringLiteral("8"));
  EXPECT_EQ(text->AnzKomma(), 8);
  const bool start = text->StartValueAtTop();
  frame->CBStartValue->click();
  EXPECT_NE(text->StartValueAtTop(), start);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 202, 201}));
}

// The diagram parameter: shown in brackets; the name inside the last bracket group is stored
// trimmed (its outermost pair removed), none without a closing bracket.
TEST_F(DataSeqFrames, DiagParamName) {
  auto param = TGClass_DiagParam::CreateRoot();
  LoadFormFixture(*param, QStringLiteral("TGClass_DiagParam"));
  const QByteArray before = param->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_DiagParam>(param.get(), nullptr, "TGFRM_DiagParam", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(param->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->EDParam->text(), u'[' + param->ParameterName() + u']');
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DiagParam")).isEmpty());
  const std::pair<const char*, const char*> rows[] = {
      {"[Calcium]", "Calcium"}, {"[ Mg ]", "Mg"}, {"Ion [Na [mg/l]]", "Na [mg/l]"},
      {"[A] [B [C]]", "B [C]"}, {"[Calcium", ""}};
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    Host.Clear();
    frame->EDParam->setText(QString::fromUtf8(typed));
    EXPECT_EQ(param->ParameterName(), QString::fromUtf8(stored));
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// The dictionary link: the base address stored trimmed, validation appends "/" to a non-empty
// one; neither control posts a change.
TEST_F(DataSeqFrames, DictionaryLinkInfo) {
  auto link = TGClass_DRIL_LinkInfo::CreateRoot();
  LoadFormFixture(*link, QStringLiteral("TGClass_DRIL_LinkInfo"));
  const QByteArray before = link->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_DRIL_LinkInfo>(link.get(), nullptr, "TGFRM_DRIL_LinkInfo", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(link->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(frame->tbx_BaseURL->text(), link->LinkInfoBaseURL());
  EXPECT_TRUE(frame->cbx_UseLinkInfo->isChecked());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_DRIL_LinkInfo")).isEmpty());
  frame->cbx_UseLinkInfo->click();
  EXPECT_FALSE(link->UseLinkInfo());
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"  https://dict.example/info  ", "https://dict.example/info", "https://dict.example/info/"},
      {"https://dict.example/", "https://dict.example/", "https://dict.example/"},
      {"   ", "", ""}};
  for (const auto& [typed, stored, validated] : rows) {
    SCOPED_TRACE(typed);
    frame->tbx_BaseURL->setText(QString::fromUtf8(typed));
    EXPECT_EQ(link->LinkInfoBaseURL(), QString::fromUtf8(stored));
    EXPECT_TRUE(frame->FrameIsValid(true));
    EXPECT_EQ(link->LinkInfoBaseURL(), QString::fromUtf8(validated));
    EXPECT_EQ(frame->tbx_BaseURL->text(), QString::fromUtf8(typed)) << "the box is not refreshed";
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
}

namespace {
// A left-button click on a label, as the user's mouse gives it.
void ClickLabel(QWidget* Label) {
  const QPointF at(2, 2);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, at, Label->mapToGlobal(at), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Label, &e);
  }
}

// A millimetre or metre text in the user's number format.
QString Local(const char* Text) {
  return QString::fromLatin1(Text).replace(u'.', QChar(FormatSettings().DecimalSeparator));
}
}  // namespace

// The stored forms of the series frames' objects fill their frames without writing or posting.
TEST_F(DataSeqFrames, SeriesFramesFilledFromTheirStoredForms) {
  TGClass_DataSeq* seq = element->SOParams();
  // Loading a serie's form replaces its graphic: each row finds its object when it runs.
  auto graphic = [this] { return Serie()->Graphic(); };
  struct Row {
    std::function<TG_Quarlo*()> Object;
    const char* Form;
    const char* Frame;
    std::function<std::unique_ptr<TQ3PropertyFrame>()> Make;
  };
  const Row rows[] = {
      {[&] { return seq->SeriesOptions(); }, "TGClass_DataSeqSeriesOptions", "TGFRM_DataSeqDrawSeries",
       [&] { return MakeRegisteredFrame<TGFRM_DataSeqDrawSeries>(seq->DrawSeries(), nullptr, "TGFRM_DataSeqDrawSeries", Host); }},
      {[&] { return seq->SeriesExtOptions(); }, "TGClass_DataSeqSeriesExtOptions", "TGFRM_DataSeqSeriesExtOptions",
       [&] { return MakeRegisteredFrame<TGFRM_DataSeqSeriesExtOptions>(seq->SeriesExtOptions(), nullptr, "TGFRM_DataSeqSeriesExtOptions", Host); }},
      {[&] { return Serie(); }, "TGClass_DataSeqSerie", "TGFRM_DataSeqSerie",
       [&] { return MakeRegisteredFrame<TGFRM_DataSeqSerie>(Serie(), nullptr, "TGFRM_DataSeqSerie", Host); }},
      {graphic, "TGClass_DataSeqGraphic", "TGFRM_DataSeqGraphic",
       [&] { return MakeRegisteredFrame<TGFRM_DataSeqGraphic>(graphic(), nullptr, "TGFRM_DataSeqGraphic", Host); }},
      {[&] { return graphic()->Curve(); }, "TGClass_DataSeqCurve", "TGFRM_DataSeqCurve",
       [&] { return MakeRegisteredFrame<TGFRM_DataSeqCurve>(graphic()->Curve(), nullptr, "TGFRM_DataSeqCurve", Host); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Frame);
    LoadFormFixture(*r.Object(), QString::fromLatin1(r.Form));
    const QByteArray before = r.Object()->SaveQuarloClassToBytes();
    Host.Clear();
    auto frame = r.Make();
    ASSERT_TRUE(frame);
    EXPECT_EQ(r.Object()->SaveQuarloClassToBytes(), before);
    EXPECT_TRUE(Host.Codes().isEmpty());
    EXPECT_FALSE(SaveTestPicture(*frame, QString::fromLatin1(r.Frame)).isEmpty());
  }
}

// Widths and spacing in millimetres over tenths; the parameter axis of each serie turns the
// shared scale off, and unchecking leaves it.
TEST_F(DataSeqFrames, DrawSeriesWidthsAndParameterAxis) {
  TGClass_DataSeq* seq = element->SOParams();
  TGClass_DataSeqSeriesOptions* o = seq->SeriesOptions();
  o->SetArangeHorizontal(true);
  o->SetAutoHorizontalWide(false);
  o->SetAutoHorizontalDistance(false);
  o->SetUserHorizontalWide(25);
  o->SetUserHorizontalDistance(-15);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqDrawSeries>(seq->DrawSeries(), nullptr, "TGFRM_DataSeqDrawSeries", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDUserWide->text(), Local("2.5"));
  EXPECT_EQ(frame->EDUserDistance->text(), Local("-1.5"));
  EXPECT_TRUE(frame->EDUserWide->isEnabled());
  EXPECT_FALSE(frame->CBParameterAxisEachSerie->isEnabled()) << "side by side";
  struct Row {
    TQuarloSpinEdit* Edit;
    const char* Typed;
    qint16 Stored;
  };
  for (const Row& r : {Row{frame->EDUserWide, "2.5", 25}, Row{frame->EDUserWide, "12.34", 123},
                       Row{frame->EDUserDistance, "-1.5", -15}}) {
    SCOPED_TRACE(r.Typed);
    Host.Clear();
    Type(r.Edit, Local(r.Typed));
    EXPECT_EQ(r.Edit == frame->EDUserWide ? o->UserHorizontalWide() : o->UserHorizontalDistance(), r.Stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  }

  Host.Clear();
  frame->RBOverlap->click();
  EXPECT_FALSE(o->ArangeHorizontal());
  EXPECT_TRUE(frame->CBParameterAxisEachSerie->isEnabled());
  EXPECT_FALSE(frame->EDUserWide->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  TGClass_ValueAxis* axis = seq->ParameterAchse();
  ASSERT_TRUE(axis);
  axis->SetUseMasterSkala(true);
  Host.Clear();
  frame->CBParameterAxisEachSerie->click();
  EXPECT_TRUE(o->ParameterAxisEachSerie());
  EXPECT_FALSE(axis->UseMasterSkala());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  axis->SetUseMasterSkala(true);
  frame->CBParameterAxisEachSerie->click();
  EXPECT_FALSE(o->ParameterAxisEachSerie());
  EXPECT_TRUE(axis->UseMasterSkala()) << "unchecking leaves the shared scale";

  Host.Clear();
  frame->RBStapel->click();
  EXPECT_TRUE(o->DrawStapel());
  EXPECT_TRUE(frame->CBStapel100->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// Draw series outside a data sequence (or one without its parameter axis) still stores its own
// flag and posts, and writes no axis.
TEST_F(DataSeqFrames, DrawSeriesWithoutDataSequenceOrAxis) {
  TQuarloPtr<TGClass_DataSeqDrawSeries> loose = TGClass_DataSeqDrawSeries::CreateRoot();
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqDrawSeries>(loose.get(), nullptr, "TGFRM_DataSeqDrawSeries", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->DataSeq(), nullptr);
  frame->CBParameterAxisEachSerie->click();
  EXPECT_TRUE(loose->SeriesOptions()->ParameterAxisEachSerie());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  Host.Clear();
  frame->RBArange->click();
  EXPECT_TRUE(loose->SeriesOptions()->ArangeHorizontal());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
}

// The break distance of all series through the real dialog: OK stores and posts 203, Cancel
// changes nothing; the drawing order posts 201; the label toggles its box.
TEST_F(DataSeqFrames, SeriesExtOptionsBreakAndOrder) {
  TGClass_DataSeqSeriesExtOptions* o = element->SOParams()->SeriesExtOptions();
  o->SetCutCurveDistance(1.0);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqSeriesExtOptions>(o, nullptr, "TGFRM_DataSeqSeriesExtOptions", Host);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->EDDistance->isEnabled());
  frame->CBCutCurve->click();
  EXPECT_TRUE(o->CutCurve());
  EXPECT_TRUE(frame->EDDistance->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_EditReal&>(d);
      EXPECT_EQ(dlg.LB2->text(), QStringLiteral("[m] :"));
      EXPECT_EQ(dlg.LB1->text(), QStringLiteral("Break presentation at:"));
      if (!ok) return int(QDialog::Rejected);
      dlg.EDReal->setText(Local("2.75"));
      ClickOK(dlg);
      return d.result();
    });
    frame->EDDistanceEnter();
    EXPECT_DOUBLE_EQ(o->CutCurveDistance(), ok ? 2.75 : 1.0);
    ExpectPostedIf(Host, ok);
  }
  Host.Clear();
  ClickLabel(frame->LBOriDrawOrder);
  EXPECT_TRUE(o->OriginalDrawOrder());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// The cut distance of all series and the break depth of one curve, each opened on entering
// its box: a number typed and then cancelled (by the Cancel button and by Escape) stores
// nothing, leaves the box as it was and posts nothing.
TEST_F(DataSeqFrames, ABreakDistanceCancelledAfterTypingStoresNothing) {
  TGClass_DataSeqSeriesExtOptions* ext = element->SOParams()->SeriesExtOptions();
  ext->SetCutCurve(false);
  ext->SetCutCurveDistance(1.5);
  TGClass_DataSeqCurve* curve = Serie()->Graphic()->Curve();
  curve->SetCutCurve(true);
  curve->SetCutCurveDistance(4.25);
  auto all = MakeRegisteredFrame<TGFRM_DataSeqSeriesExtOptions>(ext, nullptr, "TGFRM_DataSeqSeriesExtOptions", Host);
  auto one = MakeRegisteredFrame<TGFRM_DataSeqCurve>(curve, nullptr, "TGFRM_DataSeqCurve", Host);
  ASSERT_TRUE(all);
  ASSERT_TRUE(one);
  struct Row {
    const char* Name;
    const char* Typed;
    std::function<void()> Enter;
    std::function<double()> Stored;
    TQuarloSpinEdit* Box;
    double Before;
  };
  const Row rows[] = {
      {"cut distance of all series", "2.75", [&] { all->EDDistanceEnter(); }, [&] { return ext->CutCurveDistance(); },
       all->EDDistance, 1.5},
      {"break depth of the curve", "8.5", [&] { one->EDDistanceEnter(); }, [&] { return curve->CutCurveDistance(); },
       one->EDDistance, 4.25},
  };
  for (const Row& r : rows) {
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(r.Name) + (escape ? " Escape" : " Cancel"));
      Host.Clear();
      const QString shown = r.Box->text();
      int opened = 0;
      TModalAnswer answer([&](QDialog& d) {
        ++opened;
        auto& dlg = static_cast<TGRF_EditReal&>(d);
        EXPECT_DOUBLE_EQ(dlg.EDReal->Value(), r.Before);
        dlg.EDReal->setText(Local(r.Typed));
        CancelAsUser(dlg, escape);
        return d.result();
      });
      r.Enter();
      EXPECT_EQ(opened, 1);
      EXPECT_DOUBLE_EQ(r.Stored(), r.Before);
      EXPECT_EQ(r.Box->text(), shown);
      ExpectPostedIf(Host, false);
    }
  }
}

// The title of a serie stored without trailing blanks. The series type choice is there but
// hidden (the frame is 50 pixels high, the title alone): the type is not stored, every serie
// reads as a normal one. The hidden statistical choice would draw the serie as a curve.
TEST_F(DataSeqFrames, SerieTitleWithTheTypeChoiceHidden) {
  Serie()->Graphic()->SetDrawType(dsqdt_bar);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqSerie>(Serie(), nullptr, "TGFRM_DataSeqSerie", Host);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->Group1);
  EXPECT_TRUE(frame->Group1->isHidden());
  EXPECT_EQ(frame->FramePanel->height(), 50);
  EXPECT_TRUE(frame->RB1->isChecked()) << "a serie reads as a normal one";
  frame->EDName->setText(QStringLiteral("Cone  "));
  EXPECT_EQ(Serie()->UserCaption(), QStringLiteral("Cone"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  EXPECT_EQ(Serie()->Graphic()->DrawType(), dsqdt_bar);
  frame->RB2->click();
  EXPECT_EQ(Serie()->Graphic()->DrawType(), dsqdt_Curve);
  EXPECT_EQ(Serie()->SerieType(), dsst_normal) << "the type itself is not kept";
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 203}));
}

// Stored drawing types check their button (4 and above the curve with symbols); each button
// stores its type and posts 203.
TEST_F(DataSeqFrames, GraphicDrawType) {
  TGClass_DataSeqGraphic* g = Serie()->Graphic();
  for (int stored : {0, 1, 2, 3, 4, 7}) {
    SCOPED_TRACE(stored);
    g->SetDrawType(TDataSeqDrawType(stored));
    auto frame = MakeRegisteredFrame<TGFRM_DataSeqGraphic>(g, nullptr, "TGFRM_DataSeqGraphic", Host);
    ASSERT_TRUE(frame);
    TQuarloRadioButton* buttons[] = {frame->RBKurve, frame->RBBalken, frame->RBTabelle, frame->RBSymbole,
                                     frame->RBCurveSymbols};
    EXPECT_TRUE(buttons[qMin(stored, 4)]->isChecked());
  }
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqGraphic>(g, nullptr, "TGFRM_DataSeqGraphic", Host);
  ASSERT_TRUE(frame);
  TQuarloRadioButton* buttons[] = {frame->RBKurve, frame->RBBalken, frame->RBTabelle, frame->RBSymbole,
                                   frame->RBCurveSymbols};
  for (int i : {2, 4, 0, 3, 1}) {
    SCOPED_TRACE(i);
    Host.Clear();
    buttons[i]->click();
    EXPECT_EQ(int(g->DrawType()), i);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  EXPECT_EQ(frame->RBCurveSymbols->text(), QStringLiteral("Curve+Symbols"));
}

// With the break of all series on, the curve's box shows checked and disabled with the
// all-series distance; its own values stay. Without it the label toggles the box, once.
TEST_F(DataSeqFrames, CurveBreakOfAllSeries) {
  TGClass_DataSeqCurve* c = Serie()->Graphic()->Curve();
  c->SetCutCurve(false);
  c->SetCutCurveDistance(3.0);
  TGClass_DataSeqSeriesExtOptions* ext = element->SOParams()->SeriesExtOptions();
  ext->SetCutCurve(true);
  ext->SetCutCurveDistance(7.5);
  {
    auto frame = MakeRegisteredFrame<TGFRM_DataSeqCurve>(c, nullptr, "TGFRM_DataSeqCurve", Host);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->AllCut);
    EXPECT_TRUE(frame->CBCutCurve->isChecked());
    EXPECT_FALSE(frame->CBCutCurve->isEnabled());
    EXPECT_FALSE(frame->EDDistance->isEnabled());
    EXPECT_EQ(frame->EDDistance->text(), Local("7.5"));
    frame->LBCutCurveClick();
    EXPECT_FALSE(c->CutCurve());
    EXPECT_EQ(c->CutCurveDistance(), 3.0);
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
  ext->SetCutCurve(false);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqCurve>(c, nullptr, "TGFRM_DataSeqCurve", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->CBCutCurve->isEnabled());
  EXPECT_EQ(frame->EDDistance->text(), Local("3.0"));
  ClickLabel(frame->LBCutCurve);
  EXPECT_TRUE(frame->CBCutCurve->isChecked());
  EXPECT_TRUE(c->CutCurve());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  EXPECT_TRUE(frame->EDDistance->isEnabled());
}

// A curve outside a draw series behaves as without the break of all series.
TEST_F(DataSeqFrames, CurveOutsideADrawSeries) {
  TQuarloPtr<TGClass_DataSeqCurve> loose = TGClass_DataSeqCurve::CreateRoot();
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqCurve>(loose.get(), nullptr, "TGFRM_DataSeqCurve", Host);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->AllCut);
  EXPECT_EQ(frame->AllCutDistance, 0);
  EXPECT_TRUE(frame->CBCutCurve->isEnabled());
}

// The colour legend: the check box enables the kinds, each kind its own boxes; every change
// stores its property and posts 203; closing to the axis posts 201.
// The help hands the topic's mode to the frame: the curve topic (mode 1) shows the legend
// switched off, every other mode (the colour-coding topic, 2) the legend checked with its chart
// and series.
TEST_F(DataSeqFrames, CurveHelpPicturesByTheirTopic) {
  for (int mode : {0, 1, 2, 3}) {
    TGFRM_DataSeqCurve help(nullptr);
    help.setProperty("HelpCtrlClassMode", mode);
    help.SetHelpCtrlClassMode(true);
    EXPECT_EQ(help.CBUseLegend->isChecked(), mode != 1) << mode;
    EXPECT_EQ(help.RBChartLegend->isEnabled(), mode != 1) << mode;
    EXPECT_EQ(help.EDLinkTo->text(), mode != 1 ? QStringLiteral("Cone Resistance") : QString()) << mode;
    if (mode == 1 || mode == 2) {
      EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("TGFRM_DataSeqCurve_Help%1").arg(mode)).isEmpty());
    }
  }
}

TEST_F(DataSeqFrames, CurveColourLegend) {
  TGClass_DataSeqCurve* c = Serie()->Graphic()->Curve();
  TGClass_DataSeqCurveLegend* l = c->CurveLegend();
  l->SetUseLegend(false);
  auto frame = MakeRegisteredFrame<TGFRM_DataSeqCurve>(c, nullptr, "TGFRM_DataSeqCurve", Host);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->RBChartLegend->isEnabled());
  EXPECT_FALSE(frame->EDSerie->isEnabled());
  frame->CBUseLegend->click();
  EXPECT_TRUE(l->UseLegend());
  EXPECT_TRUE(frame->EDLinkTo->isEnabled());
  EXPECT_FALSE(frame->EDParam->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  Type(frame->EDSerie, QStringLiteral("4"));
  EXPECT_EQ(l->ChartSerie(), 4);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  frame->RBSeriesLegend->click();
  EXPECT_EQ(l->ColorLegendType(), tclt_serie);
  EXPECT_TRUE(frame->EDParam->isEnabled());
  EXPECT_FALSE(frame->EDSerie->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  const bool close = c->CloseToAxis();
  frame->CBCloseToAxis->click();
  EXPECT_EQ(c->CloseToAxis(), !close);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}
