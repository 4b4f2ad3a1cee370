#pragma once
// Shared set-up of the symbol, consistency and sample drawing tests: the pen and brush
// palettes, the symbol and sign registries with a small symbol library "TSYM" of known
// commands, and helpers that read the recording device context.
#include <QPolygon>
#include <QtMessageHandler>

#include "SignLibTestSupport.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/World.h"

class SymbolDrawTest : public SignLibTest {
 protected:
  void SetUp() override {
    SignLibTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    InitSymbolRegistry();
    InitSignRegistry();
    TQuarloPtr<TGClass_SymbolLib> lib = TGClass_SymbolLib::CreateRoot();
    int line = 0;
    lib->CreateFromASCII(TestSymbolLines(), QString(), line);
    SymbolRegistry()->RefreshSymbolLib(QStringLiteral("TSYM"), std::move(lib));
  }
  void TearDown() override {
    FreeSignRegistry();
    FreeSymbolRegistry();
    SignLibTest::TearDown();
  }

  static QStringList TestSymbolLines() {
    return {QStringLiteral("[Box#3]"),        QStringLiteral("Rectangle=0,0,100,100"),
            QStringLiteral("Circle=50,50,40"), QStringLiteral("[Oval#5]"),
            QStringLiteral("Ellipse=0,25,100,75"), QStringLiteral("[Cross#7]"),
            QStringLiteral("Line=10,10,90,90"), QStringLiteral("FullPolyLine=50,10,90,90,10,90"),
            QStringLiteral("[Half#9]"),        QStringLiteral("FullPie=10,10,90,90,90,50,10,50")};
  }

  // A graphic symbol of Tab and Index with a blue outline 0.1 mm wide.
  static TQuarloPtr<TGClass_GraphicSymbol> Symbol(const QString& Tab, quint16 Index,
                                                  quint16 Angle = 0, bool Scale = true) {
    TQuarloPtr<TGClass_GraphicSymbol> s = TGClass_GraphicSymbol::CreateRoot();
    s->SymbolDefs()->SetSymbTab(Tab);
    s->SymbolDefs()->SetIndex(Index);
    s->SymbolDefs()->SetSymbolAngle(Angle);
    s->SymbolDefs()->SetScaleRotatedSymbol(Scale);
    s->SignOutLine()->OutLine()->SetColor(0xFF0000);
    return s;
  }

  const TWO_System Page = TWO_System::CreatePage(4000, 4000);
};

// The numbers after the call's name.
inline QList<qint32> CallNumbers(const QString& Call) {
  QList<qint32> n;
  const QStringList parts = Call.split(QLatin1Char(' '));
  for (int i = 1; i < parts.size(); ++i) n << parts[i].toInt();
  return n;
}

inline QPolygon CallPoints(const QString& Call) {
  const QList<qint32> n = CallNumbers(Call);
  QPolygon p;
  for (int i = 0; i + 1 < n.size(); i += 2) p << QPoint(n[i], n[i + 1]);
  return p;
}

// Collects the warnings of the drawing code's log category while it lives.
class TDrawLogCapture {
 public:
  TDrawLogCapture() {
    Current() = this;
    FPrevious = qInstallMessageHandler(&Handler);
  }
  ~TDrawLogCapture() {
    qInstallMessageHandler(FPrevious);
    Current() = nullptr;
  }
  QStringList Messages;

 private:
  static TDrawLogCapture*& Current() {
    static TDrawLogCapture* c = nullptr;
    return c;
  }
  static void Handler(QtMsgType, const QMessageLogContext& Context, const QString& Text) {
    if (Current() && Context.category && QByteArray(Context.category) == "quarlo.graphics.draw")
      Current()->Messages << Text;
  }
  QtMessageHandler FPrevious = nullptr;
};
