// The map document: its stored form and version rules, its layer collection and loops, the
// layer base with its kinds and build protocol, the map settings and the behaviour settings.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/tools/TG_EGIS_MapSearchQuery.h"
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.ClassNavigation.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_StringResources.h"
#include "config/TG_QuarloConfig.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "project/LiveDatabaseTest.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "queries/TG_GQQuery.h"
#include "support/JetFileWriter.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"
#include "tests/objectmodel/FakeViewHandlers.h"

namespace {

// The file-layer test double: builds its kit layer from a file the GIS layer opens and
// records the layer error stack when that fails.
class TGClass_TestFileLayer : public TGClass_EGIS_LayerElementar {
  QUARLO_CLASS(TGClass_TestFileLayer, TGClass_EGIS_LayerElementar)
  QUARLO_PROPERTIES((String, 2, FileName))
 public:
  // Counts the entries into DoBuildLayer, so a test can tell a layer the base class held back from
  // one that was built: in layout mode the inactive layer must still show 0 here.
  int Builds = 0;

 protected:
  TGClass_TestFileLayer() = default;
  // Called through BuildLayer of the base class, which decides whether a build takes place. A
  // failed open ends in the error stack and doesn't leave this method as an exception, so the
  // caller learns of it through HasLoadErrors().
  void DoBuildLayer(TEGIS_LoadMode) override {
    ++Builds;
    // Emptied before the attempt, so that a second build that succeeds doesn't carry the messages
    // of an earlier failure.
    ErrorStack().clear();
    try {
      std::shared_ptr<TGISLayer> layer;
      if (FileName().endsWith(QStringLiteral(".tif"), Qt::CaseInsensitive))
        layer = TGISLayerPixel::Open(FileName(), DisplayName());
      else
        layer = TGISLayerVector::Open(FileName(), DisplayName());
      // Reached only when Open returned a layer. If Open throws, the kit layer stays what it was
      // before, which is null for a layer that has just been added.
      SetKitLayer(layer);
      // The viewer is optional: a map without one still gets its kit layer, it is just not added
      // anywhere for drawing.
      if (GISView()) GISView()->Add(layer);
    } catch (const EQuarloError& e) {
      // Takes over the messages of the failed open as they are. The layer's own MsgLoadError(),
      // which the build protocol test expects at index 0, isn't put in by this override.
      ErrorStack() = e.Errors();
    }
    // Runs after success and after failure alike. The build protocol test depends on it, since it
    // expects the layer with the missing file to be reported as well.
    LayerLoaded(this);
  }
};

constexpr quint16 kTestFileLayerID = 1388;  // free in every identifier table
// Must stay without any entry in the class registry. The test that patches this number into a
// stream first asserts that EntryByGUID answers null for it, because a number that is merely
// registered without a class is treated differently on reading.
constexpr quint16 kUnregisteredID = 1391;

// Runs at the start of every test here, so it is repeated many times in one process and the three
// steps have to bear that. The texts are needed because many expectations compare with ResStr, the
// class table because maps are read back from streams by class number.
void Register() {
  LoadAllStringResources();
  RegisterGISClasses();
  RegisterQuarloClassTable({{TGClass_TestFileLayer::StaticClass(), QuarloNoForms, kTestFileLayerID}});
}

// Makes a layer of the plain base class and sets its kind as a mere setting. That is enough for
// the collection and stream tests, which look at the stored kind and name, and no file is needed.
// The cast is unchecked and holds because the class asked for is the one cast to. The map's
// collection keeps the layer; the pointer is borrowed.
TGClass_EGIS_LayerElementar* AddLayer(TGClass_EGIS_Map& map, TEGISLayerType type, const QString& name) {
  auto* layer = static_cast<TGClass_EGIS_LayerElementar*>(
      map.EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerElementar::StaticClass()));
  layer->LayerBasic()->SetLayerType(type);
  layer->LayerBasic()->SetDisplayName(name);
  return layer;
}

// Collects the names in the order the range yields them, so a comparison with a list checks the
// selection and the drawing order together.
QStringList Names(const TLayerElements& range) {
  QStringList names;
  for (TGClass_EGIS_LayerElementar* layer : range) names.append(layer->DisplayName());
  return names;
}

// The same for the object Loop returns, which is walked by an enumerator. The enumerator starts
// before the first element, hence MoveNext comes before the first Current, and an empty selection
// gives an empty list.
QStringList Names(const TEnum_LayerElements& range) {
  QStringList names;
  for (auto e = range.GetEnumerator(); e->MoveNext();) names.append(e->Current()->DisplayName());
  return names;
}

// The bytes of a class stream with every text written in the 8-bit form of old streams
// (16-bit count, Latin-1 bytes; memos 32-bit count) and the header's major version set.
QByteArray AsAnsiStream(const QByteArray& unicode, quint8 major) {
  // The conversion walks the records of the stream with p as read position and out as result.
  // Texts change their length on the way, so the two positions drift apart and every byte has to
  // pass through either copy or the text branch.
  QByteArray out;
  qsizetype p = 0;
  const quint16 idLength = qFromLittleEndian<quint16>(unicode.constData() + 2);
  // The header is a 16-bit class id, a 16-bit identifier length, the identifier and two version
  // bytes. With the map's 29-character identifier that makes 4 + 29 + 2 = 35 bytes, so the major
  // version sits at index 33 and the minor one at 34.
  const qsizetype header = 4 + idLength + 2;
  out = unicode.left(header);
  out[header - 2] = char(major);
  p = header;
  // Moves input and output on together. Values that are needed from the input, such as a count,
  // must be read before the call, because p stands behind them afterwards.
  auto copy = [&](qsizetype n) {
    out += unicode.mid(p, n);
    p += n;
  };
  // A std::function and not a plain lambda, because objects nest and the body has to call itself
  // by name.
  std::function<void()> object = [&] {
    copy(1 + 1 + 2);  // tag, number, class id
    // The number of records that follow in this object. Nested objects count as one record each,
    // however much they hold themselves.
    const qint32 count = qFromLittleEndian<qint32>(unicode.constData() + p);
    copy(4);
    for (qint32 i = 0; i < count; ++i) {
      // Only looked at, not consumed: for a nested object the recursive call copies the tag itself
      // as part of its four-byte head.
      const quint8 tag = quint8(unicode[p]);
      if (tag == STag_Object) {
        object();
        continue;
      }
      copy(2);  // tag, number
      switch (tag) {
        case STag_String:
        case STag_Memo: {
          // The stored length counts bytes of UTF-16, two per character. "Grün" stands as a count
          // of 8 and 8 bytes, 12 in all; as a short text it is written as a 16-bit count of 4 and
          // 4 Latin-1 bytes, 6 in all. The old count is skipped, not copied, since the new one
          // differs in value and, for short texts, in width.
          const qint32 bytes = qFromLittleEndian<qint32>(unicode.constData() + p);
          p += 4;
          const QString text =
              bytes > 0 ? QString(reinterpret_cast<const QChar*>(unicode.constData() + p), bytes / 2) : QString();
          // A count of zero or below stands for no text bytes; the max keeps a negative one from
          // moving the read position backwards.
          p += std::max(bytes, 0);
          // Latin-1 has one byte for each umlaut the tests use. A character outside Latin-1 would
          // be lost here, so the test texts have to stay within it for the names to compare equal
          // after reading.
          const QByteArray latin1 = text.toLatin1();
          char count16[2];
          char count32[4];
          if (tag == STag_String) {
            qToLittleEndian<quint16>(quint16(latin1.size()), count16);
            out += QByteArray(count16, 2);
          } else {
            qToLittleEndian<qint32>(qint32(latin1.size()), count32);
            out += QByteArray(count32, 4);
          }
          out += latin1;
          break;
        }
        case STag_Stream: {
          // Binary data is taken over unchanged with its 32-bit count, as it holds no text to
          // convert.
          const qint32 bytes = qFromLittleEndian<qint32>(unicode.constData() + p);
          copy(4 + std::max(bytes, 0));
          break;
        }
        case STag_Byte: copy(1); break;
        case STag_Int16:
        case STag_Word16: copy(2); break;
        case STag_Int32:
        case STag_Word32: copy(4); break;
        // Any tag without a case of its own is taken to be eight bytes wide. A record type of
        // another width needs its own case, otherwise the walk falls out of step and misreads all
        // that follows.
        default: copy(8); break;  // reals, date-times, times, 64-bit words
      }
    }
  };
  // One root object follows the header, and walking it converts everything below it.
  object();
  return out;
}

}  // namespace

TEST(GISMap, SavedMapCarriesItsHeaderAndReadsBack) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  EXPECT_EQ(map->InternalVersion(), 6);  // never loaded: the current version, not -1
  EXPECT_EQ(map->GetDocumentType(), QStringLiteral("QGM"));
  EXPECT_TRUE(map->IsReadOnly());
  EXPECT_EQ(map->GetUserClassName(), ResStr(4869));
  AddLayer(*map, lt_SHP, QStringLiteral("Wells"));
  map->MapSettings()->SetHierarchy(QStringLiteral("Grün\\Ölquellen"));
  const QByteArray bytes = map->SaveQuarloClassToBytes();
  const QByteArray id = "Quarlo20-QuarloEmbeddedGISMap";
  // Guards the fixed positions read below: the last one used is index 34, the minor version behind
  // a 29-byte identifier.
  ASSERT_GT(bytes.size(), 6 + id.size());
  EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData()), 0);  // old stream class id
  EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 2), id.size());
  EXPECT_EQ(bytes.mid(4, id.size()), id);
  EXPECT_EQ(quint8(bytes[4 + id.size()]), 6);
  EXPECT_EQ(quint8(bytes[5 + id.size()]), 0);

  auto read = TGClass_EGIS_Map::CreateRoot();
  read->LoadQuarloClassFromBytes(bytes);
  EXPECT_EQ(read->InternalVersion(), 6);
  EXPECT_EQ(read->EGIS_Layers()->LayerCount(), 1);
  EXPECT_EQ(read->GetLayer(0)->DisplayName(), QStringLiteral("Wells"));
  EXPECT_EQ(read->MapSettings()->Hierarchy(), QStringLiteral("Grün\\Ölquellen"));
  // An index past the end raises an error and doesn't answer null; with one layer, 1 is the first
  // such index.
  EXPECT_THROW(read->GetLayer(1), EQuarloError);
  // Saving what was read must give the same bytes. This catches properties that are written but
  // not read, which the single comparisons above would miss.
  EXPECT_EQ(read->SaveQuarloClassToBytes(), bytes);

  QStringList names;
  read->GetJSONExportPropertyNames(names);
  // The order counts too: the layers come before the settings, as they do among the nodes of the
  // map's tree.
  EXPECT_EQ(names, (QStringList{QStringLiteral("EGIS_Layers"), QStringLiteral("MapSettings")}));
}

TEST(GISMap, VersionRulesOfOldAndNewStreams) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->MapSettings()->SetHierarchy(QStringLiteral("Grün"));
  AddLayer(*map, lt_SHP, QStringLiteral("Brücke"));
  const QByteArray unicode = map->SaveQuarloClassToBytes();
  // The position of the major version byte, 4 + 29 = 33 for the map's identifier. It is worked out
  // from the stored length so that it follows the identifier.
  const qsizetype major = 4 + qFromLittleEndian<quint16>(unicode.constData() + 2);

  // Major version 2: the texts are read in their 8-bit form.
  auto old = TGClass_EGIS_Map::CreateRoot();
  old->LoadQuarloClassFromBytes(AsAnsiStream(unicode, 2));
  EXPECT_EQ(old->InternalVersion(), 2);
  EXPECT_EQ(old->MapSettings()->Hierarchy(), QStringLiteral("Grün"));
  EXPECT_EQ(old->GetLayer(0)->DisplayName(), QStringLiteral("Brücke"));
  // The text mode lives outside the map, so a load that left it switched would change how the next
  // stream is read. 3 is the value expected outside of an old load.
  EXPECT_EQ(StreamStringMode(), 3);
  // A version-6 stream read after it reads its texts as Unicode.
  auto next = TGClass_EGIS_Map::CreateRoot();
  next->LoadQuarloClassFromBytes(unicode);
  EXPECT_EQ(next->MapSettings()->Hierarchy(), QStringLiteral("Grün"));

  // An old stream that fails while loading puts the text mode back as well.
  QByteArray cut = AsAnsiStream(unicode, 1);
  // Three bytes off the end leave the header and nearly all records intact. The load therefore
  // passes the version check, starts reading old texts and fails only near the end, with the mode
  // already switched.
  cut.truncate(cut.size() - 3);
  EXPECT_NE(ErrorOf([&] { TGClass_EGIS_Map::CreateRoot()->LoadQuarloClassFromBytes(cut); }), 0);
  EXPECT_EQ(StreamStringMode(), 3);

  // 7.0 is refused before any object is read; nothing of the map changes.
  QByteArray newer = unicode;
  newer[major] = char(7);
  auto refused = TGClass_EGIS_Map::CreateRoot();
  refused->LoadQuarloClassFromBytes(unicode);
  // Differs from the "Grün" held by the streams offered below, so a refused load that had replaced
  // even this one setting would show.
  refused->MapSettings()->SetHierarchy(QStringLiteral("kept"));
  EXPECT_EQ(ErrorOf([&] { refused->LoadQuarloClassFromBytes(newer); }), QX_StreamVersionTooNew);
  EXPECT_EQ(refused->MapSettings()->Hierarchy(), QStringLiteral("kept"));
  EXPECT_EQ(refused->InternalVersion(), 6);
  // Another identifier, or a stream too short for the header: 1633.
  QByteArray other = unicode;
  // Index 4 is the first character of the identifier, right behind the class id and the length.
  other[4] = 'X';
  EXPECT_EQ(ErrorOf([&] { refused->LoadQuarloClassFromBytes(other); }), QX_StreamWrongObjectType);
  // Five bytes hold the class id, the length and a single character, while the length announces
  // 29. The load must notice this and not read on past the end.
  EXPECT_EQ(ErrorOf([&] { refused->LoadQuarloClassFromBytes(unicode.left(5)); }), QX_StreamWrongObjectType);
  EXPECT_EQ(refused->MapSettings()->Hierarchy(), QStringLiteral("kept"));
}

TEST(GISMap, NeedSaveFollowsTheThumbnailUntilSaved) {
  Register();
  auto first = TGClass_EGIS_Map::CreateRoot();
  auto second = TGClass_EGIS_Map::CreateRoot();
  // Loading from the first map's bytes makes the two equal in everything stored, generated values
  // included. Two maps created separately would not be a reliable starting point for a comparison.
  second->LoadQuarloClassFromBytes(first->SaveQuarloClassToBytes());
  EXPECT_FALSE(first->NeedSave(second.get()));
  // The same picture in both maps: identical data, the first one's marked modified.
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::green);
  TGClass_EGIS_MapThumb* thumb = first->MapSettings()->GetMapThumb();
  ASSERT_TRUE(thumb->StoreSnapshot(picture));
  ASSERT_TRUE(second->MapSettings()->GetMapThumb()->StoreSnapshot(picture));
  second->MapSettings()->GetMapThumb()->ResetModified();
  // Both directions are checked because NeedSave isn't symmetric: the data is equal, and what
  // decides is the modified flag of the thumbnail on the map that is asked. The second map's flag
  // was just reset, the first one's is still set.
  EXPECT_FALSE(second->NeedSave(first.get()));
  EXPECT_TRUE(first->NeedSave(second.get()));
  // Viewing the picture keeps the flag, so the unsaved picture is not lost.
  thumb->GetPreviewImage();
  EXPECT_TRUE(thumb->Modified());
  // Called for its side effect: saving clears the thumbnail's modified flag. The bytes themselves
  // aren't needed.
  first->SaveQuarloClassToBytes();
  EXPECT_FALSE(thumb->Modified());
  EXPECT_FALSE(first->NeedSave(second.get()));
  // Now the stored data differs while the thumbnail flag is clear, so this covers the other reason
  // for a save.
  first->MapSettings()->SetEPSGCode(31467);
  EXPECT_TRUE(first->NeedSave(second.get()));
}

TEST(GISMap, ThumbnailSnapshotReplacesThePictureAndEmptyShowsTheIcon) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_MapThumb* thumb = map->MapSettings()->GetMapThumb();
  EXPECT_EQ(thumb->PreviewIconIndex(), EGISNoThumbIcon);
  EXPECT_FALSE(thumb->Modified());
  // A null picture is refused, and the thumbnail keeps what it had.
  EXPECT_FALSE(thumb->StoreSnapshot(QImage()));
  QImage big(64, 48, QImage::Format_ARGB32);
  big.fill(Qt::red);
  ASSERT_TRUE(thumb->StoreSnapshot(big));
  EXPECT_TRUE(thumb->Modified());
  // The smaller picture comes second on purpose. Were it appended to the first one's bytes, a
  // decoder would meet the red 64 x 48 picture first, and both the size and the colour below would
  // be wrong.
  QImage small(8, 6, QImage::Format_ARGB32);
  small.fill(Qt::blue);
  ASSERT_TRUE(thumb->StoreSnapshot(small));
  const QImage shown = thumb->GetPreviewImage();
  EXPECT_EQ(shown.size(), QSize(8, 6));
  QImage decoded;
  // Decodes the stored bytes directly and names the format, so it proves that PNG data is kept,
  // independently of the preview code.
  ASSERT_TRUE(decoded.loadFromData(thumb->GetThumbImage()->Bytes(), "PNG"));
  EXPECT_EQ(decoded.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(thumb->PreviewIconIndex(), -1);
  // An unreadable picture shows the icon and raises nothing.
  thumb->PreviewImageClear();
  thumb->GetThumbImage()->Write("not a picture", 13);
  EXPECT_EQ(thumb->PreviewIconIndex(), EGISNoThumbIcon);
}

TEST(GISMap, LayerCollectionLoops) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_Layers* layers = map->EGIS_Layers();
  // An empty collection gives null for the top vector layer, and its loops end at the first
  // MoveNext.
  EXPECT_EQ(layers->TopVectorLayer(), nullptr);
  EXPECT_FALSE(layers->VectorLayers().GetEnumerator()->MoveNext());
  EXPECT_FALSE(layers->Loop(lt_ALL).GetEnumerator()->MoveNext());

  AddLayer(*map, lt_QuarloQuery, QStringLiteral("A"));
  AddLayer(*map, lt_TMS, QStringLiteral("B"));
  AddLayer(*map, lt_QuarloQuery, QStringLiteral("C"));
  EXPECT_EQ(Names(layers->QuarloQueryLayers()), (QStringList{"A", "C"}));
  EXPECT_EQ(Names(layers->Loop(lt_TMS)), QStringList{"B"});
  EXPECT_EQ(Names(layers->Loop(lt_ALL)), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(Names(layers->CrossSectionLayers()), QStringList());
  auto e = layers->QuarloQueryLayers().GetEnumerator();
  while (e->MoveNext()) {
  }
  // The index counts positions in the whole collection, not matches. The loop found two layers, A
  // at 0 and C at 2, passed over B at 1, and stands at 3, behind the last of the three.
  EXPECT_EQ(e->ElementIndex(), 3);
  // Loop keeps one shared object: the second call decides what both enumerate.
  TEnum_LayerElements& wms = layers->Loop(lt_WMS);
  TEnum_LayerElements& tms = layers->Loop(lt_TMS);
  EXPECT_EQ(&wms, &tms);
  EXPECT_EQ(Names(wms), QStringList{"B"});
  // An enumerator copies the kind when it is made.
  auto copied = layers->Loop(lt_QuarloQuery).GetEnumerator();
  layers->Loop(lt_TMS);
  // The shared loop object has been switched to lt_TMS in between, which would yield B first. The
  // enumerator made earlier still yields A.
  ASSERT_TRUE(copied->MoveNext());
  EXPECT_EQ(copied->Current()->DisplayName(), QStringLiteral("A"));

  // The top item a pixel layer: the vector layer below it is the top vector layer.
  AddLayer(*map, lt_TIFF, QStringLiteral("D"));
  // The search runs from the end of the collection, where the top layer is: D is a pixel kind and
  // is passed over, C is a query layer and counts as a vector layer.
  EXPECT_EQ(layers->TopVectorLayer()->DisplayName(), QStringLiteral("C"));
}

// The map's tree: its layers (each a node, in drawing order, with its own nodes) and its
// settings below it, so that every layer's frame opens from its node.
TEST(GISMap, TheLayersAndTheSettingsShowAsNodesBelowTheMap) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  AddLayer(*map, lt_QuarloQuery, QStringLiteral("A"));
  AddLayer(*map, lt_TMS, QStringLiteral("B"));
  FakeTreeHandler tree;
  map->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QList<TG_Quarlo*> below;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) below << n->Data;
  // The order is part of the expectation, and the lookup of the layer nodes below relies on it by
  // taking the first child as the layer collection.
  EXPECT_EQ(below, (QList<TG_Quarlo*>{map->EGIS_Layers(), map->MapSettings()}));
  ASSERT_FALSE(tree.Roots[0]->Children.isEmpty());
  QList<TG_Quarlo*> layers;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children[0]->Children) layers << n->Data;
  EXPECT_EQ(layers, (QList<TG_Quarlo*>{map->EGIS_Layers()->LayerAt(0), map->EGIS_Layers()->LayerAt(1)}));
  // Needed before the end of the scope: the handler was declared after the map and so is destroyed
  // first, which would leave the map connected to a handler that no longer exists.
  map->TreeViewUI_ClearConnection();
}

TEST(GISMap, ItemOfAnUnregisteredClassIsLeftOut) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  AddLayer(*map, lt_SHP, QStringLiteral("A"));
  AddLayer(*map, lt_DXF, QStringLiteral("B"));
  AddLayer(*map, lt_CSV, QStringLiteral("C"));
  QByteArray bytes = map->SaveQuarloClassToBytes();
  // The item records of the collection: tag 1, number 0, class identifier 685.
  const QByteArray head("\x01\x00\xAD\x02", 4);
  QList<qsizetype> at;
  // Finds the start of each item by its four-byte head; the class number 685 is 0x02AD, stored low
  // byte first as AD 02.
  for (qsizetype i = bytes.indexOf(head); i >= 0; i = bytes.indexOf(head, i + 1)) at.append(i);
  // The patch below relies on exactly three hits, one per layer. A chance match elsewhere in the
  // stream would make at[1] point at something other than layer B.
  ASSERT_EQ(at.size(), 3);
  // Offset 2 skips the tag and the number of the record and replaces just the class number. The
  // content of the item stays as it was, so the reader must step over all of it to find C behind
  // it.
  qToLittleEndian<quint16>(kUnregisteredID, bytes.data() + at[1] + 2);
  ASSERT_EQ(QuarloClassRegistry().EntryByGUID(kUnregisteredID), nullptr);
  auto read = TGClass_EGIS_Map::CreateRoot();
  read->LoadQuarloClassFromBytes(bytes);
  ASSERT_EQ(read->EGIS_Layers()->LayerCount(), 2);
  EXPECT_EQ(read->GetLayer(0)->DisplayName(), QStringLiteral("A"));
  EXPECT_EQ(read->GetLayer(1)->DisplayName(), QStringLiteral("C"));
}

TEST(GISMap, LayerKindsAndDocumentTypes) {
  Register();
  auto basic = TGClass_EGIS_LayerBasic::CreateRoot();
  // Upper and lower case make no difference, and names without a kind of their own, the empty one
  // included, fall back to lt_SHP. "DXF" gives lt_SHP here too, although a kind lt_DXF exists.
  struct Case {
    const char* type;
    TEGISLayerType kind;
  } cases[] = {{"URL", lt_WMS}, {"url", lt_WMS}, {"DXF", lt_SHP}, {"XYZ", lt_SHP},  {"", lt_SHP},
               {"tif", lt_TIFF}, {"GeoJSON", lt_GEOJSON}, {"QGF", lt_QuarloQGF}, {"KML", lt_KML}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Set before each case to a kind that no row expects, so a call that changed nothing can't
    // pass with the result of the row before.
    basic->SetLayerType(lt_MDB);
    basic->SetLayerTypeByADCType(QString::fromLatin1(c.type));
    EXPECT_EQ(basic->GetLayerType(), c.kind);
  }
  basic->SetLayerType(lt_CSV);
  EXPECT_EQ(basic->LayerTypeShortDescription(), QString());
  basic->SetLayerType(lt_QuarloDatapool);
  EXPECT_EQ(basic->LayerTypeShortDescription(), QStringLiteral("(Database)"));
  basic->SetLayerType(lt_QuarloQGF);
  EXPECT_EQ(basic->LayerTypeShortDescription(), QStringLiteral("(Cross Section)"));
  int vectors = 0;
  // Adds each bool as 0 or 1 over all kinds, so the sum is the number of vector kinds. A new kind
  // that counts as vector changes it.
  for (int t = 0; t < EGISLayerTypeCount; ++t) vectors += IsEGISVectorLayerType(TEGISLayerType(t));
  EXPECT_EQ(vectors, 9);
  EXPECT_FALSE(IsEGISVectorLayerType(lt_ALL));
  EXPECT_FALSE(IsEGISFileLayerType(lt_WMS));
  EXPECT_TRUE(IsEGISFileLayerType(lt_MIF));
  EXPECT_FALSE(IsEGISDocumentLayerType(lt_MIF));
  // A new settings object: its defaults, a GUID from the injectable source.
  SetGuidSource([] { return QStringLiteral("{11111111-2222-3333-4444-555555555555}"); });
  // The identifier is drawn while the object is being made, so the source had to be replaced
  // before this call.
  auto fresh = TGClass_EGIS_LayerBasic::CreateRoot();
  EXPECT_EQ(fresh->GUID(), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(fresh->GetLayerType(), lt_SHP);
  EXPECT_TRUE(fresh->Active());
  EXPECT_TRUE(fresh->LegendExpanded());
  EXPECT_EQ(fresh->Transparency(), 100);
  EXPECT_EQ(fresh->GetQuickSearchParams()->SearchField(), QStringLiteral("SHORTNAME"));
}

TEST(GISMap, GroupLayersTheMapsDatabaseAndItsActiveFilters) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  auto* query = AddItemOf<TGClass_EGIS_LayerQuery>(map->EGIS_Layers());
  auto* pool = AddItemOf<TGClass_EGIS_LayerQuarloDatapool>(map->EGIS_Layers());
  // Only a query layer whose query runs as an object group is a group layer.
  EXPECT_FALSE(query->IsQOMGroupLayer());
  // The group property follows the query's execution type at the moment of asking; nothing has to
  // be rebuilt after changing it.
  query->GQQuery()->SetQueryExecuteType(gqqet_group);
  EXPECT_TRUE(query->IsQOMGroupLayer());
  EXPECT_FALSE(pool->IsQOMGroupLayer());
  EXPECT_TRUE(query->ObjectsSelectable());
  query->LayerBasic()->SetTransparency(40);
  EXPECT_EQ(query->Transparency(), 40);
  // The map's database: the one it was given; none without a map.
  auto database = TGClass_Database::CreateRoot();
  map->SetCurrentDB(database.get());
  EXPECT_EQ(query->MapDatabase(), database.get());
  // A layer without a map has nowhere to take a database from and answers null, so callers have to
  // check.
  EXPECT_EQ(TGClass_EGIS_LayerQuery::CreateRoot()->MapDatabase(), nullptr);
  // The search sees the map's filters: a vector layer with a scope condition.
  EXPECT_FALSE(map->MapSearchQuery()->HasActiveFilters());
  TGISViewer viewer;
  map->SetGISView(&viewer);
  auto kit = std::make_shared<TGISLayerVector>();
  // A built kit layer carries the GUID of its map layer as its name, as the build protocol test
  // expects. The hand-made one follows this rule.
  kit->Name = pool->GUID();
  // The field that the scope condition names, so that the condition refers to a column the layer
  // has.
  kit->Fields.append({QStringLiteral("INVID"), TGISFieldType::String, 20, 0});
  pool->SetKitLayer(kit);
  pool->SetScopeCondition(QStringLiteral("INVID = 'x'"));
  EXPECT_TRUE(map->MapSearchQuery()->HasActiveFilters());
  EXPECT_FALSE(TGClass_EGIS_MapSearchQuery::CreateRoot()->HasActiveFilters()) << "no map";
}

TEST(GISMap, ConfigurationStringStoredWithRootMacroAndSingleBackslashes) {
  Register();
  SetProgramDataFolder(QStringLiteral("/srv/quarlo/data"));
  auto basic = TGClass_EGIS_LayerBasic::CreateRoot();
  const QString library = TGClass_EGIS_LayerBasic::SymbolLibraryFolder();
  // The library folder is derived from the program data folder, with the separator added when it
  // is missing at the end.
  EXPECT_EQ(library, QStringLiteral("/srv/quarlo/data/CGMLIB/"));
  const QString live = QStringLiteral("[TatukGIS Layer]\r\nMarker.Symbol=/srv/quarlo/data/CGMLIB/wells.cgm\r\n");
  basic->SetLayerConfigString(live);
  // On writing, the program data folder inside the text is replaced by the macro:
  // "/srv/quarlo/data/CGMLIB/wells.cgm" is stored as "$%QUARLOROOT$/CGMLIB/wells.cgm". The stored
  // text so stays usable when the data folder is elsewhere, and reading puts in the folder of the
  // moment.
  EXPECT_EQ(basic->StoredLayerConfigString(),
            QStringLiteral("[TatukGIS Layer]\r\nMarker.Symbol=$%QUARLOROOT$/CGMLIB/wells.cgm\r\n"));
  EXPECT_EQ(basic->GetLayerConfigString(), live);
  // A folder written with backslashes: stored single, live quadrupled.
  SetProgramDataFolder(QStringLiteral("C:\\Quarlo\\"));
  const QString folder = TGClass_EGIS_LayerBasic::SymbolLibraryFolder();
  // Without a backslash in the folder the replacement below would do nothing and the rest of the
  // test would prove nothing.
  ASSERT_TRUE(folder.contains(u'\\')) << folder.toStdString();
  // The literal is four backslashes once the compiler has read it, so C:\Quarlo becomes
  // C:\\\\Quarlo, the form used in the live text.
  const QString quadrupled = QString(folder).replace(u'\\', QStringLiteral("\\\\\\\\"));
  basic->SetLayerConfigString(QStringLiteral("Marker.Symbol=") + quadrupled + QStringLiteral("x.cgm"));
  // The literal here is two backslashes: the stored text must have none next to each other, while
  // the live text read back afterwards has its four again.
  EXPECT_FALSE(basic->StoredLayerConfigString().contains(QStringLiteral("\\\\")));
  EXPECT_TRUE(basic->StoredLayerConfigString().contains(kRootMacro));
  EXPECT_EQ(basic->GetLayerConfigString(), QStringLiteral("Marker.Symbol=") + quadrupled + QStringLiteral("x.cgm"));
  // The folder is a setting of the whole process, so it is emptied again for the tests that
  // follow.
  SetProgramDataFolder(QString());
}

TEST(GISMap, BuildProtocolOfTheLayerBase) {
  Register();
  TGISFixtureFiles files;
  files.Make();
  TGISViewer viewer;
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);
  // Name, active flag, file and look are all set before anything is built, because the build takes
  // them from the settings. The file is opened later, so a path that doesn't exist raises nothing
  // here.
  auto add = [&](const QString& name, const QString& file, bool active) {
    auto* layer = static_cast<TGClass_TestFileLayer*>(
        map->EGIS_Layers()->AddClassToCollection(TGClass_TestFileLayer::StaticClass()));
    layer->LayerBasic()->SetDisplayName(name);
    layer->LayerBasic()->SetActive(active);
    layer->SetFileName(file);
    layer->LayerBasic()->SetLayerConfigString(QStringLiteral("[TatukGIS Layer]\r\nMarker.Color=$0000FF\r\nLabel.Field=NAME\r\n"));
    return layer;
  };
  TGClass_TestFileLayer* wells = add(QStringLiteral("Wells"), files.Shp, true);
  TGClass_TestFileLayer* hidden = add(QStringLiteral("Hidden"), files.Shp, false);
  TGClass_TestFileLayer* lost = add(QStringLiteral("Lost"), files.In("none.shp"), true);

  // Writing the display name before the build changes only the setting.
  wells->SetDisplayName(QStringLiteral("Wells 2024"));
  EXPECT_EQ(wells->LayerBasic()->DisplayName(), QStringLiteral("Wells 2024"));
  // Renaming must work without a kit layer, as there is none before the first build.
  EXPECT_EQ(wells->TatukLayer(), nullptr);

  // Layout mode: the inactive layer is neither built nor reported.
  map->SetMapMode(emm_Layout);
  QStringList reported;
  for (TGClass_TestFileLayer* l : {wells, hidden, lost}) {
    // The handler is set per layer, before its build, and gathers the names in the order of the
    // reports. The list then shows both who reported and in which order.
    l->OnLayerLoaded = [&](TGClass_EGIS_LayerElementar* s) { reported.append(s->DisplayName()); };
    l->BuildLayer(UseCompleteLoading);
  }
  // The layer whose file is missing reports as well: a report means that the attempt is over, not
  // that it succeeded.
  EXPECT_EQ(reported, (QStringList{"Wells 2024", "Lost"}));
  EXPECT_EQ(hidden->Builds, 0);
  EXPECT_EQ(hidden->TatukLayer(), nullptr);
  ASSERT_NE(wells->AsVectorLayer(), nullptr);
  EXPECT_EQ(wells->TatukLayer()->Caption, QStringLiteral("Wells 2024"));
  EXPECT_EQ(wells->TatukLayer()->Name, wells->GUID());
  EXPECT_EQ(wells->TatukLayer()->Look.BrushColor, QColor(255, 0, 0));  // $0000FF is red
  // Written as "Label.Field" and found as "label.field", so the lookup doesn't depend on case.
  EXPECT_EQ(wells->TatukLayer()->Params.Value(QStringLiteral("label.field")), QStringLiteral("NAME"));  // kept
  EXPECT_EQ(wells->AsPixelLayer(), nullptr);
  EXPECT_FALSE(wells->HasLoadErrors());
  // A new layer that fails keeps its error stack and gets no placeholder.
  EXPECT_TRUE(lost->HasLoadErrors());
  // Compare with the reread layer below: the missing file is the same, and it is
  // LoadedFromStream() that makes the difference between no kit layer and an empty one.
  EXPECT_EQ(lost->TatukLayer(), nullptr);
  ASSERT_FALSE(lost->ErrorStack().isEmpty());
  EXPECT_EQ(lost->ErrorStack()[0], lost->MsgLoadError());
  EXPECT_EQ(lost->MsgLoadError(), ResStrFmt(4876, {QStringLiteral("Lost")}));
  EXPECT_TRUE(lost->MsgLoadError().contains(QStringLiteral("Lost")));
  EXPECT_GT(lost->MsgLoadError().size(), 10);
  // None of the builds so far asked the map to redraw. The placeholder further down does so once.
  EXPECT_EQ(map->InvalidateCount(), 0);

  // Read with its map, the failing layer keeps an empty kit layer under its caption with
  // its look and active flag.
  auto saved = TGClass_EGIS_Map::CreateRoot();
  saved->LoadQuarloClassFromBytes(map->SaveQuarloClassToBytes());
  TGISViewer second;
  saved->SetGISView(&second);
  // Index 2 is "Lost", the third layer added. The cast relies on the stream having recreated the
  // test class, which is why that class is registered with a number.
  auto* reread = static_cast<TGClass_TestFileLayer*>(saved->GetLayer(2));
  ASSERT_TRUE(reread->LoadedFromStream());
  reread->BuildLayer(UseCompleteLoading);
  ASSERT_NE(reread->AsVectorLayer(), nullptr);
  EXPECT_TRUE(reread->AsVectorLayer()->Shapes.isEmpty());
  EXPECT_EQ(reread->TatukLayer()->Caption, QStringLiteral("Lost"));
  EXPECT_TRUE(reread->TatukLayer()->Active);
  EXPECT_EQ(reread->TatukLayer()->Look.BrushColor, QColor(255, 0, 0));
  // Only the placeholder is in this viewer, since the two layers before it in the reread map
  // haven't been built.
  EXPECT_EQ(second.Items().size(), 1);
  EXPECT_EQ(saved->InvalidateCount(), 1);
  EXPECT_TRUE(reread->HasLoadErrors());

  // Kit layer back to the settings.
  wells->TatukLayer()->Caption = QStringLiteral("Renamed");
  wells->TatukLayer()->Active = false;
  // The kit layer and the setting state this the opposite way round: Collapsed true has to arrive
  // as LegendExpanded false.
  wells->TatukLayer()->Collapsed = true;
  wells->GetLayerParamsFromGIS();
  EXPECT_EQ(wells->DisplayName(), QStringLiteral("Renamed"));
  EXPECT_FALSE(wells->Active());
  EXPECT_FALSE(wells->LayerBasic()->LegendExpanded());
  EXPECT_TRUE(wells->LayerBasic()->GetLayerConfigString().contains(QStringLiteral("Label.Field=NAME")));
}

// A document number above 65535 in a map read in the format of version 3 (16-bit numbers)
// needs the current format first: the build raises 5069, and a load reports the layer with it.
TEST(GISMap, OldMapFormatRefusesALargeDocumentNumber) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  auto* stored = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
  stored->LayerBasic()->SetLayerType(lt_SHP);
  // The layer keeps two numbers, one for the old format and one for the current format. They are
  // given different values, so that after reading as version 3 the result shows which one was
  // used: 12, not 99.
  stored->SetOldADCID(12);
  stored->SetADC_ID(99);
  auto old = TGClass_EGIS_Map::CreateRoot();
  QByteArray bytes = map->SaveQuarloClassToBytes();
  // Only the version byte is changed, and the records keep their current form. It is the stored
  // version that makes the layer choose the old number.
  bytes[4 + qFromLittleEndian<quint16>(bytes.constData() + 2)] = 3;  // version 3 keeps Unicode texts
  old->LoadQuarloClassFromBytes(bytes);
  ASSERT_EQ(old->InternalVersion(), 3);
  auto* layer = static_cast<TGClass_EGIS_LayerADC*>(old->GetLayer(0));
  EXPECT_EQ(layer->ADC_ID(), 12u) << "the number of the old format";
  // Larger than 65535, the highest number that fits into 16 bits.
  layer->SetADC_ID(70000);
  try {
    // Called directly, the build lets the error through to the caller. RenderMap below meets the
    // same error, notes it at the layer and still finishes the load.
    layer->BuildLayer(UseCompleteLoading);
    FAIL() << "built";
  } catch (const EQuarloError& e) {
    // The two numbers in the text are the version the map was read in and the current one.
    EXPECT_EQ(e.Message(), ResStrFmt(5069, {3, 6}));
  }
  int loaded = 0;
  old->OnMapLoaded = [&] { ++loaded; };
  TGISViewer viewer;
  old->RenderMap(&viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(loaded, 1);
  // Index 0 is taken by the layer's general load message, so the reason stands at 1. value() gives
  // an empty text for a missing entry, so a short stack fails the comparison and doesn't end the
  // run.
  EXPECT_EQ(layer->ErrorStack().value(1), ResStrFmt(5069, {3, 6}));
}

TEST(GISMap, MapSettingsDefaultsAndPortalRule) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_MapSettings* s = map->MapSettings();
  EXPECT_EQ(s->EPSGCode(), 0u);
  EXPECT_EQ(s->GetMapStartView()->GetStartViewType(), svt_FullExtent);
  EXPECT_EQ(s->GetMapStartView()->ScaleValue(), 25000);
  EXPECT_EQ(s->CoordDisplayDecimals(), 8);
  EXPECT_FALSE(s->UseMapInPortalServer());
  EXPECT_FALSE(s->UseLayerCache());
  EXPECT_FALSE(s->HideQOMOnMapLoad());
  EXPECT_TRUE(s->AutoShowPortalDisplay());
  EXPECT_EQ(s->GetWebMapSettings()->GetBaseMapType(), bmt_Street);
  struct Case {
    bool portal;
    quint32 epsg;
    bool valid;
  } cases[] = {{false, 25832, true}, {true, 25832, false}, {true, 3857, true}, {true, 3785, true}, {true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.epsg);
    s->SetUseMapInPortalServer(c.portal);
    s->SetEPSGCode(c.epsg);
    // Made anew for each row, so an error number from the row before can't be taken for the result
    // of this one.
    TTG_ValidInfo info;
    EXPECT_EQ(s->CheckClassValid(info, false), c.valid);
    if (!c.valid) {
      EXPECT_EQ(info.ErrorNumber, QX_MapPortalNeedsWebMercator);
      EXPECT_EQ(info.ErrorMessage, ResStr(QX_MapPortalNeedsWebMercator));
    }
  }
}

TEST(GISMap, BehaviourDefaultsAndTargetModes) {
  Register();
  auto b = TGClass_EGIS_Behavior::CreateRoot();
  EXPECT_TRUE(b->ShowScalebar());
  EXPECT_FALSE(b->AntiAliasing());
  EXPECT_TRUE(b->FlashOnQOMHit());
  EXPECT_FALSE(b->InvertMouseWheel());
  EXPECT_EQ(b->EGIS_BehaviorSelection()->GetTargetMode(), tm_AllLayers);
  EXPECT_EQ(quint32(b->EGIS_BehaviorSelection()->Color()), 0x50A7FFu);
  EXPECT_EQ(b->EGIS_BehaviorSeachMarker()->CrossColor(), 255u);
  EXPECT_TRUE(b->EGIS_BehaviorQuickSearch()->UseFlash());
  EXPECT_FALSE(b->EGIS_BehaviorQuickSearch()->UseSelect());
  EXPECT_TRUE(b->EGIS_BehaviorQuickSearch()->UseZoom());
  EXPECT_EQ(b->EGIS_BehaviorQuickSearch()->ZoomPercent(), 75);
  EXPECT_EQ(b->EGIS_BehaviorScaleOptions()->ScaleUnitOption(), suo_UseMapUnitsystem);
  ASSERT_FALSE(ResStr(4997).isEmpty());
  // The modes are looked up by their displayed text below. If two texts were equal the lookup
  // couldn't tell the modes apart, so the texts are checked first.
  ASSERT_NE(ResStr(4997), ResStr(4998));
  QStringList targets;
  TGClass_EGIS_BehaviorSelection::FillSelectionTargets(targets);
  EXPECT_EQ(targets, (QStringList{ResStr(4998), ResStr(4997), ResStr(4872)}));
  // The upper-case text must find the same mode, which shows that the comparison ignores case.
  EXPECT_EQ(TGClass_EGIS_BehaviorSelection::GetTargetModeEnumByName(ResStr(4997).toUpper()), tm_ActiveOnly);
  EXPECT_EQ(TGClass_EGIS_BehaviorSelection::GetTargetModeEnumByName(ResStr(4872)), tm_TopMost);
  // An unknown text isn't an error; it falls back to the default, all layers.
  EXPECT_EQ(TGClass_EGIS_BehaviorSelection::GetTargetModeEnumByName(QStringLiteral("none of them")), tm_AllLayers);
  b->EGIS_BehaviorSelection()->SetTargetMode(tm_TopMost);
  // The index is the position in the list of FillSelectionTargets, where the text of the topmost
  // mode comes third. List order and index have to stay in step.
  EXPECT_EQ(b->EGIS_BehaviorSelection()->GetCurrentTargetModeIndex(), 2);
}

TEST(GISMap, LayersOfClassesNotBuiltYetAreKeptAndWrittenBack) {
  Register();
  auto map = TGClass_EGIS_Map::CreateRoot();
  for (const char* name : {"Pool"}) AddLayer(*map, lt_SHP, QString::fromLatin1(name));
  QByteArray bytes = map->SaveQuarloClassToBytes();
  const QByteArray head("\x01\x00\xAD\x02", 4);
  const quint16 ids[] = {1678};  // the cross-section export of the printing library, not registered here
  qsizetype at = 0;
  for (quint16 id : ids) {
    at = bytes.indexOf(head, at);
    ASSERT_GE(at, 0);
    qToLittleEndian<quint16>(id, bytes.data() + at + 2);
    // This is the other case than the unregistered number further up: the registry knows the
    // number but has no class for it. Such an item is kept as raw content and not left out.
    ASSERT_NE(QuarloClassRegistry().EntryByGUID(id), nullptr);
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(id), nullptr);  // registered, not built
    at += 4;
  }
  auto read = TGClass_EGIS_Map::CreateRoot();
  read->LoadQuarloClassFromBytes(bytes);
  EXPECT_EQ(read->EGIS_Layers()->LayerCount(), 1);
  // The kept item must come out byte for byte, so a map can be opened and saved without losing a
  // layer that can't be built.
  EXPECT_EQ(read->SaveQuarloClassToBytes(), bytes);
}

namespace {

// Sets nothing but the name and the file. The layer is active by default, so building it needs no
// further setting.
TGClass_TestFileLayer* AddFileLayer(TGClass_EGIS_Map& map, const QString& name, const QString& file) {
  auto* layer = static_cast<TGClass_TestFileLayer*>(
      map.EGIS_Layers()->AddClassToCollection(TGClass_TestFileLayer::StaticClass()));
  layer->LayerBasic()->SetDisplayName(name);
  layer->SetFileName(file);
  return layer;
}

// Counts the pixels that aren't opaque white. The comparison includes alpha, so a transparent
// pixel counts as ink too.
qsizetype InkPixels(const QImage& image) {
  qsizetype n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

}  // namespace

TEST(GISMap, SnapshotDrawsTheVisibleExtentThroughTheRenderer) {
  Register();
  TGISFixtureFiles files;
  files.Make();
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_MapThumb* thumb = map->MapSettings()->GetMapThumb();
  // The bitmap is input and output at once: its size on entry limits the picture, and on success
  // it comes back with the size actually drawn.
  QImage bitmap(160, 120, QImage::Format_ARGB32);
  bitmap.fill(Qt::black);
  // No viewer, an empty viewer, a thumbnail without a map: false, nothing stored.
  EXPECT_FALSE(thumb->GetCurrentMapSnapshot(bitmap));
  TGISViewer viewer;
  map->SetGISView(&viewer);
  EXPECT_FALSE(thumb->GetCurrentMapSnapshot(bitmap));
  EXPECT_FALSE(TGClass_EGIS_MapThumb::CreateRoot()->GetCurrentMapSnapshot(bitmap));
  EXPECT_FALSE(thumb->Modified());
  EXPECT_EQ(thumb->PreviewIconIndex(), EGISNoThumbIcon);

  // The viewer is already set on the map, so building also adds the kit layer to it. The snapshot
  // draws from the viewer and would have nothing to show otherwise.
  AddFileLayer(*map, QStringLiteral("Wells"), files.Shp)->BuildLayer(UseCompleteLoading);
  AddFileLayer(*map, QStringLiteral("Site"), files.Dxf)->BuildLayer(UseCompleteLoading);
  ASSERT_EQ(viewer.Items().size(), 2);
  viewer.SetViewSize(640, 480);
  // The extent is 600 units wide and 700 high, taller than the 160 x 120 bitmap, so the height is
  // the limit: 120 / 700 x 600 = 102.9, rounded to 103.
  viewer.SetVisibleExtent({3499900, 5499900, 3500500, 5500600});
  int finished = 0;
  // Subscribed before the snapshot, to show that drawing the small picture doesn't announce a
  // finished drawing to those who listen to the viewer.
  viewer.SubscribeDrawingFinished([&] { ++finished; });
  const TGIS_Extent before = viewer.VisibleExtent();
  ASSERT_TRUE(thumb->GetCurrentMapSnapshot(bitmap));
  // The size on entry bounds the picture, the extent keeps its aspect: 600 x 700 map units
  // fill the 120 pixels of height and 103 of width.
  EXPECT_EQ(bitmap.size(), QSize(103, 120));
  {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("thumb.png"));
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(thumb->GetThumbImage()->Bytes());
    file.close();
    EXPECT_EQ(RunGISTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), png}),
              QByteArray("103 120"));
  }
  EXPECT_TRUE(thumb->Modified());
  EXPECT_EQ(finished, 0);
  // The viewer on screen must keep its size and extent, although the snapshot was drawn in another
  // size.
  EXPECT_EQ(viewer.ViewWidth(), 640);
  EXPECT_DOUBLE_EQ(viewer.VisibleExtent().XMin, before.XMin);
  // The same pixels as a viewer of the picture's size showing that extent, at the resolution
  // scaled to the picture's width (96 x 103 / 640, rounded).
  TGISViewer same = viewer;
  same.SetViewSize(103, 120, 15);
  same.Lock();
  EXPECT_EQ(TGISRenderer::Render(same).convertToFormat(QImage::Format_ARGB32), bitmap.convertToFormat(QImage::Format_ARGB32));
  // Two blank pictures would be equal as well, so the comparison above says something only if a
  // fair number of pixels were drawn.
  EXPECT_GT(InkPixels(bitmap), 20);
  EXPECT_EQ(thumb->GetPreviewImage().convertToFormat(QImage::Format_ARGB32), bitmap.convertToFormat(QImage::Format_ARGB32));
  // An empty bitmap: nothing changes.
  const QByteArray stored = thumb->GetThumbImage()->Bytes();
  QImage none;
  EXPECT_FALSE(thumb->GetCurrentMapSnapshot(none));
  EXPECT_EQ(thumb->GetThumbImage()->Bytes(), stored);
}

// A file layer of another system than the map's is shown in the map's: the points and the
// extents stand where cs2cs puts them.
TEST(GISMap, AFileLayerOfAnotherSystemIsBroughtIntoTheMapsSystem) {
  Register();
  TGISFixtureFiles files;
  files.Make();  // points.shp in EPSG 31467
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->MapSettings()->SetEPSGCode(25832);
  TGClass_TestFileLayer* layer = AddFileLayer(*map, QStringLiteral("Wells"), files.Shp);
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  auto* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 4);
  EXPECT_EQ(kit->EPSG, 25832);
  // Both codes are needed: one says how the points stand now, the other how the file has them.
  EXPECT_EQ(kit->StoredEPSG(), 31467) << "the system it was read in";
  // cs2cs takes 31467 as northing, easting and answers 25832 as easting, northing.
  QTemporaryDir dir;
  WriteGISFile(dir.filePath("in.txt"), "5500200 3500100\n5500000 3500000\n");
  const QList<QByteArray> lines =
      RunGISTool("cs2cs", {"-f", "%.6f", "EPSG:31467", "+to", "EPSG:25832", dir.filePath("in.txt")}).split('\n');
  ASSERT_GE(lines.size(), 2);
  // The two input lines are the places of shapes 0 and 3. They were picked out of four, so the
  // pairs say which line belongs to which shape.
  const QList<QPair<int, int>> rows = {{0, 0}, {3, 1}};  // shape, cs2cs line
  for (const auto& [shape, line] : rows) {
    SCOPED_TRACE(shape);
    // The tool separates its columns by tabs and blanks; simplified() turns each run of them into
    // one blank before the split.
    const QList<QByteArray> xy = lines[line].simplified().split(' ');
    ASSERT_GE(xy.size(), 2);
    EXPECT_NEAR(kit->Shapes[shape].Parts[0][0].x(), xy[0].toDouble(), 0.001);
    EXPECT_NEAR(kit->Shapes[shape].Parts[0][0].y(), xy[1].toDouble(), 0.001);
  }
  EXPECT_NEAR(kit->Extent.XMin, kit->Shapes[3].Parts[0][0].x(), 0.001) << "the extent follows";
  EXPECT_NEAR(viewer.FullExtent().YMax, kit->Shapes[2].Parts[0][0].y(), 0.001);
  // A layer in the viewer's system, or of no system, stays as it is.
  auto plain = std::make_shared<TGISLayerVector>();
  plain->Name = QStringLiteral("plain");
  TGISShape point;
  point.ShapeType = TGISShapeType::Point;
  point.Parts = {{QPointF(10, 20)}};
  plain->Shapes << point;
  viewer.Add(plain);
  EXPECT_EQ(plain->Shapes[0].Parts[0][0], QPointF(10, 20));
}

// An Access table layer given its system by its code, on a map of another: it stands in the
// map's system once the map is loaded, and a reload of its look (which hands it its code
// again) neither names the converted points by the table's system nor converts them twice.
TEST(GISMap, AnAccessTableLayerGivenItsSystemAgainStaysInTheMapsSystem) {
  Register();
  QTemporaryDir dir;
  const jetfile::TTable wells{QStringLiteral("Wells"),
                              {{QStringLiteral("NAME"), jetfile::TColumnKind::Text, 20},
                               {QStringLiteral("X"), jetfile::TColumnKind::Double},
                               {QStringLiteral("Y"), jetfile::TColumnKind::Double}},
                              {{QStringLiteral("B 1"), 3500100.0, 5500200.0}}};
  const QString file = dir.filePath(QStringLiteral("wells.mdb"));
  WriteGISFile(file, jetfile::WriteJet4File({wells}));
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->MapSettings()->SetEPSGCode(25832);
  auto* layer = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
  // No document number, so the source comes from the parameter text below, which names the table
  // and the file.
  layer->SetADC_ID(0);
  layer->LayerBasic()->SetLayerType(lt_MDB);
  layer->LayerBasic()->SetDisplayName(QStringLiteral("Wells"));
  layer->SpecialParams()->SetParamString(QStringLiteral("LAYER=Wells\r\nADO=Data Source=") + file +
                                         QStringLiteral("\r\n"));
  layer->SetEPSGCode(31467);
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_TRUE(layer->ErrorStack().isEmpty()) << layer->ErrorText().toStdString();
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 1);
  WriteGISFile(dir.filePath("in.txt"), "5500200 3500100\n");  // northing first for 31467
  const QList<QByteArray> xy =
      RunGISTool("cs2cs", {"-f", "%.6f", "EPSG:31467", "+to", "EPSG:25832", dir.filePath("in.txt")}).simplified().split(' ');
  ASSERT_GE(xy.size(), 2);
  const QPointF expected(xy[0].toDouble(), xy[1].toDouble());
  // The first round checks the state after loading and then reloads the look; the second checks
  // that this reload moved nothing. A second conversion would shift the point far beyond the 0.001
  // allowed.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(kit->EPSG, 25832);
    EXPECT_NEAR(kit->Shapes[0].Parts[0][0].x(), expected.x(), 0.001);
    EXPECT_NEAR(kit->Shapes[0].Parts[0][0].y(), expected.y(), 0.001);
    // A new look: the reload hands the layer its parameters, its code with them.
    layer->LayerBasic()->SetLayerConfigString(QStringLiteral("[TatukGIS Layer]\r\nMarker.Size=%1\r\n").arg(-6 - round));
    layer->ReloadLayerParams();
    // The size differs per round, -6 and then -7, so a reload that did nothing would be noticed.
    EXPECT_EQ(kit->Look.MarkerSize, -6 - round);
    viewer.SetEPSG(25832);
  }
  layer->GetLayerParamsFromGIS();
  // The setting still names the system of the table, although the kit layer now stands in 25832.
  // Were the converted code written back, the next load would read the table's numbers in the
  // wrong system.
  EXPECT_EQ(layer->EPSGCode(), 31467u);
}

TEST(GISMap, ObjectMapsFollowTheCoreConfigurationSwitch) {
  Register();
  QTemporaryDir dir;
  auto b = TGClass_EGIS_Behavior::CreateRoot();
  TGClass_EGIS_BehaviorObkSubMap* maps = b->EGIS_BehaviorObkSubMap();
  maps->SetSourceFolder(dir.filePath("none"));
  // Gives 0 for a valid object and the error number otherwise, so each step below can be written
  // as one comparison.
  auto invalidNumber = [&] {
    TTG_ValidInfo info;
    return maps->CheckClassValid(info, false) ? 0 : info.ErrorNumber;
  };
  // Without a core configuration, and with the switch off: never invalid.
  DoneQuarloConfig();
  EXPECT_FALSE(TGClass_EGIS_BehaviorObkSubMap::ObjectMapsEnabled());
  EXPECT_EQ(invalidNumber(), 0);
  InitQuarloConfig(dir.path() + u'/');
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->ConfigSpecialFunctions();
  ASSERT_NE(special, nullptr);
  // A configuration exists now but the switch is off, so the missing folder still isn't an error.
  EXPECT_EQ(invalidNumber(), 0);
  special->SetCustomerSwitch(EGISObjectMapsSwitch, true);
  EXPECT_TRUE(TGClass_EGIS_BehaviorObkSubMap::ObjectMapsEnabled());
  // On: the folder, then the shape file, then the field.
  EXPECT_EQ(invalidNumber(), 8212);
  maps->SetSourceFolder(dir.path());
  maps->SetMappingShape(dir.filePath("map.shp"));
  EXPECT_EQ(invalidNumber(), 3692);
  WriteGISFile(dir.filePath("map.shp"), "x");
  // A file holding a single "x" gets past the shape file check, so at this point it is the
  // presence of the file that matters, not its content.
  EXPECT_EQ(invalidNumber(), 8213);
  maps->SetMappingField(QStringLiteral("INVID"));
  EXPECT_EQ(invalidNumber(), 0);
  TTG_ValidInfo info;
  maps->SetMappingShape(dir.filePath("lost.shp"));
  EXPECT_FALSE(maps->CheckClassValid(info, false));
  EXPECT_EQ(info.ErrorMessage, ResStrFmt(3692, {dir.filePath("lost.shp")}));
  // Takes the configuration down again, as it belongs to the whole process and points into a
  // temporary folder that is removed at the end of the test.
  DoneQuarloConfig();
}

// The map-layer configuration: the method table, the choice by owner, the stored mini
// layouts kept as read, the export options.
namespace {
// Lists the numbers in stored order, so the comparisons check the order of the methods as well as
// the selection.
QList<int> MethodIDs(TGClass_EGIS_LayerConfig* config) {
  QList<int> ids;
  TGClass_EGIS_SingleObjectMethods* methods = config->GetSingleObjectMethods();
  for (qint32 i = 0; i < methods->ItemCount(); ++i) ids.append(methods->MethodAt(i)->MethodID());
  return ids;
}
}  // namespace

TEST(GISMap, LayerConfigurationMethodsByOwnerAndStoredMiniLayouts) {
  Register();
  // A configuration below the cross-section layer (814, built) offers its one method.
  auto section = TGClass_EGIS_LayerCrossSection::CreateRoot();
  // The owner decides which methods a new configuration gets, so it is passed at creation. The
  // owner is declared first and thereby outlives its child.
  TQuarloPtr<TGClass_EGIS_LayerConfig> sectionConfig = TGClass_EGIS_LayerConfig::CreateChild(section.get());
  EXPECT_EQ(MethodIDs(sectionConfig.get()), QList<int>({2}));
  EXPECT_EQ(sectionConfig->GetSingleObjectMethods()->MethodAt(0)->GetUserClassName(), ResStr(2315));
  auto query = TGClass_EGIS_LayerQuery::CreateRoot();
  TQuarloPtr<TGClass_EGIS_LayerConfig> queryConfig = TGClass_EGIS_LayerConfig::CreateChild(query.get());
  EXPECT_EQ(MethodIDs(queryConfig.get()), QList<int>({18, 1, 2, 3, 8}));
  auto alone = TGClass_EGIS_LayerConfig::CreateRoot();
  EXPECT_EQ(MethodIDs(alone.get()), QList<int>({18, 1, 2, 3, 8}));
  EXPECT_EQ(alone->GetUserClassName(), ResStr(1367));
  // A new configuration has its (empty) mini layouts between the methods and the export
  // options, in the tree too.
  ASSERT_NE(alone->GetMiniLayouts(), nullptr);
  EXPECT_TRUE(alone->GetMiniLayouts()->Layouts().isEmpty());
  // Positions are compared with each other and not with fixed numbers: methods, mini layouts and
  // export options must follow directly on one another.
  EXPECT_EQ(alone->IndexOf(alone->GetMiniLayouts()) + 1, alone->IndexOf(alone->GetExportOptions()));
  EXPECT_EQ(alone->IndexOf(alone->GetSingleObjectMethods()) + 1, alone->IndexOf(alone->GetMiniLayouts()));
  EXPECT_EQ(alone->GetExportOptions()->GetExportType(), leo_UseMapSystem);
  EXPECT_EQ(alone->GetExportOptions()->DefaultEPSG(), 4326);
  struct Row {
    int id;
    quint16 message;
    int icon, tag, cursor;
  } rows[] = {{18, 5818, 269, 1095, 3431}, {1, 2314, 97, 1089, 3432}, {2, 2315, 59, 1090, 3434},
              {3, 6210, 98, 1091, 3433},   {8, 2843, 157, 1127, 3438}, {7, 0, -1, -1, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    auto m = TGClass_EGIS_ObjectMethod::CreateRoot();
    m->SetMethodID(quint8(r.id));
    // Number 7 isn't in the method table: it has an empty name and -1 for icon, tag and cursor,
    // and raises nothing.
    EXPECT_EQ(m->GetUserClassName(), r.message ? ResStr(r.message) : QString());
    EXPECT_EQ(m->GetSmallMethodIcon(), r.icon);
    EXPECT_EQ(m->GetTag(), r.tag);
    EXPECT_EQ(m->GetCursorID(), r.cursor);
    EXPECT_EQ(m->HelpClassID(), 11489);
  }

  // A stored configuration keeps its methods (no second PrepareMethodes).
  alone->SetLayerConfigString(QStringLiteral("[TatukGIS Layer]\r\nMarker.Size=-7\r\n"));
  // Removes method 18, the first one. Had loading filled in the standard methods again, 18 would
  // be back in the list read below.
  alone->GetSingleObjectMethods()->MethodAt(0)->FreeMySelf();
  alone->GetExportOptions()->SetExportType(leo_UseDefault);
  const QByteArray bytes = alone->SaveQuarloClassToBytes();
  auto read = TGClass_EGIS_LayerConfig::CreateRoot();
  read->LoadQuarloClassFromBytes(bytes);
  EXPECT_EQ(MethodIDs(read.get()), QList<int>({1, 2, 3, 8}));
  EXPECT_EQ(read->LayerConfigString(), QStringLiteral("[TatukGIS Layer]\r\nMarker.Size=-7\r\n"));
  EXPECT_EQ(read->GetExportOptions()->GetExportType(), leo_UseDefault);
  EXPECT_EQ(read->SaveQuarloClassToBytes(), bytes);

  // Stored mini layouts (child 4, class 1367) come back as mini layouts at their place,
  // before the export options, and are written back byte for byte.
  auto stored = TGClass_EGIS_LayerConfig::CreateRoot();
  auto* mini = AddItemOf<TGClass_EGIS_MiniLayout>(stored->GetMiniLayouts());
  mini->SetFileName(QStringLiteral("$QUARLOROOT$\\layouts\\pin.qlo"));
  mini->SetOverlapValue(40);
  const QByteArray withLayouts = stored->SaveQuarloClassToBytes();
  auto kept = TGClass_EGIS_LayerConfig::CreateRoot();
  kept->LoadQuarloClassFromBytes(withLayouts);
  // The cast gives null if the stored child came back as anything other than mini layouts, for
  // instance as raw content.
  auto* layouts = QuarloDynCast<TGClass_EGIS_MiniLayouts>(kept->GetMiniLayouts());
  ASSERT_NE(layouts, nullptr);
  ASSERT_EQ(layouts->Layouts().size(), 1);
  EXPECT_EQ(layouts->Layouts()[0]->FileNameHint(), QStringLiteral("$QUARLOROOT$\\layouts\\pin.qlo"));
  EXPECT_EQ(layouts->Layouts()[0]->OverlapValue(), 40);
  // Not set above, so this is the default of a new mini layout, which has to survive the round
  // trip too.
  EXPECT_EQ(layouts->Layouts()[0]->OffsetX(), 30);
  EXPECT_EQ(kept->IndexOf(kept->GetMiniLayouts()) + 1, kept->IndexOf(kept->GetExportOptions()));
  EXPECT_EQ(kept->SaveQuarloClassToBytes(), withLayouts);
  EXPECT_EQ(MethodIDs(kept.get()), QList<int>({18, 1, 2, 3, 8}));
}

// The query's map-layer configuration and its single-object methods carry their help numbers,
// in a new query and in one read back.
TEST(GISMap, QueryLayerConfigurationNodesCarryTheirHelpNumbers) {
  Register();
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  auto* config = QuarloDynCast<TGClass_EGIS_LayerConfig>(query->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->HelpClassID(), 11483);
  EXPECT_EQ(config->GetSingleObjectMethods()->HelpClassID(), 11489);
  TQuarloPtr<TGClass_GQQuery> read = TGClass_GQQuery::CreateRoot();
  read->LoadQuarloClassFromBytes(query->SaveQuarloClassToBytes());
  // Fetched again from the query read back; the earlier pointer belongs to the first query.
  config = QuarloDynCast<TGClass_EGIS_LayerConfig>(read->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->GetSingleObjectMethods()->HelpClassID(), 11489);
}

class GISMapDocument : public LivePreparedDatabaseTest {};

TEST_P(GISMapDocument, StoredInTheProjectDatabaseReadsBackWithItsThumbnail) {
  PrepareLive(false);
  // A skip inside the preparation ends only that function. Without this return the test would go
  // on with no database.
  if (IsSkipped()) return;
  Register();
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  ASSERT_TRUE(FDB->HasDocumentTables());
  TGISFixtureFiles files;
  files.Make();

  TGISViewer viewer;
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);
  map->SetCurrentDB(FDB);
  EXPECT_EQ(map->Database(), FDB);  // no document: the database given
  // The order of this list fixes the layer indexes checked after reading: "Grid" is expected at 3.
  for (const auto& [name, file] : {std::pair{QStringLiteral("Wells"), files.Shp}, {QStringLiteral("Areas"), files.GeoJSON},
                                   {QStringLiteral("Site"), files.Dxf}, {QStringLiteral("Grid"), files.Tif}})
    AddFileLayer(*map, name, file)->BuildLayer(UseCompleteLoading);
  ASSERT_EQ(viewer.Items().size(), 4);
  map->MapSettings()->SetEPSGCode(31467);
  viewer.SetViewSize(400, 300);
  viewer.SetVisibleExtent({3499900, 5499900, 3500500, 5500600});
  QImage bitmap(200, 150, QImage::Format_ARGB32);
  ASSERT_TRUE(map->MapSettings()->GetMapThumb()->GetCurrentMapSnapshot(bitmap));
  TQuarloStream data;
  // Saved after the snapshot, so the stream holds the picture, and saving clears the modified
  // flag.
  map->SaveQuarloClassToStream(data);
  EXPECT_FALSE(map->MapSettings()->GetMapThumb()->Modified());

  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("QGM"));
  item->SetADC_NAME(QStringLiteral("Site map"));
  item->SetADCLink_DatabaseName(QStringLiteral("LIVE"));
  item->SetADCLink_PRJID(QStringLiteral("PRJ001"));
  item->SetADCLink_INVID(QStringLiteral("PROJECT"));
  // The item gets a copy of the bytes; data itself is kept for the comparisons with what the
  // database returns.
  item->ADC_DATA = std::make_unique<TQuarloStream>(data.Bytes());
  item->SetADC_SIZE(qint32(data.Size()));
  FDB->DOCUMENTS_AddDocument(*item, true);
  // The row holds the map's stream as it was written.
  EXPECT_EQ(Values(QStringLiteral("SELECT ADC_TYPE FROM QUARLO_ADC_ADCDATA WHERE ADC_ID = %1").arg(item->ADC_ID())),
            QStringList{QStringLiteral("QGM")});

  // Read as the map actions read it: the item by its ADC_ID, its data, a new map.
  auto back = FDB->DOCUMENTS_ReadDocumentItem(item->ADC_ID());
  FDB->DOCUMENTS_ReadDocumentData(*back, true);
  EXPECT_EQ(back->ADC_DATA->Bytes(), data.Bytes());
  auto read = TGClass_EGIS_Map::CreateRoot();
  read->LoadFromMapDocument(*back);
  // The map refers to the item it was loaded from and doesn't copy it. The changes made to the
  // item below therefore show in the map at once, and the item must outlive the map's use of it.
  EXPECT_EQ(read->CurrentMapADC(), back.get());
  EXPECT_EQ(read->GetUserClassName(), QStringLiteral("Site map"));
  back->SetADCLink_PRJID(QStringLiteral("PRJ001"));
  EXPECT_EQ(read->GetParentProjectID(), QStringLiteral("PRJ001"));
  back->SetADCLink_INVID(QStringLiteral("DATABASE"));
  // With "DATABASE" as the link the document belongs to no single project, so the project number
  // is held back although it is still set in the item.
  EXPECT_EQ(read->GetParentProjectID(), QString());
  EXPECT_FALSE(read->IsReadOnly());
  back->SetIsReadOnly(true);
  EXPECT_TRUE(read->IsReadOnly());
  EXPECT_EQ(read->InternalVersion(), 6);
  ASSERT_EQ(read->EGIS_Layers()->LayerCount(), 4);
  EXPECT_EQ(read->GetLayer(3)->DisplayName(), QStringLiteral("Grid"));
  EXPECT_EQ(read->MapSettings()->EPSGCode(), 31467u);
  TGClass_EGIS_MapThumb* thumb = read->MapSettings()->GetMapThumb();
  EXPECT_FALSE(thumb->Modified());
  EXPECT_EQ(thumb->GetPreviewImage().convertToFormat(QImage::Format_ARGB32), bitmap.convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(thumb->PreviewIconIndex(), -1);
  EXPECT_FALSE(read->NeedSave(map.get()));
  // Without the application's databases list the document's database is not found; with
  // it, the one the document names.
  EXPECT_EQ(read->Database(), nullptr);
  // From here on the database can be looked up by name. The instance is shared by the whole
  // process and is freed again below.
  TGClass_QuarloApplication* app = CreateQuarloApplicationInstance();
  app->GetDatabases()->InitConfigDataBases();
  ASSERT_NE(read->Database(), nullptr);
  EXPECT_EQ(read->Database()->DatabaseName().toUpper(), QStringLiteral("LIVE"));
  back->SetADCLink_DatabaseName(QStringLiteral("OTHER"));
  // The name is looked up anew on each call: once the item names an unknown database, the answer
  // is null again.
  EXPECT_EQ(read->Database(), nullptr);
  FreeQuarloApplicationInstance();

  // The document list's own preparation makes the map through the class registry.
  auto prepared = FDB->DOCUMENTS_ReadDocumentItem(item->ADC_ID());
  FDB->DOCUMENTS_ADCPrepare(*prepared, AdcPo_GraphicDisplay);
  auto* preparedMap = QuarloDynCast<TGClass_EGIS_Map>(prepared->PreparedObject());
  ASSERT_NE(preparedMap, nullptr);
  EXPECT_EQ(preparedMap->EGIS_Layers()->LayerCount(), 4);

  // A damaged document raises and attaches nothing.
  auto damaged = TGClass_DocumentItem::CreateRoot();
  // The first 40 bytes are the 35-byte header and 5 bytes of the root object's 8-byte head. The
  // header is accepted, and the load fails while reading the object.
  damaged->ADC_DATA = std::make_unique<TQuarloStream>(data.Bytes().left(40));
  auto other = TGClass_EGIS_Map::CreateRoot();
  EXPECT_THROW(other->LoadFromMapDocument(*damaged), EQuarloError);
  // The item may be attached only after a successful load, otherwise the map would point at a
  // document whose content it doesn't hold.
  EXPECT_EQ(other->CurrentMapADC(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SQLite, GISMapDocument, ::testing::Values(TTestServer::SQLite));
