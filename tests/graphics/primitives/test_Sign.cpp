// Graphic signs: defaults, main and additional signs, vector signs, the flat draw record and
// the hatch export records.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.Clipboard.h"

using GraphicSign = PrimitivesTest;

TEST_F(GraphicSign, NewSignIsAnEmptyBrushSign) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  EXPECT_TRUE(sign->IsEmptySign());
  EXPECT_FALSE(sign->HasVectorSign());
  EXPECT_FALSE(sign->HasSolidHatch());
  // These defaults belong together: a sign without any setter call is empty, and its master colour
  // is 0 although its back colour is white.
  EXPECT_EQ(sign->GetMasterColor(), 0u);
  EXPECT_EQ(sign->Colors()->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(sign->SignDefs()->SignTab(), QStringLiteral("QUARDEF"));
  EXPECT_EQ(sign->SignDefs()->MainSign(2)->Intensity(), 1);
  EXPECT_EQ(sign->UserClassName(), QStringLiteral("Fill"));
  EXPECT_EQ(sign->SignDefs()->UserClassName(), QStringLiteral("Fill pattern"));
  EXPECT_EQ(sign->Colors()->UserClassName(), QStringLiteral("Color / Transparency"));
  EXPECT_EQ(sign->SignDefs()->SortID, 1);
  EXPECT_EQ(sign->Colors()->SortID, 2);
  EXPECT_EQ(sign->GetFrameClass(nullptr), TGClass_GraphicSign::StaticClass());

  // The name is set after the first sign was made and is checked on a new one, so this covers what
  // later signs start with, not a change to existing ones.
  SetDefaultSignTableName(QStringLiteral("GEOL"));
  EXPECT_EQ(TGClass_GraphicSign::CreateRoot()->SignDefs()->SignTab(), QStringLiteral("GEOL"));
}

TEST_F(GraphicSign, SignNumbersOutsideTheirRangeMeanTheFirst) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  TGClass_MergedSign* defs = sign->SignDefs();
  // The comparison is by identity: 0 and 5 give the very object of position 1, so a write through
  // such a number changes the first sign. Position 4 is the last with an object of its own.
  EXPECT_EQ(defs->MainSign(0), defs->MainSign(1));
  EXPECT_EQ(defs->MainSign(5), defs->MainSign(1));
  EXPECT_NE(defs->MainSign(4), defs->MainSign(1));
  // Setter and getter fall back alike: the write to 9 lands in position 1, and reading -3 finds it
  // there.
  defs->SetAddSign(9, 77);
  EXPECT_EQ(defs->GetAddSign(1), 77);
  EXPECT_EQ(defs->GetAddSign(-3), 77);
  defs->SetAddSign(4, 5);
  // The count is the number of filled positions, not the highest one: positions 1 and 4 are
  // filled, which gives 2. In the same way a single main sign at position 3 gives a count of 1.
  EXPECT_EQ(defs->AddSignC(), 2);
  defs->MainSign(3)->SetIndex(8);
  EXPECT_EQ(defs->MainSignC(), 1);
  defs->SetSignType(FTQL_Vector);
  defs->Clear();
  EXPECT_EQ(defs->MainSignC(), 0);
  EXPECT_EQ(defs->AddSignC(), 0);
  EXPECT_EQ(defs->SignType(), FTQL_Vector) << "Clear keeps the type";
}

TEST_F(GraphicSign, LoadedIntensityOutsideOneToFiveBecomesOne) {
  // A value outside the range is not moved to the nearest limit: 6 becomes 1, not 5. The limit 5
  // itself and the 3 inside the range come back unchanged.
  for (const auto& [stored, loaded] : {std::pair{0, 1}, {6, 1}, {5, 5}, {3, 3}}) {
    auto sign = TGClass_GraphicSign::CreateRoot();
    sign->SignDefs()->MainSign(1)->SetIntensity(quint8(stored));
    sign->SignDefs()->MainSign(1)->SetIndex(12);
    // The check is made on a streamed copy because the correction belongs to loading. The index 12
    // shows that a corrected intensity leaves the rest of the sign as it was.
    auto back = StreamedCopy(sign.get());
    EXPECT_EQ(back->SignDefs()->MainSign(1)->Intensity(), loaded) << stored;
    EXPECT_EQ(back->SignDefs()->MainSign(1)->Index(), 12);
  }
}

TEST_F(GraphicSign, VectorSignsAndTheirIntensities) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  sign->SetVectorSign(QStringLiteral("LIB"), 14, 0x0000FF, 0x00FFFF, 0);
  EXPECT_EQ(sign->SignDefs()->MainSign(1)->Intensity(), 1);
  EXPECT_EQ(sign->SignDefs()->SignTab(), QStringLiteral("LIB"));
  EXPECT_TRUE(sign->HasVectorSign());
  EXPECT_TRUE(sign->HasSolidHatch());
  // The two colours passed above differ, so this tells them apart: the fourth argument comes back
  // as master colour, not the third.
  EXPECT_EQ(sign->GetMasterColor(), 0x00FFFFu) << "the back colour of a vector sign";
  EXPECT_TRUE(sign->Colors()->UserDefined());

  TLegendSign legend;
  legend.SignIndex1 = 3;
  legend.SignIndex2 = 7;
  legend.SignColor = 0x123456;
  legend.BackColor = 0x654321;
  // The sign built from the legend reuses the object that held the vector sign. The two legend
  // indices go to main signs 1 and 2, and both get intensity 3.
  sign->BuildFromLegendSign(QStringLiteral("LEG"), legend);
  EXPECT_EQ(sign->SignDefs()->MainSign(1)->Intensity(), 3);
  EXPECT_EQ(sign->SignDefs()->MainSign(2)->Intensity(), 3);
  EXPECT_EQ(sign->SignDefs()->MainSign(2)->Index(), 7);
  EXPECT_EQ(sign->Colors()->SignColor(), 0x123456u);
  sign->Colors()->SetTransparent(true);
  EXPECT_FALSE(sign->HasSolidHatch());
}

TEST_F(GraphicSign, DrawRecordRoundTrip) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  // Positions count from 1 in the sign and from 0 in the record. Signs at positions 1 and 3 give a
  // count of 2, yet the second one is in entry 2, so a loop over the first MainSignC entries would
  // miss it.
  sign->SignDefs()->MainSign(1)->SetIndex(4);
  sign->SignDefs()->MainSign(3)->SetIndex(9);
  sign->SignDefs()->MainSign(3)->SetIntensity(2);
  sign->SignDefs()->HelpSign()->SetIndex(11);
  sign->SignDefs()->SetAddSign(2, 21);
  TDrawSign record = sign->GetDrawSign();
  EXPECT_EQ(record.MainSignC, 2);
  EXPECT_EQ(record.MainSign[2].Index, 9) << "all four positions are copied";
  EXPECT_EQ(record.MainSign[2].Quantity, 2);
  EXPECT_EQ(record.SubSign.Index, 11);
  EXPECT_EQ(record.AddSignC, 1);
  // The only additional sign, 21, is at position 2. With a count of 1 just entry 0 is taken over,
  // and that position is empty, so the record holds 0 and not 21.
  EXPECT_EQ(record.AddSign[0], 0) << "the first AddSignC positions, by position";
  EXPECT_EQ(sign->MainSignIndex(), 4);

  TDrawSign outside;
  // Both counts are far beyond the four entries of the arrays. Building from such a record must
  // stay within them, and the sign then counts its own four filled positions.
  outside.MainSignC = 9;
  outside.AddSignC = 200;
  for (int i = 0; i < 4; ++i) {
    outside.MainSign[size_t(i)] = {i + 1, 2};
    // The last entry is 65536 + 3 + 30; its low 16 bits are 33, the value read back below.
    outside.AddSign[size_t(i)] = 0x10000 + i + 30;
  }
  outside.Transparent = true;
  auto built = TGClass_GraphicSign::CreateRoot();
  built->BuildFromDrawSign(outside);
  EXPECT_EQ(built->SignDefs()->MainSignC(), 4);
  EXPECT_EQ(built->SignDefs()->GetAddSign(4), 33) << "low 16 bits";
  EXPECT_TRUE(built->Colors()->Transparent());
  EXPECT_TRUE(built->Colors()->UserDefined());
}

TEST_F(GraphicSign, HatchRecordsNeedTheElementCollection) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  sign->SignDefs()->MainSign(1)->SetIndex(3);
  auto group = TGClass_GrfExpGroup::CreateRoot();
  sign->GRFIO_AddRectangleHatch(group.get(), 4, 0, 0, 10, 5);
  sign->GRFIO_AddDreieckHatch(group.get(), 4, 10, 10, 2, 3, 1);
  sign->GRFIO_AddHalfDreieckHatch(group.get(), 4, 10, 10, 2, 3);
  auto two = TGClass_PolyPoints::CreateRoot();
  // The same points object is used twice: with two points it encloses no area and adds nothing,
  // with a third it becomes a hatch. So five calls leave four elements.
  two->AddSimplePoint(0, 0);
  two->AddSimplePoint(5, 5);
  sign->GRFIO_AddPolylineHatch(group.get(), 4, two.get());
  two->AddSimplePoint(9, 1);
  sign->GRFIO_AddPolylineHatch(group.get(), 4, two.get());
  ASSERT_EQ(group->Elements()->Count(), 4) << "two points add no hatch";
  // The casts are unchecked. They rely on the count asserted above and on the group holding
  // nothing but hatches.
  auto values = [&](int i) {
    return static_cast<TGClass_GrfExpHatch*>(group->Elements()->CollectionItemClass(i))
        ->GrfExpBaseInfo()->Points()->Values();
  };
  EXPECT_EQ(values(0), QList<qint32>({0, 0, 10, 0, 10, 5, 0, 5}));
  // The triangle has its tip at (10, 10), half width 2 and height 3, so its base is at y = 10 - 3
  // = 7 from x = 12 to x = 8. The half triangle below ends at the middle, x = 10, instead.
  EXPECT_EQ(values(1), QList<qint32>({10, 10, 12, 7, 8, 7}));
  EXPECT_EQ(values(2), QList<qint32>({10, 10, 12, 7, 10, 7}));
  EXPECT_EQ(values(3), QList<qint32>({0, 0, 5, 5, 9, 1}));
  auto* hatch = static_cast<TGClass_GrfExpHatch*>(group->Elements()->CollectionItemClass(0));
  EXPECT_EQ(hatch->GraphicSign()->MainSignIndex(), 3) << "a copy of the sign";
  EXPECT_EQ(hatch->GrfExpBaseInfo()->Layer(), 4);

  auto bare = TGClass_GrfExpBaseInfo::CreateRoot();
  sign->GRFIO_AddRectangleHatch(bare.get(), 1, TIntRect{0, 0, 1, 1});
  sign->GRFIO_AddRectangleHatch(nullptr, 1, 0, 0, 1, 1);
  // The three items are those the object has from the start. The call with a null target above
  // must simply return.
  EXPECT_EQ(bare->ItemCount(), 3) << "nothing added without an element collection";
}

TEST_F(GraphicSign, PasteCopiesTheSign) {
  auto source = TGClass_GraphicSign::CreateRoot();
  source->SetVectorSign(QStringLiteral("X"), 5, 1, 2, 0);
  auto target = TGClass_GraphicSign::CreateRoot();
  // The same source is pasted twice, and the target must still be empty after the first paste.
  // Otherwise the second check could not tell which option copied the sign.
  target->ExecutePasteFromClipboard(source.get(), tclpo_AddItems);
  EXPECT_TRUE(target->IsEmptySign()) << "only the paste-class option copies";
  target->ExecutePasteFromClipboard(source.get(), tclpo_PasteClass);
  EXPECT_EQ(target->MainSignIndex(), 5);
  EXPECT_EQ(target->SignDefs()->SignTab(), QStringLiteral("X"));
}
