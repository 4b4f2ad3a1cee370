#pragma once
// Archives built in memory with libzip for the tests that read them: entry names exactly as
// given, an entry a symbolic link or dated where asked.
#include <gtest/gtest.h>
#include <zip.h>

#include <QByteArray>
#include <QList>
#include <ctime>

struct TZipTestEntry {
  QByteArray Name;
  QByteArray Data;
  bool Link = false;  // stored as a symbolic link (Unix attributes) whose target is Data
  time_t MTime = 0;   // the entry's time, where not 0
};

inline QByteArray MakeTestZip(const QList<TZipTestEntry>& AEntries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
  zip_source_keep(target);
  for (const TZipTestEntry& e : AEntries) {
    zip_source_t* s = zip_source_buffer(za, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
    const zip_int64_t i = zip_file_add(za, e.Name.constData(), s, ZIP_FL_ENC_RAW);
    EXPECT_GE(i, 0) << e.Name.constData();
    if (e.Link) zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (0120777u << 16));
    if (e.MTime) zip_file_set_mtime(za, zip_uint64_t(i), e.MTime, 0);
  }
  EXPECT_EQ(zip_close(za), 0);
  zip_stat_t st;
  zip_source_stat(target, &st);
  QByteArray out(qsizetype(st.size), Qt::Uninitialized);
  zip_source_open(target);
  zip_source_read(target, out.data(), st.size);
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&err);
  return out;
}
