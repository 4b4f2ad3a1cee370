#pragma once
// Stand-ins for the documents' tests: an element of any kind with a configurable depth,
// minimum size and calculation (which can raise), and a frame-kind group that answers its
// own scale parameters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRect>
#include <array>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <optional>
#include <stdexcept>

#include "support/TestFiles.h"
#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/SysFormat.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "support/MagickColours.h"

namespace doctest {

// The text poppler's pdftotext reads from a PDF, without white space (slanted labels come out
// one character a line, in order, so each label stands whole in it); a null text when
// pdftotext is not installed or does not answer.
inline QString PdfTextWithoutSpaces(const QString& pdf) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}



// Keeps a written picture under build/test/pictures/ and, when the environment variable
// AEnvName names a file, there too (scripts/pictures makes the README's pictures so).
inline void KeepPicture(const QString& APng, const QString& AName, const char* AEnvName, const QString& AFolder) {
  QDir().mkpath(AFolder);
  QFile::remove(AFolder + u'/' + AName);
  QFile::copy(APng, AFolder + u'/' + AName);
  const QString wanted = qEnvironmentVariable(AEnvName);
  if (!wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(APng, wanted)) << wanted.toStdString();
  }
}

// A colour near a Windows colour value (red in the low byte).
inline bool NearColour(const std::array<int, 3>& c, quint32 ref) {
  return std::abs(c[0] - int(ref & 0xFF)) < 40 && std::abs(c[1] - int((ref >> 8) & 0xFF)) < 40 &&
         std::abs(c[2] - int((ref >> 16) & 0xFF)) < 40;
}

class TGClass_DocElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DocElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  QString GetUserClassName() override { return QStringLiteral("DocElement"); }
  double GetMaxTiefe() override { return MaxDepth; }
  void GetMinXY(qint32& AMinX, qint32& AMinY) override {
    AMinX = MinX;
    AMinY = MinY;
  }
  void CalcDraw() override {
    ++Calcs;
    if (Raise) throw EQuarloError::CreateStr(QStringLiteral("calculation failed"));
    if (RaiseOther) throw std::runtime_error("not a system error");
    TGClass_GraphicElementar::CalcDraw();
  }
  double MaxDepth = 0;
  qint32 MinX = 0, MinY = 0;
  int Calcs = 0;
  bool Raise = false;
  bool RaiseOther = false;

 protected:
  TGClass_DocElement() = default;
};

// A group of a frame kind (single-object frame) with scale parameters of its own.
class TGClass_DocFrame : public TGClass_GraphicGroup {
  QUARLO_CLASS(TGClass_DocFrame, TGClass_GraphicGroup)
 public:
  void InitRuntime() override {
    TGClass_GraphicGroup::InitRuntime();
    Scale = TGClass_ScaleParams::CreateRuntime(this);
  }
  void FreeRuntime() override {
    Scale.reset();
    TGClass_GraphicGroup::FreeRuntime();
  }
  void AfterInitClass() override {
    TGClass_GraphicGroup::AfterInitClass();
    GetBasic()->SetIdentKind(QLOT_SObjectFrame);
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TQuarloPtr<TGClass_ScaleParams> Scale;

 protected:
  TGClass_DocFrame() = default;
};

// Records the notifications the document sends or posts to its window, as "code/value".
struct TGraphicMessageRecorder : QObject {
  bool event(QEvent* e) override {
    if (e->type() != GraphicMessageType()) return QObject::event(e);
    auto* m = static_cast<TQuarloGraphicMessage*>(e);
    Got << QStringLiteral("%1/%2").arg(m->WParam).arg(m->LParam);
    return true;
  }
  // What arrived, the posted ones included; emptied.
  QStringList Take() {
    QCoreApplication::sendPostedEvents(this);
    QStringList r = Got;
    Got.clear();
    return r;
  }
  QStringList Got;
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    RegisterQuarloClassTable({{TGClass_DocElement::StaticClass(), QuarloNoForms, 60311},
                              {TGClass_DocFrame::StaticClass(), QuarloNoForms, 60312}});
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
    graphic = TGClass_Graphic::CreateRoot();
    ASSERT_TRUE(dir.isValid());
  }
  TGClass_GraphicObjects* Tree() const { return graphic->GetGraphicObjects(); }
  // A new element at (x, y, w, h) on layer 1 (the first layer of a new document).
  template <class T = TGClass_DocElement>
  T* Add(qint32 x, qint32 y, qint32 w, qint32 h, quint16 kind = 0, TGClass_GraphicObjects* tree = nullptr,
         quint8 layer = 1) {
    T* e = AddItemOf<T>(tree ? tree : Tree());
    if (kind) e->GetBasic()->SetIdentKind(kind);
    e->GetBasic()->SetLayer(layer);
    e->SetElementPosition(x, y, w, h);
    return e;
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  static QByteArray ReadFile(const QString& path) { return ReadFileBytes(path); }
  static void WriteFile(const QString& path, const QByteArray& bytes) { WriteFileBytes(path, bytes); }
  std::optional<TUserLanguageScope> english;
  TQuarloPtr<TGClass_Graphic> graphic;
  QTemporaryDir dir;
};

// A picture test: an element kind of its own under AClassID drawn into the document, pictures
// exported at up to 2000 pixels, the clock fixed on 17 May 2024, 10:30 (the time axes' "now").
template <class TElement, quint16 AClassID>
class PicturePageTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetNowClock([] {
      TDateTime date = 0;
      TryEncodeDate(2024, 5, 17, date);
      return date + 0.4375;
    });
    RegisterQuarloClassTable({{TElement::StaticClass(), QuarloNoForms, AClassID}});
    ExportParams().MaxRes = 2000;
  }
  void TearDown() override {
    ExportParams().MaxRes = 1000;
    SetNowClock({});
    DocumentTest::TearDown();
  }
};

// A chart picture test: the symbol library and the standard brushes (as the program's start
// makes them), pictures exported at up to 2000 pixels.
class ChartPictureTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    InitSymbolRegistry();
    InitStdBrushStyles();
    ExportParams().MaxRes = 2000;
  }
  void TearDown() override {
    ExportParams().MaxRes = 1000;
    FreeSymbolRegistry();
    DocumentTest::TearDown();
  }
};

}  // namespace doctest
