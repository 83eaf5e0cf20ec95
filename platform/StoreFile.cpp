/*
 * Writes and checks stored files through POSIX calls, keeping no state between them. Both replace
 * and append run checkTarget before they open anything. From there replace fills a temporary file
 * beside the target and renames it over the path, while append writes in place and cuts the file
 * back to its old length on failure. Failures come back as false with an optional text, often
 * taken from errno, which must be read before another system call can change it.
 */
#include "platform/StoreFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Writes all of the bytes, going on after short writes; false on the first failure.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        // A signal arrived before anything was written, so at and left still hold and the same
        // write is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno; without this, lastError would describe some
            // older failure.
            if (n == 0)
                errno = EIO;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

}

namespace StoreFile {

bool checkTarget(const QString &path, const QString &root, QString *error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (kindOf(folder) == Kind::Link)
        return fail(error, QStringLiteral("its folder is a link"));
    if (!QFileInfo(folder).isDir())
        return fail(error, QStringLiteral("its folder is missing"));
    // Comes after the isDir test because folderInside needs a folder that exists: the canonical
    // path of a missing one is empty.
    if (!folderInside(folder, root))
        return fail(error, QStringLiteral("its folder lies outside the program's home"));
    const Kind kind = kindOf(path);
    if (kind == Kind::Other)
        return fail(error, QStringLiteral("it is not a regular file"));
    // A link skips the write test: replace puts a new file in its place and append refuses it when
    // opening.
    if (kind == Kind::File && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return fail(error, QStringLiteral("it is read-only"));
    return true;
}

Kind kindOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

bool folderInside(const QString &folder, const QString &root)
{
    if (root.isEmpty())
        return true;
    const QString base = QFileInfo(root).canonicalFilePath();
    const QString here = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty() || here.isEmpty())
        return false;
    // The added slash keeps siblings out: with base "/home/a", "/home/ab" fails and "/home/a/b"
    // passes. A base of "/" already ends in one, and "//" would match nothing.
    return here == base || here.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

bool replace(const QString &path, const QByteArray &bytes, const QString &root, QString *error)
{
    if (!checkTarget(path, root, error))
        return false;
    const QFileInfo info(path);
    // The temporary file shares the target's folder because rename cannot cross file systems. For
    // "a.ini" the template is ".a.ini.XXXXXX"; mkostemp overwrites the X's in this buffer, so temp
    // then holds the real name for rename and unlink.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0)
        return fail(error, lastError());
    // The bytes are flushed to disk before the rename gives them the final name.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    QString why = ok ? QString() : lastError();
    // A failing close counts as a failed write, but an earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = lastError();
    }
    // rename replaces a link at the path by the file, never the link's target.
    if (ok && ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        why = lastError();
    }
    if (!ok) {
        ::unlink(temp.constData());
        return fail(error, why);
    }
    return true;
}

bool append(const QString &path, const QByteArray &bytes, const QString &root, QString *error)
{
    if (!checkTarget(path, root, error))
        return false;
    // O_NOFOLLOW makes the open fail on a link, which checkTarget lets pass.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          kFileMode);
    if (fd < 0)
        return fail(error, lastError());
    // Also records the length before the append, which the roll-back below needs.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, QStringLiteral("it is not a regular file"));
    }
    bool ok = writeAll(fd, bytes);
    const QString why = ok ? QString() : lastError();
    // If 30 of 50 bytes reach a file that held 100, it is cut back to 100.
    if (!ok && ::ftruncate(fd, st.st_size) != 0) {
        // The part written stays; nothing more can be done about it here.
    }
    ::close(fd);
    return ok || fail(error, why);
}

bool ensureFolder(const QString &folder, const QString &root)
{
    const QString absRoot = QDir(root).absolutePath();
    const QString absFolder = QDir(folder).absolutePath();
    if (kindOf(absRoot) == Kind::Missing && !QDir().mkpath(absRoot))
        return false;
    QStringList steps;
    QString at = absFolder;
    // Climbs from the folder to the root by text, links unresolved. Root "/a" and folder "/a/b/c"
    // give the steps "/a", "/a/b", "/a/b/c"; folder "/x/y" climbs to "/x", no longer than the
    // root, and is refused.
    while (at != absRoot) {
        if (at.size() <= absRoot.size())
            return false;  // not below root
        steps.prepend(at);
        at = QFileInfo(at).absolutePath();
    }
    steps.prepend(absRoot);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QByteArray name = QFile::encodeName(steps.at(i));
        struct stat st {};
        // The root itself may be reached through a link; the folders below it may not.
        const int found = i == 0 ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
        if (found != 0) {
            // EEXIST is accepted because another process may have made the folder since the
            // look-up.
            if (::mkdir(name.constData(), kFolderMode) != 0 && errno != EEXIST)
                return false;
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            return false;
        // Applies to every existing step, the root included. A folder of another user keeps its
        // mode and does not fail the call.
        if ((st.st_mode & 07777) != kFolderMode && st.st_uid == ::geteuid())
            ::chmod(name.constData(), kFolderMode);
    }
    return true;
}

bool keepAside(const QString &path)
{
    if (kindOf(path) != Kind::File)
        return false;
    return ::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".damaged")).constData()) == 0;
}

}
