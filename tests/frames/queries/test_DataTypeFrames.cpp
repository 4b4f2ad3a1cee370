// The library's registry: each frame is found for an object of its class and by its name,
// made, attached and filled without posting anything; the unbound frames and the dialog are
// known to the help by name.
#include "FramesTestSupport.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "help/QuarloHelpControls.h"
#include "measurements/TG_MesPrograms.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "tables/TG_Plausibility.h"

using namespace framestest;

namespace {
// Runs a table of frame names and object makers through the registry that RegisterDataTypeFrames
// fills. For each row the class found for the object must be the one found by name, and a frame
// made from it is attached to the object and filled. Nothing may be posted along the way, since
// filling is not an edit.
class DataTypeFrameRegistry : public FramesTest {};

// Brings the makers to one signature returning the base class, so that plain function pointers to
// them fit into one table.
template <class T>
TQuarloPtr<TG_Quarlo> Make() {
  return T::CreateRoot();
}
}  // namespace

TEST_F(DataTypeFrameRegistry, EveryFrameIsFoundForItsClassAndByName) {
  struct TCase {
    const char* Frame;
    TQuarloPtr<TG_Quarlo> (*Object)();
  };
  const TCase cases[] = {
      {"TGFRM_MesPrograms", &Make<TGClass_MesPrograms>},
      {"TGFRM_MesProgram", &Make<TGClass_MesProgram>},
      {"TGFRM_MesvalLabor", &Make<TGClass_MesValueLaboratory>},
      {"TGFRM_MesvalMatrix", &Make<TGClass_MesValueMatrix>},
      {"TGFRM_MesvalMethod", &Make<TGClass_MesValueMethod>},
      {"TGFRM_Plausibility", &Make<TGClass_Plausibility>},
      {"TGFRM_PlausiCalculator", &Make<TGClass_PlausiCalculator>},
      {"TGfrm_ObjectTypeSystem", &Make<TGClass_ObjectType>},
      {"TGFRM_ObjectTypeVersionOptionSet", &Make<TGClass_ObjectTypeVersionOptionSet>},
      {"TGFRM_UGL_Conf_Standard", &Make<TGClass_UGL_Conf_Standard>},
      {"TGFRM_UGL_Conf_Property", &Make<TGClass_UGL_Conf_Property>},
      {"TGFRM_UGL_Conf_PropertyLink", &Make<TGClass_UGL_Conf_PropertyLink>},
      {"TGFRM_UGL_Conf_GroundType", &Make<TGClass_UGL_Conf_GroundType>},
  };
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Frame);
    TQuarloPtr<TG_Quarlo> object = c.Object();
    // The lookup goes by the object itself; the name enters in the comparison below, so a class
    // registered for the wrong object fails there.
    TQ3PropertyFrameClass cls = classes.FindClass(object.get(), nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, DataTypeFrameClassByName(QLatin1String(c.Frame)));
    EXPECT_EQ(FrameClassName(cls), QLatin1String(c.Frame));
    EXPECT_TRUE(FindHelpControlClass(QLatin1String(c.Frame)).IsFrame());
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    // The object is attached before SetupEdits, which fills the controls from it.
    frame->SetPropertyClassObject(object.get(), &Handler);
    frame->SetupEdits();
    EXPECT_TRUE(Posted().isEmpty());
  }
  // An unknown name gives a null class, not an error.
  EXPECT_EQ(DataTypeFrameClassByName(QStringLiteral("TGFRM_Unknown")), nullptr);
  EXPECT_TRUE(FindHelpControlClass(QStringLiteral("TDlgSelectParameters")).IsForm());
}
