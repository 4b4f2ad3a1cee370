#pragma once
// Shared set-up of the sign fill, arrangement and layer column tests: a small sign library
// "TEST" read from a sign table and kept by a registry of the test's own, and helpers that
// build draw signs and read export groups.
#include <QStringList>

#include "SignLibTestSupport.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignArrange.h"
#include "graphics/primitives/TG_SignFill.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.TypedAccess.h"

// The signs of the test library, by number.
enum TTestSign : qint32 {
  tsDot = 1,        // Sgn12a: a filled circle of radius 2 and its ring
  tsDash = 2,       // Sgn12a: a short line
  tsPair = 3,       // Sgn12b: a ring in part 1, a line in part 2
  tsMarl = 4,       // Sgn4: a line 20 wide
  tsHalf = 5,       // Sgn1A: a line across the cell and a square
  tsCross = 6,      // Sgn1B: a diagonal line
  tsWide = 7,       // SgnWA, 200 x 150: a line across
  tsAddA = 8,       // SgnAddA: a small ring
  tsAddB = 9,       // SgnAddB: a ring, a line in part 2
  tsPoly47 = 10,    // Sgn1A: a polygon whose box ends at x 47
  tsPoly48 = 11,    // ... at x 48
  tsPoly49 = 12,    // ... at x 49
  tsTriple = 13,    // Sgn12c: three parts
  tsBlock = 14,     // Sgn1B: a filled square 20..80
};

inline QStringList TestSignTable() {
  return {
      QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"),
      QStringLiteral("FullCircle=0,0,2"),
      QStringLiteral("[Dash#2] [TYP1A]"),
      QStringLiteral("Line=-5,0,5,0"),
      QStringLiteral("[Pair#3] [TYP1B]"),
      QStringLiteral("Circle=0,0,3"),
      QStringLiteral("Symbol2:"),
      QStringLiteral("Line=-4,0,4,0"),
      QStringLiteral("[Marl#4] [TYP2]"),
      QStringLiteral("Line=-10,0,10,0"),
      QStringLiteral("[Half#5] [TYP3A]"),
      QStringLiteral("Line=0,50,100,50"),
      QStringLiteral("Rectangle=10,10,40,40"),
      QStringLiteral("[Cross#6] [TYP3B]"),
      QStringLiteral("Line=0,0,100,100"),
      QStringLiteral("[Wide#7] [TYP4A] [FFFFFF] [200,150]"),
      QStringLiteral("Line=0,75,200,75"),
      QStringLiteral("[AddA#8] [TYP5A]"),
      QStringLiteral("Circle=0,0,2"),
      QStringLiteral("[AddB#9] [TYP5B]"),
      QStringLiteral("Circle=0,0,2"),
      QStringLiteral("Symbol2:"),
      QStringLiteral("Line=-3,0,3,0"),
      QStringLiteral("[Poly47#10] [TYP3A]"),
      QStringLiteral("FullPolyLine=40,40,47,40,47,47,40,47"),
      QStringLiteral("[Poly48#11] [TYP3A]"),
      QStringLiteral("FullPolyLine=40,40,48,40,48,47,40,47"),
      QStringLiteral("[Poly49#12] [TYP3A]"),
      QStringLiteral("FullPolyLine=40,40,49,40,49,47,40,47"),
      QStringLiteral("[Triple#13] [TYP1C]"),
      QStringLiteral("Circle=0,0,3"),
      QStringLiteral("Symbol2:"),
      QStringLiteral("Line=-4,0,4,0"),
      QStringLiteral("Symbol3:"),
      QStringLiteral("Line=0,-4,0,4"),
      QStringLiteral("[Block#14] [TYP3B]"),
      QStringLiteral("FullRectangle=20,20,80,80"),
  };
}

class SignFillTest : public SignLibTest {
 protected:
  void SetUp() override {
    SignLibTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    auto lib = TGClass_SignLib::CreateRoot();
    int line = 0;
    lib->CreateFromASCII(TestSignTable(), QString(), 0, line);
    Reg.RefreshSignLib(QStringLiteral("TEST"), std::move(lib));
    ASSERT_NE(Lib(), nullptr);
  }
  void TearDown() override {
    FreeStdBrushStyles();
    FreeStdPenStyles();
    SignLibTest::TearDown();
  }
  TGClass_SignLib* Lib() const { return Reg.FindSignLib(QStringLiteral("TEST")); }

  TSGN_SgnReg Reg;
};

// A draw sign of main signs (number, quantity), black on white.
inline TDrawSign MainSigns(std::initializer_list<std::pair<qint32, quint8>> Signs) {
  TDrawSign s;
  s.Reset();
  for (auto [n, q] : Signs) s.MainSign[s.MainSignC++] = {n, q};
  s.BackColor = 0xFFFFFF;
  s.SignColor = 0;
  return s;
}

// The records of an export group, one line each: kind and coordinates; subgroups are
// written as "group" followed by their records indented.
inline QStringList GroupRecords(TG_Quarlo* Group, const QString& Indent = QString()) {
  QStringList out;
  TGClass_GrfExpElements* elements = GrfExpElementsOf(Group);
  if (!elements) return out;
  for (int i = 0; i < elements->Count(); ++i) {
    TG_Quarlo* item = elements->CollectionItemClass(i);
    if (auto* sub = QuarloDynCast<TGClass_GrfExpGroup>(item)) {
      QStringList values;
      for (qint32 v : sub->GrfExpBaseInfo()->Points()->Values()) values << QString::number(v);
      out << Indent + QStringLiteral("group ") + values.join(u',') + u' ' +
                 QString::number(sub->GrfExpBaseInfo()->Layer()) + u' ' + sub->GrfExpBaseInfo()->Name();
      out << GroupRecords(sub, Indent + QStringLiteral("  "));
      continue;
    }
    QString kind = QStringLiteral("?");
    if (QuarloDynCast<TGClass_GrfExpHatch>(item)) kind = QStringLiteral("hatch");
    if (QuarloDynCast<TGClass_GrfExpOutLine>(item)) kind = QStringLiteral("out");
    QStringList values;
    if (auto* e = QuarloDynCast<TGClass_GrfExpElement>(item))
      for (qint32 v : e->GrfExpBaseInfo()->Points()->Values()) values << QString::number(v);
    out << Indent + kind + u' ' + values.join(u',');
  }
  return out;
}
