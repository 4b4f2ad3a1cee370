#pragma once
// What the outputs of a graphic document share: the program's export parameters and the
// extended draw options of the generic class drawing. The outputs themselves are members
// of TGClass_Graphic (TG_GraphicOutput.cpp).

#include "graphics/primitives/World.h"
#include "objectmodel/TG_OBJ.h"

enum TQL_ExportFileType : quint8 { eft_WMF, eft_EMF, eft_DXF, eft_BMP, eft_JPG, eft_PNG, eft_PDF };

struct TQL_ExportParams {
  TQL_ExportFileType FileType = eft_WMF;
  qint32 CurMaxSize = 0;
  qint32 PortalResolution = -1;
  qint32 DPI = 300;
  qint32 MaxRes = 1000;  // the longest side of a bitmap in pixels
  qint32 ColRes = 4;     // colour code: 0 mono, 1 16 colours, 2 256, 3 16 bits, 4 24 bits, 5 32 bits
  qint32 JPGCom = 75;    // JPEG quality
};

// The one record of the program.
TQL_ExportParams& ExportParams();

class QPicture;
class QString;
class TGClass_Graphic;

// The graphic's EMF output: the drawing of all its elements over its extent (GetMetaFile
// without the page option, calculated first) as an enhanced metafile file; AScale (a
// positive number) sizes the metafile's frame, 1 being the page's own size.
void WriteToEMF(TGClass_Graphic& AGraphic, const QString& AFileName, double AScale = 1.0);
// A drawing of GetMetaFile without the page option (one unit a page unit, 0.1 mm) as the
// bytes of an enhanced metafile, its frame AScale times the drawing's size.
QByteArray MetaFileToEMF(const QPicture& AMeta, double AScale = 1.0);

class TQL_ExtendedDrawOptions : public TGDrawOptions {
 public:
  ~TQL_ExtendedDrawOptions() override;
  TQL_DrawOptions DrawOptions;
  bool KeepAspect = true;
};
