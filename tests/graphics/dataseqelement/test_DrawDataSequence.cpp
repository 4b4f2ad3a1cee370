// The data-sequence element: layout, problem report, pictures offered to the pages, loading
// routes, legend links and drawing.
#include <gtest/gtest.h>

#include "graphics/dataseqelement/GraphicDataSeqElementClasses.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "objectmodel/TG_StringResources.h"

TEST(DrawDataSequence, Registers) {
  LoadAllStringResources();
  RegisterGraphicDataSeqElementClasses();
  auto e = TGClass_DrawDataSequence::CreateRoot();
  EXPECT_EQ(e->Basic()->GetIdent() & 0xFF, QLOT_DrawDataSequence);
}
