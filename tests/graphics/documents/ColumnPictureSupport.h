#pragma once
// What the pictures of borehole columns share: the single-object frame of the layout (the
// loaded object and the pages of its master), the fixture with its sign library and prepared
// pictures, and the colour test of ImageMagick's answer.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "DocumentTestSupport.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectdata/TG_QuarloObjectsCache.h"

namespace doctest {

class TGClass_LogPictureFrame : public TGClass_DocFrame, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_LogPictureFrame, TGClass_DocFrame)
 public:
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object.get() : nullptr; }
  TFlexPages* CALC_GetFlexPages() override { return &Pages; }
  TQuarloPtr<TGClass_LoadedQuarloObject> Object = TGClass_LoadedQuarloObject::CreateRoot();
  TFlexPages Pages;

 protected:
  TGClass_LogPictureFrame() = default;
};
inline constexpr qint32 kLogPictureFrameID = 60471;

// A column picture's document: the frame class registered, the translation types, a sign
// library of these lines on the sign table of the standard (1, DIN, unless told), a finer export resolution, and the prepared
// pictures the columns read.
class ColumnPictureTest : public DocumentTest {
 protected:
  void SetUpColumnPicture(const QStringList& ASignLibLines, qint32 AStandard = 1) {
    RegisterQuarloClassTable({{TGClass_LogPictureFrame::StaticClass(), QuarloNoForms, kLogPictureFrameID}});
    CreateTranslationTypesInstance();
    InitSignRegistry();
    auto lib = TGClass_SignLib::CreateRoot();
    int line = 0;
    lib->CreateFromASCII(ASignLibLines, QString(), 0, line);
    SignRegistry()->RefreshSignLib(TranslationTypesInstance()->GetSignTable(AStandard), std::move(lib));
    ExportParams().MaxRes = 2000;
  }
  void TearDown() override {
    ExportParams().MaxRes = 1000;
    FreeSignRegistry();
    FreeTranslationTypesInstance();
    DocumentTest::TearDown();
  }
  logtest::TLogPicturesDouble pictures;
  logtest::TLogPicturesScope scope{pictures};
};

// Whether one of the colours is within 12 of ref (a colour value with red in the low byte).
inline bool Has(const QList<std::array<int, 3>>& colours, quint32 ref) {
  return std::any_of(colours.begin(), colours.end(), [&](const auto& c) {
    return std::abs(c[0] - int(ref & 0xFF)) < 12 && std::abs(c[1] - int((ref >> 8) & 0xFF)) < 12 &&
           std::abs(c[2] - int((ref >> 16) & 0xFF)) < 12;
  });
}

}  // namespace doctest
