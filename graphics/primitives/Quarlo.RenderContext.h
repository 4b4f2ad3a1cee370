#pragma once
// Whether graphic elements currently render for the screen or for an export, decided by the
// nearest owner that implements IQuarloRenderContext (the graphic document).

#include <QtGlobal>

enum TQuarloRenderContext : quint8 { RC_Display, RC_Export };

class IQuarloRenderContext {
 public:
  static constexpr const char* IID = "{23386FFD-EB2C-44EC-A442-A6CB1BCDE822}";
  virtual ~IQuarloRenderContext() = default;
  virtual TQuarloRenderContext RenderContext() = 0;
};
