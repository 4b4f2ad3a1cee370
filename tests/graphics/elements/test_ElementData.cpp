// The element's data binding through a test double of an object frame: neutral answers
// without a frame, the documents of objects from the graphic's cache over an SQLite project
// database, the problem report, the elevation, the frame query's errors and the table-name
// choices.
#include <gtest/gtest.h>

#include <cmath>

#include "../../objects/ObjectFixture.h"
#include "../../project/LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/Quarlo.MesdataHolder.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objects/ObjectClasses.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQSingleQuery.h"
#include "graphics/elements/TG_GQFrameQuery.h"
#include "tables/TG_Table.h"

namespace {

using objectfixture::MakeObject;

// The smallest element the tests can create. It adds no data method of its own, so an answer read
// through it comes from TGClass_GraphicElementar. It is also the base of the frame double below,
// which overrides the data questions.
class TGClass_DataElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DataElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 protected:
  // The constructor is protected, so the tests obtain instances through CreateRoot() and hold them
  // in a TQuarloPtr; the doubles below keep the same pattern.
  TGClass_DataElement() = default;
};

// A frame query that fails to load.
class TGClass_FailingFrameQuery : public TG_Quarlo, public IQuarloFrameQueryResults {
  QUARLO_CLASS(TGClass_FailingFrameQuery, TG_Quarlo)
 public:
  // Throws on each call and puts AID into the text. A test can therefore recognise from the
  // collected message which request reached the query: AID "P000120007" gives "frame query of
  // P000120007 failed".
  TG_Quarlo* CurrentFrameResultNeeded(TGClass_Database*, TG_Quarlo*, qint32, const QString& AID, const TStringList*,
                                      bool, const QString&, bool) override {
    throw EQuarloError::CreateStr(QStringLiteral("frame query of ") + AID + QStringLiteral(" failed"));
  }

 protected:
  TGClass_FailingFrameQuery() = default;
};

// The object frame: its database, its objects (loaded objects it owns) and scale parameters.
class TGClass_DataFrame : public TGClass_DataElement, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  // The answers are read from public members at the moment of the call, so a test can change a
  // member between two calls and see the element follow. Two answers are fixed: the project
  // identifier and the object type 1.
  QUARLO_CLASS(TGClass_DataFrame, TGClass_DataElement)
 public:
  TG_Quarlo* GetDATA_Database() override { return Database; }
  TG_Quarlo* GetDATA_QueryHelper() override { return QueryHelper; }
  void GetDATA_ProjectID(QString& AText) override { AText = QStringLiteral("P00012"); }
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  // An index out of range leaves all three outputs as the caller passed them. AMesINVID comes from
  // the one MesINVID member, so it is the same for every index and independent of the object.
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AType, QString& AINVID, QString& AMesINVID) override {
    if (AIndex < 0 || AIndex >= GetDATA_ObjectCount()) return;
    AType = 1;
    AINVID = Objects[AIndex]->ObjectINVID();
    AMesINVID = MesINVID;
  }
  // The name counts from 1 (index 0 gives "Well 1") and is made without looking at the object or
  // checking the range. It differs from the short name "W1" that AddObject stores, so a test can
  // tell which of the two sources an answer used.
  QString DATA_GetObjectName(qint32 AIndex) override { return QStringLiteral("Well %1").arg(AIndex + 1); }
  // The result is borrowed: it stays owned by Objects and dies with Objects.clear(). An index
  // below 0 or past the end answers nullptr, which is also the answer for index 0 of an empty
  // frame.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[AIndex].get() : nullptr;
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TG_Quarlo* GetDATA_MesData() override { return MesData; }
  // The name must match exactly. With both members at their defaults even an empty source name
  // yields nullptr, because SourceQuery starts as null.
  TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName) override {
    return ASourceName == SourceName ? SourceQuery : nullptr;
  }
  // A loaded object over a location object of type "B" with general data.
  // With ASamples the type also has a sample table (type 9) of the investigation type "PRB".
  TGClass_LoadedQuarloObject* AddObject(const QString& AElevation, bool ASamples = false) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    TQuarloPtr<TGClass_QuarloObject> object =
        ASamples ? MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "SHORTNAME", "ZCOORDB"}, "LOC"},
                                                    {"SMP", 9, {"INVID", "SMPNAME"}, "PRB"}})
                 : MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "SHORTNAME", "ZCOORDB"}, "LOC"}});
    // The pairs are column index and value in the order of the field list above: 0 is LOCID, 2 is
    // SHORTNAME. Column 3, ZCOORDB, is set separately from the argument, so reordering the field
    // list would put these values into the wrong columns.
    TGClass_Record* general = objectfixture::AddRow(object->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                                                    {{0, QStringLiteral("7")}, {2, QStringLiteral("W1")}});
    general->SetValue(3, AElevation);
    // release() takes the object out of its TQuarloPtr, so from here on the loaded object's raw
    // pointer is the reference to it, together with the hold flag set next. The two lines belong
    // together.
    loaded->LoadedObject = object.release();
    loaded->HoldQuarloObjectInstance = true;
    // After the move the local pointer is empty, so the result has to be read from the vector. It
    // stays valid when further objects are added, since a growing vector moves the smart pointers
    // and not the objects they point to.
    Objects.push_back(std::move(loaded));
    return Objects.back().get();
  }
  // The raw pointers of the frame are borrowed: the test that sets one must keep its target alive
  // for as long as the frame is asked. Null is the starting state and stands for a frame without
  // that service.
  TG_Quarlo* Database = nullptr;
  TG_Quarlo* QueryHelper = nullptr;
  QString SourceName;
  TG_Quarlo* SourceQuery = nullptr;
  TG_Quarlo* MesData = nullptr;
  QString MesINVID;
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;
  // Present from construction, unlike the other services, so the element finds scale parameters in
  // every scene. The problem report test needs them to empty the paper unit symbol.
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();

 protected:
  TGClass_DataFrame() = default;
};

// A stand-in of the multi-object frame under its name and class identifier: a common
// elevation that may be no number.
class TGClass_MObjectFrame : public TGClass_DataFrame {
  QUARLO_CLASS(TGClass_MObjectFrame, TGClass_DataFrame)
 public:
  // The elevation is written before the flag is returned, so the caller's variable changes even
  // when the answer is false. The value is passed on unfiltered, NaN included; turning it into 0
  // is left to the element under test.
  bool DATA_MFrameUseElevation(double& AMaxElevation) override {
    AMaxElevation = Elevation;
    return UseElevation;
  }
  double Elevation = 0;
  bool UseElevation = true;

 protected:
  TGClass_MObjectFrame() = default;
};

// The graphic: its documents cache and the exception lines it collects.
class TGClass_DataGraphic : public TG_Quarlo, public IQuarloGraphic {
  // Counts and collects instead of acting, so a test can check how often the element reported
  // something. Neither Changes nor Exceptions is ever reset here: a test that needs a count from
  // zero takes a new graphic.
  QUARLO_CLASS(TGClass_DataGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  TG_Quarlo* GetADCObjectsCache() override { return Cache.get(); }
  void SetGraphicChanged() override { ++Changes; }
  QString GetUnitSystemName() override { return QStringLiteral("SI"); }
  void AddExceptionMessages(const TStringList& AList) override {
    for (int i = 0; i < AList.Count(); ++i) Exceptions << AList[i];
  }
  // Owned by the graphic and created with it, so all elements below one graphic share one document
  // cache.
  TQuarloPtr<TGClass_DocumentsOfObjects> Cache = TGClass_DocumentsOfObjects::CreateRoot();
  QStringList Exceptions;
  int Changes = 0;

 protected:
  TGClass_DataGraphic() = default;
};

// The frame's measurement-data holder: it records the loads asked of it.
class TGClass_MesDataDouble : public TG_Quarlo, public IQuarloMesdataHolder {
  QUARLO_CLASS(TGClass_MesDataDouble, TG_Quarlo)
 public:
  // The load is stored by aggregate initialisation in MESDATA_LoadDataGraphic, so the order of
  // these fields must match the order of the values there.
  struct TLoad {
    QString Database;
    QStringList INVIDs, DataTypes;
    quint8 Options;
    QString UnitSystem;
  };
  // Reads nothing from a database; it appends the arguments as they came. The element's call can
  // then be checked for the identifiers, the options and the unit system it filled in by itself.
  void MESDATA_LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList,
                               const QStringList& ADatTypList, quint8 ALoadOptions,
                               const QString& AUnitSystem) override {
    Loads.push_back({ADatabaseName, AInvidList, ADatTypList, ALoadOptions, AUnitSystem});
  }
  // Null until a test sets Description, which lets a test separate a frame without a holder from a
  // frame whose holder has no description.
  TGClass_MeasurementDescription* MESDATA_GetMeasurementDescription() override { return Description.get(); }
  std::vector<TLoad> Loads;
  TQuarloPtr<TGClass_MeasurementDescription> Description;

 protected:
  TGClass_MesDataDouble() = default;
};

// Called at the start of the tests that create these classes, so it may run many times in one
// process. The doubles are registered after the library's own classes, each with a class
// identifier that differs from the others in the table.
void RegisterDataTestClasses() {
  RegisterProjectTestClasses();
  RegisterMeasurementClasses();
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  RegisterGraphicElementClasses();
  RegisterQuarloClassTable({{TGClass_DataElement::StaticClass(), QuarloNoForms, 60181},
                            {TGClass_DataFrame::StaticClass(), QuarloNoForms, 60182},
                            {TGClass_DataGraphic::StaticClass(), QuarloNoForms, 60183},
                            {TGClass_FailingFrameQuery::StaticClass(), QuarloNoForms, 60184},
                            {TGClass_MesDataDouble::StaticClass(), QuarloNoForms, 60600},
                            {TGClass_MObjectFrame::StaticClass(), QuarloNoForms, 321}});
}

// A graphic holding a frame holding an element.
struct TDataScene {
  // The parent links are set by hand from the inside out: the element asks its frame for data, and
  // its error lines and unit system go through to the graphic. Without the first link the
  // graphic's cache and exceptions would be out of the element's reach.
  TDataScene() {
    graphic = TGClass_DataGraphic::CreateRoot();
    frame = TGClass_DataFrame::CreateRoot();
    frame->ParentQuarlo = graphic.get();
    element = TGClass_DataElement::CreateRoot();
    element->ParentQuarlo = frame.get();
  }
  // Members are destroyed in reverse order, so the element goes first, then the frame, then the
  // graphic. A child thus never outlives the parent its raw ParentQuarlo pointer names; keep this
  // order when adding members.
  TQuarloPtr<TGClass_DataGraphic> graphic;
  TQuarloPtr<TGClass_DataFrame> frame;
  TQuarloPtr<TGClass_DataElement> element;
};

TEST(ElementData, WithoutAFrameEveryAnswerIsNeutral) {
  RegisterDataTestClasses();
  auto loose = TGClass_DataElement::CreateRoot();
  EXPECT_EQ(loose->GetDATA_Database(), nullptr);
  EXPECT_EQ(loose->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(loose->DATA_GetObject(), nullptr);
  EXPECT_EQ(loose->DATA_NeedObject(0), nullptr);
  EXPECT_DOUBLE_EQ(loose->DATA_GetElevation(), 0);
  EXPECT_DOUBLE_EQ(loose->DATA_GetOverAllElevation(), 0);
  EXPECT_EQ(loose->GetLocationShortName(), QStringLiteral("???"));
  EXPECT_TRUE(loose->INFO_GetLTPDesc().isEmpty());
  EXPECT_TRUE(loose->GetDATA_DatabaseName().isEmpty());
  EXPECT_EQ(loose->DATA_GetObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(loose->DOCUMENTS_GetADCObjectsCache(), nullptr);
  EXPECT_EQ(loose->DATA_FrameQueryResultNeeded(nullptr, 1, QStringLiteral("X"), nullptr, false), nullptr);
  // The outputs start with values that are not neutral, so the checks prove that the call itself
  // resets them to 0 and empty text and does not just leave them alone.
  qint32 type = 5;
  QString invid = QStringLiteral("old"), mes = QStringLiteral("old");
  loose->GetDATA_ObjectInfo(0, type, invid, mes);
  EXPECT_EQ(type, 0);
  EXPECT_TRUE(invid.isEmpty() && mes.isEmpty());
  TADCGraphicADCs request;
  EXPECT_FALSE(loose->DOCUMENTS_PrepareADCObjects(2, request));
  EXPECT_TRUE(request.ActProblem.isEmpty()) << "without a cache nothing is said";
}

// A documents request is emptied as a whole except the header of its picture log, which
// only ClearPictureLogPages frees; its picture operations work on its own document list.
TEST(ElementData, ADocumentsRequestIsClearedAndFiltered) {
  TADCGraphicADCs request;
  // Each field gets a value other than its default; otherwise the checks after Clear() would pass
  // without anything having been cleared.
  request.ActProblem = QStringLiteral("none");
  request.ActProblemMsgID = 2042;
  request.LastLoadedFile = QStringLiteral("a.jpg");
  request.ADCObjectsPRJID = QStringLiteral("P00012");
  request.ADCObjectsINVID = QStringLiteral("P000120007");
  request.ForeignADCIDs.Add(QStringLiteral("X1"));
  // The lower-case "png" shows that the image filter ignores case. "PDF" sits between the two
  // images, so the filter has to remove from the middle and keep the order of the rest.
  for (const char* type : {"JPG", "PDF", "png"})
    request.ADCList->AddDocumentName(QString::fromLatin1(type))->SetADC_TYPE(QString::fromLatin1(type));
  request.KeepImagesOnly();
  QStringList kept;
  for (TGClass_DocumentItem* item : ItemsOf<TGClass_DocumentItem>(request.ADCList.get())) kept << item->ADC_TYPE();
  EXPECT_EQ(kept, (QStringList{QStringLiteral("JPG"), QStringLiteral("png")}));
  request.RemoveEmptyPictures();  // none has a prepared picture
  EXPECT_EQ(request.ADCList->ItemCount(), 0);
  // The list was emptied by the filter above. A new entry and a log page are added so that Clear()
  // has something to remove in both.
  request.ADCList->AddDocumentName(QStringLiteral("JPG"));
  request.PictureLogPages.AddPage(1, 0, 10);
  request.PictureLogPages.Header = std::make_unique<TADCPictureLogHeader>();
  request.Clear();
  EXPECT_TRUE(request.ActProblem.isEmpty() && request.LastLoadedFile.isEmpty() && request.ADCObjectsPRJID.isEmpty() &&
              request.ADCObjectsINVID.isEmpty());
  EXPECT_EQ(request.ActProblemMsgID, 0);
  EXPECT_EQ(request.ADCList->ItemCount(), 0);
  EXPECT_EQ(request.ForeignADCIDs.Count(), 0);
  EXPECT_EQ(request.PictureLogPages.Count(), 0);
  EXPECT_NE(request.PictureLogPages.Header, nullptr);
  request.ClearPictureLogPages();
  EXPECT_EQ(request.PictureLogPages.Header, nullptr);
}

// The function is static and needs neither a frame nor registered classes. For types above 0 the
// project is the first six characters of the object identifier: "P000120007LOC000" gives "P00012".
// A measuring point counts for type 3 but not for type 2, and the unknown type 9 still gets its
// project while the second key stays empty.
TEST(ElementData, TheKeysOfTheDocumentsByLinkType) {
  struct {
    qint32 type;
    const char* mes;
    const char* prjid;
    const char* invid;
  } cases[] = {{0, "", "DBDEF", "DATABASE"},
               {1, "", "P00012", "PROJECT"},
               {2, "P00012000700M001", "P00012", "P000120007LOC000"},
               {3, "P00012000700M001", "P00012", "P00012000700M001"},
               {3, "", "P00012", "P000120007LOC000"},  // no measuring point: the object
               {9, "", "P00012", ""}};
  for (const auto& c : cases) {
    QString prjid, invid;
    TGClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(c.type, QStringLiteral("P000120007LOC000"),
                                                       QLatin1String(c.mes), prjid, invid);
    EXPECT_EQ(prjid, QLatin1String(c.prjid)) << c.type;
    EXPECT_EQ(invid, QLatin1String(c.invid)) << c.type << c.mes;
  }
}

TEST(ElementData, ObjectsElevationAndNames) {
  RegisterDataTestClasses();
  TDataScene scene;
  EXPECT_EQ(scene.element->GetLocationShortName(), QStringLiteral("???"));
  // Called without an index, DATA_GetObject answers the frame's first object, which is why the
  // same pointer is expected. It dangles once Objects is cleared below and must not be used after
  // that.
  TGClass_LoadedQuarloObject* first = scene.frame->AddObject(QStringLiteral("abc"));
  EXPECT_EQ(scene.element->DATA_GetObject(), first);
  EXPECT_DOUBLE_EQ(scene.element->DATA_GetElevation(), 0) << "an elevation that is no number";
  scene.frame->Objects.clear();
  scene.frame->AddObject(QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(scene.element->DATA_GetElevation(), 12.5);
  EXPECT_DOUBLE_EQ(scene.element->DATA_GetOverAllElevation(), 12.5) << "not in a multi-object frame";
  EXPECT_EQ(scene.element->GetLocationShortName(), QStringLiteral("W1"));
  EXPECT_EQ(scene.element->INFO_GetLTPDesc(), QStringLiteral("B"));
  EXPECT_NE(scene.element->DATA_GetObjectTypeDefinitions(), nullptr);
  // The name part comes from the frame's DATA_GetObjectName and not from the stored short name,
  // hence "Well 1" where GetLocationShortName gives "W1".
  EXPECT_EQ(scene.element->DATA_GetFrameObjectNameHint(0), ResStrUpperFirstColon(3134) + QStringLiteral(" Well 1"));
  scene.frame->MesINVID = QStringLiteral("P00012000700M001");
  EXPECT_EQ(scene.element->DATA_GetMesPointINVID(), QStringLiteral("P00012000700M001"));
  // A final descriptor with a colon: the table is the part before the first one.
  EXPECT_EQ(scene.element->GetFinalLogDataTableDesc(QStringLiteral("LAYTAB:UGL:2")), QStringLiteral("LAYTAB"));
  EXPECT_EQ(scene.element->GetFinalLogDataSourceDesc(QStringLiteral("LAYTAB:UGL:2")), QStringLiteral("LAYTAB:UGL:2"));
}

TEST(ElementData, AMultiObjectFramesCommonElevation) {
  RegisterDataTestClasses();
  auto frame = TGClass_MObjectFrame::CreateRoot();
  auto element = TGClass_DataElement::CreateRoot();
  element->ParentQuarlo = frame.get();
  frame->AddObject(QStringLiteral("12.5"));
  // The common elevation of 240 and the object's own 12.5 are kept apart, so each result shows
  // which of the two sources was used.
  frame->Elevation = 240;
  // A start value that no source delivers: were the output left untouched, the next comparison
  // would fail.
  double elevation = -1;
  EXPECT_TRUE(element->DATA_MFrameUseElevation(elevation));
  EXPECT_DOUBLE_EQ(elevation, 240);
  EXPECT_DOUBLE_EQ(element->DATA_GetOverAllElevation(), 240);
  frame->Elevation = std::nan("");
  EXPECT_TRUE(element->DATA_MFrameUseElevation(elevation));
  EXPECT_DOUBLE_EQ(elevation, 0) << "an elevation that is no number";
  frame->UseElevation = false;
  EXPECT_DOUBLE_EQ(element->DATA_GetOverAllElevation(), 12.5) << "not in force: the object's own";
  // A single-object frame offers no common elevation, whatever it would answer.
  TDataScene scene;
  EXPECT_FALSE(scene.element->DATA_MFrameUseElevation(elevation));
}

TEST(ElementData, TableNameChoicesKeepAStoredChoiceVisible) {
  RegisterDataTestClasses();
  TDataScene scene;
  scene.frame->AddObject(QStringLiteral("1"));
  TTableNameChoice choice;
  // An empty stored name selects the first entry, a resource text in round brackets. A stored name
  // that is not among the choices is shown in square brackets instead and read back in that form,
  // so "GONE" is not silently lost.
  scene.element->SetLogDataTabName(choice, QString(), false, false);
  ASSERT_GE(choice.Items.Count(), 1);
  EXPECT_EQ(choice.Items[0], u'(' + ResStr(1038) + u')');
  EXPECT_EQ(choice.ItemIndex, 0);
  scene.element->SetLogDataTabName(choice, QStringLiteral("GONE"), false, false);
  EXPECT_EQ(choice.Text, QStringLiteral("[GONE]"));
  EXPECT_EQ(scene.element->GetLogDataTabName(choice, QStringLiteral("GONE")), QStringLiteral("[GONE]"));
  scene.element->SetWellDataTabName(choice, QStringLiteral("V9"));
  EXPECT_EQ(choice.ItemIndex, -1) << "no such version: nothing selected";
  // Without an object the answer no longer comes from the choice, which still holds its earlier
  // entries, but is a fixed resource text.
  scene.frame->Objects.clear();
  EXPECT_EQ(scene.element->GetLogDataTabName(choice, QString()), ResStr(3142));
}

// This scene has no database, so the failing query is never reached and the exception list stays
// empty. The path on which the query throws and its message is collected is tested in
// AFailingFrameQueryWithADatabase.
TEST(ElementData, AFailingFrameQueryGoesToTheGraphicsExceptionsAndAnswersNoResult) {
  RegisterDataTestClasses();
  TDataScene scene;
  auto query = TGClass_FailingFrameQuery::CreateRoot();
  scene.frame->QueryHelper = query.get();
  EXPECT_EQ(scene.element->DATA_FrameQueryResultNeeded(nullptr, 1, QStringLiteral("P000120007"), nullptr, false),
            nullptr);
  EXPECT_TRUE(scene.graphic->Exceptions.isEmpty()) << "without a database the query is not asked";
}

TEST(ElementData, TheParameterTreeOfSeriesParameters) {
  RegisterDataTestClasses();
  // The element has no frame: these parameters do not depend on data, so the tree can be built for
  // a loose element.
  auto element = TGClass_DataElement::CreateRoot();
  auto tree = TGClass_QuarloTree::CreateRoot();
  element->AddMesParam(tree.get());
  TGClass_QuarloTreeNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), ResStr(3598) + QStringLiteral("   [CALCPARS]"));
  EXPECT_EQ(root->NodeImage(), 125);
  // Text and image number are joined into one string per child, so a single comparison checks
  // number, order, captions and images together. The children carry image 110, the root 125.
  QStringList children;
  for (TGClass_QuarloTreeNode* n = root->GetFirstChild(); n; n = n->GetNextSibling())
    children << n->Text() + u' ' + QString::number(n->NodeImage());
  EXPECT_EQ(children, (QStringList{ResStr(3712) + QStringLiteral("   [%MESPARAMLONG] 110"),
                                   ResStr(3713) + QStringLiteral("   [%MESPARAMSHORT] 110"),
                                   ResStr(7090) + QStringLiteral("   [%MESPARAMUNIT] 110")}));
}

TEST(ElementData, MeasurementDataIsLoadedThroughTheFramesHolder) {
  RegisterDataTestClasses();
  TDataScene scene;
  EXPECT_EQ(scene.element->DATA_GetMeasurementDescription(), nullptr);
  EXPECT_NO_THROW(scene.element->DATA_LoadMessData(QStringList{QStringLiteral("P00012000700M001")}, {}))
      << "without a holder nothing is loaded";
  // A holder that is not the measurement-data holder is not used.
  auto other = TGClass_DataElement::CreateRoot();
  scene.frame->MesData = other.get();
  EXPECT_EQ(scene.element->DATA_GetMesDataHolder(), nullptr);

  auto holder = TGClass_MesDataDouble::CreateRoot();
  holder->Description = TGClass_MeasurementDescription::CreateRoot();
  scene.frame->MesData = holder.get();
  EXPECT_EQ(scene.element->DATA_GetMeasurementDescription(), holder->Description.get());
  const QStringList types{QStringLiteral("HYD"), QStringLiteral("G78")};
  // The list overload passes both identifiers on in one load although they belong to different
  // projects, P00012 and P00013. The overload for a single identifier, called next, arrives at the
  // holder as a list of one.
  scene.element->DATA_LoadMessData(QStringList{QStringLiteral("P00012000700M001"), QStringLiteral("P00013000100M001")},
                                   types);
  scene.element->DATA_LoadMessData(QStringLiteral("P00012000700M002"), types);
  ASSERT_EQ(holder->Loads.size(), 2u);
  EXPECT_EQ(holder->Loads[0].INVIDs.size(), 2);
  EXPECT_EQ(holder->Loads[0].DataTypes, types);
  EXPECT_EQ(holder->Loads[0].Options, 3) << "the sub data types of complex types, without table structures";
  EXPECT_EQ(holder->Loads[0].UnitSystem, QStringLiteral("SI")) << "the graphic's unit system";
  EXPECT_TRUE(holder->Loads[0].Database.isEmpty()) << "the frame has no database";
  EXPECT_EQ(holder->Loads[1].INVIDs, QStringList{QStringLiteral("P00012000700M002")});
}

// Chart axes and report columns name a graphic parameter by the measurement description of
// the element's data; the field lists of a data type come from it too.
TEST(ElementData, GraphicParameterNamesAndFieldListsComeFromTheMeasurementDescription) {
  RegisterDataTestClasses();
  TDataScene scene;
  EXPECT_EQ(scene.element->GetGraphicParamUIName(QStringLiteral("HYD:PH")), QStringLiteral("[HYD:PH]"))
      << "without a holder";
  auto holder = TGClass_MesDataDouble::CreateRoot();
  holder->Description = TGClass_MeasurementDescription::CreateRoot();
  // The description is nested: data type, then parameter group, then field definitions. The
  // reference "HYD:PH" names the data type and the field and leaves out the group "G01".
  TGClass_MeasurementDataType* hyd = holder->Description->DataTypes()->AddDataType(QStringLiteral("HYD"));
  TGClass_MeasurementParameterGroup* group = hyd->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
  struct {
    const char* Name;
    const char* Type;
    const char* Long;
  } fields[] = {{"PH", "N", "pH value"}, {"COLOUR", "C", "Colour"}};
  for (const auto& f : fields) {
    auto* def = AddItemOf<TGClass_FieldDef>(group->ParamDefs());
    def->SetField_Name(QLatin1String(f.Name));
    def->SetField_Type(QLatin1String(f.Type));
    def->SetField_Long(QLatin1String(f.Long));
    def->SetField_Grp(QStringLiteral("G01"));
  }
  scene.frame->MesData = holder.get();
  EXPECT_EQ(scene.element->GetGraphicParamUIName(QStringLiteral("HYD:PH")), QStringLiteral("pH value   [HYD:PH]"));
  // The two fallbacks differ: without a holder the reference is shown in brackets, while a
  // description that lacks the parameter gives it back bare.
  EXPECT_EQ(scene.element->GetGraphicParamUIName(QStringLiteral("HYD:XX")), QStringLiteral("HYD:XX"))
      << "a parameter the description lacks keeps its reference";
  EXPECT_EQ(scene.element->GetGraphicParamUIName(QString()), QString());

  // Runs one query on a list that already holds "old". As that entry appears in no expected
  // result, GetDataTypeFieldNames has to empty the list first, even for an unknown or empty data
  // type.
  auto names = [&](const QString& ADescriptor, TG_Quarlo* AProgram, bool AWithKeys) {
    TStringList list;
    list.Add(QStringLiteral("old"));
    scene.element->GetDataTypeFieldNames(ADescriptor, AProgram, list, AWithKeys);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << list[i];
    return out;
  };
  EXPECT_EQ(names(QStringLiteral("HYD"), nullptr, false), (QStringList{"PH", "COLOUR"}));
  // With the last argument true just PH, of type "N", remains and COLOUR, of type "C", drops out.
  EXPECT_EQ(names(QStringLiteral("HYD"), nullptr, true), QStringList{"PH"});
  EXPECT_EQ(names(QStringLiteral("G78"), nullptr, false), QStringList{}) << "an unknown data type";
  EXPECT_EQ(names(QString(), nullptr, false), QStringList{});
  // A program narrows the fields to the ones it lists: with COLOUR in it PH disappears, although
  // the data type has both. A null program, as above, means no narrowing.
  TGClass_MesProgram* program = hyd->GetMesPrograms()->AddProgram(QStringLiteral("Short"));
  program->AddList({QStringLiteral("COLOUR")});
  EXPECT_EQ(names(QStringLiteral("HYD"), program, false), QStringList{"COLOUR"});
}

TEST(ElementData, TheMeasurementTypeParametersOfTheFramesObject) {
  RegisterDataTestClasses();
  // A description whose investigation type "PRB" carries the data type "HYD" with pH.
  auto makeDescription = [] {
    auto description = TGClass_MeasurementDescription::CreateRoot();
    TGClass_MeasurementDataType* hyd = description->DataTypes()->AddDataType(QStringLiteral("HYD"));
    TGClass_MeasurementParameterGroup* group = hyd->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    auto* ph = AddItemOf<TGClass_FieldDef>(group->ParamDefs());
    ph->SetField_Name(QStringLiteral("PH"));
    ph->SetField_Type(QStringLiteral("N"));
    ph->SetField_Grp(QStringLiteral("G01"));
    // "PRB" must equal the investigation type that AddObject gives its sample table. This name is
    // what ties the frame's object to the data type "HYD" of the description.
    description->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg)->AddDataType(QStringLiteral("HYD"));
    return description;
  };
  // Declared before the loop so that it outlives each case's scene, whose frame keeps only a raw
  // pointer to it.
  auto holder = TGClass_MesDataDouble::CreateRoot();

  // Flattens the tree into one text, a node before its children and those before its next sibling.
  // An empty tree has a null root, which ends the loop at once and gives empty text. The lambda
  // calls itself, so it has to be held in a std::function.
  auto descriptors = [](const TGClass_QuarloTree& ATree) {
    QStringList list;
    std::function<void(TGClass_QuarloTreeNode*)> walk = [&](TGClass_QuarloTreeNode* n) {
      for (; n; n = n->GetNextSibling()) {
        list << n->Text();
        walk(n->GetFirstChild());
      }
    };
    walk(ATree.RootNode());
    return list.join(u'|');
  };
  // Two independent bits: the cases set one, the other or both, and each is expected to add its
  // own kind of node.
  const quint32 tables = 0x20, complex = 0x80;
  // An INVType of 9 matches the type of the sample table in AddObject. Object, Samples and
  // Description each remove one precondition; if one is missing the answer is empty. In the last
  // case the answer is still "PRB" although no table node is shown.
  struct {
    const char* Name;
    bool Object, Samples, Description;
    qint32 INVType;
    quint32 Options;
    const char* Answer;
    bool TableNode, ComplexNode;
  } cases[] = {
      {"no object", false, true, true, 9, tables | complex, "", false, false},
      {"no measurement description", true, true, false, 9, tables | complex, "", false, false},
      {"a table type the object type lacks", true, false, true, 9, tables | complex, "", false, false},
      {"the sample table only", true, true, true, 9, tables, "PRB", true, false},
      {"with the complex parameters", true, true, true, 9, tables | complex, "PRB", true, true},
      {"the complex parameters without the tables", true, true, true, 9, complex, "PRB", false, true},
  };
  for (const auto& c : cases) {
    TDataScene scene;
    if (c.Object) scene.frame->AddObject(QStringLiteral("1"), c.Samples);
    // An absent description is a null pointer inside a holder that is present, so that case tests
    // the missing description and not a missing holder.
    holder->Description = c.Description ? makeDescription() : TQuarloPtr<TGClass_MeasurementDescription>();
    scene.frame->MesData = holder.get();
    auto tree = TGClass_QuarloTree::CreateRoot();
    EXPECT_EQ(scene.element->BuildInvTypeParameters(tree.get(), c.INVType, c.Options), QLatin1String(c.Answer))
        << c.Name;
    const QString texts = descriptors(*tree);
    EXPECT_EQ(texts.contains(QStringLiteral("[SMP]")), c.TableNode) << c.Name << ": " << texts.toStdString();
    EXPECT_EQ(texts.contains(QStringLiteral("[HYD:PH]")), c.ComplexNode)
        << c.Name << ": the complex parameters carry the data type; " << texts.toStdString();
    // An empty answer must also leave the tree untouched: no half-built node may remain when a
    // precondition fails.
    if (!*c.Answer) {
      EXPECT_EQ(tree->Items()->Count(), 0) << c.Name;
    }
  }
}

// Opening the data connection of a layout: errors of the database list go to the graphic's
// exceptions, a database name the user chose anew marks the graphic changed.
TEST(ElementData, OpeningTheDataConnectionRecordsItsErrorsAndAChosenName) {
  RegisterDataTestClasses();
  TDataScene scene;
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjDatabaseName(QStringLiteral("Nowhere"));
  // This check has to come before the application instance is created, because it covers the state
  // in which there is no database list to look in.
  EXPECT_NO_THROW(scene.element->DATA_TryOpenDataConnection(params.get())) << "no program: nothing to open";
  EXPECT_TRUE(scene.graphic->Exceptions.isEmpty());
  CreateQuarloApplicationInstance();
  // "Nowhere" and "Elsewhere" are both missing from the database list, so each case ends in one
  // error. The name in that error shows which database was tried last: the chosen one, or the
  // stored one after a cancelled choice.
  struct Case {
    const char* Name;
    const char* ProjectID;
    const char* ChosenName;  // nullptr: the user cancels the choice
    int Changes;
    const char* NamedInError;
  } cases[] = {
      {"database, chosen anew", "", "Elsewhere", 1, "Elsewhere"},
      {"database, choice cancelled", "", nullptr, 0, "Nowhere"},
      {"project, chosen anew", "P00012", "Elsewhere", 1, "Elsewhere"},
      {"project, choice cancelled", "P00012", nullptr, 0, "Nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CreateQuarloApplicationInstance();  // a fresh database list forgets earlier choices
    // The handler replaces the user's dialog. Returning false cancels and leaves ANewName alone.
    // It refers to the current entry of the local array, so it is replaced for each case and
    // removed after the loop, before the array goes out of scope.
    QuarloUIBridge().SetUIOnChooseGraphicLinkDatabase([&c](const QString&, QString& ANewName) {
      if (!c.ChosenName) return false;
      ANewName = QLatin1String(c.ChosenName);
      return true;
    });
    // A new scene per case lets the change count and the exception list start from zero; the outer
    // scene served the check without a program.
    TDataScene s;
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjDatabaseName(QStringLiteral("Nowhere"));
    p->SetPrjID(QLatin1String(c.ProjectID));
    EXPECT_NO_THROW(s.element->DATA_TryOpenDataConnection(p.get()));
    EXPECT_EQ(s.graphic->Changes, c.Changes);
    ASSERT_EQ(s.graphic->Exceptions.size(), 1) << s.graphic->Exceptions.join(u'\n').toStdString();
    EXPECT_TRUE(s.graphic->Exceptions[0].contains(QLatin1String(c.NamedInError))) << s.graphic->Exceptions[0].toStdString();
  }
  QuarloUIBridge().SetUIOnChooseGraphicLinkDatabase({});
  FreeQuarloApplicationInstance();
}

// --- over an SQLite project database -------------------------------------------------------------

class LiveElementData : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    RegisterDataTestClasses();
    // May skip the test; the skip ends only that call, so SetUp has to look at IsSkipped() itself
    // before it uses FDB.
    PrepareLive(false);
    if (IsSkipped()) return;
    // The frame borrows the fixture's database. Tests set this pointer back to null to play a
    // frame without a database.
    scene.frame->Database = FDB;
  }
  // Adds one object and two documents linked to it. The project and object identifiers stored as
  // link keys are the pair that DOCUMENTS_PrepareADCObjects looks for with link type 2, so
  // changing one here would make the documents unfindable. The order of the names matters too, as
  // the test below asks for documents by the identifiers 1 and 2.
  void WithDocuments() {
    FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(FDB->HasDocumentTables());
    scene.frame->AddObject(QStringLiteral("100"));
    for (const char* name : {"plan.pdf", "log.pdf"}) {
      auto item = TGClass_DocumentItem::CreateRoot();
      item->SetADC_TYPE(QStringLiteral("PDF"));
      item->SetADC_NAME(QLatin1String(name));
      item->SetADC_DATETIME(45000.5);
      item->SetADCLink_PRJID(QStringLiteral("P00012"));
      item->SetADCLink_INVID(scene.frame->Objects[0]->ObjectINVID());
      // The content is just the file name, so the size that follows must be its length: 8 bytes
      // for "plan.pdf", 7 for "log.pdf".
      item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray(name));
      item->SetADC_SIZE(qint32(qstrlen(name)));
      FDB->DOCUMENTS_AddDocument(*item, true);
    }
  }
  TDataScene scene;
};

TEST_P(LiveElementData, ADatabaseWithoutDocumentTablesShowsNoDocuments) {
  ASSERT_FALSE(FDB->HasDocumentTables());
  TADCGraphicADCs request;
  EXPECT_FALSE(scene.element->DOCUMENTS_PrepareADCObjects(2, request));
  EXPECT_EQ(request.ActProblem, ResStr(2955));
  // The same request is used again: the text for missing tables from the first call must be
  // replaced by the one for a missing database.
  scene.frame->Database = nullptr;
  EXPECT_FALSE(scene.element->DOCUMENTS_PrepareADCObjects(2, request));
  EXPECT_EQ(request.ActProblem, ResStr(2954));
}

TEST_P(LiveElementData, DocumentsComeAsCopiesThatOutliveTheCache) {
  WithDocuments();
  TADCGraphicADCs request;
  ASSERT_TRUE(scene.element->DOCUMENTS_PrepareADCObjects(2, request));
  EXPECT_TRUE(request.ActProblem.isEmpty());
  EXPECT_EQ(request.ADCObjectsINVID, scene.frame->Objects[0]->ObjectINVID());
  // The cache holds one entry per linked object, not per document: one entry with two items here.
  ASSERT_EQ(scene.graphic->Cache->Entries().size(), 1);
  EXPECT_EQ(scene.graphic->Cache->Entries()[0]->Items().size(), 2);
  // A second request reads nothing again.
  ASSERT_TRUE(scene.element->DOCUMENTS_PrepareADCObjects(2, request));
  EXPECT_EQ(scene.graphic->Cache->Entries().size(), 1);

  // Identifiers from the layout are integers; anything else names no document.
  struct {
    const char* source;
    int added;
    QStringList foreign;
  } cases[] = {{"%ADC_ID=2", 1, {}},
               {"%adc_id= 1 ", 1, {}},
               {"%ADC_ID=abc", 0, {}},
               {"%ADC_ID=", 0, {}},
               {"%ADC_ID=1 OR 1=1", 0, {}},
               {"%ADC_ID=99", 0, {QStringLiteral("99")}},
               {"plan.pdf", 1, {}},
               {"missing.pdf", 0, {}}};
  // Every case starts with an empty list but takes over the two keys from the prepared request,
  // which identify the object whose documents are searched. "%ADC_ID=99" is a proper integer that
  // this object lacks, so it is noted as foreign. "abc" and a file name without a match leave no
  // trace in either list.
  for (const auto& c : cases) {
    TADCGraphicADCs list;
    list.ADCObjectsPRJID = request.ADCObjectsPRJID;
    list.ADCObjectsINVID = request.ADCObjectsINVID;
    EXPECT_NO_THROW(scene.element->DOCUMENTS_PrepareADCList(QLatin1String(c.source), list));
    EXPECT_EQ(list.ADCList->Count(), c.added) << c.source;
    EXPECT_EQ(list.ForeignADCIDs.ToStringList(), c.foreign) << c.source;
  }

  // The first draw took a copy; the cache is freed (the database reported a change); the
  // second draw reads the copy and prepares again from the database.
  TADCGraphicADCs shown;
  shown.ADCObjectsPRJID = request.ADCObjectsPRJID;
  shown.ADCObjectsINVID = request.ADCObjectsINVID;
  scene.element->DOCUMENTS_PrepareADCList(QStringLiteral("plan.pdf"), shown);
  ASSERT_EQ(shown.ADCList->Count(), 1);
  // Empties the cache while the drawn list still exists. Reading the name afterwards would touch
  // freed items if the list had merely pointed into the cache.
  scene.element->DOCUMENTS_ClearDocumentsCache();
  EXPECT_TRUE(scene.graphic->Cache->Entries().isEmpty());
  EXPECT_EQ(ItemsOf<TGClass_DocumentItem>(shown.ADCList.get()).ToList().first()->ADC_NAME(), QStringLiteral("plan.pdf"));
  ASSERT_TRUE(scene.element->DOCUMENTS_PrepareADCObjects(2, request));
  EXPECT_EQ(scene.graphic->Cache->Entries()[0]->Items().size(), 2);
}

TEST_P(LiveElementData, TheProblemReportOfAFrameElement) {
  TQL_ProblemInfo info;
  // The error code counts only while CalcOK is false; with CalcOK true the same code 3 later gives
  // 1180 instead of 1189.
  scene.element->CalcOK = false;
  // The entry for code 6 comes last on purpose of the check: info is reused, so its solution must
  // go from 1589 back to 0, which shows that both fields are written each time.
  struct {
    quint8 error;
    quint16 problem, solution;
  } cases[] = {{2, 1180, 0},    {1, 1194, 1195}, {3, 1189, 1190}, {4, 1191, 1188}, {5, 1192, 1190},
               {7, 1235, 1236}, {10, 1312, 1313}, {11, 1588, 1589}, {6, 1180, 0}};
  for (const auto& c : cases) {
    scene.element->CalcError = c.error;
    scene.element->GetProblemInfoFrameObjects(info);
    EXPECT_EQ(info.ProblemMsg, c.problem) << int(c.error);
    EXPECT_EQ(info.SolutionMsg, c.solution) << int(c.error);
  }
  scene.element->CalcOK = true;
  scene.element->CalcError = 3;
  scene.element->GetProblemInfoFrameObjects(info);
  EXPECT_EQ(info.ProblemMsg, 1180) << "a calculated element is shown correctly";
  // A missing database outranks the state of the calculation: CalcOK is still true here, yet the
  // report changes.
  scene.frame->Database = nullptr;
  scene.element->GetProblemInfoFrameObjects(info);
  EXPECT_EQ(info.ProblemMsg, 1184);
  EXPECT_EQ(info.SolutionMsg, 3253);

  // An empty paper unit symbol wins over whatever the element reports.
  scene.element->HandleProblemInfo(info);
  EXPECT_EQ(info.ProblemMsg, 1180) << "the base report of this kind";
  scene.frame->Scale->SetScalePaperUnitSymbol(QString());
  scene.element->HandleProblemInfo(info);
  EXPECT_EQ(info.ProblemMsg, 10415);
  EXPECT_EQ(info.SolutionMsg, 10416);
}

TEST_P(LiveElementData, AFailingFrameQueryWithADatabase) {
  auto query = TGClass_FailingFrameQuery::CreateRoot();
  scene.frame->QueryHelper = query.get();
  EXPECT_EQ(scene.element->DATA_FrameQueryResultNeeded(nullptr, 1, QStringLiteral("P000120007"), nullptr, false),
            nullptr);
  ASSERT_FALSE(scene.graphic->Exceptions.isEmpty());
  // The lines are joined because the position of the message is not fixed. The identifier in it
  // proves that the element handed the object's identifier on to the query unchanged.
  EXPECT_TRUE(scene.graphic->Exceptions.join(u'\n').contains(QStringLiteral("frame query of P000120007 failed")));
  EXPECT_EQ(scene.element->GetDATA_DatabaseName(), FDB->GetPVString(1));
}

// The parameter tree of a data source's query: its tables with their fields, the field
// descriptors prefixed by the table name; nothing for an unknown source or without a database.
TEST_P(LiveElementData, TheDataSourceQueryOffersItsTablesFields) {
  auto query = TGClass_GQSingleQuery::CreateRoot();
  query->SetQueryType(gqsqt_DefaultJoin);
  query->Tables()->AddTable(QStringLiteral("LOCREG"));
  scene.frame->SourceName = QStringLiteral("-> Wells");
  scene.frame->SourceQuery = query.get();
  auto tree = TGClass_QuarloTree::CreateRoot();
  // A source name the frame does not know yields a null query, and the tree stays empty so that it
  // can be used for the real request next.
  scene.element->AddDataSourceQueryParams(QStringLiteral("-> Other"), tree.get());
  EXPECT_EQ(tree->Items()->Count(), 0);
  scene.element->AddDataSourceQueryParams(QStringLiteral("-> Wells"), tree.get());
  ASSERT_EQ(tree->Items()->Count(), 1);
  TGClass_QuarloTreeNode* table = tree->Items()->Node(0);
  EXPECT_TRUE(table->Text().endsWith(QStringLiteral("[LOCREG]"))) << table->Text().toStdString();
  ASSERT_GT(table->Items()->Count(), 3);
  // The closing bracket is left out of the search text, since a field's descriptor goes on after
  // the table name, whereas the table node above ends in "[LOCREG]".
  for (int i = 0; i < table->Items()->Count(); ++i)
    EXPECT_TRUE(table->Items()->Node(i)->Text().contains(QStringLiteral("[LOCREG"))) << table->Items()->Node(i)->Text().toStdString();
  // Source name and query are still set, so the empty tree can only come from the missing
  // database.
  scene.frame->Database = nullptr;
  auto none = TGClass_QuarloTree::CreateRoot();
  scene.element->AddDataSourceQueryParams(QStringLiteral("-> Wells"), none.get());
  EXPECT_EQ(none->Items()->Count(), 0);
}

// The frame's query helper: every element of the frame that asks for the same query and
// object gets the one result of one statement.
TEST_P(LiveElementData, TheElementsOfAFrameShareOneFrameQueryResult) {
  livetable::CreateTable(Link(), QStringLiteral("QUARLO_LOC_FQ"), {{"INVID"}, {"NAME"}},
                         {{"P000120007", "Well 7"}, {"P000120008", "Well 8"}});
  auto helper = TGClass_GQFrameQuery::CreateRoot();
  scene.frame->QueryHelper = helper.get();
  auto query = TGClass_GQSingleQuery::CreateRoot();
  query->SetQueryType(gqsqt_UserSQL);
  // The $INVID$ mark is replaced by the identifier passed with the request: "P000120007" selects
  // the first row and gives "Well 7".
  query->UserSQL()->SetSQL(QStringLiteral("SELECT NAME FROM QUARLO_LOC_FQ WHERE INVID = '$INVID$'"));
  auto second = TGClass_DataElement::CreateRoot();
  second->ParentQuarlo = scene.frame.get();
  TG_Quarlo* one =
      scene.element->DATA_FrameQueryResultNeeded(query.get(), tmofot_location, QStringLiteral("P000120007"), nullptr, false);
  ASSERT_NE(one, nullptr);
  // The pointers are compared, not the contents: the second element must get the very same table.
  // StatementsRun() then confirms that two requests cost one statement.
  EXPECT_EQ(second->DATA_FrameQueryResultNeeded(query.get(), tmofot_location, QStringLiteral("P000120007"), nullptr, false),
            one);
  EXPECT_EQ(helper->StatementsRun(), 1);
  EXPECT_EQ(QuarloDynCast<TGClass_Table>(one)->GetRecord(0)->GetValue(0), QStringLiteral("Well 7"));
  // A failing statement goes to the graphic's exceptions; the element sees no result.
  query->UserSQL()->SetSQL(QStringLiteral("UPDATE QUARLO_LOC_FQ SET NAME = 'x'"));
  EXPECT_EQ(second->DATA_FrameQueryResultNeeded(query.get(), tmofot_location, QStringLiteral("P000120008"), nullptr, false),
            nullptr);
  EXPECT_EQ(scene.graphic->Exceptions.size(), 1);
}

// The TEST_P cases run once, for SQLite. The last argument names the instance after the server,
// which GoogleTest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(SQLite, LiveElementData, ::testing::Values(TTestServer::SQLite),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); });

}  // namespace
