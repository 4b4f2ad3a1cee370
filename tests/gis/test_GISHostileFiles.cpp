// Damaged shapefiles and GeoTIFFs: a clear layer error or a sound layer, never a crash.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "base/EXT_EXC.h"
#include "gis/kit/GISKit.h"
#include "objectmodel/TG_StringResources.h"
#include "tests/gis/GISFixtures.h"

namespace {

// Damages copies of generated fixture bytes, by cutting them short or flipping bits, and opens
// them from memory as vector and pixel layers. Outcome turns each attempt into a number: a cut
// must give 0, a flip may give 0 or 1. The tests load the string resources first, because Outcome
// compares the error's first line with the resource text.
const QString kCaption = QStringLiteral("Damaged");

// Opens and reports: 1 a layer, 0 the layer error with its stack, -1 another failure.
template <typename F>
int Outcome(F&& open) {
  try {
    open();
    return 1;
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_GISLayerNotCreated || e.Errors().isEmpty()) return -1;
    // The message in the user's language, filled with the caption.
    const QString first = e.Errors()[0];
    // The equality alone would pass for a text that is nothing but the caption; the other two
    // conditions ask for words around it.
    return first == ResStrFmt(QX_GISLayerNotCreated, {kCaption}) && first.contains(kCaption) && first != kCaption
               ? 0
               : -1;
  } catch (...) {
    return -1;
  }
}

// A size of 800 gives 0, 1, 4 and then 100 to 700 in steps of 100. The file needs more than 4
// bytes for all lengths to be real cuts.
QList<qsizetype> CutLengths(qsizetype size) {
  QList<qsizetype> lengths{0, 1, 4};
  for (int i = 1; i <= 7; ++i) lengths.append(size * i / 8);
  return lengths;  // ten lengths, all shorter than the file
}

// Works on its own copy, so the caller's bytes stay whole. Two flips may hit the same bit and
// cancel out.
QByteArray Flipped(QByteArray bytes, QRandomGenerator& random, int flips) {
  for (int i = 0; i < flips && !bytes.isEmpty(); ++i) {
    const qsizetype at = random.bounded(qint64(bytes.size()));
    bytes[at] = char(bytes[at] ^ (1 << random.bounded(8)));
  }
  return bytes;
}

}  // namespace

TEST(GISHostileFiles, CutShapefilesRaiseTheLayerError) {
  LoadAllStringResources();
  TGISFixtureFiles files;
  files.Make();
  QMap<QString, QByteArray> parts{{"points.shp", ReadGISFile(files.Shp)},
                                  {"points.shx", ReadGISFile(files.In("points.shx"))},
                                  {"points.dbf", ReadGISFile(files.In("points.dbf"))}};
  for (const QString& cut : parts.keys()) {
    for (qsizetype length : CutLengths(parts[cut].size())) {
      SCOPED_TRACE((cut + u' ' + QString::number(length)).toStdString());
      QMap<QString, QByteArray> damaged = parts;
      damaged[cut].truncate(length);
      // Taken out after the cut, so the map keeps just the companion files.
      const QByteArray shp = damaged.take("points.shp");
      EXPECT_EQ(Outcome([&] { TGISLayerVector::OpenFromBytes("points.shp", shp, damaged, kCaption); }), 0);
    }
  }
}

TEST(GISHostileFiles, CutGeoTIFFRaisesTheLayerError) {
  LoadAllStringResources();
  TGISFixtureFiles files;
  files.Make();
  const QByteArray tif = ReadGISFile(files.Tif);
  for (qsizetype length : CutLengths(tif.size())) {
    SCOPED_TRACE(length);
    EXPECT_EQ(Outcome([&] { TGISLayerPixel::OpenFromBytes("grid.tif", tif.left(length), kCaption); }), 0);
  }
}

TEST(GISHostileFiles, BitFlipsGiveTheLayerErrorOrASoundLayer) {
  LoadAllStringResources();
  TGISFixtureFiles files;
  files.Make();
  // The fixed seed repeats the same damage in each run; an extra draw would shift all later ones.
  QRandomGenerator random(4876);
  const QMap<QString, QByteArray> parts{{"points.shp", ReadGISFile(files.Shp)},
                                        {"points.shx", ReadGISFile(files.In("points.shx"))},
                                        {"points.dbf", ReadGISFile(files.In("points.dbf"))}};
  const QByteArray tif = ReadGISFile(files.Tif);
  int errors = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    QMap<QString, QByteArray> damaged = parts;
    // The map sorts its keys: dbf, shp, shx. The 60 rounds meet each pair of file and flip count
    // (1 to 4) five times.
    const QString target = parts.keys()[round % 3];
    damaged[target] = Flipped(damaged[target], random, 1 + round % 4);
    const QByteArray shp = damaged.take("points.shp");
    const int vector = Outcome([&] {
      auto layer = TGISLayerVector::OpenFromBytes("points.shp", shp, damaged, kCaption);
      // A failed ASSERT leaves just the lambda, so Outcome still returns 1; the test framework
      // records the failure.
      for (const TGISShape& s : layer->Shapes) ASSERT_EQ(s.Values.size(), layer->Fields.size());
    });
    EXPECT_GE(vector, 0);
    const int pixel = Outcome([&] {
      auto layer = TGISLayerPixel::OpenFromBytes("grid.tif", Flipped(tif, random, 1 + round % 4), kCaption);
      // The cast widens the first factor, so large sizes are not multiplied in int.
      ASSERT_EQ(layer->Cells.size(), qsizetype(layer->Width) * layer->Height * layer->BandCount);
      layer->ToImage();
    });
    EXPECT_GE(pixel, 0);
    errors += (vector == 0) + (pixel == 0);
  }
  EXPECT_GT(errors, 0);  // the flips reach the checks, not only the values
}
