#pragma once
// Small run-time records of the graphic layer (never stored): the undo memory of a graphic
// document, the page table of an element that spreads over several pages, and the
// conversions between pixels and tenths of a millimetre.

#include <QString>
#include <memory>
#include <vector>

#include "objectmodel/Quarlo.Streams.h"

// One undo step: the whole document as a class stream and the text of the undo entry.
struct TQLO_BackStep {
  TQLO_BackStep() : TheStream(std::make_unique<TQuarloStream>()) {}
  std::unique_ptr<TQuarloStream> TheStream;
  QString StepName;
};

// The undo memory, oldest step first, kept within the step limit and the memory limit of the
// graphic editor options (graphics/primitives/World). The document's undo driver stores and
// restores the steps; ActStep is the 1-based number of the step holding the current state.
class TQLO_BackSteps {
 public:
  std::vector<std::unique_ptr<TQLO_BackStep>> TheSteps;
  qint32 ActStep = 0;

  // The stream sizes in bytes of all steps, or of all but the newest.
  qint64 Memory(bool WithLast) const;
  // Frees the oldest steps while the list holds at least the step limit (WithLast: room for
  // one more step) or the step limit + 1 steps, then while the memory is above the memory
  // limit; ActStep follows and is at least 1 afterwards.
  void Freeze(bool WithLast);

 private:
  void FreeOldest();
};

struct TPagePictRange {
  TPagePictRange(qint32 ABeginPic, qint32 AEndPic) : BeginPic(ABeginPic), EndPic(AEndPic) {}
  qint32 BeginPic = 0;  // first and last picture index shown on the page
  qint32 EndPic = 0;
};

struct TPageDepthRange {
  TPageDepthRange(double ABeginDepth, double AEndDepth) : BeginDepth(ABeginDepth), EndDepth(AEndDepth) {}
  double BeginDepth = 0;  // the depth interval shown on the page
  double EndDepth = 0;
};

// The pages of an element spread over several pages, in page order. The ranges of a page
// (1-based) outside the lists read 0, whatever PageCount says.
class TFlexPages {
 public:
  std::vector<TPagePictRange> PagePictures;
  std::vector<TPageDepthRange> PageDepths;
  qint32 PageCount = 1;

  qint32 BeginPic(qint32 OnPage) const;
  qint32 EndPic(qint32 OnPage) const;
  double BeginDepth(qint32 OnPage) const;
  double EndDepth(qint32 OnPage) const;
  void Clear();
};

// Pixels * 254 / DPI and Value * DPI / 254 through the rounding multiply-divide: -1 for a DPI
// of 0.
qint32 PixelsToTenthMM(qint32 DPI, qint32 Pixels);
qint32 TenthMMToPixels(qint32 DPI, qint32 Value);
