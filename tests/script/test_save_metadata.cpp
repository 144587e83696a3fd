// What a save keeps of the file it replaces: owner, group, mode bits, extended attributes,
// the access control list and hard links; and the write in place, with its copy of the old
// content, for a file with several names or another user's file.

#include "support/bytes.h"
#include "support/error_of.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_row.h"
#include "support/working_folder.h"

#include "script/script_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

enum class Extra {
  None,
  UserAttribute,     // two user.* attributes
  AccessList,        // an access control list with an entry for user 65534
  FolderDefault,     // no list of its own, in a folder whose default list the new file takes
  SetGroupIdFolder,  // in a folder with the set-group-ID bit and another group
};

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

const QByteArray kOld = "// c\r\na,1,2,3,4\r\nb,1,2,3,4\n";

// What the file holds after its second line became "B,1,2,3,4" and it was saved in `layout`.
QByteArray NewContent(SaveLayout layout) {
  return layout == SaveLayout::KeepLayout ? QByteArray("// c\r\na,1,2,3,4\r\nB,1,2,3,4\n")
                                          : QByteArray("a,1,2,3,4\r\nB,1,2,3,4\r\n");
}

// Adds the row `name` twice, its last column the layout: saved with the data lines alone, and
// keeping the file's layout.
template <typename... Values>
void AddRows(const char* name, const Values&... values) {
  for (const SaveLayout layout : {SaveLayout::DataLines, SaveLayout::KeepLayout}) {
    (QTest::addRow("%s%s", name, layout == SaveLayout::KeepLayout ? ", keeping comments" : "")
     << ... << values)
        << layout;
  }
}

// An access control list as the kernel keeps it in system.posix_acl_access: a version,
// then (tag, permissions, id) entries in tag order. Owner rw, user 65534 rw, group r,
// mask rw, others nothing.
QByteArray AccessList(quint16 namedPermissions = 6) {
  QByteArray list;
  const auto put = [&list](quint32 value, int size) {
    for (int i = 0; i < size; ++i) {
      list.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
  };
  const auto entry = [&put](quint16 tag, quint16 permissions, quint32 id) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  };
  constexpr quint32 kNoId = 0xFFFFFFFF;
  put(2, 4);
  entry(0x01, 6, kNoId);                   // owner
  entry(0x02, namedPermissions, kNobody);  // user 65534
  entry(0x04, 4, kNoId);                   // group
  entry(0x10, 6, kNoId);                   // mask
  entry(0x20, 0, kNoId);                   // others
  return list;
}

QByteArray Name(const QString& path) {
  return QFile::encodeName(path);
}

struct stat StatusOf(const QString& path) {
  struct stat status {};
  ::stat(Name(path).constData(), &status);
  return status;
}

// Every extended attribute of the file: name to value.
QMap<QByteArray, QByteArray> AttributesOf(const QString& path) {
  QMap<QByteArray, QByteArray> attributes;
  QByteArray names(64 * 1024, '\0');
  const ssize_t size = ::listxattr(Name(path).constData(), names.data(), names.size());
  if (size <= 0) {
    return attributes;
  }
  for (const QByteArray& name : names.first(size).split('\0')) {
    if (name.isEmpty()) {
      continue;
    }
    QByteArray value(64 * 1024, '\0');
    const ssize_t length =
        ::getxattr(Name(path).constData(), name.constData(), value.data(), value.size());
    attributes.insert(name, length < 0 ? QByteArray("<unreadable>") : value.first(length));
  }
  return attributes;
}

bool SetAttribute(const QString& path, const char* name, const QByteArray& value) {
  return ::setxattr(Name(path).constData(), name, value.constData(), value.size(), 0) == 0;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Loads `path`, changes the second line and saves in `layout`: the file then holds
// NewContent(layout).
int ChangeAndSave(const QString& path, SaveLayout layout) {
  ScriptStore store;
  store.SetCurrentPath(path);
  store.Load(path);
  store.SetLine(1, QStringLiteral("B,1,2,3,4"));
  return ErrorOf([&] { store.Save(layout); });
}

constexpr char kForeignFileVariable[] = "MOBLOC_FOREIGN_FILE";

}  // namespace

Q_DECLARE_METATYPE(Extra)
Q_DECLARE_METATYPE(SaveLayout)

class TestSaveMetadata : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;

 private slots:
  void init() { QVERIFY(m_folder.emplace().IsValid()); }
  void cleanup() { m_folder.reset(); }

  // The normal path: a new file renamed over the old one, given all its metadata.
  void replacedFileKeepsMetadata_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");  // owner and group 65534 (needs root)
    QTest::addColumn<Extra>("extra");
    QTest::addColumn<SaveLayout>("layout");
    AddRows("mode 0640", 0640, false, Extra::None);
    AddRows("mode 0604", 0604, false, Extra::None);
    AddRows("set-group-ID", 02750, false, Extra::None);
    AddRows("set-user-ID and sticky", 05755, false, Extra::None);
    // A change of owner clears the set-ID bits: they must be given after it.
    AddRows("another owner and group", 0664, true, Extra::None);
    AddRows("another owner, set-group-ID", 02775, true, Extra::None);
    AddRows("user attributes", 0644, false, Extra::UserAttribute);
    AddRows("access control list", 0660, false, Extra::AccessList);
    AddRows("another owner, access control list", 0660, true, Extra::AccessList);
    AddRows("folder's default list not taken", 0640, false, Extra::FolderDefault);
    AddRows("set-group-ID folder of another group", 0640, false, Extra::SetGroupIdFolder);
  }
  void replacedFileKeepsMetadata() {
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(Extra, extra);
    QFETCH(SaveLayout, layout);
    const bool root = ::geteuid() == 0;
    if ((otherOwner || extra == Extra::SetGroupIdFolder) && !root) {
      QSKIP("giving a file to another user needs root");
    }
    QVERIFY(QDir(m_folder->Path()).mkdir(QStringLiteral("sub")));
    const QString folder = m_folder->FilePath(QStringLiteral("sub"));
    const QString path = m_folder->FilePath(QStringLiteral("sub/script.txt"));
    WriteBytes(path, kOld);
    if (otherOwner) {
      QCOMPARE(::chown(Name(path).constData(), kNobody, kNoGroup), 0);
    }
    QCOMPARE(::chmod(Name(path).constData(), static_cast<mode_t>(mode)), 0);
    switch (extra) {
      case Extra::None:
        break;
      case Extra::UserAttribute:
        if (!SetAttribute(path, "user.mobloc.colour", "blue")) {
          QSKIP(qPrintable(QStringLiteral("no user attributes in ") + m_folder->Path() +
                           QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno))));
        }
        QVERIFY(SetAttribute(path, "user.mobloc.empty", QByteArray()));
        break;
      case Extra::AccessList:
        if (!SetAttribute(path, "system.posix_acl_access", AccessList())) {
          QSKIP(qPrintable(QStringLiteral("no access control lists in ") + m_folder->Path() +
                           QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno))));
        }
        break;
      case Extra::FolderDefault:
        // Others may read whatever is made in the folder from now on.
        if (!SetAttribute(folder, "system.posix_acl_default", AccessList(7))) {
          QSKIP(qPrintable(QStringLiteral("no access control lists in ") + m_folder->Path() +
                           QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno))));
        }
        break;
      case Extra::SetGroupIdFolder:
        // Files made in the folder take its group.
        QCOMPARE(::chown(Name(folder).constData(), static_cast<uid_t>(-1), kNoGroup), 0);
        QCOMPARE(::chmod(Name(folder).constData(), 02775), 0);
        break;
    }
    const struct stat before = StatusOf(path);
    const QMap<QByteArray, QByteArray> attributes = AttributesOf(path);
    QCOMPARE(attributes.isEmpty(), extra == Extra::None || extra == Extra::FolderDefault ||
                                       extra == Extra::SetGroupIdFolder);

    QCOMPARE(ChangeAndSave(path, layout), 0);
    QCOMPARE(ReadBytes(path), NewContent(layout));
    const struct stat after = StatusOf(path);
    QVERIFY(after.st_ino != before.st_ino);  // replaced whole, not written in place
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(AttributesOf(path), attributes);
    QCOMPARE(Entries(folder), QStringList{QStringLiteral("script.txt")});
  }

  // A file with several names is written in place: each name sees the new content, and the
  // copy of the old content is gone afterwards.
  void hardLinkedFileWrittenInPlace_data() {
    QTest::addColumn<SaveLayout>("layout");
    AddRows("two names");
  }
  void hardLinkedFileWrittenInPlace() {
    QFETCH(SaveLayout, layout);
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    const QString second = m_folder->FilePath(QStringLiteral("second.txt"));
    WriteBytes(path, kOld);
    QCOMPARE(::chmod(Name(path).constData(), 02640), 0);
    QCOMPARE(::link(Name(path).constData(), Name(second).constData()), 0);
    const struct stat before = StatusOf(path);

    QCOMPARE(ChangeAndSave(path, layout), 0);
    QCOMPARE(ReadBytes(path), NewContent(layout));
    QCOMPARE(ReadBytes(second), NewContent(layout));
    const struct stat after = StatusOf(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, nlink_t{2});
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(Entries(m_folder->Path()),
             (QStringList{QStringLiteral("script.txt"), QStringLiteral("second.txt")}));
  }

  // A write in place that fails leaves the old content in every name, and no copy behind;
  // "<name>~" taken by another file is left alone.
  void failedWriteInPlace_data() {
    QTest::addColumn<int>("limit");       // the file-size limit during the save
    QTest::addColumn<QByteArray>("old");  // the file's content before
    QTest::addColumn<bool>("backupTaken");
    QTest::addColumn<SaveLayout>("layout");
    const QByteArray large = kOld + QByteArray(200, '/') + "\r\n";
    // The copy of the old content fits; the new content, longer, does not.
    AddRows("new content beyond the limit", 30, kOld, false);
    AddRows("new content beyond the limit, name~ taken", 30, kOld, true);
    // Not even the copy fits: the file is never touched.
    AddRows("old content beyond the limit", 100, large, false);
  }
  void failedWriteInPlace() {
    QFETCH(int, limit);
    QFETCH(QByteArray, old);
    QFETCH(bool, backupTaken);
    QFETCH(SaveLayout, layout);
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    const QString second = m_folder->FilePath(QStringLiteral("second.txt"));
    WriteBytes(path, old);
    QCOMPARE(::link(Name(path).constData(), Name(second).constData()), 0);
    QStringList names{QStringLiteral("script.txt"), QStringLiteral("second.txt")};
    if (backupTaken) {
      WriteBytes(m_folder->FilePath(QStringLiteral("script.txt~")), "someone's backup");
      names.append(QStringLiteral("script.txt~"));
    }
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    // Longer than the limit.
    store.SetLine(1, QStringLiteral("B,1,2,3,4 ") + QString(40, u'x'));
    int error = 0;
    {
      const FileSizeLimit fileSizeLimit(static_cast<rlim_t>(limit));
      QVERIFY(fileSizeLimit.ok());
      error = ErrorOf([&] { store.Save(layout); });
    }
    QCOMPARE(error, err::kDiskFull);
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(ReadBytes(second), old);
    names.sort();
    QCOMPARE(Entries(m_folder->Path()), names);
    if (backupTaken) {
      QCOMPARE(ReadBytes(m_folder->FilePath(QStringLiteral("script.txt~"))),
               QByteArray("someone's backup"));
    }
    // With the limit gone the same save goes through.
    store.Save(layout);
    QVERIFY(ReadBytes(second).contains(QByteArray(40, 'x')));
    QCOMPARE(Entries(m_folder->Path()), names);
  }

  // A user who may not give a file to its owner writes another user's file in place, so it
  // stays that user's; one the user may not write is refused whole.
  void foreignFile_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("error");
    QTest::addColumn<SaveLayout>("layout");
    AddRows("writable by all", 0666, 0);
    AddRows("read-only for others", 0644, err::kPermissionDenied);
  }
  void foreignFile() {
    QFETCH(int, mode);
    QFETCH(int, error);
    QFETCH(SaveLayout, layout);
    if (qEnvironmentVariableIsSet(kUnprivilegedChildVariable)) {
      // As user 65534, on the file root made.
      const QString path = qEnvironmentVariable(kForeignFileVariable);
      QVERIFY(!path.isEmpty());
      QCOMPARE(ChangeAndSave(path, layout), error);
      return;
    }
    if (!RunningAsRoot()) {
      QSKIP("making another user's file needs root");
    }
    // A folder user 65534 may write in, holding a file of root's.
    QCOMPARE(::chmod(Name(m_folder->Path()).constData(), 0777), 0);
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    WriteBytes(path, kOld);
    QCOMPARE(::chmod(Name(path).constData(), static_cast<mode_t>(mode)), 0);
    const struct stat before = StatusOf(path);
    QCOMPARE(before.st_uid, uid_t{0});

    qputenv(kForeignFileVariable, Name(path));
    const UnprivilegedRun run = RunCurrentRowUnprivileged();
    qunsetenv(kForeignFileVariable);
    if (run.status == UnprivilegedRun::Status::Skipped) {
      QSKIP(qPrintable(run.reason));
    }
    QVERIFY2(run.status == UnprivilegedRun::Status::Passed, qPrintable(run.output));

    QCOMPARE(ReadBytes(path), error == 0 ? NewContent(layout) : kOld);
    const struct stat after = StatusOf(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(Entries(m_folder->Path()), QStringList{QStringLiteral("script.txt")});
  }
};

QTEST_GUILESS_MAIN(TestSaveMetadata)
#include "test_save_metadata.moc"
