// The sub-layers of a web map service: read from a capabilities document served by a local
// test server into a list (caption, name, the document as the item's data), and the
// reader's answers to documents that are damaged, foreign or too large.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include "base/EXT_EXC.h"
#include "gis/tools/EGISWMSCapabilities.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPaths.h"
#include "tests/config/LocalHttpPeer.h"

namespace {

// The list as the model fills it: one row of caption, sub-items and data per item.
class TRecordingList : public TGE_CustomListViewHandler {
 public:
  // Data only points at the object handed to Add, so a row is usable no longer than that object
  // lives.
  struct TRow {
    QString Caption;
    QStringList SubItems;
    TG_Object* Data = nullptr;
  };
  QList<TRow> Rows;
  // Updates counts the batches ever begun and Open those not yet ended: a missing EndUpdate leaves
  // Open above 0, a second batch raises Updates to 2.
  int Updates = 0, Open = 0;
  qint32 GetItemsCount() override { return qint32(Rows.size()); }
  void BeginUpdate() override { ++Updates, ++Open; }
  void EndUpdate() override { --Open; }
  void* Add(TG_Object* AData, qint32, const QString& AName, const QString&, qint32) override {
    // The handle is the row's position counted from 1, taken after the append. The first row gives
    // 1, so no row has a null handle.
    Rows.append({AName, {}, AData});
    return reinterpret_cast<void*>(Rows.size());
  }
  void AddSubItems(void* AItem, const QString& S1, const QString& S2) override {
    // Reverses the numbering of Add: handle 1 becomes index 0. This holds as long as rows are only
    // appended; after Clear an old handle no longer fits its row.
    TRow& row = Rows[qsizetype(reinterpret_cast<quintptr>(AItem)) - 1];
    row.SubItems << S1;
    // An empty second text leaves no entry, whereas the first is kept even when empty. A layer
    // given as its name and an empty S2 therefore compares equal to a list of one string.
    if (!S2.isEmpty()) row.SubItems << S2;
  }
  void SetImageIndex(void*, qint32) override {}
  qint32 GetImageIndex(void*) override { return -1; }
  void Clear() override { Rows.clear(); }
  bool IsSelected(void*) override { return false; }
  void Select(void*, bool) override {}
  void GetSelectedClasses(QList<TG_Object*>&) override {}
  bool IsVisible(void*) override { return true; }
  void DeleteItems(const QList<void*>&) override {}
  void UnSelectAll() override {}
  bool GetMovedItems(qint32, QList<qint32>&) override { return false; }
  void SelectMovedItems(qint32, const QList<qint32>&) override {}
  void AddDescItem(const QString&, const QString&, void*) override {}
};

// A file that cannot be opened gives an empty array instead of a failure, so the first test
// asserts that it is not empty before serving it.
QByteArray Fixture() {
  QFile f(QuarloFixturesFolder() + QStringLiteral("/../gis/fixtures/wms_capabilities_130.xml"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Order counts: the rows are compared with these by index, and the parsed list is compared as a
// whole.
const QList<TWMSSubLayer> kFixtureLayers{
    {QStringLiteral("Geologische Einheiten (1:25 000)"), QStringLiteral("gk25_units")},
    {QStringLiteral("Tiefe Bohrungen & Brunnen"), QStringLiteral("wells_deep")},
    {QStringLiteral("wells_shallow"), QStringLiteral("wells_shallow")},
};

TEST(GISWMSCapabilities, TheSubLayersOfAServedDocumentFillTheList) {
  const QByteArray document = Fixture();
  ASSERT_FALSE(document.isEmpty());
  // The handler holds document by reference and gives the same answer to any request, so what was
  // asked has to be checked afterwards from peer.Requests.
  TLocalHttpPeer peer([&](const TPeerRequest&) { return HttpReply(200, document, "Content-Type: text/xml\r\n"); });
  auto doc = TGClass_DocumentItem::CreateRoot();
  doc->SetADC_TYPE(QStringLiteral("WMS"));
  // The address already carries a query, so the request must extend it: map=gk25 has to survive
  // beside the added parameters.
  doc->SetADC_FILE(peer.Url(QStringLiteral("/geo/wms?map=gk25")));
  TRecordingList list;
  EXPECT_TRUE(GetWMSLayerInfo(doc.get(), &list));
  ASSERT_EQ(peer.Requests.size(), 1);
  const QUrlQuery asked(QUrl(QString::fromLatin1(peer.Requests[0].Target)));
  EXPECT_EQ(asked.queryItemValue(QStringLiteral("map")), QStringLiteral("gk25"));
  EXPECT_EQ(asked.queryItemValue(QStringLiteral("SERVICE")), QStringLiteral("WMS"));
  EXPECT_EQ(asked.queryItemValue(QStringLiteral("REQUEST")), QStringLiteral("GetCapabilities"));
  // An ASSERT, because the loop below uses one index for both lists and would run past the shorter
  // one.
  ASSERT_EQ(list.Rows.size(), kFixtureLayers.size());
  for (qsizetype i = 0; i < list.Rows.size(); ++i) {
    EXPECT_EQ(list.Rows[i].Caption, kFixtureLayers[i].Caption) << i;
    EXPECT_EQ(list.Rows[i].SubItems, QStringList{kFixtureLayers[i].Name}) << i;
    EXPECT_EQ(list.Rows[i].Data, doc.get());
  }
  // All rows belong to a single batch, and that batch is closed again.
  EXPECT_EQ(list.Updates, 1);
  EXPECT_EQ(list.Open, 0);
  // Nothing without a document or a list.
  EXPECT_FALSE(GetWMSLayerInfo(nullptr, &list));
  EXPECT_FALSE(GetWMSLayerInfo(doc.get(), nullptr));
}

TEST(GISWMSCapabilities, AServiceThatFailsOrAnswersNoCapabilitiesAddsNothing) {
  // An error status, a complete page with a foreign root, and XML that breaks off inside a tag.
  const struct {
    int Status;
    QByteArray Body;
  } replies[] = {{404, "not here"}, {200, "<html><body>maintenance</body></html>"}, {200, "<WMS_Capabilities><Capab"}};
  for (const auto& r : replies) {
    TLocalHttpPeer peer([&](const TPeerRequest&) { return HttpReply(r.Status, r.Body); });
    auto doc = TGClass_DocumentItem::CreateRoot();
    doc->SetADC_FILE(peer.Url(QStringLiteral("/wms")));
    TRecordingList list;
    EXPECT_THROW(GetWMSLayerInfo(doc.get(), &list), EQuarloError) << r.Body.constData();
    EXPECT_TRUE(list.Rows.isEmpty());
  }
  // Only http and https addresses are fetched.
  auto local = TGClass_DocumentItem::CreateRoot();
  local->SetADC_FILE(QStringLiteral("file:///etc/passwd"));
  TRecordingList list;
  EXPECT_THROW(GetWMSLayerInfo(local.get(), &list), EQuarloError);
  EXPECT_TRUE(WMSCapabilitiesURL(QStringLiteral("ftp://host/wms")).isEmpty());
  // The parameters stand here in lower case, while the first test finds the added ones in upper
  // case, so the check for those already present has to ignore case.
  EXPECT_EQ(WMSCapabilitiesURL(QStringLiteral("https://host/wms?request=GetCapabilities&service=WMS")),
            QStringLiteral("https://host/wms?request=GetCapabilities&service=WMS"))
      << "named parameters are not added twice";
}

TEST(GISWMSCapabilities, TheReaderBoundsWhatItTakes) {
  const QByteArray head = "<WMT_MS_Capabilities version=\"1.1.1\"><Capability>";
  const QByteArray tail = "</Capability></WMT_MS_Capabilities>";
  QByteArray deep = head;
  // Counting from 0 up to and including the maximum plus 1 opens two more nested layers than
  // WMSCapabilitiesMaxDepth; the next loop closes just as many.
  for (int i = 0; i <= WMSCapabilitiesMaxDepth + 1; ++i) deep += "<Layer><Name>n" + QByteArray::number(i) + "</Name>";
  for (int i = 0; i <= WMSCapabilitiesMaxDepth + 1; ++i) deep += "</Layer>";
  deep += tail;
  QByteArray many = head + "<Layer>";
  // Adds one named layer more than the limit, all siblings, so that the count is exceeded while
  // the nesting stays at two.
  for (int i = 0; i <= WMSCapabilitiesMaxLayers; ++i) many += "<Layer><Name>l</Name></Layer>";
  many += "</Layer>" + tail;
  const QByteArray longName = head + "<Layer><Name>" + QByteArray(WMSCapabilitiesMaxText + 1, 'x') + "</Name></Layer>" + tail;
  // Each entity repeats the one before it eight times: a has 16 characters, b 128, c 1024 and d
  // 8192. The four uses of d in the name would grow to 32768 characters from a few hundred bytes.
  const QByteArray bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>" +
      head + "<Layer><Name>&d;&d;&d;&d;</Name></Layer>" + tail;
  // Cause: the message of the detail line; 0 where the XML reader gives its own.
  const struct {
    const char* What;
    QByteArray Document;
    quint16 Cause;
  } refused[] = {
      {"empty", QByteArray(), 0},
      {"foreign root", "<Capabilities><Capability><Layer><Name>x</Name></Layer></Capability></Capabilities>", 31091},
      {"no capability", "<WMS_Capabilities><Service/></WMS_Capabilities>", 31092},
      {"cut", head + "<Layer><Name>x</Na", 0},
      {"nested too deep", deep, 31087},
      {"too many layers", many, 31088},
      {"name too long", longName, 31086},
      {"entity expansion", bomb, 0},
      {"too large", QByteArray(WMSCapabilitiesMaxBytes + 1, ' '), 31089},
      {"junk after the root", head + tail + "<x>", 0},
  };
  // The user reads the refusal and its cause in the user's language.
  LoadAllStringResources();
  // UserLanguage is shared by the whole program, hence the switch back to English after the loop.
  UserLanguage = gstr_german;
  for (const auto& r : refused) {
    try {
      ParseWMSCapabilities(r.Document);
      ADD_FAILURE() << r.What << ": read";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Die Fähigkeiten des Kartendienstes konnten nicht gelesen werden.")) << r.What;
      // The error's lines: the message, then the cause.
      ASSERT_EQ(e.Errors().size(), 2) << r.What;
      if (r.Cause) {
        // The cause is looked up by number in the same language, so the case fails if the right
        // limit is reported in the wrong language, or another limit trips first.
        EXPECT_EQ(e.Errors()[1], ResStrLang(r.Cause, gstr_german)) << r.What;
      }
      EXPECT_FALSE(e.Errors()[1].isEmpty()) << r.What;
    }
  }
  UserLanguage = gstr_english;
  // At the bounds: a layer without a name is not listed, its named children are.
  EXPECT_EQ(ParseWMSCapabilities(head + "<Layer><Title>root</Title><Layer><Name>a</Name></Layer></Layer>" + tail),
            (QList<TWMSSubLayer>{{QStringLiteral("a"), QStringLiteral("a")}}));
  EXPECT_EQ(ParseWMSCapabilities(Fixture()), kFixtureLayers);
}

}  // namespace
