// The condition frames of a layer query: the layer search enables its sub-layer controls as
// the options allow and reads identifier lists whole (a bad item stores nothing and shows
// image 93), the groundwater and storey frames take the wording of their owner, the packet's
// limits and thickness keep their values while disabled, and the sequence refuses the same
// entry twice in a row, keeps deleted packets' identifiers and stores its rows in order.
#include "LayerQueryFramesTestSupport.h"
#include "base/FormatSettings.h"
#include "frames/queries/FRM_SVQ_Conditions.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Definitions.h"
#include "ui/Quarlo.EditControls.h"

using namespace lqtest;

namespace {

// Drives the condition frames of a layer query against real query objects. A test adds its
// definitions to Query, builds a frame on one of them with FrameFor, operates the controls and
// then reads the object back, so a frame that changes only its own display fails. The three layers
// get the identifiers 1, 2 and 3 in the order they are added, which is not the alphabetical one,
// so sorting by text and sorting by identifier give different rows. Several tests end with an
// empty Posted(), because edits in these frames are stored without posting a message.
class ConditionFrames : public LayerQueryFrames {
 protected:
  void SetUp() override {
    LayerQueryFrames::SetUp();
    Layer = AddLayer("Sand");
    AddLayer("Gravel");
    AddLayer("Clay");
  }
  TGClass_SVQ_Layer* AddLayer(const char* AName) {
    auto* l = AddItemOf<TGClass_SVQ_Layer>(Query->Definitions()->Layers());
    l->SetLayerName(QString::fromUtf8(AName));
    return l;
  }
  TGClass_SVQ_Paket* AddPaket(const char* AName) {
    auto* p = AddItemOf<TGClass_SVQ_Paket>(Query->Definitions()->Pakete());
    p->SetPaketName(QString::fromUtf8(AName));
    return p;
  }
  // Joins the identifiers in list order, so a comparison covers the order as well as the members:
  // "2,1" and "1,2" are different results.
  static QString IDs(const TGClass_IDList* AList) { return AList->GetSeparatedIDs(u','); }
  // Reads one column from top to bottom as displayed, so the result follows the current sorting.
  // In the lists used here column 0 holds the text and column 1 the identifier.
  static QStringList Rows(const TQuarloListView* AList, int AColumn) {
    QStringList rows;
    for (int i = 0; i < AList->topLevelItemCount(); ++i) rows << AList->topLevelItem(i)->text(AColumn);
    return rows;
  }
  // Clears the old selection first, so that at most the wanted row is selected afterwards. A
  // negative row leaves nothing selected; any other row must exist, because the item is
  // dereferenced without a check.
  static void Select(TQuarloListView* AList, int ARow) {
    AList->clearSelection();
    if (ARow >= 0) AList->topLevelItem(ARow)->setSelected(true);
  }
  // The first layer, "Sand" with identifier 1, whose conditions the tests edit. The other two
  // layers only give the selection lists something to show.
  TGClass_SVQ_Layer* Layer = nullptr;
};

}  // namespace

// Looks each frame class up twice, by the object and by the name, and expects the same class both
// times. Each frame found is then filled once to show that filling leaves the query as it was.
TEST_F(ConditionFrames, EachFrameIsFoundForItsClassAndByName) {
  TGClass_SVQ_Paket* p = AddPaket("Sands");
  auto* f = AddItemOf<TGClass_SVQ_Folge>(Query->Definitions()->Folgen());
  const struct {
    TG_Quarlo* Object;
    const char* Name;
  } cases[] = {{Layer->LayerSearch(), "TGFRM_SVQ_LayerSearch"},     {Layer->LayerGroundWater(), "TGFRM_SVQ_GroundWater"},
               {p->PaketStockwerk(), "TGFRM_SVQ_Stockwerk"},         {p, "TGFRM_SVQ_Paket"},
               {p->PaketGeneral(), "TGFRM_SVQ_PaketGeneral"},        {p->PaketThickness(), "TGFRM_SVQ_PaketThickness"},
               {f, "TGFRM_SVQ_Folge"},                               {f->FolgeDepth(), "TGFRM_SVQ_FolgeDepth"}};
  TQuarloFrameClasses classes;
  // The registry is local to this test, so it has to be filled before the first FindClass.
  RegisterDataTypeFrames(classes);
  // Taken after the packet and the sequence have been added and the table has fetched the
  // sub-objects, so that a later difference can only come from the frames.
  const QByteArray before = Query->SaveQuarloClassToBytes();
  for (const auto& c : cases) {
    TQ3PropertyFrameClass cls = classes.FindClass(c.Object, nullptr);
    EXPECT_NE(cls, nullptr) << c.Name;
    EXPECT_EQ(cls, DataTypeFrameClassByName(QString::fromLatin1(c.Name))) << c.Name;
    // EXPECT_NE does not end the test, so a class that was not found is skipped here before it is
    // dereferenced, and the remaining rows are still checked.
    if (!cls) continue;
    // Created without a parent, so the unique_ptr alone destroys the frame at the end of each
    // pass.
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    // The object has to be set before SetupEdits, which fills the controls from it.
    frame->SetPropertyClassObject(c.Object, &Handler);
    frame->SetupEdits();
  }
  EXPECT_EQ(Query->SaveQuarloClassToBytes(), before) << "filling writes nothing";
  EXPECT_TRUE(Posted().isEmpty());
}

// Follows the enabled state through the options: "only in sub-layers" switches off all sub-layer
// controls, and otherwise the identifier edits depend on the sub-layer option chosen.
TEST_F(ConditionFrames, TheLayerSearchEnablesItsSubLayerControls) {
  TGClass_SVQ_LayerSearch* s = Layer->LayerSearch();
  // Stored before the frame exists, so the first checks cover the filling: qsu_must has to arrive
  // as RBSu4 checked and EDSu enabled without a click.
  s->SetLayerSub(qsu_must);
  auto frame = FrameFor<TGFRM_SVQ_LayerSearch>(s);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBSu4->isChecked());
  EXPECT_TRUE(frame->EDSu->isEnabled());
  frame->RBS3->click();
  EXPECT_EQ(s->LayerSearch(), qls_subonly);
  for (QWidget* w : std::initializer_list<QWidget*>{frame->PN3, frame->RBSu1, frame->RBSu4, frame->PN5, frame->EDSu,
                                                    frame->LBSubType, frame->RBST1, frame->RBST2, frame->EDST})
    EXPECT_FALSE(w->isEnabled()) << "only in sub-layers: " << w->objectName().toStdString();
  // Restricted is true for qsu_can and qsu_must and false for qsu_ohne and qsu_egal, whichever of
  // the two main options is chosen. Only the first two need an identifier list.
  const struct {
    TQuarloRadioButton* Search;
    TQuarloRadioButton* Sub;
    TSVQ_LayerSearch StoredSearch;
    TSVQ_LayerSub StoredSub;
    bool Restricted;
  } cases[] = {{frame->RBS2, frame->RBSu3, qls_mainonly, qsu_can, true},
               {frame->RBS1, frame->RBSu4, qls_egal, qsu_must, true},
               {frame->RBS1, frame->RBSu2, qls_egal, qsu_ohne, false},
               {frame->RBS2, frame->RBSu1, qls_mainonly, qsu_egal, false}};
  for (const auto& c : cases) {
    // The order of the two clicks matters. The block above left the sub-layer options disabled,
    // and Qt ignores click() on a disabled button, so the search option has to enable them before
    // the sub-layer option can be chosen.
    c.Search->click();
    c.Sub->click();
    EXPECT_EQ(s->LayerSearch(), c.StoredSearch);
    EXPECT_EQ(s->LayerSub(), c.StoredSub);
    EXPECT_TRUE(frame->RBSu1->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{frame->EDSu, frame->RBST1, frame->RBST2, frame->EDST, frame->PN5})
      EXPECT_EQ(w->isEnabled(), c.Restricted) << w->objectName().toStdString();
  }
  // The last row of the table ended with qsu_egal, which disables RBST1 and RBST2. Choosing
  // qsu_can enables them again, otherwise the next two clicks would do nothing.
  frame->RBSu3->click();
  frame->RBST2->click();
  EXPECT_EQ(s->LayerSubOE(), qsu_excl);
  frame->RBST1->click();
  EXPECT_EQ(s->LayerSubOE(), qsu_only);
  EXPECT_EQ(Rows(frame->ClLV, 0), QStringList({"Clay", "Gravel", "Sand"})) << "sorted by text";
  // The identifiers move with their names: Clay was added last and has 3, Sand was added first and
  // has 1.
  EXPECT_EQ(Rows(frame->ClLV, 1), QStringList({"3", "2", "1"}));
  // Emits the header's signal in place of a mouse click on the second column, which re-sorts the
  // rows by identifier.
  emit frame->ClLV->header()->sectionClicked(1);
  EXPECT_EQ(Rows(frame->ClLV, 1), QStringList({"1", "2", "3"}));
  EXPECT_TRUE(Posted().isEmpty());
}

// A list text is taken completely or not at all: one bad item leaves the stored identifiers as
// they were, marks the edit and reports the item.
TEST_F(ConditionFrames, IdentifierListsAreReadWhole) {
  TGClass_SVQ_LayerSearch* s = Layer->LayerSearch();
  s->LayerSubMust()->SetSeparatedIDs(QStringLiteral("4,5"), u',', false, false);
  auto frame = FrameFor<TGFRM_SVQ_LayerSearch>(s);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDSu->text(), QStringLiteral("4,5"));
  // Blanks around an item are dropped and an empty item is skipped, so " 3, ,7" gives 3 and 7.
  // This is no error, hence no image (-1).
  frame->EDSu->setText(QStringLiteral(" 3, ,7"));
  EXPECT_EQ(IDs(s->LayerSubMust()), QStringLiteral("3,7"));
  EXPECT_EQ(frame->EDSu->Notify()->ImageIndex(), -1);
  // In "3,7,9z" two good items come before the bad one and still nothing is stored. In "1,,2.5"
  // the empty item passes and 2.5 fails, because it is not an integer.
  const struct {
    const char* Text;
    const char* Item;  // the item the conversion error names
  } bad[] = {{"3,a", "a"}, {"-", "-"}, {"3,7,9z", "9z"}, {"1,,2.5", "2.5"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.Text);
    // Emptied for each text, so that the count of one below belongs to this text alone.
    Messages.Texts.clear();
    frame->EDSu->setText(QString::fromUtf8(c.Text));
    // "3,7" is what the last valid text stored. A frame that stored item by item would leave "3"
    // or "1" here.
    EXPECT_EQ(IDs(s->LayerSubMust()), QStringLiteral("3,7")) << "the list keeps its ids";
    EXPECT_EQ(frame->EDSu->Notify()->ImageIndex(), LayerQueryIDListInvalidImage);
    EXPECT_FALSE(frame->EDSu->Notify()->Hint().isEmpty());
    // The conversion error reaches the error box.
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts.value(0).contains(QStringLiteral("'%1' is not a valid integer value").arg(c.Item)))
        << Messages.Texts.value(0).toStdString();
  }
  Messages.Texts.clear();
  // A valid text after a refused one is stored again without a message, so the error state does
  // not stick.
  frame->EDSu->setText(QStringLiteral("8"));
  EXPECT_TRUE(Messages.Texts.isEmpty());
  EXPECT_EQ(IDs(s->LayerSubMust()), QStringLiteral("8"));
  // The blank after the comma is dropped, but the order stays as typed.
  frame->EDST->setText(QStringLiteral("2, 1"));
  EXPECT_EQ(IDs(s->LayerSubOEDef()), QStringLiteral("2,1")) << "in typed order, not sorted";
  // Fills the edits again from the object, so they now show the stored form: "2, 1" comes back as
  // "2,1".
  frame->SetupEdits();
  EXPECT_EQ(frame->EDSu->text(), QStringLiteral("8"));
  EXPECT_EQ(frame->EDST->text(), QStringLiteral("2,1"));
}

// The help picture of the groundwater below a sequence (mode 1) shows the sequence's wording,
// the one below a classification (mode 0) the layers'.
TEST_F(ConditionFrames, TheGroundwaterHelpPicturesTakeTheWordingOfTheirTopic) {
  for (int mode : {0, 1}) {
    // This frame gets no object, so no owner can decide the wording. The mode property does it
    // instead and is set before the help mode is switched on.
    TGFRM_SVQ_GroundWater help(nullptr);
    help.setProperty("HelpCtrlClassMode", mode);
    help.SetHelpCtrlClassMode(true);
    // Asks for visibility relative to the frame, because the frame itself is never shown and
    // isVisible() would be false in both modes.
    EXPECT_EQ(help.RBS4->isVisibleTo(&help), mode == 1) << mode;
    EXPECT_EQ(help.LBGW->text(), mode == 1 ? ResStrColon(4533) : ResStr(4384)) << mode;
    EXPECT_TRUE(help.RBS1->isChecked());
  }
}

// The same frame class serves two owners, so each check here is made on a pair of frames, one
// below a layer or packet and one below a sequence.
TEST_F(ConditionFrames, GroundwaterAndStoreysTakeTheWordingOfTheirOwner) {
  auto layerWater = FrameFor<TGFRM_SVQ_GroundWater>(Layer->LayerGroundWater());
  auto* f = AddItemOf<TGClass_SVQ_Folge>(Query->Definitions()->Folgen());
  auto sequenceWater = FrameFor<TGFRM_SVQ_GroundWater>(f->FolgeGroundWater());
  ASSERT_TRUE(layerWater && sequenceWater);
  EXPECT_FALSE(layerWater->RBS4->isVisibleTo(layerWater.get())) << "three options under a classification";
  EXPECT_TRUE(sequenceWater->RBS4->isVisibleTo(sequenceWater.get())) << "four in the sequence wording";
  EXPECT_TRUE(layerWater->RBS2->Text().contains(ResStr(4534)));
  // The wording is inserted into a text with a placeholder, so no "%s" may remain once it has been
  // replaced.
  EXPECT_FALSE(layerWater->RBS2->Text().contains(QStringLiteral("%s")));
  EXPECT_TRUE(sequenceWater->RBS4->Text().contains(ResStr(4466)));
  EXPECT_EQ(sequenceWater->LBGW->text(), ResStrColon(4533));
  // Each row expects a different value from the row before it, so every click has to store
  // something new. RBS1 comes last and has to replace qlw_unten with qlw_egal.
  const struct {
    TQuarloRadioButton* Option;
    TSVQ_GrundWasser Stored;
  } cases[] = {{sequenceWater->RBS4, qlw_zwischen}, {sequenceWater->RBS2, qlw_oben},
               {sequenceWater->RBS3, qlw_unten},    {sequenceWater->RBS1, qlw_egal}};
  for (const auto& c : cases) {
    c.Option->click();
    EXPECT_EQ(f->FolgeGroundWater()->GroundWater(), c.Stored);
  }
  TGClass_SVQ_Paket* p = AddPaket("Sands");
  auto packetStorey = FrameFor<TGFRM_SVQ_Stockwerk>(p->PaketStockwerk());
  auto sequenceStorey = FrameFor<TGFRM_SVQ_Stockwerk>(f->FolgeStockwerk());
  ASSERT_TRUE(packetStorey && sequenceStorey);
  // Only the beginning is compared. It carries the wording of the owner, 4485 for the packet and
  // 4553 for the sequence.
  EXPECT_TRUE(packetStorey->PN1->text().startsWith(ResStrColon(4485)));
  EXPECT_TRUE(sequenceStorey->PN1->text().startsWith(ResStrColon(4553)));
  sequenceStorey->EDSList->setText(QStringLiteral("1, 3"));
  EXPECT_EQ(IDs(f->FolgeStockwerk()->StockwerkList()), QStringLiteral("1,3"));
  // The storey list follows the same rule as the layer lists: "a" is no number, so the 1 before it
  // is not taken either and "1,3" stays.
  sequenceStorey->EDSList->setText(QStringLiteral("1,a"));
  EXPECT_EQ(IDs(f->FolgeStockwerk()->StockwerkList()), QStringLiteral("1,3"));
  EXPECT_TRUE(Posted().isEmpty());
}

// Switching a limit off only clears its flag and disables its edit. The number stays in the object
// and is there when the limit is switched on again.
TEST_F(ConditionFrames, PacketLimitsKeepTheirValuesWhileDisabled) {
  TGClass_SVQ_Paket* p = AddPaket("Sands");
  TGClass_SVQ_PaketGeneral* g = p->PaketGeneral();
  // Two of the limits are switched on and the sum limit is left off, so the frame has to show
  // enabled and disabled edits side by side from the start.
  g->SetUseMaechtEinzel(true);
  g->SetMaechtEinzel(2.5);
  g->SetUseAnzahlEinzel(true);
  g->SetAnzahlEinzel(4);
  auto frame = FrameFor<TGFRM_SVQ_PaketGeneral>(g);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->P_P3_RE1->isEnabled());
  EXPECT_FALSE(frame->P_P3_RE2->isEnabled());
  // The box starts checked from the stored flag, so this click switches the limit off.
  frame->P_P3_CB1->click();
  EXPECT_FALSE(g->UseMaechtEinzel());
  EXPECT_FALSE(frame->P_P3_RE1->isEnabled());
  EXPECT_DOUBLE_EQ(g->MaechtEinzel(), 2.5) << "the limit stays";
  frame->P_P3_CB2->click();
  EXPECT_TRUE(frame->P_P3_RE2->isEnabled());
  frame->P_P3_RE2->setText(QStringLiteral("12") + FormatSettings().DecimalSeparator + QStringLiteral("25"));  // as the user's locale writes it
  // setText is a change made by the program, so the test emits UserChanged itself to stand for the
  // user's input.
  emit frame->P_P3_RE2->UserChanged();
  EXPECT_DOUBLE_EQ(g->MaechtSumme(), 12.25);
  // One above the upper end of the range: 501 is stored as 500 and not refused, and the former 4
  // is replaced.
  frame->P_P3_RE3->setText(QStringLiteral("501"));
  emit frame->P_P3_RE3->UserChanged();
  EXPECT_EQ(g->AnzahlEinzel(), 500) << "limited to the range";

  TGClass_SVQ_PaketThickness* t = p->PaketThickness();
  t->SetLegeMaechtFest(true);
  t->SetMinMaecht(1);
  t->SetMaxMaecht(3);
  auto thickness = FrameFor<TGFRM_SVQ_PaketThickness>(t);
  ASSERT_TRUE(thickness);
  EXPECT_TRUE(thickness->EDMin->isEnabled());
  // RB1 switches the fixed thickness off, which disables both bounds and the RB3/RB4 choice; the
  // bounds 1 and 3 stay stored.
  thickness->RB1->click();
  EXPECT_FALSE(t->LegeMaechtFest());
  for (QWidget* w : std::initializer_list<QWidget*>{thickness->EDMin, thickness->EDMax, thickness->RB3, thickness->RB4})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_DOUBLE_EQ(t->MinMaecht(), 1);
  EXPECT_DOUBLE_EQ(t->MaxMaecht(), 3);
  // RB2 has to come first: RB3 and RB4 are disabled at this point, and a click on a disabled
  // button is ignored.
  thickness->RB2->click();
  thickness->RB4->click();
  EXPECT_FALSE(t->MaechtIncZw());
  thickness->RB3->click();
  EXPECT_TRUE(t->MaechtIncZw());
  EXPECT_TRUE(Posted().isEmpty());
}

// Name and layer list are stored as they are typed, without a separate confirming step.
TEST_F(ConditionFrames, ThePacketStoresItsNameAndLayers) {
  TGClass_SVQ_Paket* p = AddPaket("Sands");
  p->LayerList()->SetSeparatedIDs(QStringLiteral("1,2"), u',', false, false);
  auto frame = FrameFor<TGFRM_SVQ_Paket>(p);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDLList->text(), QStringLiteral("1,2"));
  // One row for each layer of the fixture, not only for the two that the packet already uses.
  EXPECT_EQ(frame->ClLV->topLevelItemCount(), 3);
  // Trailing blanks are cut before the name is stored.
  frame->EDName->setText(QStringLiteral("Coarse sands  "));
  EXPECT_EQ(p->PaketName(), QStringLiteral("Coarse sands"));
  // The order of the layers is kept as typed and not sorted.
  frame->EDLList->setText(QStringLiteral("3,1"));
  EXPECT_EQ(IDs(p->LayerList()), QStringLiteral("3,1"));
  EXPECT_TRUE(Posted().isEmpty());
}

// Walks one packet list through adding, refusing and deleting. The list begins with the identifier
// of a packet that no longer exists, which has to survive until the user deletes its row.
TEST_F(ConditionFrames, TheSequenceRefusesTheSameEntryTwiceInARow) {
  TGClass_SVQ_Paket* sands = AddPaket("Sands");
  AddPaket("Gravels");
  TGClass_SVQ_Paket* gone = AddPaket("Gone");
  auto* f = AddItemOf<TGClass_SVQ_Folge>(Query->Definitions()->Folgen());
  f->PaketList()->SetSeparatedIDs(QString::number(gone->PaketID()), u',', false, false);
  // Read before the packet is freed, because gone must not be used after FreeCollectionItem.
  const quint32 goneID = gone->PaketID();
  Query->Definitions()->Pakete()->FreeCollectionItem(gone);
  // Built only after the packet has been deleted, so that the filling meets an identifier without
  // a packet.
  auto frame = FrameFor<TGFRM_SVQ_Folge>(f);
  ASSERT_TRUE(frame);
  // The row shows a substitute text in place of the name, while the second column still gives the
  // identifier.
  EXPECT_EQ(Rows(frame->LVFL, 0), QStringList{ResStr(4500)}) << "a deleted packet";
  EXPECT_EQ(Rows(frame->LVFL, 1), QStringList{QString::number(goneID)});
  EXPECT_FALSE(frame->F_P2_BTAdd->isEnabled()) << "nothing chosen to add";
  EXPECT_FALSE(frame->F_P2_BTDelete->isEnabled());
  // The indirect entry needs no selection, so its button is enabled although nothing is chosen.
  EXPECT_TRUE(frame->F_P2_BTNull->isEnabled());
  // The rows are sorted by text, so Sands is in row 1 although it was added first. This is an
  // ASSERT because the selection below relies on that position.
  ASSERT_EQ(Rows(frame->ClLV, 0), QStringList({"Gravels", "Sands"}));

  Select(frame->ClLV, 1);  // Sands
  EXPECT_TRUE(frame->F_P2_BTAdd->isEnabled());
  frame->F_P2_BTAdd->click();
  EXPECT_EQ(IDs(f->PaketList()), QString::number(goneID) + u',' + QString::number(sands->PaketID()))
      << "the deleted packet keeps its id";
  // Sands is still selected and is now also the last entry of the list, so this click is refused
  // with a message and the list keeps its two entries.
  frame->F_P2_BTAdd->click();
  ASSERT_EQ(Messages.Texts.size(), 1) << "the same packet twice in a row";
  EXPECT_EQ(NoBlanks(Messages.Texts[0]), NoBlanks(ResStr(4506)));
  EXPECT_EQ(Messages.Captions[0], ResStr(1635));
  EXPECT_EQ(f->PaketList()->Count(), 2);
  // An indirect entry is stored as 0. The first click appends it after Sands; the second would put
  // 0 after 0 and brings the second message.
  frame->F_P2_BTNull->click();
  frame->F_P2_BTNull->click();
  EXPECT_EQ(Messages.Texts.size(), 2) << "two indirect entries in a row";
  // Only the entry directly before counts. The last one is now 0, so Sands may appear a second
  // time and the list holds the deleted packet, Sands, 0 and Sands.
  frame->F_P2_BTAdd->click();
  EXPECT_EQ(IDs(f->PaketList()),
            QString::number(goneID) + u',' + QString::number(sands->PaketID()) + QStringLiteral(",0,") +
                QString::number(sands->PaketID()))
      << "accepted after another entry";
  EXPECT_EQ(Rows(frame->LVFL, 0)[2], ResStr(4501));

  // Delete follows the selection; the only row deleted leaves an empty list.
  Select(frame->LVFL, 0);
  EXPECT_TRUE(frame->F_P2_BTDelete->isEnabled());
  frame->F_P2_BTDelete->click();
  EXPECT_EQ(IDs(f->PaketList()), QString::number(sands->PaketID()) + QStringLiteral(",0,") + QString::number(sands->PaketID()));
  // Selects the top row anew before each delete, because the button works on the selection. The
  // list shrinks from "Sands, 0, Sands" to nothing.
  while (frame->LVFL->topLevelItemCount() > 0) {
    Select(frame->LVFL, 0);
    frame->F_P2_BTDelete->click();
  }
  EXPECT_EQ(f->PaketList()->Count(), 0);
  EXPECT_FALSE(frame->F_P2_BTDelete->isEnabled());
  EXPECT_TRUE(Posted().isEmpty());
}

// Turning the depth check off disables the interval and its options but leaves their stored values
// alone.
TEST_F(ConditionFrames, TheDepthIntervalKeepsItsValuesWhileOff) {
  auto* f = AddItemOf<TGClass_SVQ_Folge>(Query->Definitions()->Folgen());
  TGClass_SVQ_FolgeDepth* d = f->FolgeDepth();
  d->SetTiefenCheck(true);
  d->SetTiefeMin(2);
  d->SetTiefeMax(20);
  d->SetTiefenBereich(qlf_end);
  auto frame = FrameFor<TGFRM_SVQ_FolgeDepth>(d);
  ASSERT_TRUE(frame);
  // The three options stand for the parts of the interval: RB5 is qlf_end, RB3 qlf_begin and RB4
  // qlf_full.
  EXPECT_TRUE(frame->RB5->isChecked());
  frame->RB3->click();
  EXPECT_EQ(d->TiefenBereich(), qlf_begin);
  frame->RB4->click();
  EXPECT_EQ(d->TiefenBereich(), qlf_full);
  frame->EDMax->setText(QStringLiteral("30"));
  emit frame->EDMax->UserChanged();
  EXPECT_DOUBLE_EQ(d->TiefeMax(), 30);
  frame->RB1->click();
  EXPECT_FALSE(d->TiefenCheck());
  for (QWidget* w : std::initializer_list<QWidget*>{frame->EDMin, frame->EDMax, frame->RB3, frame->RB4, frame->RB5, frame->LB6})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_DOUBLE_EQ(d->TiefeMin(), 2);
  // qlf_full is the choice made last in the frame, not the qlf_end set at the start, so the edits
  // made before switching off are kept too.
  EXPECT_EQ(d->TiefenBereich(), qlf_full);
}

// Saves pictures of the frames with data in them. The options that enable further controls are
// switched on first, so the pictures show those controls in use.
TEST_F(ConditionFrames, Pictures) {
  TGClass_SVQ_Paket* p = AddPaket("Sands");
  p->LayerList()->SetSeparatedIDs(QStringLiteral("1,2"), u',', false, false);
  auto* f = AddItemOf<TGClass_SVQ_Folge>(Query->Definitions()->Folgen());
  f->SetFolgeName(QStringLiteral("Sand over gravel"));
  // One packet and one 0, so the list in the picture has a named row and an indirect one.
  f->PaketList()->SetSeparatedIDs(QString::number(p->PaketID()) + QStringLiteral(",0"), u',', false, false);
  Layer->LayerSearch()->SetLayerSub(qsu_can);
  Pictures<TGFRM_SVQ_LayerSearch>(Layer->LayerSearch(), QStringLiteral("TGFRM_SVQ_LayerSearch"));
  Pictures<TGFRM_SVQ_GroundWater>(Layer->LayerGroundWater(), QStringLiteral("TGFRM_SVQ_GroundWater"));
  // The groundwater frame is pictured a second time with the wording of a sequence and needs a
  // name of its own beside the picture for the layer.
  Pictures<TGFRM_SVQ_GroundWater>(f->FolgeGroundWater(), QStringLiteral("TGFRM_SVQ_GroundWater-sequence"));
  Pictures<TGFRM_SVQ_Stockwerk>(p->PaketStockwerk(), QStringLiteral("TGFRM_SVQ_Stockwerk"));
  Pictures<TGFRM_SVQ_Paket>(p, QStringLiteral("TGFRM_SVQ_Paket"));
  p->PaketGeneral()->SetUseMaechtEinzel(true);
  Pictures<TGFRM_SVQ_PaketGeneral>(p->PaketGeneral(), QStringLiteral("TGFRM_SVQ_PaketGeneral"));
  p->PaketThickness()->SetLegeMaechtFest(true);
  Pictures<TGFRM_SVQ_PaketThickness>(p->PaketThickness(), QStringLiteral("TGFRM_SVQ_PaketThickness"));
  Pictures<TGFRM_SVQ_Folge>(f, QStringLiteral("TGFRM_SVQ_Folge"));
  f->FolgeDepth()->SetTiefenCheck(true);
  Pictures<TGFRM_SVQ_FolgeDepth>(f->FolgeDepth(), QStringLiteral("TGFRM_SVQ_FolgeDepth"));
}
