// The style editor of a map layer: which control each drawn key gets and what it shows for
// stored text (readable, unreadable, absent), the text a changed control writes, lines it
// does not edit kept byte for byte and in order, OK and Cancel of the program's own dialog,
// and the query layer frame's build flow over it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <random>

#include "frames/pages/FRM_DLG_EGISLayerStyle.h"
#include "frames/pages/FRM_EGIS_LayerBasic.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gui/graphics/TG_ColorDialog.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "queries/TG_GQQuery.h"

using namespace map_frames_test;

namespace {

constexpr qint64 PCC_LayerStyle = 312;

TGISLayerParams ParamsOf(const QString& Text) {
  TGISLayerParams p;
  p.LoadFromStrings(Text);
  return p;
}

// Sets Key's control as a user would leave it.
void SetControl(TDlgEGISLayerStyle& Dialog, const QString& Key, const QVariant& Value) {
  QWidget* c = Dialog.Control(Key);
  ASSERT_NE(c, nullptr) << Key.toStdString();
  if (auto* box = qobject_cast<TQuarloGDIComboBox*>(c))
    box->SetGDIColor(Value.value<TColorRef>());
  else if (auto* spin = qobject_cast<QSpinBox*>(c))
    spin->setValue(Value.toInt());
  else if (auto* check = qobject_cast<QCheckBox*>(c))
    check->setChecked(Value.toBool());
  else if (auto* edit = qobject_cast<QLineEdit*>(c))
    edit->setText(Value.toString());
}

TEGISStyleControl KindOf(QWidget* C) {
  if (qobject_cast<TQuarloGDIComboBox*>(C)) return TEGISStyleControl::Colour;
  if (qobject_cast<QSpinBox*>(C)) return TEGISStyleControl::Size;
  if (qobject_cast<QCheckBox*>(C)) return TEGISStyleControl::Check;
  return TEGISStyleControl::Text;
}

class LayerStyleEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    Map = TGClass_EGIS_Map::CreateRoot();
  }
  void TearDown() override { RunPosted(); }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TFrameHost Host;
};

TEST_F(LayerStyleEditor, EachDrawnKeyHasItsControlShownValueAndWrittenText) {
  using K = TEGISStyleControl;
  const struct Case {
    const char* Key;
    const char* Text;  // nullptr: the key is absent
    K Control;
    QVariant Shown;
    QVariant Set;
    const char* Written;
  } cases[] = {
      {"Area.Color", "$0000FF", K::Colour, QVariant(TColorRef(0x0000FF)), QVariant(TColorRef(0x00FF00)), "$00FF00"},
      {"Area.Color", "255", K::Colour, QVariant(TColorRef(0x0000FF)), QVariant(TColorRef(0xC08040)), "$C08040"},
      {"Area.Color", "GRAY", K::Colour, QVariant(TColorRef(0x808080)), QVariant(TColorRef(0x0000FF)), "$0000FF"},
      {"Area.OutlineColor", nullptr, K::Colour, QVariant(TColorRef(0)), QVariant(TColorRef(0xFF0000)), "$FF0000"},
      {"Area.OutlineWidth", "-3", K::Size, QVariant(3), QVariant(4), "-4"},
      {"Area.ShowLegend", nullptr, K::Check, QVariant(true), QVariant(false), "0"},
      {"Line.Color", "$1000000", K::Colour, QVariant(TColorRef(0)), QVariant(TColorRef(0x00FFFF)), "$00FFFF"},
      {"Line.Width", "30", K::Size, QVariant(2), QVariant(0), "0"},  // twips shown in pixels
      {"Line.ShowLegend", "0", K::Check, QVariant(false), QVariant(true), "1"},
      {"Marker.Color", "$00ff00", K::Colour, QVariant(TColorRef(0x00FF00)), QVariant(TColorRef(0x000080)), "$000080"},
      {"Marker.Size", "-500", K::Size, QVariant(5), QVariant(7), "-7"},  // beyond the range
      {"Marker.Size", "big", K::Size, QVariant(5), QVariant(100), "-100"},
      {"Marker.ShowLegend", "yes", K::Check, QVariant(true), QVariant(false), "0"},
      {"Legend", "Wells", K::Text, QVariant(QStringLiteral("Wells")), QVariant(QStringLiteral("Boreholes")), "Boreholes"},
      {"Legend", nullptr, K::Text, QVariant(QString()), QVariant(QStringLiteral("Zones")), "Zones"},
      {"HideFromLegend", "True", K::Check, QVariant(true), QVariant(false), "1"},  // checked: shown
      {"HideFromLegend", "1", K::Check, QVariant(false), QVariant(true), "0"},
  };
  for (const Case& c : cases) {
    const QString key = QLatin1String(c.Key);
    SCOPED_TRACE(key.toStdString() + "=" + (c.Text ? c.Text : "(absent)"));
    QString text = QStringLiteral("[TatukGIS Layer]\r\nLabel.Field=NAME\r\n");
    if (c.Text) text += key + u'=' + QLatin1String(c.Text) + QStringLiteral("\r\n");
    const TGISLayerParams params = ParamsOf(text);
    TDlgEGISLayerStyle dialog(params);
    const TEGISStyleKey* entry = EGISStyleKey(key);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(dialog.Control(key), nullptr);
    EXPECT_EQ(KindOf(dialog.Control(key)), c.Control);
    EXPECT_EQ(dialog.ControlValue(*entry), c.Shown);
    EXPECT_EQ(dialog.Result().SaveToStrings(), text) << "an unchanged control writes nothing";
    SetControl(dialog, key, c.Set);
    const TGISLayerParams result = dialog.Result();
    EXPECT_EQ(result.Value(key), QLatin1String(c.Written));
    EXPECT_EQ(result.Value(QStringLiteral("Label.Field")), u"NAME");
    // What is written reads back as the value set.
    EXPECT_EQ(EGISStyleShownValue(*entry, result.Value(key), true), c.Set);
  }
}

// Setting a control back to what it showed is no change: the stored text stays as typed.
TEST_F(LayerStyleEditor, AControlSetBackWritesNothing) {
  const QString text = QStringLiteral("[TatukGIS Layer]\r\nArea.Color=255\r\nLine.Width=30\r\nMarker.Size=nonsense\r\n");
  TDlgEGISLayerStyle dialog(ParamsOf(text));
  SetControl(dialog, QStringLiteral("Area.Color"), QVariant(TColorRef(0x00FF00)));
  SetControl(dialog, QStringLiteral("Area.Color"), QVariant(TColorRef(0x0000FF)));
  SetControl(dialog, QStringLiteral("Line.Width"), 9);
  SetControl(dialog, QStringLiteral("Line.Width"), 2);
  SetControl(dialog, QStringLiteral("Marker.Size"), 5);
  EXPECT_EQ(dialog.Result().SaveToStrings(), text);
}

TEST_F(LayerStyleEditor, LinesItDoesNotEditSurviveByteForByteAndInOrder) {
  const QStringList original = {
      QStringLiteral("[TatukGIS Layer]"),
      QStringLiteral("area.color = $0000FF"),  // the renderer's key in its own spelling
      QStringLiteral("Label.Field=NAME"),
      QStringLiteral("Label.Font=Arial; 10 ;Bold"),
      QStringLiteral("; a remark"),
      QStringLiteral(""),
      QStringLiteral("NoEqualsSign"),
      QStringLiteral("Area.Color=$FFFFFF"),  // a second line of the key: not the one read
      QStringLiteral("Äußeres=ünïcödé  "),
      QStringLiteral("[TatukGIS Layer 1]"),
      QStringLiteral("Area.Color=GRAY"),
      QStringLiteral("Legend=Deep"),
  };
  const QString text = original.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  const TGISLayerParams params = ParamsOf(text);
  ASSERT_EQ(params.SaveToStrings(), text);
  TDlgEGISLayerStyle dialog(params);
  EXPECT_EQ(dialog.ControlValue(*EGISStyleKey(QStringLiteral("Area.Color"))), QVariant(TColorRef(0x0000FF)));
  EXPECT_EQ(dialog.ControlValue(*EGISStyleKey(QStringLiteral("Legend"))), QVariant(QString()))
      << "a later section's key is not the layer's";
  EXPECT_EQ(dialog.Result().SaveToStrings(), text) << "untouched, the list comes back as it came";

  QStringList others = original;
  others.removeAt(1);
  EXPECT_EQ(dialog.OtherLines()->toPlainText(), others.join(u'\n'));
  EXPECT_TRUE(dialog.OtherLines()->isReadOnly());

  SetControl(dialog, QStringLiteral("Area.Color"), QVariant(TColorRef(0x00FF00)));
  SetControl(dialog, QStringLiteral("Line.Width"), 4);
  QStringList expected = original;
  expected[1] = QStringLiteral("Area.Color=$00FF00");
  expected.insert(9, QStringLiteral("Line.Width=-4"));  // at the end of the first section
  EXPECT_EQ(dialog.Result().SaveToStrings(), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Lists made of odd pieces (keys the editor knows in any case, brackets, signs, numbers far
// out of range, empty values, lines without "=") open without harm, come back unchanged when
// nothing is touched, and every line is either a control's or shown among the others.
TEST_F(LayerStyleEditor, OddListsComeBackUnchanged) {
  const QStringList pieces = {"Area.Color", "AREA.OUTLINECOLOR", "line.width", "Marker.Size", "Legend",
                              "HideFromLegend", "Label.Field", "=", "==", "[", "]", "$", "-", "$FFFFFFFFFFFF",
                              "99999999999", "-2147483649", "0x10", " ", "\t", "ä", "1", "0", ";"};
  std::mt19937 random(207);  // the same lists on every run
  std::uniform_int_distribution<int> piece(0, int(pieces.size()) - 1), count(0, 12), length(1, 4);
  for (int round = 0; round < 200; ++round) {
    QStringList lines;
    for (int n = count(random); n > 0; --n) {
      QString line;
      for (int k = length(random); k > 0; --k) line += pieces[piece(random)];
      lines.append(line);
    }
    const TGISLayerParams params = ParamsOf(lines.join(QStringLiteral("\r\n")));
    SCOPED_TRACE(params.SaveToStrings().toStdString());
    TDlgEGISLayerStyle dialog(params);
    EXPECT_EQ(dialog.Result().SaveToStrings(), params.SaveToStrings());
    const qsizetype all = params.SaveToStrings().count(QStringLiteral("\r\n"));
    const QString others = dialog.OtherLines()->toPlainText();
    const qsizetype shown = others.isEmpty() ? 0 : others.count(u'\n') + 1;
    qsizetype controls = 0;
    for (const TEGISStyleKey& key : EGISStyleKeys())
      if (!params.Value(QLatin1String(key.Key), QStringLiteral("\x01")).startsWith(u'\x01')) ++controls;
    EXPECT_EQ(shown + controls, all);
  }
}

// A colour the table lacks comes from the colour dialog through the box's free colour; a
// cancelled colour dialog leaves the stored text as it was.
TEST_F(LayerStyleEditor, AFreeColourComesFromTheColourDialog) {
  const QString text = QStringLiteral("[TatukGIS Layer]\r\nLine.Color=$000080\r\n");
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    int asked = 0;
    SetChooseColorHook([&](QWidget*, TColorRef& Colour, std::array<TColorRef, 16>&) {
      ++asked;
      if (ok) Colour = TColorRef(0x123456);
      return ok;
    });
    TDlgEGISLayerStyle dialog(ParamsOf(text));
    auto* box = qobject_cast<TQuarloGDIComboBox*>(dialog.Control(QStringLiteral("Line.Color")));
    ASSERT_NE(box, nullptr);
    box->showPopup();
    box->setCurrentIndex(0);
    box->hidePopup();
    emit box->activated(0);
    SetChooseColorHook(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.Result().Value(QStringLiteral("Line.Color")), ok ? u"$123456" : u"$000080");
  }
}

// The program's own dialog on a query layer of the map: OK writes the list and the look,
// Cancel leaves both, whatever the controls showed.
class OwnLayerStyleDialog : public LayerStyleEditor {
 protected:
  void SetUp() override {
    LayerStyleEditor::SetUp();
    Query = QuarloCast<TGClass_EGIS_LayerQuery>(
        Map->EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerQuery::StaticClass()));
    Query->LayerBasic()->SetLayerType(lt_QuarloQuery);
    ASSERT_NE(Query->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent), nullptr)
        << "a new query has its map-layer configuration";
    Kit = std::make_shared<TGISLayerVector>();
    Kit->Params.LoadFromStrings(kStyle);
    Kit->Params.ApplyTo(Kit->Look);
    Query->SetKitLayer(Kit);
  }
  // A dialog run that sets the area colour to blue and answers Result.
  static TModalAnswer Answer(int Result, QString* Picture = nullptr) {
    return TModalAnswer([Result, Picture](QDialog& d) {
      auto* box = d.findChild<TQuarloGDIComboBox*>(QStringLiteral("Area.Color"));
      EXPECT_NE(box, nullptr);
      if (box) box->SetGDIColor(TColorRef(0xFF0000));
      if (Picture) *Picture = SaveTestPicture(d, QStringLiteral("EGIS_LayerStyleDialog"));
      return Result;
    });
  }
  const QString kStyle = QStringLiteral(
      "[TatukGIS Layer]\r\nArea.Color=$C0C0C0\r\nArea.OutlineColor=$000080\r\nArea.OutlineWidth=-2\r\n"
      "Area.Pattern=SOLID\r\nLine.Color=$008000\r\nLine.Width=-3\r\nLine.Style=DASH\r\nLabel.Field=NAME\r\n"
      "Label.Visible=True\r\nLabel.Font=Arial;10\r\nLegend=Zones\r\n");
  TGClass_EGIS_LayerQuery* Query = nullptr;
  std::shared_ptr<TGISLayerVector> Kit;
};

TEST_F(OwnLayerStyleDialog, OkWritesTheListAndTheLook) {
  QString picture;
  {
    TModalAnswer answer = Answer(int(QDialog::Accepted), &picture);
    ASSERT_TRUE(EGISLayerStyleDialog().Execute(*Query, *Map, nullptr));
  }
  EXPECT_FALSE(picture.isEmpty());
  QString expected = kStyle;
  expected.replace(QStringLiteral("Area.Color=$C0C0C0"), QStringLiteral("Area.Color=$FF0000"));
  EXPECT_EQ(Kit->Params.SaveToStrings(), expected);
  EXPECT_EQ(Kit->Look.BrushColor, QColor(0, 0, 0xFF));
}

TEST_F(OwnLayerStyleDialog, CancelChangesNothing) {
  const TGISLayerLook before = Kit->Look;
  TModalAnswer answer = Answer(int(QDialog::Rejected));
  EXPECT_FALSE(EGISLayerStyleDialog().Execute(*Query, *Map, nullptr));
  EXPECT_EQ(Kit->Params.SaveToStrings(), kStyle);
  EXPECT_EQ(Kit->Look.BrushColor, before.BrushColor);
}

// The presentation frame of a query builds its style through the program's own dialog: the
// memo and the stored text get what the layer shows afterwards, 312 is posted, cancelled too.
TEST_F(OwnLayerStyleDialog, TheQueryFrameBuildsOverItAndPosts) {
  for (int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
    SCOPED_TRACE(result);
    Kit->Params.LoadFromStrings(kStyle);
    TGClass_EGIS_LayerConfig* config = Query->QueryLayerConfig();
    ASSERT_NE(config, nullptr);
    auto frame = MakeMapFrame<TGFRM_EGIS_LayerConfig>(config, "TGFRM_EGIS_LayerConfig", Host);
    {
      TModalAnswer answer = Answer(result);
      frame->Btn_Build->click();
    }
    const bool ok = result == int(QDialog::Accepted);
    EXPECT_EQ(frame->Memo1->toPlainText().contains(QStringLiteral("Area.Color=$FF0000")), ok);
    EXPECT_EQ(config->LayerConfigString().contains(QStringLiteral("Area.Color=$FF0000")), ok);
    EXPECT_TRUE(config->LayerConfigString().contains(QStringLiteral("Label.Font=Arial;10")));
    EXPECT_TRUE(Host.Codes().contains(PCC_LayerStyle));
  }
}

}  // namespace
