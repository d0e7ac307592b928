// Saving the table where it cannot be done: each cause is made to happen for
// real (a missing folder, a file in a folder's place, a folder in the file's
// place, a file or a folder that may not be written, a read-only file system,
// a full disk, a path the system cannot follow), and the message names that
// cause, for the CSV and the PDF.
// What only another user meets (permissions, which root passes) runs as the
// user nobody in a child process of this test when the test runs as root.
// The small file systems are mounted, which needs root: elsewhere those cases
// skip, and under CI=true they fail.

#include "WindowTest.h"
#include "support/Requirement.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/schedule/ScheduleCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Set in the child process: the folder the parent prepared.
const char* const PreparedFolder = "ZOMERUKA_SAVE_TEST_FOLDER";
const QByteArray Kept = "kept\r\n";
constexpr uid_t Nobody = 65534;

// A tmpfs mounted for one case, taken away again at the end of it.
class Mount {
public:
    // Mounts a tmpfs of `size` at `where`; `readOnly` remounts it read-only
    // once `fill` has put what it needs there. Error() says why it failed.
    Mount(const QString& where, const char* size, bool readOnly,
          const std::function<void(const QString&)>& fill)
        : where_(QFile::encodeName(where)) {
        if (::mount("tmpfs", where_.constData(), "tmpfs", 0, size) != 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
        fill(where);
        if (readOnly &&
            ::mount("tmpfs", where_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, size) != 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    ~Mount() {
        if (mounted_) {
            ::umount2(where_.constData(), MNT_DETACH);
        }
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    const QString& Error() const { return error_; }

private:
    QByteArray where_;
    bool mounted_ = false;
    QString error_;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Writes until the file system is full.
void FillUp(const QString& path) {
    QFile filler(path);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
}

// The table of the worked example's first months, saved to `path` through
// the table's command; the message shown, or "" when it saved.
QString SaveSchedule(const QString& path, bool pdf) {
    const auto form = ShowNewForm();
    if (!form) {
        return "(no window)";
    }
    TEdit* fields[] = {form->Edit1, form->Edit2, form->Edit3, form->Edit4,
                       form->Edit5, form->Edit6, form->Edit7};
    const QStringList loan{"100000", "12", "30000", "0", "0", "7", "12"};
    for (int i = 0; i < 7; ++i) {
        TypeInto(fields[i], loan[i]);
    }
    if (!PressIn(form->Edit1, Qt::Key_Return)) {
        return "(not calculated)";
    }
    const ModalCloser closer;
    const bool saved =
        pdf ? form->TableCommands->ExportPdf(path) : form->TableCommands->SaveCsv(path);
    const QStringList texts = Texts(closer);
    if (saved != texts.isEmpty()) {
        return "(saved, yet a message: " + texts.join('|') + ")";
    }
    return texts.join('|');
}

} // namespace

class SaveFailureTest : public QObject {
    Q_OBJECT

private slots:
    void eachCauseHasItsSentence_data();
    void eachCauseHasItsSentence();
};

void SaveFailureTest::eachCauseHasItsSentence_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    const QList<QStringList> causes{
        {"no such folder", "保存先のフォルダがありません。"},
        // %1: the file, as the message names it.
        {"a file in a folder's place",
         "%1 はフォルダではなくファイルなので、その中には保存できません。"},
        {"a path under /proc/version",
         "/proc/version はフォルダではなくファイルなので、その中には保存できません。"},
        {"a folder of that name", "同じ名前のフォルダがあります。"},
        {"no permission on the file", "このファイルを書き換える権限がありません。"},
        {"no permission on the folder", "保存先のフォルダに書き込む権限がありません。"},
        {"read-only file system", "読み取り専用のファイルシステムなので、書き込めません。"},
        {"disk full", "ディスクの空きが足りません。"},
        {"other: a folder that links to itself", "保存できませんでした。"},
    };
    for (const char* format : {"csv", "pdf"}) {
        for (const QStringList& cause : causes) {
            QTest::addRow("%s, %s", qPrintable(cause[0]), format) << cause[0] << cause[1];
        }
    }
}

void SaveFailureTest::eachCauseHasItsSentence() {
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    const bool pdf = QString::fromLatin1(QTest::currentDataTag()).endsWith("pdf");
    const QString extension = pdf ? ".pdf" : ".csv";
    const bool byAnotherUser = cause.startsWith("no permission");

    if (qEnvironmentVariableIsSet(PreparedFolder)) {
        // The child, as nobody: save into what the parent prepared.
        const QString folder = qEnvironmentVariable(PreparedFolder);
        const QString where = cause.endsWith("file") ? "mine" : "locked";
        const QString message = SaveSchedule(folder + "/" + where + "/返済表" + extension, pdf);
        QVERIFY2(message.contains(reason), qPrintable(message));
        return;
    }

    QTemporaryDir base;
    QVERIFY(base.isValid());
    // Open to every user, for the child that runs as nobody.
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));
    const QDir dir(base.path());
    QString path;
    QString existing; // a file that must survive the failure
    std::unique_ptr<Mount> mount;
    if (cause == "no such folder") {
        path = dir.filePath("gone/返済表" + extension);
    } else if (cause == "a file in a folder's place") {
        // A file where the path wants a folder, two levels up.
        existing = dir.filePath("返済表");
        WriteFile(existing, Kept);
        path = existing + "/2026/返済表" + extension;
        reason = reason.arg(existing);
    } else if (cause == "a path under /proc/version") {
        path = "/proc/version/返済表" + extension;
    } else if (cause == "a folder of that name") {
        QVERIFY(dir.mkpath("taken"));
        path = dir.filePath("taken");
    } else if (cause == "no permission on the file") {
        // A folder anyone may write, holding a file only its owner may.
        QVERIFY(dir.mkpath("mine"));
        QVERIFY(QFile::setPermissions(dir.filePath("mine"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        path = dir.filePath("mine/返済表" + extension);
        existing = path;
        WriteFile(existing, Kept);
        QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner | QFile::ReadOther));
    } else if (cause == "no permission on the folder") {
        // A file anyone may write, in a folder nobody may write.
        QVERIFY(dir.mkpath("locked"));
        path = dir.filePath("locked/返済表" + extension);
        existing = path;
        WriteFile(existing, Kept);
        QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadOther | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                                  QFile::ReadOther |
                                                                  QFile::ExeOther));
    } else if (cause == "read-only file system" || cause == "disk full") {
        const bool readOnly = cause == "read-only file system";
        QVERIFY(dir.mkpath("mounted"));
        path = dir.filePath("mounted/返済表" + extension);
        existing = readOnly ? dir.filePath("mounted/前の返済表" + extension) : QString();
        mount = std::make_unique<Mount>(dir.filePath("mounted"), "size=64k", readOnly,
                                        [&](const QString& where) {
                                            if (readOnly) {
                                                WriteFile(existing, Kept);
                                            } else {
                                                FillUp(where + "/filler");
                                            }
                                        });
        REQUIRE_OR_SKIP(mount->Error().isEmpty(),
                        "mounting a small tmpfs needs root (CAP_SYS_ADMIN): " + mount->Error());
        if (readOnly) {
            path = existing; // replacing a file there
        }
    } else {
        // A folder that is a link to itself: the system finds no end to it.
        QVERIFY(QFile::link("loop", dir.filePath("loop")));
        path = dir.filePath("loop/返済表" + extension);
    }

    if (byAnotherUser && geteuid() == 0) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(PreparedFolder, base.path());
        environment.insert("HOME", base.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start("setpriv",
                    {"--reuid=" + QString::number(Nobody), "--regid=" + QString::number(Nobody),
                     "--clear-groups", "--", QCoreApplication::applicationFilePath(),
                     QStringLiteral("eachCauseHasItsSentence:") +
                         QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY2(child.waitForFinished(120000), "the child as nobody did not finish");
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output));
    } else {
        const QString message = SaveSchedule(path, pdf);
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(QFileInfo(path).absoluteFilePath()), qPrintable(message));
    }

    if (!existing.isEmpty()) {
        QCOMPARE(ReadAll(existing), Kept);
    }
    // Nothing left behind beside the target.
    QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("filler");
    left.removeAll(QFileInfo(existing).fileName());
    QCOMPARE(left, QStringList{});
}

int main(int argc, char** argv) {
    SaveFailureTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "SaveFailureTest.moc"
