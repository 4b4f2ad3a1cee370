// The published object type versions, the pending updates and the online check against a
// test server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "config/LocalHttpPeer.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/TG_OnlineOTVersionsCheck.h"

namespace {

// Each test needs the registered classes to read object type streams and the string resources to
// be loaded before it starts.
class OnlineOTVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
  }
};

// An object type whose history holds the versions, given newest first, each with its
// error type.
void SetHistory(TGClass_ObjectType* AType, const QList<std::pair<QString, TErrorType>>& AVersions) {
  for (const auto& [version, error] : AVersions) AType->ObjectTypeVersionOptionSets()->AddSet(version)->SetErrorType(error);
  // Sorting after the last set is in keeps the history in version order without relying on the
  // order of the list passed in.
  AType->ObjectTypeVersionOptionSets()->SortByVersion();
}

// Gives an installed type whose history holds a single version of type et_Warning, so the version
// comparison is the one thing the tests vary.
TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions* ADefinitions, const QString& ADescriptor,
                            const QString& AVersion) {
  TGClass_ObjectType* type = ADefinitions->GetObjectTypes()->AddObjectType(ADescriptor);
  SetHistory(type, {{AVersion, et_Warning}});
  return type;
}

TGClass_OnlineObjectTypeVersion* AddEntry(TGClass_OnlineObjectTypeVersionsHolder* AHolder, const QString& ADescriptor,
                                          const QString& AVersion) {
  // The download file is derived from the descriptor as it is written: "borea" gives "borea.zip".
  // Later tests use this to tell which entry an address came from.
  TGClass_OnlineObjectTypeVersion* entry =
      AHolder->GetOnlineObjectTypeVersions()->AddEntry(ADescriptor, ADescriptor + QStringLiteral(".zip"));
  // The version is not set on the entry itself but in the history of the object type it holds,
  // which is where GetVersionStr finds it.
  SetHistory(entry->GetObjectType(), {{AVersion, et_Warning}});
  return entry;
}

QByteArray VersionsArchive(TGClass_OnlineObjectTypeVersionsHolder* AHolder) {
  QByteArray bytes = AHolder->SaveQuarloClassToBytes();
  // The stream is replaced by an archive with one entry. The entry name is the one
  // ReadVersionsArchive is given in every test here, so wrong content can be tested separately
  // from a wrong name.
  ZipStreamInPlace(bytes, QStringLiteral("ObjectTypeVersions.sys"));
  return bytes;
}

// Runs the check on a thread of its own while this thread serves the peer and takes the
// queued calls; rethrows what the check raised.
bool RunOnWorker(TOnlineObjectTypeCheck& ACheck) {
  // Both locals are written by the worker and read after wait() has returned, so they need no
  // lock.
  bool answer = false;
  std::exception_ptr failure;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    try {
      answer = ACheck.Run();
    } catch (...) {
      // An exception must not leave the thread function, as that would end the program. It is kept
      // here and thrown again on the calling thread.
      failure = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Connected before start(), as a short run could otherwise finish unnoticed and leave the loop
  // waiting for ever. The loop lives in this thread, so the quit arrives as an event even if the
  // worker ends before exec() begins.
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  // finished is emitted while the thread is still winding down, so wait() is needed before the
  // results are read and the QThread is deleted.
  worker->wait();
  // Calls the check queued for this thread may still be waiting when the loop quits; they are
  // delivered here so that the caller sees their effect.
  QCoreApplication::processEvents();
  if (failure) std::rethrow_exception(failure);
  return answer;
}

TEST_F(OnlineOTVersions, ThePublishedListAnswersByDescriptor) {
  auto holder = TGClass_OnlineObjectTypeVersionsHolder::CreateRoot();
  AddEntry(holder.get(), QStringLiteral("BOREA"), QStringLiteral("1.2.0"));
  AddEntry(holder.get(), QStringLiteral("WELLB"), QStringLiteral("2.0.0"));
  // The same descriptor in another case and with a higher version: it must count as a duplicate
  // and must not hide the first entry.
  AddEntry(holder.get(), QStringLiteral("borea"), QStringLiteral("3.0.0"));
  const TGClass_OnlineObjectTypeVersions* online = holder->GetOnlineObjectTypeVersions();

  // KEPT is in the list beforehand to show that GetDescriptors appends to what the caller passes
  // in and does not clear it.
  QStringList list{QStringLiteral("KEPT")}, duplicates;
  online->GetDescriptors(list, duplicates);
  EXPECT_EQ(list, (QStringList{QStringLiteral("KEPT"), QStringLiteral("BOREA"), QStringLiteral("WELLB")}));
  // A duplicate is reported in its own spelling, "borea", while the list keeps the spelling of the
  // first entry.
  EXPECT_EQ(duplicates, QStringList{QStringLiteral("borea")});

  EXPECT_EQ(online->GetByDescriptor(QStringLiteral("Borea")), online->Entry(0)) << "the first entry, any case";
  EXPECT_EQ(online->GetVersionStr(QStringLiteral("wellb")), QStringLiteral("2.0.0"));
  EXPECT_EQ(online->GetURLFile(QStringLiteral("WELLB")), QStringLiteral("WELLB.zip"));
  EXPECT_EQ(online->GetByDescriptor(QStringLiteral("NONE")), nullptr);
  EXPECT_EQ(online->GetVersionStr(QStringLiteral("NONE")), QString());
  EXPECT_EQ(online->GetURLFile(QStringLiteral("NONE")), QString());
}

TEST_F(OnlineOTVersions, ThePublishedFileCarriesItsIdentifier) {
  auto holder = TGClass_OnlineObjectTypeVersionsHolder::CreateRoot();
  AddEntry(holder.get(), QStringLiteral("BOREA"), QStringLiteral("1.2.0"));
  const QByteArray bytes = holder->SaveQuarloClassToBytes();
  EXPECT_TRUE(bytes.contains("QUARLO-ONLINEOTVERSIONS"));
  // 1 << 20 allows 1048576 unpacked bytes, far more than one entry needs, so the size cap plays no
  // part in this test.
  auto again = TOnlineObjectTypeCheck::ReadVersionsArchive(VersionsArchive(holder.get()), 1 << 20);
  EXPECT_EQ(again->GetOnlineObjectTypeVersions()->GetVersionStr(QStringLiteral("BOREA")), QStringLiteral("1.2.0"));

  // Another class stream in the archive is refused by its identifier.
  auto other = TGClass_ObjectTypes::CreateRoot();
  QByteArray foreign = other->SaveQuarloClassToBytes();
  // The foreign stream gets the expected entry name, so the archive itself opens normally and the
  // refusal has to come from the content.
  ZipStreamInPlace(foreign, QStringLiteral("ObjectTypeVersions.sys"));
  try {
    TOnlineObjectTypeCheck::ReadVersionsArchive(foreign, 1 << 20);
    FAIL() << "a foreign stream was read";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1633);
  }
}

TEST_F(OnlineOTVersions, TheUnpackedEntryIsCappedBeforeAndWhileInflating) {
  auto holder = TGClass_OnlineObjectTypeVersionsHolder::CreateRoot();
  // Fifty similar entries, TYPE0 to TYPE49, make a stream that is well above trivial size and
  // compresses well.
  for (int i = 0; i < 50; ++i) AddEntry(holder.get(), QStringLiteral("TYPE%1").arg(i), QStringLiteral("1.0.0"));
  const QByteArray archive = VersionsArchive(holder.get());
  const qint64 unpacked = holder->SaveQuarloClassToBytes().size();
  // The cap is inclusive: exactly the unpacked size still passes, and one byte less raises an
  // error.
  EXPECT_NO_THROW(TOnlineObjectTypeCheck::ReadVersionsArchive(archive, unpacked));
  EXPECT_THROW(TOnlineObjectTypeCheck::ReadVersionsArchive(archive, unpacked - 1), EQuarloError);
  // The shared limit is not what the capped unpacking reads.
  SetZipExtractLimit(1);
  // With the shared limit at 1 byte the same archive still unpacks, so the limit passed as an
  // argument is the one that counts.
  EXPECT_NO_THROW(TOnlineObjectTypeCheck::ReadVersionsArchive(archive, unpacked));
}

TEST_F(OnlineOTVersions, AnUpdateHasAnErrorOnlyWhenItsStepPassesAnErrorSet) {
  auto updates = TGClass_ObjectTypeUpdates::CreateRoot();
  auto dest = TGClass_ObjectType::CreateRoot();
  SetHistory(dest.get(), {{QStringLiteral("1.2.0"), et_Error},
                          {QStringLiteral("1.1.0"), et_Warning},
                          {QStringLiteral("1.0.0"), et_Warning}});
  struct TCase {
    QString Installed;
    bool HasError;
  };
  // The error set is 1.2.0. Going up from 1.0.0 or 1.1.0 passes it, so both have an error. From
  // 1.2.0 it is already installed, and 1.3.0 is newer, so nothing is passed.
  for (const TCase& c : {TCase{QStringLiteral("1.0.0"), true}, TCase{QStringLiteral("1.1.0"), true},
                         TCase{QStringLiteral("1.2.0"), false}, TCase{QStringLiteral("1.3.0"), false}}) {
    auto source = TGClass_ObjectType::CreateRoot();
    SetHistory(source.get(), {{c.Installed, et_Warning}});
    TGClass_ObjectTypeUpdate* update = updates->AddUpdate(source.get(), dest.get(), QStringLiteral("X.zip"));
    EXPECT_EQ(update->HasError(), c.HasError) << c.Installed.toStdString();
  }
  // The four updates were collected in one list, and two of them with an error are enough for the
  // list to report one.
  EXPECT_TRUE(updates->HasError());
  auto warningsOnly = TGClass_ObjectType::CreateRoot();
  SetHistory(warningsOnly.get(), {{QStringLiteral("2.0.0"), et_Warning}, {QStringLiteral("1.0.0"), et_Warning}});
  auto quiet = TGClass_ObjectTypeUpdates::CreateRoot();
  // Without an installed type the step has no lower end, but the history holds warnings alone, so
  // there is still no error.
  quiet->AddUpdate(nullptr, warningsOnly.get(), QString());
  EXPECT_FALSE(quiet->HasError());
}

TEST_F(OnlineOTVersions, RunTimeMembersOfAnUpdateAreCopied) {
  auto a = TGClass_ObjectTypeUpdates::CreateRoot();
  TGClass_ObjectTypeUpdate* u = a->AddUpdate(nullptr, nullptr, QStringLiteral("P.zip"));
  EXPECT_FALSE(u->WasUpdated);
  EXPECT_FALSE(u->NeedSndConvert);
  // Both flags are set to the opposite of their defaults, so a copy that merely created a fresh
  // update would be noticed.
  u->WasUpdated = true;
  u->NeedSndConvert = true;
  auto b = TGClass_ObjectTypeUpdates::CreateRoot();
  b->AssignClass(a.get());
  ASSERT_EQ(b->Count(), 1);
  EXPECT_TRUE(b->Update(0)->WasUpdated);
  EXPECT_TRUE(b->Update(0)->NeedSndConvert);
  EXPECT_EQ(b->Update(0)->URLFile(), QStringLiteral("P.zip"));
}

TEST_F(OnlineOTVersions, CriticalObjectTypesAreListedOnlyWhenInstalledAndOlder) {
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  AddType(definitions.get(), QStringLiteral("BOREA"), QStringLiteral("1.0.0"));
  auto updates = TGClass_ObjectTypeUpdates::CreateRoot();
  // A leftover name from an earlier check: each call starts UpdateList anew, even when it finds
  // nothing.
  updates->UpdateList << QStringLiteral("STALE");
  EXPECT_FALSE(updates->CheckCriticalObjectTypes(definitions.get())) << "none of the three is installed";
  EXPECT_TRUE(updates->UpdateList.isEmpty());
  EXPECT_EQ(updates->Count(), 0);

  // Test rows (a version above the lowest an object type can have, "1.0.0"): one installed
  // and older, one installed at its version, one not installed.
  SetCriticalObjectTypesForTest({{QStringLiteral("borea"), QStringLiteral("1.1.0"), QStringLiteral("borea.zip")},
                                 {QStringLiteral("WELLB"), QStringLiteral("1.1.0"), QStringLiteral("wellb.zip")},
                                 {QStringLiteral("NONE"), QStringLiteral("1.1.0"), QStringLiteral("none.zip")}});
  // WELLB is installed at exactly the version its row asks for, so it is not older and must not be
  // listed.
  AddType(definitions.get(), QStringLiteral("WELLB"), QStringLiteral("1.1.0"));
  updates->AddUpdate(nullptr, nullptr, QStringLiteral("kept.zip"));
  EXPECT_TRUE(updates->CheckCriticalObjectTypes(definitions.get()));
  // The name comes in the spelling of the installed type, BOREA, although the row says "borea";
  // the match ignores letter case.
  EXPECT_EQ(updates->UpdateList, QStringList{QStringLiteral("BOREA")});
  // UpdateList is rebuilt by the check, but the updates themselves are appended: "kept.zip" stays
  // at index 0 and the critical one follows at index 1.
  ASSERT_EQ(updates->Count(), 2) << "the updates already listed stay";
  EXPECT_EQ(updates->Update(1)->URLFile(), QStringLiteral("borea.zip"));
  EXPECT_EQ(updates->Update(1)->GetSourceObjectType()->GetVersionStr(), QStringLiteral("1.0.0"));
  EXPECT_EQ(updates->Update(1)->GetDestObjectType()->Descriptor(), QString()) << "the newer type stays empty";
}

TEST_F(OnlineOTVersions, FireAddDownloadUpdateRaisesTheEventWithTheList) {
  auto updates = TGClass_ObjectTypeUpdates::CreateRoot();
  // Without a handler the call does nothing, so callers need not check whether one is set.
  EXPECT_NO_THROW(updates->FireAddDownloadUpdate());
  TGClass_ObjectTypeUpdates* sender = nullptr;
  updates->AddDownloadUpdate = [&sender](TGClass_ObjectTypeUpdates* s) { sender = s; };
  updates->FireAddDownloadUpdate();
  EXPECT_EQ(sender, updates.get());
}

TEST_F(OnlineOTVersions, OnlyHttpsOrALoopbackAddressIsFetched) {
  // Plain http is accepted for the loopback names and addresses, including the IPv6 form in
  // brackets; any other host needs https.
  for (const char* url : {"https://update.example.org/objecttypes/10/ObjectTypeVersions.zip",
                          "http://127.0.0.1:8080/x.zip", "http://localhost/x.zip", "http://[::1]/x.zip"})
    EXPECT_NO_THROW(TOnlineObjectTypeCheck::CheckDownloadURL(QString::fromLatin1(url))) << url;
  for (const char* url : {"http://update.example.org/x.zip", "ftp://127.0.0.1/x.zip", "file:///etc/passwd",
                          "http://127.0.0.1.example.org/x.zip", "https:///x.zip", ""}) {
    try {
      TOnlineObjectTypeCheck::CheckDownloadURL(QString::fromLatin1(url));
      // ADD_FAILURE records the address and lets the loop go on, so one wrongly accepted address
      // does not hide the next.
      ADD_FAILURE() << "fetched " << url;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 30661) << url;
    }
  }
  // Both trailing slashes of the base address are dropped before the path is added, so the result
  // has no doubled slash.
  EXPECT_EQ(TOnlineObjectTypeCheck::VersionsFileURL(QStringLiteral("https://u.example.org//")),
            QStringLiteral("https://u.example.org/objecttypes/10/ObjectTypeVersions.zip"));

  // A refused address is never asked.
  auto updates = TGClass_ObjectTypeUpdates::CreateRoot();
  int asked = 0;
  // The comma expression counts the call and then answers false, so the counter shows whether a
  // download was tried at all.
  TOnlineObjectTypeCheck::SetGetForTest([&asked](const QString&, QByteArray&, qint64) { return ++asked, false; });
  TOnlineObjectTypeCheck check(updates.get(), TOnlineCheckMode::Search, nullptr,
                               QStringLiteral("http://update.example.org"));
  // The constructor takes the address without complaint; the refusal comes from Run, before the
  // replaced download function is reached.
  EXPECT_THROW(check.Run(), EQuarloError);
  EXPECT_EQ(asked, 0);
}

class OnlineCheck : public OnlineOTVersions {
 protected:
  void SetUp() override {
    // The base fixture registers the classes and loads the strings, which has to happen before the
    // first object is created below.
    OnlineOTVersions::SetUp();
    Definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
    // BOREA is installed at 1.2.0 and published as "borea" 1.10.0. Compared as text 1.10.0 would
    // be the lower one, so an update appears only if the parts are compared as numbers.
    AddType(Definitions.get(), QStringLiteral("BOREA"), QStringLiteral("1.2.0"));
    AddType(Definitions.get(), QStringLiteral("WELLB"), QStringLiteral("1.2.0"));
    // LOCAL has no published counterpart, so it must lead to neither an update nor a notification.
    AddType(Definitions.get(), QStringLiteral("LOCAL"), QStringLiteral("1.0.0"));
    Published = TGClass_OnlineObjectTypeVersionsHolder::CreateRoot();
    AddEntry(Published.get(), QStringLiteral("borea"), QStringLiteral("1.10.0"));
    AddEntry(Published.get(), QStringLiteral("WELLB"), QStringLiteral("1.2.0"));
    Updates = TGClass_ObjectTypeUpdates::CreateRoot();
    // Records the thread and the number of updates at the moment of each call, so the tests can
    // check where the event ran and whether the list was already filled.
    Updates->AddDownloadUpdate = [this](TGClass_ObjectTypeUpdates*) {
      NotifiedOn << QThread::currentThread();
      CountsWhenNotified << Updates->Count();
    };
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions;
  TQuarloPtr<TGClass_OnlineObjectTypeVersionsHolder> Published;
  TQuarloPtr<TGClass_ObjectTypeUpdates> Updates;
  QList<QThread*> NotifiedOn;
  QList<int> CountsWhenNotified;
};

TEST_F(OnlineCheck, SearchModeListsTheOlderTypesAndNotifiesOnTheUserInterfaceThread) {
  const QByteArray archive = VersionsArchive(Published.get());
  TLocalHttpPeer peer([&archive](const TPeerRequest&) { return HttpReply(200, archive); });
  // Added before the check is constructed, as it is the constructor in Search mode that empties
  // the list.
  Updates->AddUpdate(nullptr, nullptr, QStringLiteral("cleared.zip"));
  TOnlineObjectTypeCheck check(Updates.get(), TOnlineCheckMode::Search, Definitions.get(), peer.Url(QString()));
  EXPECT_EQ(Updates->Count(), 0) << "the search starts from an empty list";
  // The user interface may change the definitions while the check runs: it works on its
  // snapshot.
  Definitions->GetObjectTypes()->ObjectType(0)->SetDescriptor(QStringLiteral("RENAMED"));

  EXPECT_TRUE(RunOnWorker(check));
  ASSERT_EQ(peer.Requests.size(), 1);
  EXPECT_EQ(peer.Requests[0].Target, QByteArray("/objecttypes/10/ObjectTypeVersions.zip"));
  ASSERT_EQ(Updates->Count(), 1) << "1.2.0 against 1.10.0 only";
  const TGClass_ObjectTypeUpdate* update = Updates->Update(0);
  // The type was renamed after the check was constructed, so BOREA here shows that the comparison
  // used the snapshot taken at that time.
  EXPECT_EQ(update->GetSourceObjectType()->Descriptor(), QStringLiteral("BOREA"));
  EXPECT_EQ(update->GetSourceObjectType()->GetVersionStr(), QStringLiteral("1.2.0"));
  EXPECT_EQ(update->GetDestObjectType()->GetVersionStr(), QStringLiteral("1.10.0"));
  EXPECT_EQ(update->URLFile(), QStringLiteral("borea.zip"));
  // One notification per published installed type, after its update was appended.
  EXPECT_EQ(CountsWhenNotified, (QList<int>{1, 1}));
  // The current thread here is the one that ran the event loop, not the worker, so the event may
  // touch the user interface.
  for (QThread* t : NotifiedOn) EXPECT_EQ(t, QThread::currentThread());
}

TEST_F(OnlineCheck, AnAbortClearsTheListAndAnswersFalse) {
  const QByteArray archive = VersionsArchive(Published.get());
  TGClass_ObjectTypeUpdates* updates = Updates.get();
  // The user asks to stop while the file is on its way.
  TLocalHttpPeer peer([&archive, updates](const TPeerRequest&) {
    // The request is set before the reply goes out, so the file arrives whole and the check has to
    // notice the abort afterwards.
    updates->SetAbortDownload(true);
    return HttpReply(200, archive);
  });
  TOnlineObjectTypeCheck check(Updates.get(), TOnlineCheckMode::Search, Definitions.get(), peer.Url(QString()));
  // Added after the constructor has emptied the list, so the zero count below shows that the abort
  // itself clears it.
  Updates->AddUpdate(nullptr, nullptr, QStringLiteral("arrived.zip"));
  EXPECT_FALSE(RunOnWorker(check));
  EXPECT_EQ(Updates->Count(), 0);
  EXPECT_TRUE(NotifiedOn.isEmpty());
}

TEST_F(OnlineCheck, AFailedDownloadRaisesAndChangesNothing) {
  struct TCase {
    const char* Name;
    int Status;
    QByteArray Body;
  };
  // The first reply fails by its status, the second has a good status but a body that is no
  // archive. Both have to end in the same kind of error.
  for (const TCase& c : {TCase{"status 404", 404, QByteArray("not here")},
                         TCase{"no archive", 200, QByteArray("plain text, no zip")}}) {
    SCOPED_TRACE(c.Name);
    TLocalHttpPeer peer([&c](const TPeerRequest&) { return HttpReply(c.Status, c.Body); });
    TOnlineObjectTypeCheck check(Updates.get(), TOnlineCheckMode::Search, Definitions.get(), peer.Url(QString()));
    EXPECT_THROW(RunOnWorker(check), EQuarloError);
    EXPECT_EQ(Updates->Count(), 0);
    EXPECT_TRUE(NotifiedOn.isEmpty());
  }
}

TEST_F(OnlineCheck, RefreshModeCopiesThePublishedTypesIntoThePendingUpdates) {
  TGClass_ObjectTypeUpdate* pending =
      Updates->AddUpdate(Definitions->GetObjectTypes()->ObjectType(0), nullptr, QStringLiteral("borea.zip"));
  // Index 2 is LOCAL, which the published list does not hold, so this update has to come through
  // the refresh unchanged.
  TGClass_ObjectTypeUpdate* unpublished =
      Updates->AddUpdate(Definitions->GetObjectTypes()->ObjectType(2), nullptr, QStringLiteral("local.zip"));
  const QByteArray archive = VersionsArchive(Published.get());
  // Takes the place of the network. The limit passed in has to be MaxDownloadSize, so that the
  // download is bounded before any unpacking starts.
  TOnlineObjectTypeCheck::SetGetForTest([&archive](const QString& AURL, QByteArray& ABody, qint64 AMax) {
    EXPECT_EQ(AURL, QStringLiteral("https://u.example.org/objecttypes/10/ObjectTypeVersions.zip"));
    EXPECT_EQ(AMax, TOnlineObjectTypeCheck::MaxDownloadSize);
    ABody = archive;
    return true;
  });
  TOnlineObjectTypeCheck check(Updates.get(), TOnlineCheckMode::Refresh, Definitions.get(),
                               QStringLiteral("https://u.example.org"));
  // Run is called on this thread, with no event loop in between, so its queued calls are still
  // pending when it returns.
  EXPECT_TRUE(check.Run());
  EXPECT_EQ(pending->GetDestObjectType()->Descriptor(), QString()) << "changes arrive as queued calls";
  QCoreApplication::processEvents();
  EXPECT_EQ(pending->GetDestObjectType()->GetVersionStr(), QStringLiteral("1.10.0"));
  EXPECT_EQ(unpublished->GetDestObjectType()->Descriptor(), QString());
  // Refresh changes the updates in place: unlike Search it neither empties the list nor appends to
  // it, and the pointers taken above stay valid.
  EXPECT_EQ(Updates->Count(), 2);
}

}  // namespace
