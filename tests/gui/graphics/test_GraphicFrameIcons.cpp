// The object frames' kind icons drawn from the program's shared image list, as the program
// installs it at start: the frame's picture on a white page carries the list's icon at the
// frame's top-left corner.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_FrameIcons.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/primitives/World.h"
#include "gui/graphics/GraphicFrameIcons.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "ui/QuarloImages.h"

namespace {

TEST(GraphicFrameIcons, AFrameShowsItsKindIconFromTheSharedList) {
  if (!StringResources()) LoadAllStringResources();
  CreateGlobalImages();
  RegisterGraphicDocumentClasses();
  InstallFrameIcons();
  const auto end = qScopeGuard([] { SetFrameIconSource({}); });
  ASSERT_TRUE(FrameIconSource());
  TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
  auto* frame = AddItemOf<TGClass_SObjectFrame>(graphic->GetGraphicObjects());
  frame->GetBasic()->SetLayer(1);
  frame->SetElementPosition(20, 20, 300, 200);
  frame->SetConnectionType(QLSCon_Database);
  frame->CalcWorldCoord();
  const QImage picture = PropertyImages->Image(frame->GetIconImageIndex());
  ASSERT_FALSE(picture.isNull());
  // The list's picture as it shows on white paper.
  QImage icon(picture.size(), QImage::Format_RGB32);
  icon.fill(Qt::white);
  {
    QPainter onWhite(&icon);
    onWhite.drawImage(0, 0, picture);
  }
  ASSERT_NE(icon.pixel(icon.width() / 2, icon.height() / 2), qRgb(255, 255, 255)) << "a picture to see";

  QImage page(400, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  const TWO_System world{0, 300, 400, 0, 0, 300, 400, 0, false, UnFit};
  {
    TPainterDC dc(page);
    frame->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions{});
  }
  QDir().mkpath(TestPictureFolder());
  page.save(TestPictureFolder() + QStringLiteral("/frame-kind-icon.png"));
  // Combined with white, the icon shows as it is, 2 pixels right of and below the corner.
  const QPoint at(world.ConWX(frame->ExtR.Left) + 2, world.ConWY(frame->ExtR.Top) + 2);
  EXPECT_EQ(page.copy(QRect(at, icon.size())), icon);
  EXPECT_EQ(page.pixel(at.x() + icon.width() + 1, at.y() + icon.height() / 2), qRgb(255, 255, 255))
      << "nothing right of the icon";

  // With the setting off the corner stays white.
  GraphicOptions().ShowFrameIcons = false;
  const auto on = qScopeGuard([] { GraphicOptions().ShowFrameIcons = true; });
  page.fill(Qt::white);
  {
    TPainterDC dc(page);
    frame->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions{});
  }
  EXPECT_EQ(page.pixel(at + QPoint(icon.width() / 2, icon.height() / 2)), qRgb(255, 255, 255));
}

}  // namespace
